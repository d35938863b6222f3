#include "photofill.h"

#include "fillfailure.h"
#include "flagonexit.h"
#include "imagedecoder.h"
#include "jpegpatchwriter.h"
#include "layerpixels.h"
#include "photometadata.h"
#include "photoreader.h"
#include "photosource.h"
#include "photowriter.h"
#include "pngbandencoder.h"
#include "sidework.h"

#include <QFileInfo>
#include <QImage>
#include <QImageWriter>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <new>
#include <thread>
#include <utility>
#include <vector>

namespace {

bool isPngFile(const QString& fileName)
{
    return QFileInfo(fileName).suffix().compare(QLatin1String("png"), Qt::CaseInsensitive) == 0;
}

// Whether the format fileName's suffix names holds 16 bits per channel.
bool keepsSixteenBits(const QString& fileName)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    return suffix == QLatin1String("png") || suffix == QLatin1String("tif") || suffix == QLatin1String("tiff");
}

// A PNG file of a photo that a fill may change in the rows from first to
// end (not included): the rows above and below those are encoded in four
// bands, which the thread beside the fill and then the fill's own thread take
// one by one; the others once the fill has run, in two halves at once.
class PngAroundFill {
public:
    PngAroundFill(const QImage& photo, int first, int end, int quality)
        : first(first)
        , end(end)
        , quality(quality)
        , leftAlone { rows(0, first / 2), rows(first / 2, first), rows(end, (end + photo.height()) / 2),
            rows((end + photo.height()) / 2, photo.height()) }
    {
    }

    // Encodes bands of unchanged rows until none is left.
    void encodeRowsLeftAlone(const QImage& photo)
    {
        for (int band; (band = nextBand++) < int(leftAlone.size());)
            leftAlone[size_t(band)]
                = PngBandEncoder::encode(photo, leftAlone[size_t(band)].first, leftAlone[size_t(band)].end, quality);
    }

    // Leaves the bands not yet begun.
    void stop()
    {
        nextBand = int(leftAlone.size());
    }

    // The file of the filled photo, whose rows changed within changedRect,
    // once every band of unchanged rows is encoded; empty when memory ran
    // short.
    QByteArray finish(const QImage& filled, const QRect& changedRect)
    {
        if (!changedRect.isEmpty() && (changedRect.top() < first || changedRect.bottom() + 1 >= end))
            return PngBandEncoder::encodeWhole(filled, quality);
        const int middle = first + (end - first) / 2;
        PngBandEncoder::Band lowerHalf;
        SideWork lowerHalfWork([&] { lowerHalf = PngBandEncoder::encode(filled, middle, end, quality); });
        PngBandEncoder::Band upperHalf = PngBandEncoder::encode(filled, first, middle, quality);
        lowerHalfWork.finish();
        return PngBandEncoder::assemble(filled, quality,
            { std::move(leftAlone[0]), std::move(leftAlone[1]), std::move(upperHalf), std::move(lowerHalf),
                std::move(leftAlone[2]), std::move(leftAlone[3]) });
    }

private:
    static PngBandEncoder::Band rows(int first, int end)
    {
        PngBandEncoder::Band band;
        band.first = first;
        band.end = end;
        return band;
    }

    const int first;
    const int end;
    const int quality;
    std::atomic<int> nextBand { 0 };
    std::vector<PngBandEncoder::Band> leftAlone;
};

// The rows of the photo as opened, for a photo whose region was filled in
// place: the photo's own rows, with the region's old pixels put back.
class RowsAsOpened {
public:
    RowsAsOpened(const QImage& filled, const QImage& oldRegion, const QRect& region)
        : filled(filled)
        , oldRegion(oldRegion)
        , region(region)
        , row(size_t(filled.width()))
    {
    }

    const QRgb* operator()(int y)
    {
        const auto* words = reinterpret_cast<const QRgb*>(filled.constScanLine(y));
        if (y < region.top() || y > region.bottom())
            return words;
        std::copy_n(words, row.size(), row.begin());
        const auto* old = reinterpret_cast<const QRgb*>(oldRegion.constScanLine(y - region.top()));
        std::copy_n(old, region.width(), row.begin() + region.left());
        return row.data();
    }

private:
    const QImage& filled;
    const QImage& oldRegion;
    const QRect region;
    std::vector<QRgb> row;
};

