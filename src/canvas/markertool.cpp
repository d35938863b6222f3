#include "markertool.h"

#include "markercommand.h"
#include "scribblearea.h"

MarkerTool::MarkerTool(ScribbleArea* area)
    : AbstractTool(area)
    , command(nullptr)
    , drawing(false)
    , markerSize(30)
    , shiftMoves(0)
    , horizontal(false)
{
}

MarkerTool::~MarkerTool()
{
    delete command;
}

void MarkerTool::mousePressEvent(QMouseEvent*)
{
}

void MarkerTool::mouseMoveEvent(QMouseEvent*)
{
}

void MarkerTool::mouseReleaseEvent(QMouseEvent*)
{
}

void MarkerTool::paint(QPainter*)
{
}

void MarkerTool::updateCursor()
{
    area->unsetCursor();
}

void MarkerTool::setMarkerSize(int size)
{
    markerSize = size;
    updateCursor();
}
