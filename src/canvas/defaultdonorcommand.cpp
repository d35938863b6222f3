#include "defaultdonorcommand.h"

#include "scribblearea.h"

#include <QTemporaryFile>

DefaultDonorCommand::DefaultDonorCommand(ScribbleArea* area, QUndoCommand* parent)
    : QUndoCommand(parent)
    , area(area)
    , previousDonorRect(area->donorRect)
    , previousDonorFile(nullptr)
{
}

DefaultDonorCommand::~DefaultDonorCommand()
{
    delete previousDonorFile;
}

void DefaultDonorCommand::undo()
{
}

void DefaultDonorCommand::redo()
{
}
