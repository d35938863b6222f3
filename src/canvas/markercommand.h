#pragma once

#include "maskchangecommand.h"

#include <QPoint>
#include <QVector>

// One marker stroke, repeated by redo with the colour recorded at press and the
// pen width at release.
class MarkerCommand : public MaskChangeCommand
{
public:
    explicit MarkerCommand(ScribbleArea* area);

    void redo() override;

    QVector<QPoint> points;
    QRgb color;
    int penWidth;
};
