#pragma once

#include <QtGlobal>

#include <functional>

class QImage;
class QSize;
class QString;

// Selection mask files: PNG pictures of the mask layer, one ARGB32 word per
// photo pixel, 0xFFFF0000 selected and 0 not; and the selection pictures of
// the headless command, read the same way. No widgets.
class MaskFile {
public:
    // Writes mask as PNG whatever the suffix of fileName, with the writer's
    // default compression; an existing file is replaced only once the new one
    // is complete. True when the file was written; otherwise *whyNot, when
    // given, says why as PhotoWriter::write() does.
    static bool write(const QImage& mask, const QString& fileName, QString* whyNot = nullptr);

    enum class ReadResult {
        Read, // *words holds the picture
        DeclaresOtherSize, // its header declares *declaredSize; nothing was decoded
        Unreadable, // no picture in a format the program opens, or a damaged one
        OutOfMemory // no memory to decode it or for its words
    };

    // Reads the selection picture fileName made for a photo of photoSize into
    // *words as ARGB32 words (palette, grey, 1-bit and RGB pictures converted,
    // so their words can be copied into a layer); which words select a pixel
    // is the caller's rule. A picture whose header declares another size is
    // not decoded, so a huge file costs nothing.
    static ReadResult readPicture(
        const QString& fileName, const QSize& photoSize, QImage* words, QSize* declaredSize = nullptr);

    // As readPicture(), for a caller that learns the photo's size only while
    // the picture is read (the photo is decoded meanwhile on another thread):
    // a picture whose header declares more than maxPixels is not decoded; any
    // other is, and *declaredSize receives its size for the caller to compare
    // (whenever the header could be read).
    static ReadResult readPictureUpTo(const QString& fileName, qint64 maxPixels, QImage* words, QSize* declaredSize);

    // The mask file fileName made for a photo of photoSize, as ARGB32 words.
    // Null when the file cannot be read or is of another size.
    static QImage read(const QString& fileName, const QSize& photoSize);

private:
    static ReadResult readAccepted(
        const QString& fileName, const std::function<bool(const QSize&)>& accepts, QImage* words, QSize* declaredSize);
};
