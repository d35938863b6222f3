#include "abstracttool.h"

#include "scribblearea.h"

AbstractTool::AbstractTool(ScribbleArea* area)
    : QObject(nullptr)
    , area(area)
{
}

void AbstractTool::keyPressEvent(QKeyEvent*)
{
}

void AbstractTool::updateCursor()
{
    area->unsetCursor();
}
