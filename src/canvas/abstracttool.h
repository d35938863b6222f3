#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>

class QKeyEvent;
class QMouseEvent;
class QPainter;
class QPen;
class ScribbleArea;

// Base of the five tools. The canvas forwards its mouse, key and paint events
// to the current tool through these six operations and nothing else.
class AbstractTool : public QObject {
public:
    explicit AbstractTool(ScribbleArea* area);

    virtual void mousePressEvent(QMouseEvent* event) = 0;
    virtual void mouseMoveEvent(QMouseEvent* event) = 0;
    virtual void mouseReleaseEvent(QMouseEvent* event) = 0;
    virtual void paint(QPainter* painter) = 0;
    virtual void keyPressEvent(QKeyEvent* event);
    virtual void updateCursor();

    ScribbleArea* area;

protected:
    // The photo pixel under the event's rounded position, clamped into the photo.
    QPoint imagePosition(const QMouseEvent* event) const;
    // A length of screenPixels on screen, expressed in photo pixels at the
    // current zoom (at least 1), so outlines and handles keep their size.
    int zoomedSize(float screenPixels) const;
    // The rectangle with corners a and b in any order. (QRect::normalized() of
    // Qt 5 would drop the outer column and row of a swapped rectangle.)
    static QRect spannedRect(QPoint a, QPoint b);
    // Repaints the image rectangle spanned by a and b, grown by margin.
    void updateSpan(QPoint a, QPoint b, int margin);
    // The dashed pen of a lasso outline being drawn, 2 screen pixels wide.
    QPen outlinePen() const;
    // How far that pen reaches beyond the outline, with a safety margin.
    int outlineMargin() const;
};
