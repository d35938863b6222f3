#pragma once

#include "abstracttool.h"

#include <QImage>
#include <QPoint>
#include <QRect>

class MaskChangeCommand2;

// Selects the 4-connected area of similar colour around the pressed pixel,
// grown by two pixels, as one MaskChangeCommand2.
class MagicWandTool : public AbstractTool
{
    Q_OBJECT

public:
    explicit MagicWandTool(ScribbleArea* area);
    ~MagicWandTool() override;

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paint(QPainter* painter) override;
    void updateCursor() override;

    MaskChangeCommand2* command;
    QRect fillRect;
    QRgb seedColor;
    QPoint seed;
    int layerWidth;
    int layerHeight;
    int tolerance;

public slots:
    void setTolerance(int tolerance);
};
