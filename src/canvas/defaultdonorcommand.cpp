#include "defaultdonorcommand.h"

#include "defaultdonor.h"
#include "scribblearea.h"
#include "undofile.h"

#include <QTemporaryFile>

#include <algorithm>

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
    area->donorRect = paintDefaultDonor(area->donorImage, *area->maskImage, area->maskRect);
    area->defaultDonor = true;
    // The replaced donor area is gone as well, wherever it lay.
    area->updateImageRect(replaced);
    area->updateImageRect(area->donorRect);
}

void DefaultDonorCommand::undo()
{
    area->donorImage->fill(0);
    if (!previousDonorRect.isValid()) {
        area->defaultDonor = true;
    } else if (previousDonorFile) {
        undofile::restore(area, previousDonorFile, area->donorImage, previousDonorRect);
        area->defaultDonor = false;
    } else {
        fillDonorRect(previousDonorRect);
        area->clearDonorUnderMask(previousDonorRect);
        area->defaultDonor = true;
    }
    area->donorRect = previousDonorRect;
    area->update();
}

void DefaultDonorCommand::fillDonorRect(const QRect& r)
{
    for (int y = r.top(); y <= r.bottom(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(area->donorImage->scanLine(y));
        std::fill(row + r.left(), row + r.right() + 1, ScribbleArea::DonorColor);
    }
}
