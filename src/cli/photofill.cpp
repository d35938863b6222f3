#include "photofill.h"

#include "fillfailure.h"
#include "imagedecoder.h"
#include "jpegpatchwriter.h"
#include "layerpixels.h"
#include "photometadata.h"
#include "photoreader.h"
#include "photosource.h"
#include "photowriter.h"

#include <QFileInfo>
#include <QImage>
#include <QImageWriter>

#include <new>
#include <utility>

namespace {

// A sentence of the writer ("The disk is full.") as the clause of a one-line error.
QString asClause(const QString& sentence)
{
    QString clause = sentence;
    if (clause.endsWith(QLatin1Char('.')))
        clause.chop(1);
    if (!clause.isEmpty())
        clause[0] = clause.at(0).toLower();
    return clause;
}

void checkOutputFormat(const QString& output)
{
    const QByteArray suffix = QFileInfo(output).suffix().toLower().toLatin1();
    if (suffix.isEmpty() || !QImageWriter::supportedImageFormats().contains(suffix))
        throw FillFailure(QStringLiteral("cannot write %1: no image format for its suffix").arg(output));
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

PhotoFill::PhotoFill(QVector<QLine> guides, int variant, int quality, bool keepUnchangedJpegAreas,
    std::shared_ptr<const FillSelection> shared)
    : guides(std::move(guides))
    , variant(variant)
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
    checkOutputFormat(job.output);

    QImage photo;
    PhotoMetadata metadata;
    bool wasIndexed8 = false;
    PhotoSource source;
    if (!PhotoReader::read(job.input, &photo, &metadata, &wasIndexed8, &source))
        throw FillFailure(QStringLiteral("cannot read photo %1").arg(job.input));

    if (shared && shared->size() != photo.size())
        return otherSizeThanMask(photo.size(), *shared);
    const FillSelection selection
        = shared ? *shared : FillSelection::read(job.mask, job.donor, guides, variant, photo.size());

    const FillOutput output = runFill(selection.inputFor(photo));
    if (output.status == FillStatus::Cancelled)
        return { PhotoOutcome::Result::Interrupted, QString() };
    if (output.status == FillStatus::OutOfMemory)
        throw FillFailure(QStringLiteral("not enough memory to fill this selection"));

    QImage result = photo;
    if (output.status == FillStatus::Filled) {
        result.detach();
        if (result.isNull())
            throw FillFailure(QStringLiteral("not enough memory to fill this selection"));
        LayerPixels::paste(&result, output.region, output.regionRect);
    }
    QString reason;
    const bool written = keepUnchangedJpegAreas
        ? JpegPatchWriter::write(
            result, photo, source, job.output, quality, metadata, wasIndexed8, nullptr, nullptr, &reason)
        : PhotoWriter::write(result, job.output, quality, metadata, wasIndexed8, &reason);
    if (!written)
        throw FillFailure(QStringLiteral("cannot write %1: %2").arg(job.output, asClause(reason)));
    return { PhotoOutcome::Result::Filled, QString() };
}

qint64 PhotoFill::peakBytes(const QString& input)
{
    const QSize size = ImageDecoder(input).size();
    if (!size.isValid())
        return 0;
    // The decoder holds the whole file while it decodes.
    return qint64(size.width()) * size.height() * PeakBytesPerPixel + QFileInfo(input).size();
}
