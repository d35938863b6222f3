#pragma once

#include <QRect>

class QImage;

// Smallest margin of a default donor rectangle: a third of a dust speck's size
// (0 for 1 or 2 pixels) would leave nothing around it to fill from.
constexpr int MinimumDonorMargin = 3;

// Margin of the default donor rectangle around an object of width x height
// pixels: a third of its larger side, at least MinimumDonorMargin.
int defaultDonorMargin(int width, int height);

// Marks the default donor area around every selected object: the bounding
// rectangle of each outer contour of the selection inside maskRect, grown on
// every side by defaultDonorMargin() and clamped to the photo, minus the
// selected pixels themselves.
//
// donor and mask are Format_ARGB32 layers of the photo's size; donor is cleared
// first, then donor pixels are written as 0xFF00FF00. A mask word of exactly
// 0xFFFF0000 is a selected pixel; any word with a non-zero grey level forms a
// contour. Returns the union of the donor rectangles, or a null rectangle when
// the selection is empty.
QRect paintDefaultDonor(QImage* donor, const QImage& mask, const QRect& maskRect);

// paintDefaultDonor() on a donor layer that is already all 0: nothing outside
// the donor rectangles is written, so the untouched pages of a freshly
// allocated layer are never faulted in.
QRect paintDefaultDonorOnClearLayer(QImage* donor, const QImage& mask, const QRect& maskRect);

// Whether the donor layer (Format_ARGB32, non-zero word = donor pixel) has a
// donor pixel inside donorRect, the rectangle every donor pixel lies in. A
// fill without one has nothing to copy from and leaves the selection as it is.
bool hasDonorPixel(const QImage& donor, const QRect& donorRect);
