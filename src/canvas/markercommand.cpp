#include "markercommand.h"

#include "scribblearea.h"

#include <QPainter>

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

void MarkerCommand::redo()
{
    QPainter painter(editedLayer());
    if (eraser)
        painter.setCompositionMode(QPainter::CompositionMode_Clear);
    painter.setPen(pen(color, penWidth));
    if (!points.isEmpty())
        painter.drawPolyline(points.constData(), points.size());
    painter.end();
    MaskChangeCommand::redo();
}
