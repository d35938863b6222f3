#pragma once

#include "maskchangecommand.h"

// A layer edit whose after-state is stored as well (magic wand, mask load), so
// that redo pastes it instead of repeating the work. The first redo (the push)
// finds the layer already painted and keeps it.
class MaskChangeCommand2 : public MaskChangeCommand {
public:
    MaskChangeCommand2(ScribbleArea* area, int layer, SnapshotMode snapshotMode = SnapshotMode::WholeLayer);
    ~MaskChangeCommand2() override;

    void redo() override;
    void setChangedRect(const QRect& rect) override;

    QTemporaryFile* redoFile;
    bool skipRedo;
};
