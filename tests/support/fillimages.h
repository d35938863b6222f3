#pragma once

// Small helpers shared by the fill engine tests: level images, selections and
// cell-by-cell comparison of two grids.

#include "fillcell.h"
#include "layerpixels.h"

#include <QImage>
#include <QRect>
#include <QString>
#include <opencv2/core.hpp>

#include <functional>

namespace testsupport {

// The photo as a level image: CV_8UC3 with channels B, G, R.
inline cv::Mat levelOf(const QImage& photo)
{
    cv::Mat level(photo.height(), photo.width(), CV_8UC3);
    for (int y = 0; y < photo.height(); ++y) {
        for (int x = 0; x < photo.width(); ++x) {
            const QRgb word = photo.pixel(x, y);
            level.at<cv::Vec3b>(y, x) = cv::Vec3b(quint8(qBlue(word)), quint8(qGreen(word)), quint8(qRed(word)));
        }
    }
    return level;
}

// An empty ARGB32 layer of the given size.
inline QImage emptyLayer(const QSize& size)
{
    QImage layer(size, QImage::Format_ARGB32);
    layer.fill(0);
    return layer;
}

// Marks every pixel for which selected(x, y) holds and returns their bounding rectangle.
inline QRect select(QImage* mask, const std::function<bool(int, int)>& selected)
{
    QRect rect;
    for (int y = 0; y < mask->height(); ++y) {
        for (int x = 0; x < mask->width(); ++x) {
            if (selected(x, y)) {
                mask->setPixel(x, y, LayerPixels::MaskWord);
                rect = rect.united(QRect(x, y, 1, 1));
            }
        }
    }
    return rect;
}

inline QString describe(const FillCell& c)
{
    return QStringLiteral("colour %1,%2,%3,%4 guide %5,%6,%7 source %8,%9 state %10 kind %11 stamp %12")
        .arg(c.colour.r)
        .arg(c.colour.g)
        .arg(c.colour.b)
        .arg(c.colour.unused)
        .arg(c.guide.r)
        .arg(c.guide.g)
        .arg(c.guide.b)
        .arg(c.sourceX)
        .arg(c.sourceY)
        .arg(c.state)
        .arg(c.kind)
        .arg(c.stamp);
}

}
