#include "defaultdonorcommand.h"

#include "defaultdonor.h"
#include "layerpixels.h"
#include "scribblearea.h"
#include "undofile.h"

#include <QTemporaryFile>

DefaultDonorCommand::DefaultDonorCommand(ScribbleArea* area, QUndoCommand* parent)
    : QUndoCommand(parent)
    , area(area)
    , previousDonorRect(area->donorRect)
    , previousDonorFile(nullptr)
{
    // Only a donor painted by the user needs its pixels; a default one is
    // rebuilt from its rectangle.
    if (!area->defaultDonor && previousDonorRect.isValid())
        previousDonorFile = undofile::store(area, area->donorImage->copy(previousDonorRect));
}

DefaultDonorCommand::~DefaultDonorCommand()
{
    delete previousDonorFile;
}

void DefaultDonorCommand::redo()
{
    const QRect replaced = area->donorRect;
    area->donorRect = paintDonorRegion();
    area->defaultDonor = true;
    // The replaced donor area is gone as well, wherever it lay.
    area->updateImageRect(replaced);
    area->updateImageRect(area->donorRect);
}

void DefaultDonorCommand::undo()
{
    // Every donor pixel lies inside donorRect: clearing it clears the layer.
    LayerPixels::fillRect(area->donorImage, area->donorRect, 0);
    if (!previousDonorRect.isValid()) {
        area->defaultDonor = true;
    } else if (previousDonorFile) {
        undofile::restore(area, previousDonorFile, area->donorImage, previousDonorRect);
        area->defaultDonor = false;
    } else {
        LayerPixels::fillRect(area->donorImage, previousDonorRect, LayerPixels::DonorWord);
        area->clearDonorUnderMask(previousDonorRect);
        area->defaultDonor = true;
    }
    area->donorRect = previousDonorRect;
    area->update();
}

QRect DefaultDonorCommand::paintDonorRegion()
{
    // The engine clears the whole layer it is given before painting. The old
    // donor area and every new rectangle lie inside region (a rectangle grows
    // by at most the margin of the selection's bounding box), so the engine gets a
    // view of that region only: the same pixels change, in time proportional to
    // the selection instead of the photo. At the region's edges that are not the
    // photo's, no rectangle reaches the edge, so clamping to it changes nothing.
    const QRect photo = area->donorImage->rect();
    const QRect mask = area->maskRect.intersected(photo);
    const int margin = defaultDonorMargin(mask.width(), mask.height());
    const QRect grown = mask.isEmpty() ? QRect() : mask.adjusted(-margin, -margin, margin, margin);
    const QRect region = area->donorRect.united(grown).intersected(photo);
    if (region.isEmpty())
        return QRect();

    const int offset = region.left() * int(sizeof(QRgb));
    QImage donorView(area->donorImage->scanLine(region.top()) + offset, region.width(), region.height(),
        area->donorImage->bytesPerLine(), QImage::Format_ARGB32);
    const QImage maskView(area->maskImage->constScanLine(region.top()) + offset, region.width(), region.height(),
        area->maskImage->bytesPerLine(), QImage::Format_ARGB32);
    const QRect painted = paintDefaultDonor(&donorView, maskView, mask.translated(-region.topLeft()));
    return painted.isNull() ? painted : painted.translated(region.topLeft());
}
