#include "maskchangecommand.h"

#include "scribblearea.h"

#include <QTemporaryFile>

MaskChangeCommand::MaskChangeCommand(ScribbleArea* area, int layer)
    : area(area)
    , layer(layer)
    , eraser(area->eraser)
    , undoFile(nullptr)
{
}

MaskChangeCommand::~MaskChangeCommand()
{
    delete undoFile;
}

void MaskChangeCommand::undo()
{
}

void MaskChangeCommand::redo()
{
}

void MaskChangeCommand::setChangedRect(const QRect& rect)
{
    changedRect = rect;
}

QImage* MaskChangeCommand::editedLayer() const
{
    return area->layerImage(layer);
}
