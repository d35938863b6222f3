#pragma once

#include <QRgb>

#include <functional>

class PhotoMetadata;
class PhotoSource;
class QImage;
class QString;

// Saves a photo that was read from a JPEG file as a JPEG again without a new
// generation of loss where the edit left the photo alone: every MCU of the
// source file whose pixels are the same in the edited photo and in the photo
// as opened keeps its DCT coefficients bit for bit; every other MCU is coded
// anew from the edited pixels with the source's colour transform, sampling
// factors and quantisation tables. Shared by the main window and the
// vellify-fill command. No widgets.
//
// The new file is in the source's own pixel order. For a source whose Exif
// orientation turned its pixels when it was read (3, 6 and 8), the file keeps
// that orientation instead of being written upright with orientation 1, as
// the ordinary save does: it looks the same, and coefficients can only be
// kept in the order they were coded in.
//
// Unchanged MCUs next to a changed one keep their coefficients, yet decode a
// little differently at the shared edge when the chroma is subsampled: the
// decoder's upsampling reads one chroma sample across it. No MCU further away
// changes by a single pixel.
class JpegPatchWriter {
public:
    enum class Verdict {
        Applies,
        // The file name's suffix is neither jpg nor jpeg.
        TargetNotJpeg,
        // No source file (a pasted photo, a file that changed while read), or
        // the photo as opened could not be had.
        NoSource,
        // The source file is gone, unreadable, or no longer the one read.
        SourceChanged,
        // The source is not a JPEG file.
        SourceNotJpeg,
        // A JPEG libjpeg cannot transcode: 12-bit, lossless, hierarchical or
        // with a damaged header.
        UnsupportedJpeg,
        ArithmeticCoding,
        // A quantisation table holds a value the encoder cannot code the
        // changed MCUs with (0, or past 8191): decoders take it, libjpeg's
        // encoder would divide by 0.
        UnusableQuantisation,
        // Neither one grey component nor three of YCbCr or RGB (CMYK, YCCK).
        UnsupportedColour,
        // The compressed data is damaged (libjpeg warned while reading it).
        DamagedSource,
        // The photos are not of the source's (upright) size.
        SizeChanged,
        // The photos are not both RGB32.
        PixelFormat,
        // A changed part of a grey JPEG holds colour a grey file cannot keep.
        ColourOnGrey,
        OutOfMemory,
    };

    // The photo as opened, row by row from the top: the RGB32 words of row y,
    // valid until the next call, or null when the row cannot be had. For a
    // caller that keeps that photo outside memory (the program's View
    // Original copy): no photo-sized allocation is needed to compare with it.
    // Its rows are of edited's width and it has edited's height.
    using OpenedRows = std::function<const QRgb*(int y)>;

    // Whether write() will keep the unchanged MCUs when it saves edited to
    // fileName: checks the target's suffix, the photos, and the source file
    // (read in full and compared with what was recorded; its header parsed).
    // Only a scan damaged past its header is left for write() to find.
    // edited is the photo as it is now, asOpened the photo as it was read
    // from source (both upright, as the program holds them).
    static Verdict check(
        const QImage& edited, const QImage& asOpened, const PhotoSource& source, const QString& fileName);
    static Verdict check(
        const QImage& edited, const OpenedRows& asOpened, const PhotoSource& source, const QString& fileName);

    // Saves edited to fileName keeping the unchanged MCUs of source when the
    // verdict, taken anew, is Applies; otherwise exactly as
    // PhotoWriter::write(edited, fileName, quality, metadata, wasIndexed8)
    // does, quality serving that ordinary save only. The metadata are written
    // as the ordinary save writes them (Exif of metadata, the program's IPTC,
    // the source's colour profile and comments). The file is replaced only
    // once it has been written completely, also when it is the source itself.
    // *saved (when given) receives what the next save of this photo should
    // use as its source: the written file after a save that kept MCUs,
    // source itself after an ordinary one. *verdict (when given) receives
    // the verdict. True when the file was written; otherwise *whyNot (when
    // given) says why, as PhotoWriter::write does.
    static bool write(const QImage& edited, const QImage& asOpened, const PhotoSource& source, const QString& fileName,
        int quality, const PhotoMetadata& metadata, bool wasIndexed8, PhotoSource* saved = nullptr,
        Verdict* verdict = nullptr, QString* whyNot = nullptr);
    static bool write(const QImage& edited, const OpenedRows& asOpened, const PhotoSource& source,
        const QString& fileName, int quality, const PhotoMetadata& metadata, bool wasIndexed8,
        PhotoSource* saved = nullptr, Verdict* verdict = nullptr, QString* whyNot = nullptr);
};
