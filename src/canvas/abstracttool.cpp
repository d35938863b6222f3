/*
 * Gives the canvas tools their common base: default event handling, mouse positions in photo
 * pixels, and outlines of steady width on screen. Sizes are worked out from the canvas's zoom at
 * each call, so nothing here needs updating when it changes.
 */
#include "abstracttool.h"

#include "scribblearea.h"

#include <QMouseEvent>
#include <QPen>

AbstractTool::AbstractTool(ScribbleArea* area)
    : QObject(nullptr)
    , area(area)
{
}

void AbstractTool::keyPressEvent(QKeyEvent*)
{
}

void AbstractTool::updateCursor()
{
    area->unsetCursor();
}

QPoint AbstractTool::imagePosition(const QMouseEvent* event) const
{
    return area->widgetToImage(event->localPos());
}

int AbstractTool::zoomedSize(float screenPixels) const
{
    // Rounds to the nearest pixel, but never below 1. At ratio 1, a width of 2 becomes 8 at zoom
    // 0.25 and 1 at zoom 4.
    const float size = screenPixels * float(area->devicePixelRatioF()) / area->zoomFactor + 0.5f;
    return size > 1.0f ? int(size) : 1;
}

QRect AbstractTool::spannedRect(QPoint a, QPoint b)
{
    return QRect(QPoint(qMin(a.x(), b.x()), qMin(a.y(), b.y())), QPoint(qMax(a.x(), b.x()), qMax(a.y(), b.y())));
}

void AbstractTool::updateSpan(QPoint a, QPoint b, int margin)
{
    area->updateImageRect(spannedRect(a, b).adjusted(-margin, -margin, margin, margin));
}

QPen AbstractTool::outlinePen() const
{
    return QPen(QBrush(Qt::black), zoomedSize(2.0f), Qt::DashLine, Qt::SquareCap, Qt::BevelJoin);
}

int AbstractTool::outlineMargin() const
{
    // Half the pen lies outside the path; the 2 is spare room.
    return zoomedSize(2.0f) / 2 + 2;
}
