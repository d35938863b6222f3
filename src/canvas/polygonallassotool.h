#pragma once

#include "abstracttool.h"

#include <QPoint>
#include <QPolygon>

// Polygon by clicked corners, closed by a click near the first corner; Escape
// discards it.
class PolygonalLassoTool : public AbstractTool {
public:
    explicit PolygonalLassoTool(ScribbleArea* area);

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paint(QPainter* painter) override;
    void keyPressEvent(QKeyEvent* event) override;

    bool drawing;
    QPolygon points;
    QPoint cursorPos;

private:
    int firstCornerRadius() const;
    bool closesPolygon(QPoint p) const;
    void closePolygon();
    void endPolygon();
};
