/*
 * Collects a free-hand outline in photo pixels and turns it into a LassoCommand. A press starts
 * the point list, each move during the drag appends a point and repaints only the newest piece,
 * and release pushes the command that fills the outline.
 */
#include "lassotool.h"

#include "lassocommand.h"
#include "scribblearea.h"

#include <QMouseEvent>
#include <QPainter>
#include <QUndoStack>

LassoTool::LassoTool(ScribbleArea* area)
    : AbstractTool(area)
    , drawing(false)
{
}

void LassoTool::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (area->mode == ScribbleArea::MaskMode)
        area->setDonorVisible(false);
    points.clear();
    drawing = true;
    points.append(imagePosition(event));
}

void LassoTool::mouseMoveEvent(QMouseEvent* event)
{
    if (!drawing)
        return;
    const QPoint p = imagePosition(event);
    // The press that sets drawing also appends the first point, so last() has an element to
    // return.
    updateSpan(points.last(), p, outlineMargin());
    points.append(p);
}

void LassoTool::mouseReleaseEvent(QMouseEvent*)
{
    if (!drawing)
        return;
    if (area->mode == ScribbleArea::MaskMode)
        area->setDonorVisible(true);
    drawing = false;
    // The dashed preview reaches half a pen width beyond the outline's
    // rectangle, which the command repaints.
    const int margin = outlineMargin();
    area->updateImageRect(points.boundingRect().adjusted(-margin, -margin, margin, margin));
    // push calls redo at once, so the layer is filled here; the command works on its own copy of
    // the points.
    area->undoStack->push(new LassoCommand(area, points));
    points.clear();
}

void LassoTool::paint(QPainter* painter)
{
    painter->setRenderHint(QPainter::Antialiasing, true);
    if (drawing && points.size() > 1) {
        painter->setPen(outlinePen());
        painter->drawPolyline(points);
    }
    painter->setRenderHint(QPainter::Antialiasing, false);
}
