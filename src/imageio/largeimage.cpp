/*
 * Builds a QImage over a heap-allocated LargeBuffer instead of Qt's own pixel memory. The buffer
 * is handed to the image with releaseBuffer() as its cleanup function, which Qt calls when the
 * last sharing copy goes.
 */
#include "largeimage.h"

#include "largebuffer.h"

#include <limits>
#include <new>

namespace {

void releaseBuffer(void* buffer)
{
    delete static_cast<LargeBuffer*>(buffer);
}

}

QImage LargeImage::zeroed(const QSize& size, QImage::Format format)
{
    if (size.isEmpty() || format == QImage::Format_Invalid || format == QImage::Format_Indexed8
        || format == QImage::Format_Mono || format == QImage::Format_MonoLSB)
        return QImage();
    // Five pixels at 24 bits make 120 bits, rounded up to four words, so 16 bytes a row.
    const int depth = QImage::toPixelFormat(format).bitsPerPixel();
    // Rows start on 32-bit boundaries, as in any QImage.
    const qint64 bytesPerLine = (qint64(size.width()) * depth + 31) / 32 * 4;
    if (bytesPerLine > std::numeric_limits<int>::max())
        return QImage();
    auto* buffer = new (std::nothrow) LargeBuffer;
    if (!buffer || !buffer->allocate(size_t(bytesPerLine) * size_t(size.height()))) {
        delete buffer;
        return QImage();
    }
    QImage image(buffer->data(), size.width(), size.height(), int(bytesPerLine), format, releaseBuffer, buffer);
    // A null image has not taken over the buffer, so it is freed here.
    if (image.isNull())
        delete buffer;
    return image;
}
