#pragma once

#include <QCursor>
#include <QScrollArea>

// Scroll area around the canvas that pans with the middle button, or with the
// left button while Space is held (pan mode). Installed as event filter on its
// widget so that in pan mode the canvas and its tool see no mouse events.
class DraggableScrollArea : public QScrollArea {
    Q_OBJECT

public:
    DraggableScrollArea();

    bool eventFilter(QObject* watched, QEvent* event) override;

    int lastX;
    int lastY;
    bool dragging;
    bool spaceHeld;
    QCursor savedCursor;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    bool panButtonsHeld(const QMouseEvent* event) const;
    void setCanvasCursor(const QCursor& cursor);
    QCursor canvasCursor() const;
};
