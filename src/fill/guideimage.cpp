/*
 * Blends one translucent gradient per guide line onto white, so later lines lie over earlier ones.
 * Each call builds its own colour source and takes two colours per line from it. Variant 0
 * therefore goes on from wherever rand() stands, while other variants start from their generator
 * state again.
 */
#include "guideimage.h"

#include "fillvariant.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include <cmath>
#include <cstdlib>
#include <opencv2/core.hpp>

namespace {

// The variant's source of guide colours.
class GuideColourSource {
public:
    explicit GuideColourSource(int variant)
        : variant(variant)
        , rng(fillvariant::generatorState(variant))
    {
    }

    // Three draws in a fixed order: blue, green, red.
    QColor next(int alpha)
    {
        // Separate statements fix the draw order, and the remainder keeps each channel within 0 to
        // 254.
        const int blue = draw() % 255;
        const int green = draw() % 255;
        const int red = draw() % 255;
        return QColor(red, green, blue, alpha);
    }

private:
    int draw()
    {
        return variant == 0 ? std::rand() : int(rng.next() & 0x7FFFFFFF);
    }

    const int variant;
    cv::RNG rng;
};

}

void paintGuideImage(QImage* guide, const QVector<QLine>& lines, const QRect& donorRect, int variant)
{
    guide->fill(0xFFFFFFFF);
    if (lines.isEmpty())
        return;

    QPainter painter(guide);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // Integer division: 3 lines give 85, and more than 255 give 0, which leaves the guide white.
    const int alpha = 255 / lines.size();
    const int donorWidth = donorRect.right() - donorRect.left() + 1;
    const int donorHeight = donorRect.bottom() - donorRect.top() + 1;
    const double length = donorWidth >= donorHeight ? donorWidth : donorHeight;
    GuideColourSource colours(variant);

    for (const QLine& line : lines) {
        const QPointF start(line.x1(), line.y1());
        const QPointF normal(line.y2() - line.y1(), -(line.x2() - line.x1()));
        const double normalLength = std::hypot(normal.x(), normal.y());
        // A line from (0,0) to (3,4) has normal (4,-3); with length 10 its gradient ends at
        // (8,-6). Coinciding ends would divide by zero, so end stays at start.
        const QPointF end = normalLength > 0.0 ? start + normal * (length / normalLength) : start;

        QLinearGradient gradient(start, end);
        gradient.setSpread(QGradient::ReflectSpread);
        const QColor first = colours.next(alpha);
        const QColor second = colours.next(alpha);
        gradient.setColorAt(0.0, first);
        gradient.setColorAt(1.0, second);
        painter.fillRect(guide->rect(), QBrush(gradient));
    }
}
