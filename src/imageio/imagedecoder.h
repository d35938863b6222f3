#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImageReader>
#include <QList>
#include <QSize>
#include <QString>

class QImage;

// Decodes the pictures the program reads from files (photos, mask and donor
// pictures) and decides which formats it opens at all. A format is opened only
// when the size its decoder will produce is known from the header, so that a
// size limit holds before a single pixel is decoded:
// - GIF: the logical screen, which Qt's decoder draws the first frame on,
//   whatever size Qt reports;
// - refused: MNG (its plug-in reports no size and writes through the null
//   rows of a canvas it failed to allocate), icons (ICO, CUR, ICNS: the size
//   in the directory need not be that of the picture stored under it) and
//   SVG (a drawing whose rendering cost no size bounds).
// The format is told by the content, so a renamed file cannot slip past; the
// name's suffix only decides for bytes whose content shows no opened format (a
// TGA has no signature). Qt itself never sees the name: it would pick a
// plug-in by the suffix first, and its GIF plug-in, picked so, decodes the
// first frame of a file it does not recognise just to tell whether it can read
// it. So the decoders read the file's bytes from memory.
// Whatever the decoders print while they work is muted (libpng writes its
// errors straight to the error stream): a failure is reported once, by the
// caller. No widgets.
class ImageDecoder {
public:
    explicit ImageDecoder(const QString& fileName);

    // The Qt format names of the formats opened, in the order the Open dialog
    // lists them; only those this Qt has a reader for.
    static QList<QByteArray> formats();
    // The name patterns of formats(), "*.jpg *.jpeg *.bmp ...", for the file
    // dialogs.
    static QString nameFilter();
    // Whether fileName would be read in one of formats(), judged as the
    // constructor judges it, without decoding anything.
    static bool canOpen(const QString& fileName);

    // The size read() gives: invalid when the file is missing or unreadable,
    // in a format not opened, or its header is damaged.
    QSize size() const;

    // Decodes the picture (the first frame of an animation), never transformed
    // by its orientation. Null when size() is invalid, the decoder fails or
    // gives a picture of another size than size(), or memory is short.
    QImage read();

    // After read(): whether it failed for want of memory.
    bool ranOutOfMemory() const;
    // After read() of a JPEG file cut short, which its decoder reads without
    // an error: true, and the rows at the bottom (in the file's own order)
    // that had no data and came out mid-grey (0 for a progressive file, whose
    // rows all have some). See JpegTruncation.
    bool isCutShort() const;
    int missingRows() const;

private:
    QFile file;
    QByteArray content;
    QBuffer device;
    QImageReader reader;
    QSize trustedSize;
    bool outOfMemory;
    bool cutShort;
    int rowsMissing;
};
