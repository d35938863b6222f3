#include "guideimage.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include <cmath>
#include <cstdlib>

namespace {

// Three rand() calls in a fixed order: blue, green, red.
QColor randomGuideColour(int alpha)
{
    const int blue = std::rand() % 255;
    const int green = std::rand() % 255;
    const int red = std::rand() % 255;
    return QColor(red, green, blue, alpha);
}

}

void paintGuideImage(QImage* guide, const QVector<QLine>& lines, const QRect& donorRect)
{
    guide->fill(0xFFFFFFFF);
    if (lines.isEmpty())
        return;

    QPainter painter(guide);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const int alpha = 255 / lines.size();
    const int donorWidth = donorRect.right() - donorRect.left() + 1;
    const int donorHeight = donorRect.bottom() - donorRect.top() + 1;
    const double length = donorWidth >= donorHeight ? donorWidth : donorHeight;

    for (const QLine& line : lines) {
        const QPointF start(line.x1(), line.y1());
        const QPointF normal(line.y2() - line.y1(), -(line.x2() - line.x1()));
        const double normalLength = std::hypot(normal.x(), normal.y());
        const QPointF end = normalLength > 0.0 ? start + normal * (length / normalLength) : start;

        QLinearGradient gradient(start, end);
        gradient.setSpread(QGradient::ReflectSpread);
        const QColor first = randomGuideColour(alpha);
        const QColor second = randomGuideColour(alpha);
        gradient.setColorAt(0.0, first);
        gradient.setColorAt(1.0, second);
        painter.fillRect(guide->rect(), QBrush(gradient));
    }
}
