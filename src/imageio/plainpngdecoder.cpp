#include "plainpngdecoder.h"

#include "largebuffer.h"
#include "largeimage.h"
#include "pngattributes.h"

#include <libdeflate.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

constexpr unsigned char Signature[8] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n' };
// libpng's own limits on a side, beyond which Qt's reader refuses the file.
constexpr quint32 MaxSide = 1000000;
constexpr quint32 MaxChunkLength = 0x7FFFFFFF;
constexpr int FilterTypes = 5;

quint32 bigEndian(const unsigned char* at)
{
    return quint32(at[0]) << 24 | quint32(at[1]) << 16 | quint32(at[2]) << 8 | quint32(at[3]);
}

struct Chunk {
    const unsigned char* type;
    const unsigned char* body;
    quint32 length;
};

// What the chunks say: the image's shape, whether it has attributes besides
// (a profile, texts, a resolution, any ancillary chunk) and where its
// compressed data lies.
struct PlainFile {
    quint32 width = 0;
    quint32 height = 0;
    int bytesPerPixel = 0;
    bool hasAttributes = false;
    std::vector<Chunk> data;
    size_t dataBytes = 0;

    // A row of the inflated data: its filter type, then its pixels.
    size_t rowBytes() const
    {
        return 1 + size_t(width) * size_t(bytesPerPixel);
    }
};

class ChunkReader {
public:
    ChunkReader(const unsigned char* bytes, size_t size)
        : bytes(bytes)
        , size(size)
        , at(sizeof Signature)
    {
    }

    bool atEnd() const
    {
        return at == size;
    }

    // The next chunk whose CRC is right, or false.
    bool next(Chunk* chunk)
    {
        if (size - at < 12)
            return false;
        const quint32 length = bigEndian(bytes + at);
        if (length > MaxChunkLength || size - at - 12 < length)
            return false;
        const unsigned char* type = bytes + at + 4;
        if (libdeflate_crc32(0, type, size_t(length) + 4) != bigEndian(type + 4 + length))
            return false;
        *chunk = { type, type + 4, length };
        at += size_t(length) + 12;
        return true;
    }

private:
    const unsigned char* bytes;
    size_t size;
    size_t at;
};

bool isType(const Chunk& chunk, const char* type)
{
    return std::memcmp(chunk.type, type, 4) == 0;
}

bool readHeader(const Chunk& chunk, PlainFile* file)
{
    if (!isType(chunk, "IHDR") || chunk.length != 13)
        return false;
    const unsigned char* body = chunk.body;
    file->width = bigEndian(body);
    file->height = bigEndian(body + 4);
    const int bitDepth = body[8];
    const int colourType = body[9];
    const bool plainCoding = body[10] == 0 && body[11] == 0 && body[12] == 0; // deflate, adaptive, not interlaced
    file->bytesPerPixel = colourType == 2 ? 3 : colourType == 6 ? 4 : 0;
    return file->width > 0 && file->width <= MaxSide && file->height > 0 && file->height <= MaxSide && bitDepth == 8
        && file->bytesPerPixel != 0 && plainCoding;
}

// An ancillary chunk (its type's first letter in lower case) tells a reader
// nothing it needs for the pixels, except tRNS, which makes pixels
// transparent.
bool isAttribute(const Chunk& chunk)
{
    return (chunk.type[0] & 0x20) != 0 && !isType(chunk, "tRNS");
}

// IHDR, one run of IDAT and IEND at the end of the file, with any ancillary
// chunk but tRNS before and after the image data.
bool readChunks(const QByteArray& content, PlainFile* file)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(content.constData());
    const size_t size = size_t(content.size());
    if (size < sizeof Signature || std::memcmp(bytes, Signature, sizeof Signature) != 0)
        return false;
    ChunkReader reader(bytes, size);
    Chunk chunk;
    if (!reader.next(&chunk) || !readHeader(chunk, file))
        return false;
    bool dataEnded = false;
    while (reader.next(&chunk)) {
        if (isType(chunk, "IDAT")) {
            if (dataEnded)
                return false;
            file->data.push_back(chunk);
            file->dataBytes += chunk.length;
        } else if (isAttribute(chunk)) {
            dataEnded = !file->data.empty();
            file->hasAttributes = true;
        } else {
            // Any other chunk, critical or tRNS, is left to the other readers.
            return isType(chunk, "IEND") && chunk.length == 0 && !file->data.empty() && reader.atEnd();
        }
    }
    return false;
}

// Inflates the image data into rows, rowsBytes long.
bool inflate(const PlainFile& file, unsigned char* rows, size_t rowsBytes)
{
    LargeBuffer compressed;
    if (!compressed.allocate(file.dataBytes + 1))
        return false;
    size_t joined = 0;
    for (const Chunk& chunk : file.data) {
        std::memcpy(compressed.data() + joined, chunk.body, chunk.length);
        joined += chunk.length;
    }
    std::unique_ptr<libdeflate_decompressor, decltype(&libdeflate_free_decompressor)> decompressor(
        libdeflate_alloc_decompressor(), &libdeflate_free_decompressor);
    if (!decompressor)
        return false;
    size_t read = 0;
    size_t written = 0;
    const libdeflate_result result = libdeflate_zlib_decompress_ex(
        decompressor.get(), compressed.data(), joined, rows, rowsBytes, &read, &written);
    return result == LIBDEFLATE_SUCCESS && read == joined && written == rowsBytes;
}

