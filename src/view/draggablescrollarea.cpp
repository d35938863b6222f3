/*
 * Turns mouse drags into scroll bar movements. The key handlers switch pan mode on and off; while
 * it is on, eventFilter() hands the canvas's mouse events straight to the mouse handlers here and
 * keeps them from the canvas. Otherwise the handlers see what the canvas leaves unhandled.
 * Whichever handler shows the open hand stores the canvas's cursor in savedCursor first, for the
 * end of the pan.
 */
#include "draggablescrollarea.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

DraggableScrollArea::DraggableScrollArea()
    : QScrollArea(nullptr)
    , lastX(0)
    , lastY(0)
    , dragging(false)
    , spaceHeld(false)
{
    setMouseTracking(true);
}

bool DraggableScrollArea::panButtonsHeld(const QMouseEvent* event) const
{
    const Qt::MouseButtons held = event->buttons();
    return (held & Qt::MiddleButton) || (spaceHeld && (held & Qt::LeftButton));
}

QCursor DraggableScrollArea::canvasCursor() const
{
    return widget() ? widget()->cursor() : QCursor();
}

void DraggableScrollArea::setCanvasCursor(const QCursor& cursor)
{
    if (widget())
        widget()->setCursor(cursor);
}

void DraggableScrollArea::keyPressEvent(QKeyEvent* event)
{
    // A held key repeats its press event. Testing spaceHeld keeps a repeat from saving the open
    // hand over the canvas's own cursor.
    if (event->key() == Qt::Key_Space && !spaceHeld) {
        savedCursor = canvasCursor();
        setCanvasCursor(Qt::OpenHandCursor);
        spaceHeld = true;
    }
    QScrollArea::keyPressEvent(event);
}

void DraggableScrollArea::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space) {
        setCanvasCursor(savedCursor);
        spaceHeld = false;
    }
    event->ignore();
}

void DraggableScrollArea::mousePressEvent(QMouseEvent* event)
{
    if (panButtonsHeld(event)) {
        dragging = true;
        // With Space held, keyPressEvent() has already saved the cursor; saving again would store
        // the hand.
        if (!spaceHeld) {
            savedCursor = canvasCursor();
            setCanvasCursor(Qt::OpenHandCursor);
        }
        // Global positions, because the canvas moves under the mouse while it scrolls and
        // positions inside it would shift along.
        const QPoint global = event->globalPos();
        lastX = global.x();
        lastY = global.y();
    } else {
        dragging = false;
    }
    event->ignore();
}

void DraggableScrollArea::mouseMoveEvent(QMouseEvent* event)
{
    if (panButtonsHeld(event)) {
        const QPoint global = event->globalPos();
        // The bars move against the mouse, so the photo follows it: from value 100, a move from x
        // = 300 to 310 sets 100 + 300 - 310 = 90.
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + lastX - global.x());
        verticalScrollBar()->setValue(verticalScrollBar()->value() + lastY - global.y());
        lastX = global.x();
        lastY = global.y();
    }
    event->ignore();
}

void DraggableScrollArea::mouseReleaseEvent(QMouseEvent* event)
{
    if (dragging) {
        // In pan mode the hand stays until Space is released.
        if (!spaceHeld)
            setCanvasCursor(savedCursor);
        dragging = false;
    }
    event->ignore();
}

bool DraggableScrollArea::eventFilter(QObject* watched, QEvent* event)
{
    if (spaceHeld && watched == widget()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            mousePressEvent(static_cast<QMouseEvent*>(event));
            return true;
        case QEvent::MouseButtonRelease:
            mouseReleaseEvent(static_cast<QMouseEvent*>(event));
            return true;
        case QEvent::MouseMove:
            mouseMoveEvent(static_cast<QMouseEvent*>(event));
            return true;
        // Once the focus is gone the release of Space may reach another widget, so pan mode ends
        // here.
        case QEvent::FocusOut:
            setCanvasCursor(savedCursor);
            spaceHeld = false;
            return true;
        default:
            break;
        }
    }
    // The base class watches its widget's resize events to update the scroll bars, so events not
    // handled above must reach it.
    return QScrollArea::eventFilter(watched, event);
}
