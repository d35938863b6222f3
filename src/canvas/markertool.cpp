/*
 * Paints a round brush stroke straight into the current layer while the left button is held, then
 * hands it to the undo stack as one command. The press creates that command, each segment stores
 * its old pixels there before painting over them, and the release fills in the points and pushes
 * it. Between press and release the tool owns the command and the point list holds at least the
 * pressed point, which the segment and Shift code rely on.
 */
#include "markertool.h"

#include "markercommand.h"
#include "scribblearea.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QUndoStack>

MarkerTool::MarkerTool(ScribbleArea* area)
    : AbstractTool(area)
    , command(nullptr)
    , drawing(false)
    , markerSize(30)
    , shiftMoves(0)
    , horizontal(false)
{
}

MarkerTool::~MarkerTool()
{
    // Non-null only when the tool is destroyed in the middle of a stroke; a pushed command belongs
    // to the undo stack.
    delete command;
}

void MarkerTool::mousePressEvent(QMouseEvent* event)
{
    // A second press during a stroke would replace the unfinished command and lose its saved
    // pixels.
    if (event->button() != Qt::LeftButton || drawing)
        return;
    if (area->mode == ScribbleArea::MaskMode)
        area->setDonorVisible(false);
    const QPoint p = imagePosition(event);
    points.clear();
    // Bounds of the bare points; the brush radius is added once, at release.
    strokeRect = QRect(p, p);
    shiftMoves = 0;
    command = new MarkerCommand(area);
    drawing = true;
    points.append(p);
}

void MarkerTool::mouseMoveEvent(QMouseEvent* event)
{
    if (!drawing)
        return;
    const QPoint p = constrainedPoint(event);
    strokeRect = strokeRect.united(QRect(p, p));
    drawSegment(points.last(), p);
    points.append(p);
}

void MarkerTool::mouseReleaseEvent(QMouseEvent* event)
{
    if (!drawing)
        return;
    if (area->mode == ScribbleArea::MaskMode)
        area->setDonorVisible(true);
    const QPoint p = constrainedPoint(event);
    // After a click without movement both ends coincide, and this call paints the dot.
    drawSegment(points.last(), p);
    points.append(p);
    drawing = false;
    strokeRect = strokeRect.united(QRect(p, p));

    MarkerCommand* stroke = command;
    command = nullptr;
    stroke->points = points;
    stroke->penWidth = markerSize;
    // Must precede the push, which runs redo, and redo reads the changed rectangle.
    stroke->setChangedRect(brushRect(strokeRect));
    area->undoStack->push(stroke);
    points.clear();
}

void MarkerTool::paint(QPainter*)
{
}

void MarkerTool::updateCursor()
{
    if (!area->image) {
        area->unsetCursor();
        return;
    }
    // In device pixels, so that the outline matches the stroke on any screen.
    const float diameter = float(double(float(markerSize) * area->zoomFactor) + 0.5);
    const qreal ratio = area->devicePixelRatioF();
    // Size 30 at zoom 0.25 gives 8 device pixels: enough for the circle at ratio 1, but at ratio 2
    // the limit is 16 and the normal cursor stays.
    if (diameter < 8 * float(ratio)) {
        area->unsetCursor();
        return;
    }
    const int size = int(diameter);
    QImage picture(size, size, QImage::Format_ARGB32_Premultiplied);
    if (picture.isNull()) {
        area->unsetCursor();
        return;
    }
    picture.fill(Qt::transparent);

    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(cursorColour());
    painter.setOpacity(0.4);
    painter.setPen(QPen(QColor(Qt::black), qMax(1, int(ratio))));
    painter.drawEllipse(QRect(0, 0, int(diameter - 1), int(diameter - 1)));
    // The cross spans the middle half: for diameter 40 it runs from 10 to 30 through 20.
    const int start = int(diameter * 0.25f);
    const int middle = int(diameter * 0.5f);
    const int end = int(diameter * 0.25f * 3);
    painter.drawLine(start, middle, end, middle);
    painter.drawLine(middle, start, middle, end);
    painter.end();

    QPixmap pixmap = QPixmap::fromImage(picture);
    pixmap.setDevicePixelRatio(ratio);
    // Hot spot (-1, -1) is the pixmap's centre.
    area->setCursor(QCursor(pixmap, -1, -1));
}

QColor MarkerTool::cursorColour() const
{
    return area->eraser ? QColor(Qt::white) : QColor::fromRgba(area->penColor);
}

void MarkerTool::setMarkerSize(int size)
{
    markerSize = size;
    updateCursor();
}

QPoint MarkerTool::constrainedPoint(const QMouseEvent* event)
{
    QPoint p = imagePosition(event);
    if (!(event->modifiers() & Qt::ShiftModifier)) {
        shiftMoves = 0;
        return p;
    }
    const QPoint last = points.last();
    // The axis follows the second Shift-held event; the first one keeps the
    // axis decided last time.
    if (++shiftMoves == 2)
        horizontal = qAbs(p.x() - last.x()) > qAbs(p.y() - last.y());
    // With the last point (10, 10) and a second event at (16, 12), 6 > 2 picks horizontal and
    // yields (16, 10); a tie picks vertical.
    if (horizontal)
        p.setY(last.y());
    else
        p.setX(last.x());
    return p;
}

void MarkerTool::drawSegment(QPoint from, QPoint to)
{
    const QRect changed = brushRect(QRect(from, to).normalized()).intersected(area->image->rect());
    // Without memory for the before-state the segment is not painted, so undo
    // stays exact.
    if (!command->saveBeforeState(changed))
        return;
    QPainter painter(area->layerImage(area->mode));
    // Clear mode writes zero whatever the pen colour, and zero means unselected.
    if (area->eraser)
        painter.setCompositionMode(QPainter::CompositionMode_Clear);
    painter.setPen(MarkerCommand::pen(area->penColor, markerSize));
    const QPoint segment[] = { from, to };
    MarkerCommand::drawStroke(&painter, segment, 2);
    painter.end();
    area->updateImageRect(changed);
}

QRect MarkerTool::brushRect(const QRect& r) const
{
    // Size 30 grows each side by 17, size 5 by 4, so halving an odd size still leaves a margin.
    const int grow = markerSize / 2 + 2;
    return r.adjusted(-grow, -grow, grow, grow);
}
