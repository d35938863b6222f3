#pragma once

class QImage;
class QSize;
class QString;

// Selection mask files: PNG pictures of the mask layer, one ARGB32 word per
// photo pixel, 0xFFFF0000 selected and 0 not. No widgets.
class MaskFile {
public:
    // Writes mask as PNG whatever the suffix of fileName, with the writer's
    // default compression; an existing file is replaced only once the new one
    // is complete. True when the file was written; otherwise *whyNot, when
    // given, says why as PhotoWriter::write() does.
    static bool write(const QImage& mask, const QString& fileName, QString* whyNot = nullptr);

    // The mask file fileName made for a photo of photoSize, as ARGB32 words
    // (palette, grey, 1-bit and RGB files converted, so their words can be
    // copied into the mask layer). Null when the file cannot be read or is of
    // another size; a file whose header declares another size is not decoded.
    static QImage read(const QString& fileName, const QSize& photoSize);
};
