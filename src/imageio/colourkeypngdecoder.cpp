#include "colourkeypngdecoder.h"

#include "largeimage.h"
#include "pngattributes.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <vector>

namespace {

// The largest side decoded, as the plain decoder takes it.
constexpr png_uint_32 MaxSide = 1000000;

struct MemoryFile {
    const png_byte* bytes;
    size_t size;
    size_t at;
};

void readFromMemory(png_structp png, png_bytep data, size_t length)
{
    auto* file = static_cast<MemoryFile*>(png_get_io_ptr(png));
    if (file->size - file->at < length)
        png_error(png, "the file ends early");
    std::memcpy(data, file->bytes + file->at, length);
    file->at += length;
}

void ignoreWarning(png_structp, png_const_charp)
{
}

void stopOnError(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

bool isColourKeyed(png_structp png, png_infop info)
{
    const int colourType = png_get_color_type(png, info);
    return (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_RGB)
        && png_get_valid(png, info, PNG_INFO_tRNS) != 0;
}

// The image libpng decodes into, zeroed.
bool allocate(QImage* image, int width, int height, int bitDepth)
{
    *image = LargeImage::zeroed(QSize(width, height), bitDepth == 16 ? QImage::Format_RGBA64 : QImage::Format_RGBA8888);
    return !image->isNull();
}

// Nothing with a destructor lives in here: libpng leaves by longjmp on an
// error. image is allocated once the header has been read.
bool decodeWithLibpng(MemoryFile* file, QImage* image, std::vector<png_bytep>* rows)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, &stopOnError, &ignoreWarning);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, file, &readFromMemory);
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    if (!isColourKeyed(png, info) || width > MaxSide || height > MaxSide) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    const int bitDepth = png_get_bit_depth(png, info);
    png_set_expand(png); // grey below 8 bits to 8, the key to an alpha channel
    png_set_gray_to_rgb(png);
    if (bitDepth == 16 && Q_BYTE_ORDER == Q_LITTLE_ENDIAN)
        png_set_swap(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (!allocate(image, int(width), int(height), bitDepth) || rows->size() < height) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    for (png_uint_32 y = 0; y < height; ++y)
        (*rows)[y] = image->scanLine(int(y));
    png_read_image(png, rows->data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

// The height IHDR declares, read before libpng is started so that the row
// pointers are allocated outside it; 0 when there is no header.
png_uint_32 declaredHeight(const QByteArray& content)
{
    if (content.size() < 33 || std::memcmp(content.constData() + 12, "IHDR", 4) != 0)
        return 0;
    const auto* at = reinterpret_cast<const png_byte*>(content.constData() + 20);
    return png_get_uint_32(at);
}

}

QImage ColourKeyPngDecoder::decode(const QByteArray& content)
{
    try {
        const png_uint_32 height = declaredHeight(content);
        if (height == 0 || height > MaxSide)
            return QImage();
        std::vector<png_bytep> rows(height);
        MemoryFile file { reinterpret_cast<const png_byte*>(content.constData()), size_t(content.size()), 0 };
        QImage image;
        if (!decodeWithLibpng(&file, &image, &rows) || !PngAttributes::copyInto(content, &image))
            return QImage();
        return image;
    } catch (const std::bad_alloc&) {
        return QImage();
    }
}
