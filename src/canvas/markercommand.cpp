#include "markercommand.h"

#include "scribblearea.h"

MarkerCommand::MarkerCommand(ScribbleArea* area)
    : MaskChangeCommand(area, area->mode)
    , color(area->penColor)
    , penWidth(1)
{
}

void MarkerCommand::redo()
{
    MaskChangeCommand::redo();
}
