#pragma once

#include <QByteArray>
#include <QImage>

// Decodes the PNGs a camera photo is usually saved as, 8-bit RGB or RGBA
// without interlacing, with libdeflate, which inflates several times faster
// than zlib: on a 13-megapixel photo the whole decode takes a third of
// libpng's time.
//
// Only a plain and wholly sound file is decoded here: chunks IHDR, IDAT and
// IEND, any ancillary chunk but tRNS before and after the image data (a
// profile, gamma, texts, a time, a resolution: what editors and raw
// converters write), every CRC right, one zlib stream of exactly the image's
// size with a right checksum, and filter types 0 to 4. Those are decoded by
// any PNG reader to the same pixels, and this one gives them as Qt's does
// (RGB32 or ARGB32, with the attributes Qt's reader gives, see
// PngAttributes). Every other file is left to the other readers, which then
// decide as before what a damaged or unusual file gives.
class PlainPngDecoder {
public:
    // Decodes content into image, which is null or zeroed and of the file's
    // size (a null image is allocated here). Returns false, leaving image as
    // it was, when the file is not plain and sound or when memory is short.
    static bool decode(const QByteArray& content, QImage* image);
};
