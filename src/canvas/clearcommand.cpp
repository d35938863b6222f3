/*
 * Wipes the mask and donor layers in a way that can be undone. The constructor stores the pixels
 * inside each layer's rectangle, redo zeroes those rectangles, and undo writes the pixels back
 * along with the rectangles and the donor flag. The command must be constructed before anything is
 * cleared, because it reads its before-state straight from the canvas.
 */
#include "clearcommand.h"

#include "layerpixels.h"
#include "scribblearea.h"
#include "undofile.h"

#include <QTemporaryFile>

ClearCommand::ClearCommand(ScribbleArea* area)
    : area(area)
    , maskFile(nullptr)
    , donorFile(nullptr)
    , maskRect(area->maskRect)
    , donorRect(area->donorRect)
    , defaultDonor(area->defaultDonor)
{
    // An invalid rectangle stands for an empty layer: its file pointer stays null, and undo and
    // redo skip its pixels.
    if (maskRect.isValid())
        maskFile = undofile::store(area, area->maskImage->copy(maskRect));
    if (donorRect.isValid())
        donorFile = undofile::store(area, area->donorImage->copy(donorRect));
}

ClearCommand::~ClearCommand()
{
    delete maskFile;
    delete donorFile;
}

void ClearCommand::undo()
{
    if (maskRect.isValid()) {
        undofile::restore(area, maskFile, area->maskImage, maskRect);
        area->setMaskRect(maskRect);
        area->updateImageRect(maskRect);
    }
    if (donorRect.isValid()) {
        undofile::restore(area, donorFile, area->donorImage, donorRect);
        area->donorRect = donorRect;
        area->updateImageRect(donorRect);
    }
    area->defaultDonor = defaultDonor;
}

void ClearCommand::redo()
{
    // Every mask and donor pixel lies inside its rectangle, so clearing the
    // rectangles clears the layers without touching every word of the photo.
    if (maskRect.isValid()) {
        LayerPixels::fillRect(area->maskImage, maskRect, 0);
        area->updateImageRect(maskRect);
    }
    area->setMaskRect(QRect());
    if (donorRect.isValid()) {
        LayerPixels::fillRect(area->donorImage, donorRect, 0);
        area->updateImageRect(donorRect);
    }
    area->donorRect = QRect();
    area->defaultDonor = true;
}
