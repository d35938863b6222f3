#pragma once

#include <QObject>

class QKeyEvent;
class QMouseEvent;
class QPainter;
class ScribbleArea;

// Base of the five tools. The canvas forwards its mouse, key and paint events
// to the current tool through these six operations and nothing else.
class AbstractTool : public QObject
{
public:
    explicit AbstractTool(ScribbleArea* area);

    virtual void mousePressEvent(QMouseEvent* event) = 0;
    virtual void mouseMoveEvent(QMouseEvent* event) = 0;
    virtual void mouseReleaseEvent(QMouseEvent* event) = 0;
    virtual void paint(QPainter* painter) = 0;
    virtual void keyPressEvent(QKeyEvent* event);
    virtual void updateCursor();

    ScribbleArea* area;
};
