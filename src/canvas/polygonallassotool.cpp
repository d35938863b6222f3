/*
 * Collects polygon corners in photo coordinates, one per left click, and pushes a LassoCommand
 * when a click lands near the first corner. While drawing is true, points holds at least one
 * corner, which the move, paint and closing code rely on. Moves only shift the rubber band's loose
 * end, cursorPos.
 */
#include "polygonallassotool.h"

#include "lassocommand.h"
#include "scribblearea.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QUndoStack>

PolygonalLassoTool::PolygonalLassoTool(ScribbleArea* area)
    : AbstractTool(area)
    , drawing(false)
{
}

void PolygonalLassoTool::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint p = imagePosition(event);
    if (!drawing) {
        points.clear();
        drawing = true;
        if (area->mode == ScribbleArea::MaskMode)
            area->setDonorVisible(false);
    } else if (closesPolygon(p)) {
        closePolygon();
    }
    // A closing click is appended too, after the command was built, so it is no corner of the
    // polygon; the next opening click clears it.
    points.append(p);
    cursorPos = p;
}

void PolygonalLassoTool::mouseMoveEvent(QMouseEvent* event)
{
    if (!drawing)
        return;
    const QPoint p = imagePosition(event);
    const int margin = outlineMargin();
    // The span to the old cursor position is repainted too, or the previous rubber band would stay
    // on screen.
    updateSpan(points.last(), cursorPos, margin);
    updateSpan(points.last(), p, margin);
    cursorPos = p;
}

void PolygonalLassoTool::mouseReleaseEvent(QMouseEvent*)
{
}

void PolygonalLassoTool::paint(QPainter* painter)
{
    if (!drawing)
        return;
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(outlinePen());
    painter->setBrush(QBrush(Qt::white));
    const QPoint first = points.first();
    const int e = firstCornerRadius();
    // QRect includes both corners, hence e - 1: a radius of 8 runs from -8 to +7, 16 pixels wide.
    painter->drawEllipse(QRect(first - QPoint(e, e), first + QPoint(e - 1, e - 1)));
    QPolygon rubberBand = points;
    rubberBand.append(cursorPos);
    painter->drawPolyline(rubberBand);
    painter->setRenderHint(QPainter::Antialiasing, false);
}

void PolygonalLassoTool::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Escape)
        return;
    // The canvas also sends Escape when the photo is replaced, so this runs with no polygon open
    // as well.
    endPolygon();
    points.clear();
    area->update();
}

int PolygonalLassoTool::firstCornerRadius() const
{
    return zoomedSize(8.0f);
}

bool PolygonalLassoTool::closesPolygon(QPoint p) const
{
    const int tolerance = 2 * firstCornerRadius();
    const QPoint first = points.first();
    // A square test with strict limits: at radius 8, offsets up to 15 on both axes close the
    // polygon.
    return qAbs(p.x() - first.x()) < tolerance && qAbs(p.y() - first.y()) < tolerance;
}

void PolygonalLassoTool::closePolygon()
{
    // Drawing stops first so that the coming repaint omits the preview; points is cleared last
    // because the rectangle and the command still need it.
    endPolygon();
    // The command repaints the outline's rectangle; the first-corner disc and
    // the preview pen reach beyond it.
    const int margin = firstCornerRadius() + outlineMargin();
    area->updateImageRect(points.boundingRect().adjusted(-margin, -margin, margin, margin));
    area->undoStack->push(new LassoCommand(area, points));
    points.clear();
}

void PolygonalLassoTool::endPolygon()
{
    drawing = false;
    // Also in donor mode when the overlay is still hidden: the mode may have
    // been switched from mask to donor while the polygon was open.
    if (area->mode == ScribbleArea::MaskMode || !area->donorVisible)
        area->setDonorVisible(true);
}
