#pragma once

#include "maskchangecommand.h"

#include <QPolygon>

// A closed lasso or polygon outline filled (odd-even) into a layer.
class LassoCommand : public MaskChangeCommand {
public:
    LassoCommand(ScribbleArea* area, const QPolygon& points);

    void redo() override;

    QPolygon polygon;
    QRgb color;
};
