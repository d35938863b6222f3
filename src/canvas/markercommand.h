#pragma once

#include "maskchangecommand.h"

#include <QPoint>
#include <QVector>

class QPainter;
class QPen;

// One marker stroke, repeated by redo with the colour recorded at press and the
// pen width at release.
class MarkerCommand : public MaskChangeCommand {
public:
    // Records the canvas's mode, eraser and pen colour. The marker saves the
    // layer's before-state itself, segment by segment (saveBeforeState).
    explicit MarkerCommand(ScribbleArea* area);

    void redo() override;

    // The round, solid marker pen; drawn without antialiasing it writes exactly
    // color into every pixel it covers.
    static QPen pen(QRgb color, int width);
    // Draws points as one polyline with the painter's pen; a stroke whose points
    // all coincide (a click) becomes a dot of the pen's width, which a
    // zero-length line would not paint.
    static void drawStroke(QPainter* painter, const QPoint* points, int count);

    QVector<QPoint> points;
    QRgb color;
    int penWidth;
};
