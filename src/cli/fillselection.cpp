#include "fillselection.h"

#include "contentbounds.h"
#include "defaultdonor.h"
#include "fillfailure.h"
#include "fillinput.h"
#include "imagedecoder.h"
#include "largeimage.h"
#include "layerpixels.h"
#include "photoreader.h"

#include <cstdlib>
#include <mutex>
#include <new>
#include <utility>

namespace {

// The words of a selection picture read for a photo of photoSize, or the
// failure the command reports.
QImage selectionWords(FillSelection::Picture picture, const QString& path, const QSize& photoSize, const QString& what)
{
    if (picture.declared.isValid() && picture.declared != photoSize)
        throw FillFailure(QStringLiteral("%1 %2 is %3 x %4 pixels, the photo is %5 x %6")
                              .arg(what, path)
                              .arg(picture.declared.width())
                              .arg(picture.declared.height())
                              .arg(photoSize.width())
                              .arg(photoSize.height()));
    switch (picture.result) {
    case MaskFile::ReadResult::Read:
        return std::move(picture.words);
    case MaskFile::ReadResult::DeclaresOtherSize:
    case MaskFile::ReadResult::Unreadable:
        throw FillFailure(QStringLiteral("cannot read %1 %2").arg(what, path));
    case MaskFile::ReadResult::OutOfMemory:
        break;
    }
    throw FillFailure(QStringLiteral("not enough memory to read %1 %2").arg(what, path));
}

bool isSet(QRgb word)
{
    return (qAlpha(word) != 0) & ((word & 0x00FFFFFF) != 0);
}

// One row of markLayer(); whether any word of it was set. Branch-free, so that
// the loop vectorises.
template <bool Excluding> bool markRow(QRgb* words, const QRgb* excluded, int width, QRgb value)
{
    QRgb anySet = 0;
    for (int x = 0; x < width; ++x) {
        const QRgb set = QRgb(isSet(words[x])) & QRgb(!Excluding || excluded[x] == 0);
        words[x] = value & (0u - set);
        anySet |= set;
    }
    return anySet != 0;
}

QImage zeroedLayer(const QSize& size)
{
    QImage layer = LargeImage::zeroed(size, QImage::Format_ARGB32);
    if (layer.isNull())
        throw FillFailure(QStringLiteral("not enough memory for a photo of this size"));
    return layer;
}

// Turns the words of a selection picture into a layer in place: value (not 0)
// where the picture is set and exclude (if given) is 0, 0 elsewhere. Returns
// the bounding rectangle of the value words.
QRect markLayer(QImage* picture, QRgb value, const QImage* exclude)
{
    ContentBounds bounds;
    const int width = picture->width();
    for (int y = 0; y < picture->height(); ++y) {
        const auto* excluded = exclude ? reinterpret_cast<const QRgb*>(exclude->constScanLine(y)) : nullptr;
        auto* words = reinterpret_cast<QRgb*>(picture->scanLine(y));
        const bool anySet
            = excluded ? markRow<true>(words, excluded, width, value) : markRow<false>(words, excluded, width, value);
        // The bounds grow once per row.
        if (!anySet)
            continue;
        int first = 0;
        while (words[first] == 0)
            ++first;
        int last = width - 1;
        while (words[last] == 0)
            --last;
        bounds.add(first, y);
        bounds.add(last, y);
    }
    return bounds.rect();
}

// A guide line as the guide lines tool would have drawn it: ends clamped into the photo.
QLine clampedInto(const QLine& line, const QSize& size)
{
    const auto clampX = [&](int x) { return qBound(0, x, size.width() - 1); };
    const auto clampY = [&](int y) { return qBound(0, y, size.height() - 1); };
    return QLine(clampX(line.x1()), clampY(line.y1()), clampX(line.x2()), clampY(line.y2()));
}

// The usual fill's guide colours come from the C library's rand(). Every
// photo gets the colours a command run for it alone gets, the first ones of
// the sequence (which seed 1 restarts); the lock keeps the photos filled at
// the same time from drawing from one sequence.
FillInput inputAsInAFreshRun(const QImage& photo, const FillLayers& layers, const QVector<QLine>& lines, int variant,
    const FillRunOptions& options)
{
    static std::mutex randomSequence;
    const std::lock_guard<std::mutex> lock(randomSequence);
    std::srand(1);
    return makeFillInput(photo, layers, lines, variant, options);
}

}

