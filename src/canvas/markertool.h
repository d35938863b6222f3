#pragma once

#include "abstracttool.h"

#include <QPoint>
#include <QRect>
#include <QVector>

class MarkerCommand;

// The round brush: paints the current layer (or erases it) while the mouse
// moves and pushes one MarkerCommand per stroke.
class MarkerTool : public AbstractTool
{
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
};
