#pragma once

#include <QtGlobal>

class PhotoMetadata;
class PhotoSource;
class QImage;
class QString;

// Reads photos exactly as the program shows and edits them; shared by the main
// window and the vellify-fill command. No widgets.
class PhotoReader {
public:
    // Largest photo accepted, in pixels (2^28, e.g. 16384 x 16384). While it
    // is edited the program holds the photo and three ARGB32 layers (16 bytes
    // a pixel) and a fill needs about 50 bytes a pixel more, so a photo at the
    // limit needs about 18 GB, what a 24 GiB machine can still give; 100
    // megapixels need under 7 GB. It also keeps every 32-bit layer at 1 GiB,
    // half of what a 32-bit byte count can address. The size is checked from
    // the file's header, before any pixel is decoded.
    static constexpr qint64 MaxPixels = qint64(1) << 28;

    // What a read found beyond the pixels: why it failed, or that a file it
    // read is damaged.
    struct Findings {
        // The read failed for want of memory (not because of the file).
        bool outOfMemory = false;
        // The file's data ends before its last row (a JPEG cut short): its
        // decoder gave the photo with the rest mid-grey.
        bool cutShort = false;
        // Of a file cut short, the rows (in the file's own order, of
        // fileRows) that had no data; 0 when that is not known.
        int missingRows = 0;
        int fileRows = 0;
    };

    // Reads fileName: the pixels decoded by ImageDecoder (one of its formats,
    // never transformed automatically), the Exif read by
    // PhotoMetadata, and the pixels turned upright by the Exif orientation:
    // 3 rotates by 180 degrees, 6 by 90 degrees clockwise, 8 by 270 degrees
    // clockwise; 2, 4, 5 and 7 are neither mirrored nor transposed. Every
    // orientation other than 1 is then reset to 1; an absent one stays absent.
    // The image keeps the pixel format it was decoded in.
    // False, with *image null and *metadata empty, when the pixels cannot be
    // read: missing, unknown format, damaged, more than MaxPixels, or not
    // enough memory. A failure of the metadata library is not one: the photo
    // then comes without (part of) its metadata and unrotated.
    static bool readUpright(const QString& fileName, QImage* image, PhotoMetadata* metadata);
    // The same, and *source records the file as it was read (for a later save
    // that keeps the unchanged parts of a JPEG, see JpegPatchWriter): null
    // when the read fails or the file changed while it was read. Reads the
    // file once more for the digest.
    // *findings (when given) tells what the read found.
    static bool readUpright(const QString& fileName, QImage* image, PhotoMetadata* metadata, PhotoSource* source,
        Findings* findings = nullptr);

    // image in the 32-bit format the canvas and the fill engine work on: ARGB32
    // when it has an alpha channel, RGB32 otherwise; a shared copy when it is
    // already one of the two. Null when image is null or memory is short.
    static QImage toWorkingFormat(const QImage& image);

    // readUpright() followed by toWorkingFormat(). *wasIndexed8 tells whether
    // the file gave an 8-bit indexed image, which PhotoWriter writes back as
    // indexed.
    static bool read(const QString& fileName, QImage* image, PhotoMetadata* metadata, bool* wasIndexed8);
    // read() that also records *source as readUpright() does, and gives in
    // *fullDepth (when given) the upright photo as decoded when that holds 16
    // bits per channel (see isFullDepth()), else a null image: *image is then
    // its 8-bit reduction, which the canvas and the fill work on. *findings
    // (when given) tells what the read found.
    static bool read(const QString& fileName, QImage* image, PhotoMetadata* metadata, bool* wasIndexed8,
        PhotoSource* source, QImage* fullDepth = nullptr, Findings* findings = nullptr);

    // Whether image holds 16 bits per channel, as a 16-bit PNG or TIFF is
    // decoded (Format_RGBX64, Format_RGBA64 or Format_Grayscale16).
    static bool isFullDepth(const QImage& image);
};
