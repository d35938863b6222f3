/*
 * Edits the canvas's guide lines with the mouse. A press first tries to delete a line, then to
 * grab an end, and otherwise starts a new line. Moves shift the chosen end directly in the
 * canvas's list, and release pushes the finished edit to the undo stack. linesBefore must be taken
 * before the list is touched, because it becomes the state that undo returns to.
 */
#include "linetool.h"

#include "linechangecommand.h"
#include "scribblearea.h"

#include <QMouseEvent>
#include <QPainter>
#include <QUndoStack>

LineTool::LineTool(ScribbleArea* area)
    : AbstractTool(area)
    , creating(false)
    , selectedLine(-1)
    , selectedEnd(-1)
{
}

void LineTool::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint p = imagePosition(event);
    // Deletion is tried first, so where a middle handle overlaps an end handle, the click removes
    // the line instead of grabbing the end.
    if (deleteLineAt(p) || grabEndAt(p))
        return;
    creating = true;
    linesBefore = area->lines;
    // Both ends start at p; the moves that follow drag the second one.
    area->lines.append(QLine(p, p));
}

void LineTool::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = imagePosition(event);
    // The list can be replaced under a drag (an undo shortcut), so the edited
    // line is looked up again on every move.
    if (creating) {
        if (!area->lines.isEmpty())
            moveEnd(&area->lines.last(), 1, p);
    } else if ((event->buttons() & Qt::LeftButton) && selectedLine >= 0) {
        if (selectedLine < area->lines.size())
            moveEnd(&area->lines[selectedLine], selectedEnd, p);
    } else {
        updateHoverCursor(p);
    }
}

void LineTool::mouseReleaseEvent(QMouseEvent* event)
{
    if (creating) {
        creating = false;
        pushEdit();
    } else if (event->button() == Qt::LeftButton && selectedLine >= 0) {
        selectedLine = -1;
        area->unsetCursor();
        pushEdit();
    }
}

void LineTool::paint(QPainter* painter)
{
    const int width = zoomedSize(2.0f);
    // The white pass is twice as wide as the blue one drawn over it, which leaves a rim of half
    // the blue width on each side.
    const QPen border(QBrush(Qt::white), 2 * width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    const QPen line(QBrush(Qt::darkBlue), width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    painter->setBrush(QBrush(Qt::black));
    painter->setRenderHint(QPainter::Antialiasing, true);
    for (const QLine& guide : qAsConst(area->lines)) {
        painter->setPen(border);
        painter->drawLine(guide);
        painter->setPen(line);
        painter->drawLine(guide);
        painter->drawEllipse(handleRect(guide.p1()));
        painter->drawEllipse(handleRect(guide.p2()));
        painter->drawEllipse(handleRect(middle(guide)));
    }
    painter->setRenderHint(QPainter::Antialiasing, false);
}

QPoint LineTool::middle(const QLine& line)
{
    // Spanning the ends first makes the result independent of their order. Ends (10, 40) and (21,
    // 20) give (15, 30), the halves being cut off by integer division.
    const QRect r = spannedRect(line.p1(), line.p2());
    return QPoint((r.left() + r.right()) / 2, (r.top() + r.bottom()) / 2);
}

int LineTool::handleHalfSize() const
{
    return zoomedSize(10.0f) / 2;
}

int LineTool::repaintMargin() const
{
    return handleHalfSize() + 2;
}

QRect LineTool::handleRect(QPoint centre) const
{
    const int h = handleHalfSize();
    // Both corners belong to the rectangle, so a half size of 5 gives a handle 11 pixels wide with
    // the centre in its middle.
    return QRect(centre - QPoint(h, h), centre + QPoint(h, h));
}

bool LineTool::hitsHandle(QPoint centre, QPoint p) const
{
    return handleRect(centre).contains(p);
}

bool LineTool::deleteLineAt(QPoint p)
{
    for (int i = 0; i < area->lines.size(); ++i) {
        if (hitsHandle(middle(area->lines.at(i)), p)) {
            const QVector<QLine> before = area->lines;
            area->lines.removeAt(i);
            area->undoStack->push(new LineChangeCommand(area, before, area->lines));
            return true;
        }
    }
    return false;
}

bool LineTool::grabEndAt(QPoint p)
{
    for (int i = 0; i < area->lines.size(); ++i) {
        const QLine& line = area->lines.at(i);
        // The first end wins when both handles are hit, and -1 means that neither is.
        const int end = hitsHandle(line.p1(), p) ? 0 : hitsHandle(line.p2(), p) ? 1 : -1;
        if (end >= 0) {
            selectedLine = i;
            selectedEnd = end;
            area->setCursor(Qt::SizeAllCursor);
            linesBefore = area->lines;
            return true;
        }
    }
    return false;
}

void LineTool::moveEnd(QLine* line, int end, QPoint p)
{
    const int margin = repaintMargin();
    // The span is repainted on both sides of the change: this call covers where the line was, the
    // later one where it is now.
    updateSpan(line->p1(), line->p2(), margin);
    if (end == 0)
        line->setP1(p);
    else
        line->setP2(p);
    updateSpan(line->p1(), line->p2(), margin);
}

void LineTool::updateHoverCursor(QPoint p)
{
    for (const QLine& line : qAsConst(area->lines)) {
        if (hitsHandle(line.p1(), p) || hitsHandle(line.p2(), p)) {
            area->setCursor(Qt::SizeAllCursor);
            return;
        }
        if (hitsHandle(middle(line), p)) {
            area->setCursor(Qt::CrossCursor);
            return;
        }
    }
    area->unsetCursor();
}

void LineTool::pushEdit()
{
    // The canvas's list already contains the edit; push calls redo, which sets that same list once
    // more.
    area->undoStack->push(new LineChangeCommand(area, linesBefore, area->lines));
}
