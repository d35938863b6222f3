#include "imagechangecommand.h"

#include "scribblearea.h"

#include <QTemporaryFile>

ImageChangeCommand::ImageChangeCommand(ScribbleArea* area)
    : area(area)
    , firstRedo(false)
    , beforeFile(nullptr)
    , afterFile(nullptr)
    , rect(area->maskRect)
{
}

ImageChangeCommand::~ImageChangeCommand()
{
    delete beforeFile;
    delete afterFile;
}

void ImageChangeCommand::undo()
{
}

void ImageChangeCommand::redo()
{
}

void ImageChangeCommand::storeResult()
{
    firstRedo = true;
}
