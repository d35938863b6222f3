#include "fillselection.h"

#include "contentbounds.h"
#include "defaultdonor.h"
#include "fillfailure.h"
#include "guideimage.h"
#include "imagedecoder.h"
#include "layerpixels.h"
#include "maskfile.h"
#include "photoreader.h"

#include <cstdlib>
#include <mutex>

namespace {

// A selection picture as 32-bit ARGB words, refused by its header when it is
// not of the photo's size, so that a huge file is never decoded.
QImage readSelectionPicture(const QString& path, const QSize& photoSize, const QString& what)
{
    QImage words;
    QSize declared;
    switch (MaskFile::readPicture(path, photoSize, &words, &declared)) {
    case MaskFile::ReadResult::Read:
        return words;
    case MaskFile::ReadResult::DeclaresOtherSize:
        throw FillFailure(QStringLiteral("%1 %2 is %3 x %4 pixels, the photo is %5 x %6")
                              .arg(what, path)
                              .arg(declared.width())
                              .arg(declared.height())
                              .arg(photoSize.width())
                              .arg(photoSize.height()));
    case MaskFile::ReadResult::Unreadable:
        throw FillFailure(QStringLiteral("cannot read %1 %2").arg(what, path));
    case MaskFile::ReadResult::OutOfMemory:
        break;
    }
    throw FillFailure(QStringLiteral("not enough memory to read %1 %2").arg(what, path));
}

bool isSet(QRgb word)
{
    return qAlpha(word) != 0 && (word & 0x00FFFFFF) != 0;
}

QImage emptyLayer(const QSize& size)
{
    QImage layer(size, QImage::Format_ARGB32);
    if (layer.isNull())
        throw FillFailure(QStringLiteral("not enough memory for a photo of this size"));
    layer.fill(0);
    return layer;
}

// Writes value into layer where picture is set and exclude (if given) is 0;
// returns the bounding rectangle of what was written.
QRect markLayer(QImage* layer, const QImage& picture, QRgb value, const QImage* exclude)
{
    ContentBounds bounds;
    for (int y = 0; y < picture.height(); ++y) {
        const auto* source = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        const auto* excluded = exclude ? reinterpret_cast<const QRgb*>(exclude->constScanLine(y)) : nullptr;
        auto* target = reinterpret_cast<QRgb*>(layer->scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            if (!isSet(source[x]) || (excluded && excluded[x] != 0))
                continue;
            target[x] = value;
            bounds.add(x, y);
        }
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
void paintGuideAsInAFreshRun(QImage* guide, const QVector<QLine>& lines, const QRect& donorRect, int variant)
{
    static std::mutex randomSequence;
    const std::lock_guard<std::mutex> lock(randomSequence);
    std::srand(1);
    paintGuideImage(guide, lines, donorRect, variant);
}

}

FillSelection FillSelection::read(const QString& maskPath, const QString& donorPath, const QVector<QLine>& guides,
    int variant, const QSize& photoSize)
{
    FillSelection selection;
    selection.maskFile = maskPath;
    selection.variant = variant;
    selection.mask = emptyLayer(photoSize);
    selection.maskRect = markLayer(&selection.mask, readSelectionPicture(maskPath, photoSize, QStringLiteral("mask")),
        LayerPixels::MaskWord, nullptr);
    if (!selection.maskRect.isValid())
        throw FillFailure(QStringLiteral("mask %1 selects nothing: empty selection").arg(maskPath));

    selection.donor = emptyLayer(photoSize);
    QRect donorRect;
    if (donorPath.isEmpty()) {
        donorRect = paintDefaultDonor(&selection.donor, selection.mask, selection.maskRect);
        if (!hasDonorPixel(selection.donor, donorRect))
            throw FillFailure(QStringLiteral(
                "There are no pixels left to fill from. Make the selection smaller or mark a donor area."));
    } else {
        const QImage picture = readSelectionPicture(donorPath, photoSize, QStringLiteral("donor"));
        donorRect = markLayer(&selection.donor, picture, LayerPixels::DonorWord, &selection.mask);
        if (!donorRect.isValid())
            throw FillFailure(QStringLiteral("donor %1 marks no pixel outside the selection").arg(donorPath));
    }

    QVector<QLine> lines;
    for (const QLine& line : guides)
        lines << clampedInto(line, photoSize);
    selection.guide = QImage(photoSize, QImage::Format_ARGB32);
    if (selection.guide.isNull())
        throw FillFailure(QStringLiteral("not enough memory for a photo of this size"));
    paintGuideAsInAFreshRun(&selection.guide, lines, donorRect, variant);
    selection.guideLineCount = lines.size();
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

FillInput FillSelection::inputFor(const QImage& photo) const
{
    FillInput input;
    input.photo = photo;
    input.mask = mask;
    input.donor = donor;
    input.guide = guide;
    input.maskRect = maskRect;
    input.levelCount = fillLevelCount(maskRect);
    input.guideLineCount = guideLineCount;
    input.variant = variant;
    return input;
}
