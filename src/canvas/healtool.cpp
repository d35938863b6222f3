/*
 * Collects a brush stroke in a layer of its own and turns it into a queue entry at release. Press
 * resets the stroke's state, each move paints one segment and widens strokeRect, and release cuts
 * the painted pixels out, wipes the layer and signals the new entry. Queued pieces are drawn until
 * they are dropped, so strokes can pile up.
 */
#include "healtool.h"

#include "layerpixels.h"
#include "markercommand.h"
#include "scribblearea.h"

#include <QMouseEvent>
#include <QPainter>

HealTool::HealTool(ScribbleArea* area)
    : MarkerTool(area)
{
}

void HealTool::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || drawing)
        return;
    // Reusing the layer for the next stroke relies on release having set the painted pixels back
    // to 0.
    if (strokeLayer.size() != area->image->size()) {
        strokeLayer = LayerPixels::clearedLayer(area->image->size());
        // Without memory for the stroke there is nothing to paint into.
        if (strokeLayer.isNull())
            return;
    }
    const QPoint p = imagePosition(event);
    points.clear();
    strokeRect = QRect(p, p);
    shiftMoves = 0;
    drawing = true;
    points.append(p);
}

void HealTool::mouseMoveEvent(QMouseEvent* event)
{
    if (!drawing)
        return;
    const QPoint p = constrainedPoint(event);
    strokeRect = strokeRect.united(QRect(p, p));
    paintSegment(points.last(), p);
    points.append(p);
}

void HealTool::mouseReleaseEvent(QMouseEvent* event)
{
    if (!drawing)
        return;
    const QPoint p = constrainedPoint(event);
    // Press paints nothing, so a click without a move gets its only segment here, from the point
    // to itself.
    paintSegment(points.last(), p);
    points.append(p);
    drawing = false;
    strokeRect = strokeRect.united(QRect(p, p));
    points.clear();

    const QRect painted = currentRect();
    // The stroke's own bounding box: the fill's levels follow from it, as they
    // would for the same pixels selected.
    const QRect rect = LayerPixels::contentRect(strokeLayer, painted);
    // QImage::copy() of a null rectangle would return the whole layer, hence the explicit null
    // image. The copy has to come before the fill below clears those pixels.
    const Stroke stroke { rect.isNull() ? QImage() : strokeLayer.copy(rect), rect };
    LayerPixels::fillRect(&strokeLayer, painted, 0);
    // Without memory for the stroke's pixels there is nothing to heal.
    if (stroke.piece.isNull()) {
        area->updateImageRect(painted);
        return;
    }
    queue.append(stroke);
    emit strokeQueued();
}

void HealTool::paint(QPainter* painter)
{
    for (const Stroke& stroke : queue)
        painter->drawImage(stroke.rect.topLeft(), stroke.piece);
    if (drawing) {
        const QRect rect = currentRect();
        painter->drawImage(rect.topLeft(), strokeLayer, rect);
    }
}

void HealTool::dropFirstStroke()
{
    if (queue.isEmpty())
        return;
    area->updateImageRect(queue.first().rect);
    queue.removeFirst();
}

void HealTool::dropStrokes()
{
    while (!queue.isEmpty())
        dropFirstStroke();
}

QColor HealTool::cursorColour() const
{
    return QColor::fromRgba(LayerPixels::MaskWord);
}

void HealTool::paintSegment(QPoint from, QPoint to)
{
    QPainter painter(&strokeLayer);
    painter.setPen(MarkerCommand::pen(LayerPixels::MaskWord, markerSize));
    const QPoint segment[] = { from, to };
    MarkerCommand::drawStroke(&painter, segment, 2);
    painter.end();
    area->updateImageRect(brushRect(spannedRect(from, to)).intersected(area->image->rect()));
}

QRect HealTool::currentRect() const
{
    // Near the photo's edge the brush reaches beyond the layer, so the rectangle is clipped before
    // pixels are read or cleared in it.
    return brushRect(strokeRect).intersected(strokeLayer.rect());
}
