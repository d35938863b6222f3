#include "lassotool.h"

#include "scribblearea.h"

LassoTool::LassoTool(ScribbleArea* area)
    : AbstractTool(area)
    , drawing(false)
{
}

void LassoTool::mousePressEvent(QMouseEvent*)
{
}

void LassoTool::mouseMoveEvent(QMouseEvent*)
{
}

void LassoTool::mouseReleaseEvent(QMouseEvent*)
{
}

void LassoTool::paint(QPainter*)
{
}
