// A bare decode of a JPEG with libjpeg, the yardstick the whole vellify-fill
// process is weighed against for a fill too small to cost anything itself:
// the file is read, decoded with libjpeg's defaults into 32-bit pixels (the
// layout the program's photo has) in one buffer, and nothing else is done.
// Timed from outside as a whole process, like vellify-fill:
//
//   farm-bench --vs 'build/bench/bench_decode PHOTO.jpg' -- build/src/cli/vellify-fill ... PHOTO.jpg OUT.jpg
//
// Exits 1 when the file cannot be opened or decoded.

#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

#include <setjmp.h>

namespace {

struct ErrorExit {
    jpeg_error_mgr manager;
    jmp_buf jump;
};

void stop(j_common_ptr info)
{
    longjmp(reinterpret_cast<ErrorExit*>(info->err)->jump, 1);
}

}

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench_decode PHOTO.jpg\n");
        return 2;
    }
    std::FILE* file = std::fopen(argv[1], "rb");
    if (!file) {
        std::fprintf(stderr, "cannot open %s\n", argv[1]);
        return 1;
    }
    jpeg_decompress_struct decoder {};
    ErrorExit error {};
    decoder.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = stop;
    std::vector<unsigned char> pixels;
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&decoder);
        std::fclose(file);
        std::fprintf(stderr, "cannot decode %s\n", argv[1]);
        return 1;
    }
    jpeg_create_decompress(&decoder);
    jpeg_stdio_src(&decoder, file);
    jpeg_read_header(&decoder, TRUE);
    decoder.out_color_space = JCS_EXT_BGRX;
    jpeg_start_decompress(&decoder);
    const size_t rowBytes = size_t(decoder.output_width) * 4;
    pixels.resize(rowBytes * decoder.output_height);
    while (decoder.output_scanline < decoder.output_height) {
        JSAMPROW row = pixels.data() + rowBytes * decoder.output_scanline;
        jpeg_read_scanlines(&decoder, &row, 1);
    }
    jpeg_finish_decompress(&decoder);
    jpeg_destroy_decompress(&decoder);
    std::fclose(file);
    // A byte of the result is read, so that the decode cannot be left out.
    volatile unsigned char middle = pixels[pixels.size() / 2];
    static_cast<void>(middle);
    return 0;
}
