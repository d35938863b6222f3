#include "lassocommand.h"

#include "scribblearea.h"

#include <QPainter>
#include <QPainterPath>

// The before-state is read from the layer at once, before redo paints, so no
// copy of the whole layer is needed.
LassoCommand::LassoCommand(ScribbleArea* area, const QPolygon& points)
    : MaskChangeCommand(area, area->mode, SnapshotMode::OnDemand)
    , polygon(points)
    , color(area->penColor)
{
    setChangedRect(polygon.boundingRect());
}

void LassoCommand::redo()
{
    QPainterPath outline;
    outline.addPolygon(QPolygonF(polygon));
    outline.closeSubpath();

    QPainter painter(editedLayer());
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (eraser)
        painter.setCompositionMode(QPainter::CompositionMode_Clear);
    // The outline itself is part of the selection: the odd-even fill alone
    // would leave the right and bottom edges unpainted.
    painter.setPen(QPen(QColor::fromRgba(color), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolygon(polygon, Qt::OddEvenFill);
    painter.fillPath(outline, QBrush(QColor::fromRgba(color)));
    painter.end();

    MaskChangeCommand::redo();
}
