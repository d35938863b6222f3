#include "lassocommand.h"

#include "scribblearea.h"

LassoCommand::LassoCommand(ScribbleArea* area, const QPolygon& points)
    : MaskChangeCommand(area, area->mode)
    , polygon(points)
    , color(area->penColor)
{
    setChangedRect(polygon.boundingRect());
}

void LassoCommand::redo()
{
    MaskChangeCommand::redo();
}
