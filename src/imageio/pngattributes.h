#pragma once

class QByteArray;
class QImage;

// What Qt's reader gives a PNG besides its pixels: the colour space (iCCP,
// sRGB, or gAMA with cHRM), the texts (tEXt, zTXt, iTXt), the resolution
// (pHYs) and the offset (oFFs). The decoders that read a PNG's pixels
// themselves take these from here, so that a photo keeps its profile and
// texts and is saved as when Qt read it; the encoder that writes a PNG's
// pixels itself takes from here the chunks Qt's writer writes for them. No
// widgets; the functions may run on several threads at once.
class PngAttributes {
public:
    // Copies the attributes of the PNG file in content into image. They are
    // read by Qt's reader itself from a copy of the file whose image is one
    // pixel: the chunks are the file's own, so the attributes are exactly
    // those Qt gives the whole file, for the cost of decoding one pixel.
    // False, with image unchanged, when the file's chunks cannot be walked or
    // Qt's reader refuses the copy.
    static bool copyInto(const QByteArray& content, QImage* image);

    // Whether image has attributes that Qt's writer writes besides its
    // pixels and resolution: a valid colour space, a text or an offset.
    static bool hasAttributes(const QImage& image);

    // The chunks Qt's writer writes for image's colour space, texts and
    // offset, in its order, each whole with its CRC: taken from Qt's encoding
    // of a one-pixel image of the same format and attributes. Empty when
    // image has none; false when Qt's writer fails or memory is short.
    static bool chunksFor(const QImage& image, QByteArray* chunks);
};
