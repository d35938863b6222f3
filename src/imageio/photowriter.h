#pragma once

#include <QCoreApplication>

class PhotoMetadata;
class QByteArray;
class QImage;
class QString;

// Writes photos exactly as the program saves them; shared by the main window
// and the vellify-fill command. No widgets.
//
// A failed write can say why in *whyNot: one translated sentence such as "The
// disk is full." or "The folder %1 does not exist.", or the system's own words
// for a failure the program does not name itself.
class PhotoWriter {
    Q_DECLARE_TR_FUNCTIONS(PhotoWriter)

public:
    // Writes image to fileName in the format its suffix names (jpg and jpeg,
    // png, bmp, tif and tiff, or any other suffix Qt has a writer for), with
    // quality handed to the encoder unchanged; an image that was read as 8-bit
    // indexed (wasIndexed8) is written indexed again. The IPTC datasets and
    // the Exif of metadata are then written into the encoded data; where the
    // metadata library cannot do that, the file holds the pixels only.
    // The file is replaced only once all of it has been written (a temporary
    // file in the same folder, flushed to the disk, renamed over it, and the
    // folder flushed), so a failure leaves an existing file as it was, and
    // after a power loss the name holds the old file or the whole new one; an
    // existing file keeps its permissions.
    // True when the file was written.
    static bool write(const QImage& image, const QString& fileName, int quality, const PhotoMetadata& metadata,
        bool wasIndexed8, QString* whyNot = nullptr);

    // Writes data, a photo already encoded in the format fileName's suffix
    // names exactly as write() would encode it, with metadata, as write()
    // continues after encoding.
    static bool writeEncoded(
        QByteArray data, const QString& fileName, const PhotoMetadata& metadata, QString* whyNot = nullptr);

    // image encoded in format (a Qt format name such as "png") with quality
    // (PNG by PngBandEncoder where it can); empty when Qt has no writer for
    // the format or encoding fails.
    static QByteArray encode(const QImage& image, const QByteArray& format, int quality);

    // Why no file can be made at fileName's place, as a sentence of *whyNot:
    // its folder is missing, a file stands where a folder of its path should
    // be, or the path or one of its names is longer than the system allows.
    // Empty when none of these holds.
    static QString folderProblem(const QString& fileName);

    // Replaces the content of fileName by data as described for write().
    static bool replaceFile(const QString& fileName, const QByteArray& data, QString* whyNot = nullptr);
};
