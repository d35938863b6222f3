/*
 * Turns libjpeg's fatal errors into a longjmp and silences its messages by replacing three
 * standard handlers.
 */
#include "jpegerrormanager.h"

#include <cstddef>

namespace {

void jumpBack(j_common_ptr info)
{
    static_assert(offsetof(JpegErrorManager, library) == 0, "the library's manager comes first");
    std::longjmp(reinterpret_cast<JpegErrorManager*>(info->err)->jump, 1);
}

// Warnings are still counted in num_warnings; only the printing goes.
void keepQuiet(j_common_ptr info, int level)
{
    // Level -1 is a warning; trace levels, 0 and up, go uncounted.
    if (level < 0)
        ++info->err->num_warnings;
}

void printNothing(j_common_ptr)
{
}

}

jpeg_error_mgr* JpegErrorManager::install()
{
    // Comes first, since it would overwrite the handlers set below.
    jpeg_std_error(&library);
    library.error_exit = jumpBack;
    library.emit_message = keepQuiet;
    library.output_message = printNothing;
    return &library;
}
