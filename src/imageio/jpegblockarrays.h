#pragma once

#include "largebuffer.h"

#include <cstddef>
#include <cstdio>
#include <memory>
#include <vector>

#include <jpeglib.h>

// The whole-image coefficient arrays of one transcoding (a decompressor's
// jpeg_read_coefficients() and a compressor's jpeg_write_coefficients()),
// held in one LargeBuffer of their own instead of libjpeg's pools: first
// touching tens of megabytes page by page can cost more than all the coding,
// and huge pages avoid that where the system has them. Installed through
// the memory manager's virtual array methods, which libjpeg calls for every
// access to these arrays.
class JpegBlockArrays {
public:
    JpegBlockArrays();
    ~JpegBlockArrays();
    JpegBlockArrays(const JpegBlockArrays&) = delete;
    JpegBlockArrays& operator=(const JpegBlockArrays&) = delete;

    // From now on decompressor's block arrays are made here (call before
    // jpeg_read_coefficients(); uses its client_data).
    void serve(jpeg_decompress_struct* decompressor);
    // compressor reads the arrays made here (call before
    // jpeg_write_coefficients(); uses its client_data).
    void lend(jpeg_compress_struct* compressor);

    // Rows start and on of an array made here.
    static JBLOCKARRAY rows(jvirt_barray_ptr array, JDIMENSION start);

    // For the memory manager's methods; false when memory is short.
    jvirt_barray_ptr request(JDIMENSION blocksPerRow, JDIMENSION rows);
    bool realize();
    void realizeOthers(j_common_ptr info);

private:
    struct Array;

    std::vector<std::unique_ptr<Array>> arrays;
    void (*realizeLibraryArrays)(j_common_ptr);
    LargeBuffer memory;
};
