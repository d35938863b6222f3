/*
 * Marks the pixels around each selected object that a fill may copy from. The selection is turned
 * into a grey picture, OpenCV finds its outer contours, and the rectangle of each contour is
 * grown, clamped and painted into the donor layer. The returned union holds every donor pixel
 * written, and hasDonorPixel() searches such a rectangle.
 */
#include "defaultdonor.h"

#include "layerpixels.h"

#include <QImage>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <vector>

namespace {

// Grey level (11 R + 16 G + 5 B) / 32 of the mask inside rect: every selected
// pixel becomes non-zero.
cv::Mat greyOf(const QImage& mask, const QRect& rect)
{
    cv::Mat grey(rect.height(), rect.width(), CV_8UC1);
    for (int y = 0; y < rect.height(); ++y) {
        // Row and column are offset by rect, so contours found in grey must be moved back by the
        // same amount. A selected pixel gets 11 * 255 / 32 = 87.
        const auto* word = reinterpret_cast<const QRgb*>(mask.constScanLine(y + rect.top())) + rect.left();
        auto* level = grey.ptr<uchar>(y);
        for (int x = 0; x < rect.width(); ++x)
            level[x] = uchar((11 * qRed(word[x]) + 16 * qGreen(word[x]) + 5 * qBlue(word[x])) / 32);
    }
    return grey;
}

void paintDonorRect(QImage* donor, const QImage& mask, const QRect& rect)
{
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        const auto* maskWord = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        auto* donorWord = reinterpret_cast<QRgb*>(donor->scanLine(y));
        // The value depends on the mask alone, so overlapping rectangles agree on shared pixels
        // and their order does not matter.
        for (int x = rect.left(); x <= rect.right(); ++x)
            donorWord[x] = maskWord[x] == LayerPixels::MaskWord ? 0 : LayerPixels::DonorWord;
    }
}

}

int defaultDonorMargin(int width, int height)
{
    // A 90 x 30 object gets a margin of 30, a 6 x 4 one gets 3 rather than 2.
    return std::max({ width / 3, height / 3, MinimumDonorMargin });
}

QRect paintDefaultDonor(QImage* donor, const QImage& mask, const QRect& maskRect)
{
    donor->fill(0);
    return paintDefaultDonorOnClearLayer(donor, mask, maskRect);
}

QRect paintDefaultDonorOnClearLayer(QImage* donor, const QImage& mask, const QRect& maskRect)
{
    const QRect area = maskRect.intersected(mask.rect());
    if (area.isEmpty())
        return QRect();

    std::vector<std::vector<cv::Point>> contours;
    cv::findContours(greyOf(mask, area), contours, cv::RETR_EXTERNAL, cv::CHAIN_APPROX_SIMPLE);

    QRect donorRect;
    for (const auto& contour : contours) {
        const cv::Rect r = cv::boundingRect(contour);
        const int margin = defaultDonorMargin(r.width, r.height);
        // An object at x = 5, 30 wide with margin 10, would reach from -5 to 44 and is cut to
        // start at 0.
        const int left = std::max(r.x + area.left() - margin, 0);
        const int top = std::max(r.y + area.top() - margin, 0);
        const int right = std::min(r.x + area.left() + r.width - 1 + margin, mask.width() - 1);
        const int bottom = std::min(r.y + area.top() + r.height - 1 + margin, mask.height() - 1);
        const QRect grown(QPoint(left, top), QPoint(right, bottom));
        paintDonorRect(donor, mask, grown);
        donorRect = donorRect.united(grown);
    }
    return donorRect;
}

bool hasDonorPixel(const QImage& donor, const QRect& donorRect)
{
    const QRect area = donorRect.intersected(donor.rect());
    // An empty area has its bottom above its top, so the loop does not run and the answer is
    // false.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto* word = reinterpret_cast<const QRgb*>(donor.constScanLine(y));
        if (std::any_of(word + area.left(), word + area.right() + 1, [](QRgb w) { return w != 0; }))
            return true;
    }
    return false;
}
