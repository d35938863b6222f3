#pragma once

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

// libjpeg's error handling as the program needs it: an error jumps back to the
// setjmp() on jump instead of ending the process, and no message is printed
// (the program logs nothing). The function that calls setjmp() must outlive
// every libjpeg call that may fail, and no frame between it and the library
// may hold an object with a destructor.
struct JpegErrorManager {
    // First member: the library hands back a pointer to it.
    jpeg_error_mgr library;
    std::jmp_buf jump;

    // Sets up the handler and returns what a libjpeg object's err points to.
    jpeg_error_mgr* install();
};
