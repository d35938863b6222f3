#include "linetool.h"

#include "scribblearea.h"

LineTool::LineTool(ScribbleArea* area)
    : AbstractTool(area)
    , creating(false)
    , selectedLine(-1)
    , selectedEnd(-1)
{
}

void LineTool::mousePressEvent(QMouseEvent*)
{
}

void LineTool::mouseMoveEvent(QMouseEvent*)
{
}

void LineTool::mouseReleaseEvent(QMouseEvent*)
{
}

void LineTool::paint(QPainter*)
{
}
