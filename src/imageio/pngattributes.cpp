/*
 * Moves attributes between PNG chunks and a QImage by having Qt's own PNG reader or writer handle
 * a single pixel instead of the whole photo. On reading, copyInto shrinks the file to a 1 x 1 copy
 * that keeps the other chunks, lets Qt decode it and takes the attributes from the result. On
 * writing, chunksFor lets Qt encode one pixel with the image's attributes and cuts the extra
 * chunks out of that file. Both walks count 12 bytes beyond a chunk's body: length, type and CRC,
 * 4 bytes each.
 */
#include "pngattributes.h"

#include <QBuffer>
#include <QByteArray>
#include <QColorSpace>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QStringList>

#include <libdeflate.h>

#include <cstring>
#include <memory>

namespace {

constexpr int SignatureBytes = 8;
constexpr int HeaderBodyBytes = 13;

quint32 bigEndian(const char* at)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(at);
    return quint32(bytes[0]) << 24 | quint32(bytes[1]) << 16 | quint32(bytes[2]) << 8 | quint32(bytes[3]);
}

void appendBigEndian(QByteArray* data, quint32 value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        data->append(char(value >> shift & 0xFF));
}

void appendChunk(QByteArray* file, const char* type, const QByteArray& body)
{
    appendBigEndian(file, quint32(body.size()));
    // An offset, not a pointer: the appends below may move the buffer. The CRC covers type and
    // body but not the length, hence the 4 added to the body's size.
    const int typeAt = file->size();
    file->append(type, 4);
    file->append(body);
    const auto* typed = reinterpret_cast<const unsigned char*>(file->constData() + typeAt);
    appendBigEndian(file, quint32(libdeflate_crc32(0, typed, size_t(body.size()) + 4)));
}

int channelsOf(int colourType)
{
    switch (colourType) {
    case 0:
    case 3:
        return 1;
    case 2:
        return 3;
    case 4:
        return 2;
    case 6:
        return 4;
    default:
        return 0;
    }
}

// The header of a one-pixel image of the same colour type and bit depth,
// not interlaced.
QByteArray onePixelHeader(const char* body)
{
    QByteArray header(body, HeaderBodyBytes);
    // The size is given because the literal holds zero bytes, at which a plain string would end.
    const QByteArray one("\0\0\0\1\0\0\0\1", 8);
    header.replace(0, 8, one);
    header[12] = '\0';
    return header;
}

// The one pixel's row, all samples zero (palette entry 0), compressed.
QByteArray onePixelData(const char* headerBody)
{
    const int bitDepth = uchar(headerBody[8]);
    // Bits are rounded up to whole bytes after the filter byte: 8-bit RGB gives 1 + (24 + 7) / 8 =
    // 4, 1-bit grey 1 + (1 + 7) / 8 = 2.
    const int rowBytes = 1 + (channelsOf(uchar(headerBody[9])) * bitDepth + 7) / 8;
    const QByteArray row(rowBytes, '\0');
    std::unique_ptr<libdeflate_compressor, decltype(&libdeflate_free_compressor)> compressor(
        libdeflate_alloc_compressor(1), &libdeflate_free_compressor);
    if (!compressor)
        return QByteArray();
    QByteArray data(int(libdeflate_zlib_compress_bound(compressor.get(), size_t(rowBytes))), '\0');
    const size_t size = libdeflate_zlib_compress(
        compressor.get(), row.constData(), size_t(rowBytes), data.data(), size_t(data.size()));
    data.resize(int(size));
    return data;
}

