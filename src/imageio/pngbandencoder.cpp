#include "pngbandencoder.h"

#include "pngattributes.h"

#include <zlib.h>

#include <algorithm>
#include <limits>
#include <new>
#include <system_error>
#include <thread>

namespace {

constexpr uchar UpFilter = 2;
constexpr qint64 MaxIdatBytes = qint64(1) << 20;
// Smaller photos are encoded in one band on the calling thread.
constexpr qint64 TwoBandPixels = qint64(1) << 20;

// The zlib level Qt's PNG writer picks for a quality: 0 to 100 maps to 9 to 0;
// no quality leaves zlib's default, as libpng does.
int compressionLevel(int quality)
{
    if (quality < 0)
        return Z_DEFAULT_COMPRESSION;
    return (100 - std::min(quality, 100)) * 9 / 91;
}

bool hasAlpha(const QImage& image)
{
    return image.format() == QImage::Format_ARGB32;
}

int pixelBytes(const QImage& image)
{
    return hasAlpha(image) ? 4 : 3;
}

qint64 filteredRowBytes(const QImage& image)
{
    return 1 + qint64(image.width()) * pixelBytes(image);
}

// Row y in PNG's byte order: R, G, B (and A).
void readRow(const QImage& image, int y, uchar* bytes)
{
    const auto* words = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    const int width = image.width();
    if (hasAlpha(image)) {
        for (int x = 0; x < width; ++x, bytes += 4) {
            const QRgb word = words[x];
            bytes[0] = uchar(qRed(word));
            bytes[1] = uchar(qGreen(word));
            bytes[2] = uchar(qBlue(word));
            bytes[3] = uchar(qAlpha(word));
        }
        return;
    }
    for (int x = 0; x < width; ++x, bytes += 3) {
        const QRgb word = words[x];
        bytes[0] = uchar(qRed(word));
        bytes[1] = uchar(qGreen(word));
        bytes[2] = uchar(qBlue(word));
    }
}

void appendBigEndian(QByteArray* data, quint32 value)
{
    const char bytes[4] = { char(value >> 24), char(value >> 16), char(value >> 8), char(value) };
    data->append(bytes, 4);
}

// Runs deflate over what zs holds until it has taken all of it (and flushed
// as asked), growing out as it fills.
bool deflateAll(z_stream* zs, int flush, QByteArray* out)
{
    do {
        if (zs->avail_out == 0) {
            const qint64 used = qint64(zs->next_out - reinterpret_cast<Bytef*>(out->data()));
            out->resize(int(std::min<qint64>(used + used / 2 + 4096, std::numeric_limits<int>::max())));
            if (out->size() <= used)
                return false;
            zs->next_out = reinterpret_cast<Bytef*>(out->data()) + used;
            zs->avail_out = uInt(std::min<qint64>(out->size() - used, std::numeric_limits<uInt>::max()));
        }
        if (deflate(zs, flush) == Z_STREAM_ERROR)
            return false;
    } while (zs->avail_out == 0);
    return true;
}

bool deflateRows(const QImage& image, int quality, PngBandEncoder::Band* band)
{
    z_stream zs {};
    if (deflateInit2(&zs, compressionLevel(quality), Z_DEFLATED, -MAX_WBITS, 8, Z_FILTERED) != Z_OK)
        return false;
    struct End {
        z_stream* zs;
        ~End()
        {
            deflateEnd(zs);
        }
    } end { &zs };

    const size_t rowBytes = size_t(filteredRowBytes(image));
    std::vector<uchar> above(rowBytes - 1, 0);
    std::vector<uchar> row(rowBytes - 1);
    std::vector<uchar> filtered(rowBytes);
    if (band->first > 0)
        readRow(image, band->first - 1, above.data());
    const qint64 rawBytes = qint64(rowBytes) * (band->end - band->first);
    band->deflated.resize(
        int(std::min<qint64>(deflateBound(&zs, uLong(rawBytes)) + 64, std::numeric_limits<int>::max())));
    zs.next_out = reinterpret_cast<Bytef*>(band->deflated.data());
    zs.avail_out = uInt(band->deflated.size());
    for (int y = band->first; y < band->end; ++y) {
        readRow(image, y, row.data());
        filtered[0] = UpFilter;
        std::transform(row.begin(), row.end(), above.begin(), filtered.begin() + 1,
            [](uchar value, uchar up) { return uchar(value - up); });
        band->adler = adler32(band->adler, filtered.data(), uInt(rowBytes));
        zs.next_in = filtered.data();
        zs.avail_in = uInt(rowBytes);
        if (!deflateAll(&zs, Z_NO_FLUSH, &band->deflated))
            return false;
        row.swap(above);
    }
    // The last band ends the stream; the others end with all their rows
    // flushed, on a byte boundary, so that the next band's run can follow.
    if (!deflateAll(&zs, band->end == image.height() ? Z_FINISH : Z_SYNC_FLUSH, &band->deflated))
        return false;
    band->deflated.resize(int(zs.next_out - reinterpret_cast<Bytef*>(band->deflated.data())));
    return true;
}

// Begins a chunk of count data bytes, which the caller appends; returns where
// its type lies, for endChunk().
int beginChunk(QByteArray* file, const char* type, qint64 count)
{
    appendBigEndian(file, quint32(count));
    const int typeAt = file->size();
    file->append(type, 4);
    return typeAt;
}

// Ends the chunk whose type lies at typeAt with the checksum of its type and data.
void endChunk(QByteArray* file, int typeAt)
{
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(file->constData() + typeAt), uInt(file->size() - typeAt));
    appendBigEndian(file, quint32(crc));
}