// The most pixels a selection picture for the photo input may have: the
// photo's as its file declares them (turning it upright keeps their number),
// so that a picture of another size decoded before the photo's size is known
// costs no more than the photo's own layers.
qint64 selectionPixelsFor(const QString& input)
{
    const QSize declared = ImageDecoder(input).size();
    if (!declared.isValid())
        return PhotoReader::MaxPixels;
    return std::min(qint64(declared.width()) * declared.height(), PhotoReader::MaxPixels);
}

// What keeps OUTPUT from being written, found before the photo is filled.
void checkOutput(const QString& output)
{
    const QByteArray suffix = QFileInfo(output).suffix().toLower().toLatin1();
    if (suffix.isEmpty() || !QImageWriter::supportedImageFormats().contains(suffix))
        throw FillFailure(QStringLiteral("cannot write %1: no image format for its suffix").arg(output));
    const QString problem = PhotoWriter::folderProblem(output);
    if (!problem.isEmpty())
        throw FillFailure(QStringLiteral("cannot write %1: %2").arg(output, FillFailure::clause(problem)));
}

// Why input could not be read: too large, or not a photo the program reads.
FillFailure unreadablePhoto(const QString& input)
{
    const QSize declared = ImageDecoder(input).size();
    if (declared.isValid() && qint64(declared.width()) * declared.height() > PhotoReader::MaxPixels)
        return FillFailure(QStringLiteral("photo %1 is too large: %2 x %3 pixels, the most is %4 pixels (2^28)")
                               .arg(input)
                               .arg(declared.width())
                               .arg(declared.height())
                               .arg(PhotoReader::MaxPixels));
    return FillFailure(QStringLiteral("cannot read photo %1").arg(input));
}

PhotoOutcome otherSizeThanMask(const QSize& photoSize, const FillSelection& selection)
{
    return { PhotoOutcome::Result::Skipped,
        QStringLiteral("skipped: the photo is %1 x %2 pixels, the mask %3 is %4 x %5")
            .arg(photoSize.width())
            .arg(photoSize.height())
            .arg(selection.maskPath())
            .arg(selection.size().width())
            .arg(selection.size().height()) };
}

}

PhotoFill::PhotoFill(QVector<QLine> guides, int variant, FillMethod method, int quality, bool keepUnchangedJpegAreas,
    std::shared_ptr<const FillSelection> shared)
    : guides(std::move(guides))
    , variant(variant)
    , method(method)
    , quality(quality)
    , keepUnchangedJpegAreas(keepUnchangedJpegAreas)
    , shared(std::move(shared))
{
}

PhotoOutcome PhotoFill::fill(const PhotoJob& job, const FillRunner& runFill) const
{
    try {
        return fillOrThrow(job, runFill);
    } catch (const FillFailure& failure) {
        return { PhotoOutcome::Result::Failed, failure.message };
    } catch (const std::bad_alloc&) {
        return { PhotoOutcome::Result::Failed, QStringLiteral("not enough memory") };
    }
}