// content with its image made one pixel: the header says 1 x 1, the first
// IDAT holds that pixel and the others go; every other chunk is kept as it
// is, bad CRC included. Empty when the chunks cannot be walked.
QByteArray onePixelCopy(const QByteArray& content)
{
    if (content.size() < SignatureBytes + 12 + HeaderBodyBytes)
        return QByteArray();
    QByteArray copy = content.left(SignatureBytes);
    bool dataWritten = false;
    QByteArray headerBody;
    for (int at = SignatureBytes; content.size() - at >= 12;) {
        const quint32 length = bigEndian(content.constData() + at);
        // The loop's condition keeps the right side from going negative, and passing this check
        // means that length + 12 fits an int.
        if (length > quint32(content.size() - at - 12))
            return QByteArray();
        const char* type = content.constData() + at + 4;
        const char* body = type + 4;
        const int chunkBytes = int(length) + 12;
        if (std::memcmp(type, "IHDR", 4) == 0 && length == HeaderBodyBytes && headerBody.isEmpty()) {
            headerBody = QByteArray(body, HeaderBodyBytes);
            appendChunk(&copy, "IHDR", onePixelHeader(body));
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            // The pixel's row depends on the colour type and bit depth, so IHDR must have come
            // first.
            if (headerBody.isEmpty())
                return QByteArray();
            if (!dataWritten)
                appendChunk(&copy, "IDAT", onePixelData(headerBody.constData()));
            dataWritten = true;
        } else {
            copy.append(content.constData() + at, chunkBytes);
            if (std::memcmp(type, "IEND", 4) == 0)
                break;
        }
        at += chunkBytes;
    }
    return dataWritten ? copy : QByteArray();
}

// pHYs is in the list, so chunksFor hands out no resolution, and hasAttributes does not count one.
bool isWrittenByTheEncoder(const char* type)
{
    return std::memcmp(type, "IHDR", 4) == 0 || std::memcmp(type, "pHYs", 4) == 0 || std::memcmp(type, "IDAT", 4) == 0
        || std::memcmp(type, "IEND", 4) == 0;
}

// The chunks of a PNG file written by Qt but those every encoder writes
// itself; false when its chunks cannot be walked.
bool attributeChunksOf(const QByteArray& file, QByteArray* chunks)
{
    int at = SignatureBytes;
    while (file.size() - at >= 12) {
        const quint32 length = bigEndian(file.constData() + at);
        if (length > quint32(file.size() - at - 12))
            return false;
        const char* type = file.constData() + at + 4;
        const int chunkBytes = int(length) + 12;
        if (!isWrittenByTheEncoder(type))
            chunks->append(file.constData() + at, chunkBytes);
        at += chunkBytes;
    }
    // One to eleven bytes left after the last chunk also count as a failed walk.
    return at == file.size();
}

}

// Memory running out inside may throw; PlainPngDecoder::decode catches it. The image is changed
// only after the pixel has been decoded.
bool PngAttributes::copyInto(const QByteArray& content, QImage* image)
{
    QByteArray copy = onePixelCopy(content);
    if (copy.isEmpty())
        return false;
    QBuffer device(&copy);
    device.open(QIODevice::ReadOnly);
    QImageReader reader(&device, "png");
    reader.setAutoTransform(false);
    const QImage pixel = reader.read();
    if (pixel.isNull())
        return false;
    image->setColorSpace(pixel.colorSpace());
    for (const QString& key : pixel.textKeys())
        image->setText(key, pixel.text(key));
    image->setDotsPerMeterX(pixel.dotsPerMeterX());
    image->setDotsPerMeterY(pixel.dotsPerMeterY());
    image->setOffset(pixel.offset());
    return true;
}

bool PngAttributes::hasAttributes(const QImage& image)
{
    return image.colorSpace().isValid() || !image.textKeys().isEmpty() || !image.offset().isNull();
}

bool PngAttributes::chunksFor(const QImage& image, QByteArray* chunks)
{
    // True with empty chunks means there is nothing to add; false means failure, also with empty
    // chunks.
    chunks->clear();
    if (!hasAttributes(image))
        return true;
    try {
        QImage pixel(1, 1, image.format());
        if (pixel.isNull())
            return false;
        // A new QImage's memory is uninitialised.
        pixel.fill(0);
        pixel.setColorSpace(image.colorSpace());
        pixel.setOffset(image.offset());
        for (const QString& key : image.textKeys())
            pixel.setText(key, image.text(key));
        QByteArray file;
        QBuffer device(&file);
        device.open(QIODevice::WriteOnly);
        QImageWriter writer(&device, "png");
        if (!writer.write(pixel) || !attributeChunksOf(file, chunks)) {
            // The walk may have appended some chunks before it failed.
            chunks->clear();
            return false;
        }
        return true;
    } catch (const std::bad_alloc&) {
        chunks->clear();
        return false;
    }
}
