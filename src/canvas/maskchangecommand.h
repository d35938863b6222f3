#pragma once

#include "layerbackup.h"

#include <QImage>
#include <QRect>
#include <QUndoCommand>

class DefaultDonorCommand;
class QTemporaryFile;
class ScribbleArea;

// An edit of the mask or donor layer. The constructor keeps the layer's
// before-state; setChangedRect() reduces it to a PNG of the edited rectangle
// (no file when that state was empty). Every redo of a mask-layer edit adds a
// DefaultDonorCommand child, so the donor area follows the mask. Its children
// are only these; undo and redo run the ones whose result remains (see redo()).
class MaskChangeCommand : public QUndoCommand {
public:
    enum class SnapshotMode {
        // A full copy of the layer at construction: for creators that change the
        // layer in ways they cannot announce beforehand.
        WholeLayer,
        // Nothing is copied at construction; the creator calls saveBeforeState()
        // for every rectangle before it changes pixels there. Costs in
        // proportion to the edit instead of the layer.
        OnDemand
    };

    // layer is ScribbleArea::MaskMode or DonorMode; the eraser state is taken
    // from the canvas.
    MaskChangeCommand(ScribbleArea* area, int layer, SnapshotMode snapshotMode = SnapshotMode::WholeLayer);
    ~MaskChangeCommand() override;

    void undo() override;
    void redo() override;
    // Call exactly once, before the push, once the edit's extent is known and
    // before anyone else changes the layer.
    virtual void setChangedRect(const QRect& rect);

    // With SnapshotMode::OnDemand, keeps the pixels of r before the creator
    // changes them; the changed rectangle then covers r as well. Returns false
    // when memory runs out: the creator must then leave r as it is. Does
    // nothing with a whole-layer snapshot.
    bool saveBeforeState(const QRect& r);

    ScribbleArea* area;
    int layer;
    int eraser;
    // The whole-layer snapshot; null with SnapshotMode::OnDemand, and null when
    // memory ran out, in which case the creator drops the command before it
    // changes the layer.
    QImage snapshot;
    QRect changedRect;
    QRect oldBoundingRect;
    // The canvas's defaultDonor before a donor-layer edit, which undo restores.
    bool oldDefaultDonor = true;
    QTemporaryFile* undoFile;

protected:
    QImage* editedLayer() const;

private:
    QImage beforeState(const QRect& r) const;
    bool restoreBeforeState();
    void restoreBoundingRect(bool restored);

    SnapshotMode snapshotMode;
    LayerBackup backup;
    DefaultDonorCommand* oldestDonor = nullptr;
    DefaultDonorCommand* newestDonor = nullptr;
};
