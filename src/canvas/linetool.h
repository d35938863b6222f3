#pragma once

#include "abstracttool.h"

#include <QLine>
#include <QVector>

// Draws guide lines, drags their ends and deletes a line by its middle handle.
// While the mouse is down the canvas's list is edited in place; every completed
// edit becomes one LineChangeCommand from linesBefore to the canvas's list.
class LineTool : public AbstractTool {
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

private:
    static QPoint middle(const QLine& line);
    int handleHalfSize() const;
    int repaintMargin() const;
    QRect handleRect(QPoint centre) const;
    bool hitsHandle(QPoint centre, QPoint p) const;

    bool deleteLineAt(QPoint p);
    bool grabEndAt(QPoint p);
    void moveEnd(QLine* line, int end, QPoint p);
    void updateHoverCursor(QPoint p);
    void pushEdit();
};
