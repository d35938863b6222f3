#include "maskchangecommand2.h"

#include <QTemporaryFile>

MaskChangeCommand2::MaskChangeCommand2(ScribbleArea* area, int layer)
    : MaskChangeCommand(area, layer)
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
    skipRedo = false;
    MaskChangeCommand::redo();
}

void MaskChangeCommand2::setChangedRect(const QRect& rect)
{
    MaskChangeCommand::setChangedRect(rect);
}
