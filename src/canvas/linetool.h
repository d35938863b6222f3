#pragma once

#include "abstracttool.h"

#include <QLine>
#include <QVector>

// Draws guide lines, drags their ends and deletes a line by its middle handle.
class LineTool : public AbstractTool
{
public:
    explicit LineTool(ScribbleArea* area);

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paint(QPainter* painter) override;

    QVector<QLine> linesBefore;
    bool creating;
    int selectedLine;
    int selectedEnd;
};
