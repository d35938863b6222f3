#pragma once

#include "abstracttool.h"

#include <QImage>
#include <QPoint>
#include <QRect>

#include <optional>

class MaskChangeCommand2;

// Selects the 4-connected area of similar colour around the pressed pixel,
// grown by two pixels, as one MaskChangeCommand2.
class MagicWandTool : public AbstractTool {
    Q_OBJECT

public:
    explicit MagicWandTool(ScribbleArea* area);
    ~MagicWandTool() override;

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paint(QPainter* painter) override;
    void updateCursor() override;

    // Flood-fills photo from seed over the 4-connected pixels whose red, green
    // and blue each differ from seedColor by at most tolerance, and sets every
    // layer word within two pixels (a 5 x 5 square) of an accepted pixel to
    // value. photo and layer are 32-bit images of the same size; seed lies in
    // the photo. Returns the bounding box of the accepted pixels (null when
    // none was accepted); the painted area is that box grown by 2 and clipped
    // to the layer. Returns nothing, and leaves the layer untouched, when the
    // images do not fit together or the fill's bookkeeping (one byte per photo
    // pixel, plus the stack of pending row segments) cannot be allocated.
    static std::optional<QRect> floodFill(
        const QImage& photo, QImage* layer, QPoint seed, QRgb seedColor, int tolerance, QRgb value);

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
