#pragma once

#include "abstracttool.h"

#include <QPolygon>

// Free-hand outline, filled into the current layer at release.
class LassoTool : public AbstractTool {
public:
    explicit LassoTool(ScribbleArea* area);

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paint(QPainter* painter) override;

    bool drawing;
    QPolygon points;
};