void appendChunk(QByteArray* file, const char* type, const QByteArray& data)
{
    const int typeAt = beginChunk(file, type, data.size());
    file->append(data);
    endChunk(file, typeAt);
}

QByteArray headerData(const QImage& image)
{
    QByteArray data;
    appendBigEndian(&data, quint32(image.width()));
    appendBigEndian(&data, quint32(image.height()));
    // 8 bits per channel; colour type RGB or RGBA; deflate, adaptive filters, no interlace.
    const char rest[5] = { 8, char(hasAlpha(image) ? 6 : 2), 0, 0, 0 };
    data.append(rest, 5);
    return data;
}

QByteArray resolutionData(const QImage& image)
{
    QByteArray data;
    appendBigEndian(&data, quint32(image.dotsPerMeterX()));
    appendBigEndian(&data, quint32(image.dotsPerMeterY()));
    data.append(char(1)); // the unit: metres
    return data;
}

// The zlib stream's two leading bytes, with the level hint zlib itself writes.
QByteArray zlibHeader(int level)
{
    const int hint = level == Z_DEFAULT_COMPRESSION ? 2 : level < 2 ? 0 : level < 6 ? 1 : level == 6 ? 2 : 3;
    const int method = 0x78;
    int flags = hint << 6;
    flags += 31 - (method * 256 + flags) % 31;
    QByteArray header;
    header.append(char(method));
    header.append(char(flags));
    return header;
}

