#pragma once

#include <QByteArray>
#include <QImage>

#include <memory>

// Encodes a photo as PNG row band by row band, so that the rows a fill leaves
// alone can be encoded while the fill runs. libpng with Qt's settings (the
// quality picks the zlib level, pHYs from the photo's resolution), except that
// every row takes the Up filter. PhotoWriter::encode() writes every PNG that
// canEncode() accepts here, so a photo gives the same file however it is
// saved; the others go to Qt's writer. No widgets; one thread at a time.
class PngStreamWriter {
public:
    PngStreamWriter();
    ~PngStreamWriter();
    PngStreamWriter(const PngStreamWriter&) = delete;
    PngStreamWriter& operator=(const PngStreamWriter&) = delete;

    // Whether image is encoded here with everything Qt's writer would keep:
    // 32-bit RGB or ARGB words without text, offset or colour space, on a
    // little-endian machine.
    static bool canEncode(const QImage& image);

    // Begins the file for image (which canEncode() accepts) at quality; rows
    // are then written from the top. False when memory is short.
    bool start(const QImage& image, int quality);
    // Encodes the rows of image from the next one up to, not including, end.
    // image is the one given to start(), perhaps changed below the rows
    // written so far; only its rows are read, it is never copied. False when
    // memory is short; the writer is then useless.
    bool writeRows(const QImage& image, int end);
    // The rows written so far.
    int rowsWritten() const;
    // After the last row: the whole file; empty when memory was short or
    // rows are missing.
    QByteArray finish();

private:
    struct Encoder;
    std::unique_ptr<Encoder> encoder;
};
