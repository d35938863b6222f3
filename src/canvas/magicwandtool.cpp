#include "magicwandtool.h"

#include "maskchangecommand2.h"
#include "scribblearea.h"

MagicWandTool::MagicWandTool(ScribbleArea* area)
    : AbstractTool(area)
    , command(nullptr)
    , seedColor(0)
    , layerWidth(0)
    , layerHeight(0)
    , tolerance(0)
{
}

MagicWandTool::~MagicWandTool()
{
    delete command;
}

void MagicWandTool::mousePressEvent(QMouseEvent*)
{
}

void MagicWandTool::mouseMoveEvent(QMouseEvent*)
{
}

void MagicWandTool::mouseReleaseEvent(QMouseEvent*)
{
}

void MagicWandTool::paint(QPainter*)
{
}

void MagicWandTool::updateCursor()
{
    area->setCursor(Qt::CrossCursor);
}

void MagicWandTool::setTolerance(int value)
{
    tolerance = value;
}
