#include "maskmorphology.h"

#include "layerpixels.h"

#include <opencv2/imgproc.hpp>

#include <new>

namespace {

// The digital disc: OpenCV's MORPH_ELLIPSE rounds each row's half width, which
// at radius 3 already takes in (3, 1), a point farther than 3 from the centre.
cv::Mat discElement(int radius)
{
    cv::Mat element(2 * radius + 1, 2 * radius + 1, CV_8U);
    for (int dy = -radius; dy <= radius; ++dy) {
        auto* row = element.ptr<uchar>(dy + radius);
        for (int dx = -radius; dx <= radius; ++dx)
            row[dx + radius] = dx * dx + dy * dy <= radius * radius ? 1 : 0;
    }
    return element;
}

cv::Mat selectedPixels(const QImage& layer, const QRect& r)
{
    cv::Mat selected(r.height(), r.width(), CV_8U);
    for (int y = 0; y < r.height(); ++y) {
        const auto* words = reinterpret_cast<const QRgb*>(layer.constScanLine(r.top() + y)) + r.left();
        auto* row = selected.ptr<uchar>(y);
        for (int x = 0; x < r.width(); ++x)
            row[x] = words[x] != 0 ? 255 : 0;
    }
    return selected;
}

// The layer's words of r with the selection replaced by result.
QImage wordsOf(const QImage& layer, const QRect& r, const cv::Mat& result)
{
    QImage words = layer.copy(r);
    if (words.isNull())
        return words;
    for (int y = 0; y < r.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(words.scanLine(y));
        const auto* selected = result.ptr<uchar>(y);
        for (int x = 0; x < r.width(); ++x) {
            if (!selected[x])
                row[x] = 0;
            else if (row[x] == 0)
                row[x] = LayerPixels::MaskWord;
        }
    }
    return words;
}

enum class Operation { Grow, Shrink };

maskmorphology::Piece morph(const QImage& layer, const QRect& content, int radius, Operation operation)
{
    maskmorphology::Piece piece;
    if (radius < 1 || content.isEmpty())
        return piece;
    // Growing reaches radius pixels beyond the content; shrinking needs the
    // unselected ring around it, which the photo's edge replaces where the
    // content touches it.
    const int margin = operation == Operation::Grow ? radius : 1;
    piece.rect = content.adjusted(-margin, -margin, margin, margin).intersected(layer.rect());
    try {
        const cv::Mat selected = selectedPixels(layer, piece.rect);
        cv::Mat result;
        // The default border value adds no selected pixel when growing and
        // removes none when shrinking.
        if (operation == Operation::Grow)
            cv::dilate(selected, result, discElement(radius));
        else
            cv::erode(selected, result, discElement(radius));
        piece.words = wordsOf(layer, piece.rect, result);
    } catch (const cv::Exception&) {
        piece.words = QImage();
    } catch (const std::bad_alloc&) {
        piece.words = QImage();
    }
    return piece;
}

}

namespace maskmorphology {

Piece grow(const QImage& layer, const QRect& content, int radius)
{
    return morph(layer, content, radius, Operation::Grow);
}

Piece shrink(const QImage& layer, const QRect& content, int radius)
{
    return morph(layer, content, radius, Operation::Shrink);
}

}