// The image data as IDAT chunks of at most MaxIdatBytes: the zlib header, the
// bands' deflated rows, the checksum of all rows.
void appendImageData(QByteArray* file, const QImage& image, int quality, const std::vector<PngBandEncoder::Band>& bands)
{
    QByteArray trailer;
    uLong adler = adler32(0, nullptr, 0);
    for (const PngBandEncoder::Band& band : bands)
        adler = adler32_combine(adler, band.adler, z_off_t(filteredRowBytes(image) * (band.end - band.first)));
    appendBigEndian(&trailer, quint32(adler));
    const QByteArray header = zlibHeader(compressionLevel(quality));
    std::vector<const QByteArray*> pieces { &header };
    for (const PngBandEncoder::Band& band : bands)
        pieces.push_back(&band.deflated);
    pieces.push_back(&trailer);

    qint64 remaining = 0;
    for (const QByteArray* piece : pieces)
        remaining += piece->size();
    size_t piece = 0;
    int taken = 0;
    while (remaining > 0) {
        const qint64 count = std::min(remaining, MaxIdatBytes);
        const int typeAt = beginChunk(file, "IDAT", count);
        for (qint64 left = count; left > 0;) {
            const QByteArray& bytes = *pieces[piece];
            const int copied = int(std::min<qint64>(bytes.size() - taken, left));
            file->append(bytes.constData() + taken, copied);
            taken += copied;
            left -= copied;
            if (taken == bytes.size()) {
                ++piece;
                taken = 0;
            }
        }
        endChunk(file, typeAt);
        remaining -= count;
    }
}

bool followOneAnother(const QImage& image, const std::vector<PngBandEncoder::Band>& bands)
{
    int next = 0;
    for (const PngBandEncoder::Band& band : bands) {
        if (!band.encoded || band.first != next || band.end < band.first)
            return false;
        next = band.end;
    }
    return next == image.height();
}

}

bool PngBandEncoder::canEncode(const QImage& image)
{
    return Q_BYTE_ORDER == Q_LITTLE_ENDIAN
        && (image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32) && !image.isNull();
}

PngBandEncoder::Band PngBandEncoder::encode(const QImage& image, int first, int end, int quality)
{
    Band band;
    band.first = std::clamp(first, 0, image.height());
    band.end = std::clamp(end, band.first, image.height());
    // An empty band adds nothing to the stream; any band that ends at the
    // bottom row ends the stream.
    if (band.first == band.end) {
        band.encoded = true;
        return band;
    }
    try {
        band.encoded = deflateRows(image, quality, &band);
    } catch (const std::bad_alloc&) {
        band.encoded = false;
    }
    if (!band.encoded)
        band.deflated = QByteArray();
    return band;
}

QByteArray PngBandEncoder::assemble(const QImage& image, int quality, const std::vector<Band>& bands)
{
    if (!canEncode(image) || !followOneAnother(image, bands))
        return QByteArray();
    QByteArray attributes;
    if (!PngAttributes::chunksFor(image, &attributes))
        return QByteArray();
    try {
        qint64 deflatedBytes = 0;
        for (const Band& band : bands)
            deflatedBytes += band.deflated.size();
        QByteArray file;
        file.reserve(int(std::min<qint64>(
            deflatedBytes + deflatedBytes / MaxIdatBytes * 12 + 1024, std::numeric_limits<int>::max())));
        file.append("\x89PNG\r\n\x1a\n", 8);
        appendChunk(&file, "IHDR", headerData(image));
        if (image.dotsPerMeterX() > 0 || image.dotsPerMeterY() > 0)
            appendChunk(&file, "pHYs", resolutionData(image));
        file.append(attributes);
        appendImageData(&file, image, quality, bands);
        appendChunk(&file, "IEND", QByteArray());
        return file;
    } catch (const std::bad_alloc&) {
        return QByteArray();
    }
}

QByteArray PngBandEncoder::encodeWhole(const QImage& image, int quality)
{
    if (qint64(image.width()) * image.height() < TwoBandPixels)
        return assemble(image, quality, { encode(image, 0, image.height(), quality) });
    const int middle = image.height() / 2;
    Band lower;
    std::thread thread;
    try {
        thread = std::thread([&] { lower = encode(image, middle, image.height(), quality); });
    } catch (const std::system_error&) {
        lower = encode(image, middle, image.height(), quality);
    }
    Band upper = encode(image, 0, middle, quality);
    if (thread.joinable())
        thread.join();
    return assemble(image, quality, { std::move(upper), std::move(lower) });
}
