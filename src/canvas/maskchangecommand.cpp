#include "maskchangecommand.h"

#include "defaultdonorcommand.h"
#include "layerpixels.h"
#include "scribblearea.h"
#include "undofile.h"

#include <QTemporaryFile>

namespace {

bool holdsNonZero(const QImage& piece, const QRect& r)
{
    for (int y = r.top(); y <= r.bottom(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(piece.constScanLine(y));
        for (int x = r.left(); x <= r.right(); ++x) {
            if (row[x] != 0)
                return true;
        }
    }
    return false;
}

}

MaskChangeCommand::MaskChangeCommand(ScribbleArea* area, int layer, SnapshotMode snapshotMode)
    : area(area)
    , layer(layer)
    , eraser(area->eraser)
    , undoFile(nullptr)
    , snapshotMode(snapshotMode)
{
    if (snapshotMode == SnapshotMode::WholeLayer)
        snapshot = editedLayer()->copy();
    else
        backup = LayerBackup(editedLayer());
}

MaskChangeCommand::~MaskChangeCommand()
{
    delete undoFile;
}

bool MaskChangeCommand::saveBeforeState(const QRect& r)
{
    return snapshotMode == SnapshotMode::WholeLayer || backup.save(r);
}

void MaskChangeCommand::setChangedRect(const QRect& rect)
{
    // Whatever the creator announced it would change belongs to the edit too.
    changedRect = rect.united(backup.savedArea()).intersected(editedLayer()->rect());
    oldBoundingRect = layer == ScribbleArea::DonorMode ? area->donorRect : area->maskRect;
    oldDefaultDonor = area->defaultDonor;

    const QRect common = changedRect.intersected(oldBoundingRect);
    if (!common.isEmpty()) {
        // A null before-state (memory ran out) is stored as a failed file, so
        // that undo leaves the pixels instead of zeroing them.
        const QImage before = beforeState(changedRect);
        if (before.isNull() || holdsNonZero(before, common.translated(-changedRect.topLeft())))
            undoFile = undofile::store(area, before);
    }
    snapshot = QImage();
    backup.release();
}

QImage MaskChangeCommand::beforeState(const QRect& r) const
{
    if (snapshotMode == SnapshotMode::OnDemand)
        return backup.beforeState(r);
    return snapshot.isNull() ? QImage() : snapshot.copy(r);
}

void MaskChangeCommand::undo()
{
    restoreBoundingRect(restoreBeforeState());
    area->updateImageRect(changedRect);
    // Undone newest first, each donor child clears the whole donor area and
    // puts back the state it recorded, so only the oldest one's result remains.
    if (oldestDonor)
        oldestDonor->undo();
}

bool MaskChangeCommand::restoreBeforeState()
{
    if (!undoFile) {
        LayerPixels::fillRect(editedLayer(), changedRect, 0);
        return true;
    }
    return undofile::restore(area, undoFile, editedLayer(), changedRect);
}

void MaskChangeCommand::restoreBoundingRect(bool restored)
{
    // Without the before-state the edit stays in the layer, and the rectangle
    // must still hold it.
    const QRect r = restored ? oldBoundingRect : oldBoundingRect.united(changedRect);
    if (layer == ScribbleArea::DonorMode) {
        area->donorRect = r;
        // Back to the donor area's owner before the edit: the user's, or the
        // default computation's, which follows the selection again.
        if (restored)
            area->defaultDonor = oldDefaultDonor;
    } else {
        area->setMaskRect(r);
    }
}

void MaskChangeCommand::redo()
{
    if (layer == ScribbleArea::DonorMode)
        area->updateDonorRect(changedRect, eraser);
    else if (eraser)
        area->setMaskRect(area->layerContentRect(area->maskImage, area->maskRect.united(changedRect)));
    else
        area->setMaskRect(area->maskRect.united(changedRect));
    area->updateImageRect(changedRect);

    if (layer != ScribbleArea::DonorMode) {
        newestDonor = new DefaultDonorCommand(area, this);
        if (!oldestDonor)
            oldestDonor = newestDonor;
    }
    // Every donor child rebuilds the whole donor area from the same mask, so
    // running them all in order leaves what the newest alone leaves; after k
    // redos that saves k - 1 rebuilds.
    if (newestDonor)
        newestDonor->redo();
}

QImage* MaskChangeCommand::editedLayer() const
{
    return area->layerImage(layer);
}
