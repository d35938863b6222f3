#pragma once

#include <QByteArray>
#include <QImage>

#include <vector>

// Encodes a photo as PNG in row bands that are compressed independently, so
// that the bands can be encoded on several threads, and those a fill leaves
// alone while the fill runs. Every row takes the Up filter (on camera photos
// as small as libpng's row-by-row choice among all five, at about 40 % less
// time); each band is one run of zlib's deflate, ended by a flush to a
// byte boundary so that the next band's run follows it in the same stream. The quality picks
// zlib's level as in Qt's writer, and the file keeps the photo's resolution.
// PhotoWriter::encode() writes every PNG that canEncode() accepts here, so a
// photo gives the same file however it is saved; the others go to Qt's
// writer. No widgets; the functions may run on several threads at once.
class PngBandEncoder {
public:
    // Rows first to end (not included) of a photo, compressed.
    struct Band {
        int first = 0;
        int end = 0;
        QByteArray deflated;
        unsigned long adler = 1;
        bool encoded = false;
    };

    // Whether image is encoded here with everything Qt's writer would keep:
    // 32-bit RGB or ARGB words on a little-endian machine. Its colour space,
    // texts and offset are written in the chunks Qt's writer gives them (see
    // PngAttributes).
    static bool canEncode(const QImage& image);

    // Rows first to end of image (which canEncode() accepts); their filter
    // reads the row above first too. Not encoded when memory is short.
    static Band encode(const QImage& image, int first, int end, int quality);

    // The file made of bands that follow one another from the top row to the
    // bottom one, for image as it is now (its size, resolution and other
    // attributes); empty when they do not, when one is not encoded, when
    // Qt's writer cannot give the attributes' chunks or memory is short.
    static QByteArray assemble(const QImage& image, int quality, const std::vector<Band>& bands);

    // The whole file, its rows encoded on two threads.
    static QByteArray encodeWhole(const QImage& image, int quality);
};
