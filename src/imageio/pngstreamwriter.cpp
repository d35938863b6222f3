#include "pngstreamwriter.h"

#include <png.h>

#include <QColorSpace>

#include <algorithm>
#include <csetjmp>
#include <new>

struct PngStreamWriter::Encoder {
    png_structp png = nullptr;
    png_infop info = nullptr;
    QByteArray data;
    int nextRow = 0;
    int height = 0;
    bool failed = false;

    ~Encoder()
    {
        png_destroy_write_struct(&png, &info);
    }
};

namespace {

void appendToData(png_structp png, png_bytep bytes, png_size_t count)
{
    auto* data = static_cast<QByteArray*>(png_get_io_ptr(png));
    try {
        data->append(reinterpret_cast<const char*>(bytes), int(count));
    } catch (const std::bad_alloc&) {
        png_error(png, "out of memory");
    }
}

void flushNothing(png_structp)
{
}

// libpng's warnings stay silent, as behind Qt's writer; its errors end the
// call that caused them through the jump set up there.
void ignoreWarning(png_structp, png_const_charp)
{
}

void failWithJump(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

// The zlib level Qt's PNG writer picks for a quality: 0 to 100 maps to 9 to 0.
int compressionLevel(int quality)
{
    return (100 - std::min(quality, 100)) * 9 / 91;
}

// libpng calls that may fail, each behind its own jump target: nothing with a
// destructor lives between setjmp() and the jump.
bool writeHeader(png_structp png, png_infop info, const QImage& image, int quality)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    const bool alpha = image.format() == QImage::Format_ARGB32;
    png_set_IHDR(png, info, png_uint_32(image.width()), png_uint_32(image.height()), 8,
        alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE,
        PNG_FILTER_TYPE_BASE);
    if (image.dotsPerMeterX() > 0 || image.dotsPerMeterY() > 0)
        png_set_pHYs(
            png, info, png_uint_32(image.dotsPerMeterX()), png_uint_32(image.dotsPerMeterY()), PNG_RESOLUTION_METER);
    if (quality >= 0)
        png_set_compression_level(png, compressionLevel(quality));
    // Up alone rather than libpng's row-by-row choice among all five filters:
    // camera photos come out as small or smaller, at about 40 % less time.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_write_info(png, info);
    // The words are B, G, R, A (or X) in memory on a little-endian machine.
    if (!alpha)
        png_set_filler(png, 0, PNG_FILLER_AFTER);
    png_set_bgr(png);
    return true;
}

bool writeRowRange(png_structp png, const QImage& image, int first, int end)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    for (int y = first; y < end; ++y)
        png_write_row(png, const_cast<png_bytep>(image.constScanLine(y)));
    return true;
}

bool writeTrailer(png_structp png, png_infop info)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_write_end(png, info);
    return true;
}

}

PngStreamWriter::PngStreamWriter() = default;

PngStreamWriter::~PngStreamWriter() = default;

bool PngStreamWriter::canEncode(const QImage& image)
{
    return Q_BYTE_ORDER == Q_LITTLE_ENDIAN
        && (image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32)
        && image.textKeys().isEmpty() && image.offset().isNull() && !image.colorSpace().isValid() && !image.isNull();
}

bool PngStreamWriter::start(const QImage& image, int quality)
{
    encoder.reset(new (std::nothrow) Encoder);
    if (!encoder)
        return false;
    Encoder& e = *encoder;
    e.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, failWithJump, ignoreWarning);
    if (e.png)
        e.info = png_create_info_struct(e.png);
    if (!e.info) {
        e.failed = true;
        return false;
    }
    try {
        // Room for the file at once (see PhotoWriter::encode()).
        e.data.reserve(int(std::min<qint64>(image.sizeInBytes() + (qint64(1) << 20), qint64(1) << 30)));
    } catch (const std::bad_alloc&) {
        e.failed = true;
        return false;
    }
    png_set_write_fn(e.png, &e.data, appendToData, flushNothing);
    e.height = image.height();
    e.failed = !writeHeader(e.png, e.info, image, quality);
    return !e.failed;
}

bool PngStreamWriter::writeRows(const QImage& image, int end)
{
    if (!encoder || encoder->failed)
        return false;
    Encoder& e = *encoder;
    end = std::min(end, image.height());
    if (end <= e.nextRow)
        return true;
    e.failed = !writeRowRange(e.png, image, e.nextRow, end);
    e.nextRow = end;
    return !e.failed;
}

int PngStreamWriter::rowsWritten() const
{
    return encoder ? encoder->nextRow : 0;
}

QByteArray PngStreamWriter::finish()
{
    if (!encoder || encoder->failed || encoder->nextRow != encoder->height
        || !writeTrailer(encoder->png, encoder->info))
        return QByteArray();
    QByteArray data = std::move(encoder->data);
    encoder.reset();
    return data;
}