PhotoOutcome PhotoFill::fillOrThrow(const PhotoJob& job, const FillRunner& runFill) const
{
    checkOutput(job.output);

    // A photo's own mask and donor pictures are decoded while the photo is.
    FillSelection::Picture maskPicture;
    FillSelection::Picture donorPicture;
    SideWork selectionReading([&] {
        if (shared)
            return;
        const qint64 maxPixels = selectionPixelsFor(job.input);
        maskPicture = FillSelection::readPicture(job.mask, maxPixels);
        if (!job.donor.isEmpty())
            donorPicture = FillSelection::readPicture(job.donor, maxPixels);
    });
    QImage photo;
    PhotoMetadata metadata;
    bool wasIndexed8 = false;
    PhotoSource source;
    // A photo of 16 bits per channel is filled on its 8-bit reduction, and
    // each filled pixel then takes the whole value of the pixel it was copied
    // from.
    QImage fullDepth;
    PhotoReader::Findings findings;
    if (!PhotoReader::read(job.input, &photo, &metadata, &wasIndexed8, &source, &fullDepth, &findings)) {
        if (findings.outOfMemory)
            throw FillFailure(QStringLiteral("not enough memory to read photo %1").arg(job.input));
        throw unreadablePhoto(job.input);
    }
    // Its decoder fills in what is missing; a fill would be written over it as if it were the photo.
    if (findings.cutShort)
        throw FillFailure(QStringLiteral("photo %1 is damaged: the data ends before the last row").arg(job.input));
    selectionReading.finish();
    QString note;
    if (!fullDepth.isNull() && !keepsSixteenBits(job.output)) {
        fullDepth = QImage();
        note = QStringLiteral("written with 8 bits per channel, the most a %1 file holds")
                   .arg(QFileInfo(job.output).suffix().toUpper());
    }

    if (shared && shared->size() != photo.size())
        return otherSizeThanMask(photo.size(), *shared);
    std::shared_ptr<const FillSelection> selection = shared
        ? shared
        : std::make_shared<const FillSelection>(FillSelection::fromPictures(
            job.mask, std::move(maskPicture), job.donor, std::move(donorPicture), guides, variant, photo.size()));
    FillRunOptions options;
    options.method = method;
    FillInput input = selection->inputFor(photo, options);
    input.recordSources = !fullDepth.isNull();
    selection.reset();

    // Only the selection's rows change, and the row below them by its
    // filter: a PNG file's other rows are encoded while the fill runs, once
    // the fill leaves the second processor to them.
    const bool streamsPng
        = isPngFile(job.output) && !wasIndexed8 && fullDepth.isNull() && PngBandEncoder::canEncode(photo);
    PngAroundFill png(photo, input.maskRect.top(), std::min(input.maskRect.bottom() + 2, photo.height()), quality);
    std::atomic<bool> secondThreadFree(false);
    input.secondThreadFree = &secondThreadFree;
    SideWork pngRowsLeftAlone([&] {
        if (!streamsPng)
            return;
        while (!secondThreadFree.load(std::memory_order_acquire))
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        png.encodeRowsLeftAlone(photo);
    });
    FillOutput output;
    {
        // However the fill ends, the rows no longer wait for it.
        const FlagOnExit fillEnded(&secondThreadFree);
        output = runFill(input);
    }
    if (output.status == FillStatus::Cancelled || output.status == FillStatus::OutOfMemory)
        png.stop();
    else if (streamsPng)
        png.encodeRowsLeftAlone(photo);
    pngRowsLeftAlone.finish();
    // The photo is filled in place: no other copy may share its pixels.
    input = FillInput();
    if (output.status == FillStatus::Cancelled)
        return { PhotoOutcome::Result::Interrupted, QString() };
    if (output.status == FillStatus::OutOfMemory)
        throw FillFailure(QStringLiteral("not enough memory to fill this selection"));

    QRect region;
    QImage oldRegion;
    if (output.status == FillStatus::Filled) {
        region = output.regionRect.intersected(photo.rect());
        if (keepUnchangedJpegAreas) {
            oldRegion = photo.copy(region);
            if (oldRegion.isNull())
                throw FillFailure(QStringLiteral("not enough memory to fill this selection"));
        }
        LayerPixels::paste(&photo, output.region, output.regionRect);
        output.region = QImage();
        if (!fullDepth.isNull())
            LayerPixels::copyFromSources(&fullDepth, output.regionRect, output.sources);
    }
    QString reason;
    bool written = false;
    QByteArray encoded;
    if (streamsPng)
        encoded = png.finish(photo, region);
    // Empty also when memory ran short on the way: the ordinary save then has its try.
    if (!encoded.isEmpty()) {
        written = PhotoWriter::writeEncoded(std::move(encoded), job.output, metadata, &reason);
    } else if (!fullDepth.isNull()) {
        written = PhotoWriter::write(fullDepth, job.output, quality, metadata, false, &reason);
    } else if (keepUnchangedJpegAreas) {
        written = JpegPatchWriter::write(photo, RowsAsOpened(photo, oldRegion, region), source, job.output, quality,
            metadata, wasIndexed8, nullptr, nullptr, &reason);
    } else {
        written = PhotoWriter::write(photo, job.output, quality, metadata, wasIndexed8, &reason);
    }
    if (!written)
        throw FillFailure(QStringLiteral("cannot write %1: %2").arg(job.output, FillFailure::clause(reason)));
    return { PhotoOutcome::Result::Filled, note };
}

qint64 PhotoFill::peakBytes(const QString& input)
{
    const QSize size = ImageDecoder(input).size();
    if (!size.isValid())
        return 0;
    // The decoder holds the whole file while it decodes.
    return qint64(size.width()) * size.height() * PeakBytesPerPixel + QFileInfo(input).size();
}
