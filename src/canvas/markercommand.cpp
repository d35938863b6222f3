/*
 * Repaints a whole marker stroke into its layer, then leaves the rectangles and the donor area to
 * the base class. QUndoStack::push also calls redo, so a new stroke is drawn once more over its
 * live segments.
 */
#include "markercommand.h"

#include "scribblearea.h"

#include <QPainter>

#include <algorithm>

MarkerCommand::MarkerCommand(ScribbleArea* area)
    : MaskChangeCommand(area, area->mode, SnapshotMode::OnDemand)
    , color(area->penColor)
    , penWidth(1)
{
}

QPen MarkerCommand::pen(QRgb color, int width)
{
    return QPen(QBrush(QColor::fromRgba(color)), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void MarkerCommand::drawStroke(QPainter* painter, const QPoint* points, int count)
{
    // Needs count of at least 1, since points[0] is read.
    if (std::all_of(points, points + count, [points](const QPoint& p) { return p == points[0]; }))
        painter->drawPoint(points[0]);
    else
        painter->drawPolyline(points, count);
}

void MarkerCommand::redo()
{
    QPainter painter(editedLayer());
    if (eraser)
        painter.setCompositionMode(QPainter::CompositionMode_Clear);
    painter.setPen(pen(color, penWidth));
    if (!points.isEmpty())
        drawStroke(&painter, points.constData(), points.size());
    // Painting ends before the base class scans the layer for what an eraser stroke left.
    painter.end();
    MaskChangeCommand::redo();
}
