#pragma once

#include "markertool.h"

#include <QImage>
#include <QList>

// The healing brush: paints like the marker, with its size, cursor and Shift
// constraint, but into a stroke of its own in the mask's colour, leaving the
// selection, the donor area and the guide lines alone. Each finished stroke is
// queued for the main window to fill; it is shown until its heal is done.
class HealTool : public MarkerTool {
    Q_OBJECT

public:
    // A finished stroke: its pixels (the mask word where painted, 0 elsewhere)
    // inside rect, a rectangle of the photo.
    struct Stroke {
        QImage piece;
        QRect rect;
    };

    explicit HealTool(ScribbleArea* area);

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paint(QPainter* painter) override;

    // The strokes not healed yet, oldest first. The main window heals the
    // first one and then drops it.
    QList<Stroke> queue;
    void dropFirstStroke();
    void dropStrokes();

signals:
    void strokeQueued();

protected:
    QColor cursorColour() const override;

private:
    void paintSegment(QPoint from, QPoint to);
    QRect currentRect() const;

    // Photo-sized, all 0 but for the stroke being painted; kept from stroke to
    // stroke so that a stroke does not allocate a layer.
    QImage strokeLayer;
};