// Chooses with masks, not branches: a photo's predictors change from byte to
// byte, and a mispredicted branch per byte costs more than the arithmetic.
inline int paeth(int left, int up, int upLeft)
{
    const int toLeft = std::abs(up - upLeft);
    const int toUp = std::abs(left - upLeft);
    const int toUpLeft = std::abs(left + up - 2 * upLeft);
    const int leftIsNearer = -int(toLeft <= toUp);
    const int nearer = up ^ ((left ^ up) & leftIsNearer);
    const int nearest = toUp ^ ((toLeft ^ toUp) & leftIsNearer);
    return upLeft ^ ((nearer ^ upLeft) & -int(nearest <= toUpLeft));
}

// Undoes a row's filter into row; previous is the row above, unfiltered, or
// zeros for the first row.
template <int BytesPerPixel>
void unfilter(int type, const unsigned char* filtered, const unsigned char* previous, unsigned char* row, size_t bytes)
{
    constexpr size_t n = BytesPerPixel;
    switch (type) {
    case 0:
        std::memcpy(row, filtered, bytes);
        break;
    case 1:
        std::memcpy(row, filtered, n);
        for (size_t i = n; i < bytes; ++i)
            row[i] = static_cast<unsigned char>(filtered[i] + row[i - n]);
        break;
    case 2:
        for (size_t i = 0; i < bytes; ++i)
            row[i] = static_cast<unsigned char>(filtered[i] + previous[i]);
        break;
    case 3:
        for (size_t i = 0; i < n; ++i)
            row[i] = static_cast<unsigned char>(filtered[i] + (previous[i] >> 1));
        for (size_t i = n; i < bytes; ++i)
            row[i] = static_cast<unsigned char>(filtered[i] + ((row[i - n] + previous[i]) >> 1));
        break;
    default:
        for (size_t i = 0; i < n; ++i)
            row[i] = static_cast<unsigned char>(filtered[i] + previous[i]);
        for (size_t i = n; i < bytes; ++i)
            row[i] = static_cast<unsigned char>(filtered[i] + paeth(row[i - n], previous[i], previous[i - n]));
        break;
    }
}

// Qt's layouts: 0xFFRRGGBB for RGB, 0xAARRGGBB for RGBA.
template <int BytesPerPixel> void convert(const unsigned char* row, quint32* pixels, quint32 width)
{
    for (quint32 x = 0; x < width; ++x, row += BytesPerPixel) {
        const quint32 alpha = BytesPerPixel == 4 ? row[3] : 0xFF;
        pixels[x] = alpha << 24 | quint32(row[0]) << 16 | quint32(row[1]) << 8 | row[2];
    }
}

template <int BytesPerPixel>
void writeRows(const PlainFile& file, const unsigned char* rows, std::vector<unsigned char>* previous,
    std::vector<unsigned char>* row, QImage* image)
{
    const size_t bytes = size_t(file.width) * BytesPerPixel;
    for (quint32 y = 0; y < file.height; ++y, rows += bytes + 1) {
        unfilter<BytesPerPixel>(rows[0], rows + 1, previous->data(), row->data(), bytes);
        convert<BytesPerPixel>(row->data(), reinterpret_cast<quint32*>(image->scanLine(int(y))), file.width);
        previous->swap(*row);
    }
}

bool filterTypesAreKnown(const PlainFile& file, const unsigned char* rows)
{
    for (size_t y = 0; y < file.height; ++y) {
        if (rows[y * file.rowBytes()] >= FilterTypes)
            return false;
    }
    return true;
}

// Inflates and unfilters the file into image, zeroed and of its size and
// format, or leaves image zeroed.
bool decodeInto(const PlainFile& file, QImage* image)
{
    const size_t imageBytes = size_t(image->bytesPerLine()) * size_t(image->height());
    const size_t rowsBytes = file.rowBytes() * file.height;
    std::vector<unsigned char> previous(size_t(file.width) * size_t(file.bytesPerPixel), 0);
    std::vector<unsigned char> row(previous.size());
    // RGB rows fit at the end of the image's own memory, 4 bytes a pixel
    // where they take 3 and one more a row: the pixels of row y end before
    // the rows after y begin, and row y is read before it is written over.
    // RGBA rows take a buffer of their own.
    LargeBuffer ownRows;
    const bool inPlace = rowsBytes <= imageBytes;
    if (!inPlace && !ownRows.allocate(rowsBytes))
        return false;
    unsigned char* rows = inPlace ? image->bits() + (imageBytes - rowsBytes) : ownRows.data();
    if (!inflate(file, rows, rowsBytes) || !filterTypesAreKnown(file, rows)) {
        if (inPlace)
            std::memset(rows, 0, rowsBytes);
        return false;
    }
    if (file.bytesPerPixel == 4)
        writeRows<4>(file, rows, &previous, &row, image);
    else
        writeRows<3>(file, rows, &previous, &row, image);
    return true;
}
}

bool PlainPngDecoder::decode(const QByteArray& content, QImage* image)
{
    try {
        PlainFile file;
        if (!readChunks(content, &file))
            return false;
        const QSize size(int(file.width), int(file.height));
        const QImage::Format format = file.bytesPerPixel == 4 ? QImage::Format_ARGB32 : QImage::Format_RGB32;
        const bool allocated = image->isNull();
        if (allocated)
            *image = LargeImage::zeroed(size, format);
        if (image->size() != size || image->format() != format || !decodeInto(file, image)
            || (file.hasAttributes && !PngAttributes::copyInto(content, image))) {
            if (allocated)
                *image = QImage();
            else if (!image->isNull())
                image->fill(0);
            return false;
        }
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}
