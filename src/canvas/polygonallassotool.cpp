#include "polygonallassotool.h"

#include "scribblearea.h"

PolygonalLassoTool::PolygonalLassoTool(ScribbleArea* area)
    : AbstractTool(area)
    , drawing(false)
{
}

void PolygonalLassoTool::mousePressEvent(QMouseEvent*)
{
}

void PolygonalLassoTool::mouseMoveEvent(QMouseEvent*)
{
}

void PolygonalLassoTool::mouseReleaseEvent(QMouseEvent*)
{
}

void PolygonalLassoTool::paint(QPainter*)
{
}

void PolygonalLassoTool::keyPressEvent(QKeyEvent*)
{
}
