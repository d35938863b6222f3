/*
 * Stores the edited rectangle's finished pixels, and on each redo after the first pastes them back
 * before the base class derives the rectangles and donor area from the layer.
 */
#include "maskchangecommand2.h"

#include "undofile.h"

#include <QTemporaryFile>

MaskChangeCommand2::MaskChangeCommand2(ScribbleArea* area, int layer, SnapshotMode snapshotMode)
    : MaskChangeCommand(area, layer, snapshotMode)
    , redoFile(nullptr)
    , skipRedo(true)
{
}

MaskChangeCommand2::~MaskChangeCommand2()
{
    delete redoFile;
}

void MaskChangeCommand2::redo()
{
    if (!skipRedo)
        undofile::restore(area, redoFile, editedLayer(), changedRect);
    skipRedo = false;
    MaskChangeCommand::redo();
}

void MaskChangeCommand2::setChangedRect(const QRect& rect)
{
    MaskChangeCommand::setChangedRect(rect);
    // Runs after the base class, which has clipped changedRect to the layer.
    if (!changedRect.isEmpty())
        redoFile = undofile::store(area, editedLayer()->copy(changedRect));
}
