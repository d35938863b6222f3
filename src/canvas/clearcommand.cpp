#include "clearcommand.h"

#include "scribblearea.h"

#include <QTemporaryFile>

ClearCommand::ClearCommand(ScribbleArea* area)
    : area(area)
    , maskFile(nullptr)
    , donorFile(nullptr)
    , maskRect(area->maskRect)
    , donorRect(area->donorRect)
{
}

ClearCommand::~ClearCommand()
{
    delete maskFile;
    delete donorFile;
}

void ClearCommand::undo()
{
}

void ClearCommand::redo()
{
    area->setMaskRect(QRect());
}