FillSelection::Picture FillSelection::readPicture(const QString& path, qint64 maxPixels)
{
    Picture picture;
    try {
        picture.result = MaskFile::readPictureUpTo(path, maxPixels, &picture.words, &picture.declared);
    } catch (const std::bad_alloc&) {
        picture.words = QImage();
        picture.result = MaskFile::ReadResult::OutOfMemory;
    }
    return picture;
}

FillSelection FillSelection::read(const QString& maskPath, const QString& donorPath, const QVector<QLine>& guides,
    int variant, const QSize& photoSize)
{
    const qint64 photoPixels = qint64(photoSize.width()) * photoSize.height();
    Picture maskPicture = readPicture(maskPath, photoPixels);
    Picture donorPicture;
    if (!donorPath.isEmpty())
        donorPicture = readPicture(donorPath, photoPixels);
    return fromPictures(
        maskPath, std::move(maskPicture), donorPath, std::move(donorPicture), guides, variant, photoSize);
}

FillSelection FillSelection::fromPictures(const QString& maskPath, Picture maskPicture, const QString& donorPath,
    Picture donorPicture, const QVector<QLine>& guides, int variant, const QSize& photoSize)
{
    FillSelection selection;
    selection.maskFile = maskPath;
    selection.variant = variant;
    selection.mask = selectionWords(std::move(maskPicture), maskPath, photoSize, QStringLiteral("mask"));
    selection.maskRect = markLayer(&selection.mask, LayerPixels::MaskWord, nullptr);
    if (!selection.maskRect.isValid())
        throw FillFailure(QStringLiteral("mask %1 selects nothing: empty selection").arg(maskPath));

    QRect donorRect;
    if (donorPath.isEmpty()) {
        selection.donor = zeroedLayer(photoSize);
        donorRect = paintDefaultDonorOnClearLayer(&selection.donor, selection.mask, selection.maskRect);
        if (!hasDonorPixel(selection.donor, donorRect))
            throw FillFailure(QStringLiteral(
                "There are no pixels left to fill from. Make the selection smaller or mark a donor area."));
    } else {
        selection.donor = selectionWords(std::move(donorPicture), donorPath, photoSize, QStringLiteral("donor"));
        donorRect = markLayer(&selection.donor, LayerPixels::DonorWord, &selection.mask);
        if (!donorRect.isValid())
            throw FillFailure(QStringLiteral("donor %1 marks no pixel outside the selection").arg(donorPath));
    }

    for (const QLine& line : guides)
        selection.guideLines << clampedInto(line, photoSize);
    selection.donorRect = donorRect;
    return selection;
}

FillSelection FillSelection::readForMaskSize(
    const QString& maskPath, const QString& donorPath, const QVector<QLine>& guides, int variant)
{
    const QSize size = ImageDecoder(maskPath).size();
    if (!size.isValid())
        throw FillFailure(QStringLiteral("cannot read mask %1").arg(maskPath));
    if (qint64(size.width()) * size.height() > PhotoReader::MaxPixels)
        throw FillFailure(QStringLiteral("mask %1 is %2 x %3 pixels, more than a photo may have")
                              .arg(maskPath)
                              .arg(size.width())
                              .arg(size.height()));
    return read(maskPath, donorPath, guides, variant, size);
}

QSize FillSelection::size() const
{
    return mask.size();
}

QString FillSelection::maskPath() const
{
    return maskFile;
}

FillInput FillSelection::inputFor(const QImage& photo, const FillRunOptions& options) const
{
    // A layer of the photo's own for the guide colours: photos filled at the
    // same time from one selection each paint theirs.
    QImage guide;
    if (!guideLines.isEmpty())
        guide = zeroedLayer(photo.size());
    return inputAsInAFreshRun(photo, { mask, donor, &guide, maskRect, donorRect }, guideLines, variant, options);
}
