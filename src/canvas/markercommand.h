#pragma once

#include "maskchangecommand.h"

#include <QPoint>
#include <QVector>

class QPen;

// One marker stroke, repeated by redo with the colour recorded at press and the
// pen width at release.
class MarkerCommand : public MaskChangeCommand
{
public:
    // Records the canvas's mode, eraser and pen colour. The marker saves the
    // layer's before-state itself, segment by segment (saveBeforeState).
    explicit MarkerCommand(ScribbleArea* area);

    void redo() override;

    // The round, solid marker pen; drawn without antialiasing it writes exactly
    // color into every pixel it covers.
    static QPen pen(QRgb color, int width);

    QVector<QPoint> points;
    QRgb color;
    int penWidth;
};
