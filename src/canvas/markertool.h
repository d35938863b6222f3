#pragma once

#include "abstracttool.h"

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QVector>

class MarkerCommand;

// The round brush: paints the current layer (or erases it) while the mouse
// moves and pushes one MarkerCommand per stroke. Each move paints and saves
// only its segment's rectangle, so strokes stay fast on big photos.
class MarkerTool : public AbstractTool {
    Q_OBJECT

public:
    explicit MarkerTool(ScribbleArea* area);
    ~MarkerTool() override;

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paint(QPainter* painter) override;
    void updateCursor() override;

    MarkerCommand* command;
    bool drawing;
    QVector<QPoint> points;
    int markerSize;
    QRect strokeRect;
    int shiftMoves;
    bool horizontal;

public slots:
    void setMarkerSize(int markerSize);

protected:
    // The event's image point, kept on one axis through the last point while
    // Shift is held.
    QPoint constrainedPoint(const QMouseEvent* event);
    // Rectangle r grown by the brush radius and a safety margin of 2 pixels.
    QRect brushRect(const QRect& r) const;
    // The colour inside the cursor's outline.
    virtual QColor cursorColour() const;

private:
    void drawSegment(QPoint from, QPoint to);
};
