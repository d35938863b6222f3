#pragma once

#include <QByteArray>
#include <QImage>

// Decodes with libpng the PNGs whose transparency is a colour key: a tRNS
// chunk that makes one grey level or one RGB colour transparent. Qt's reader
// gets them wrong (a transparent grey level turns black, a 16-bit key is
// ignored); here every pixel is exactly what libpng decodes, with the key's
// pixels transparent and their colour kept. No gamma or other colour change
// is applied: the samples are the file's. No widgets.
class ColourKeyPngDecoder {
public:
    // The pixels of the PNG file in content when it is a grey or RGB image
    // with a tRNS chunk, in RGBA8888 (bit depths 1 to 8, grey levels scaled to
    // 8 bits as libpng does) or RGBA64 (16 bits), with the attributes Qt's
    // reader gives (see PngAttributes). Null when the file is of another
    // kind, libpng reports an error, or memory is short: the file is then
    // left to Qt's reader.
    static QImage decode(const QByteArray& content);
};
