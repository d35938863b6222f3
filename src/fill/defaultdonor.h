#pragma once

#include <QRect>

class QImage;

// Marks the default donor area around every selected object: the bounding
// rectangle of each outer contour of the selection inside maskRect, grown on
// every side by a third of its larger side and clamped to the photo, minus the
// selected pixels themselves.
//
// donor and mask are Format_ARGB32 layers of the photo's size; donor is cleared
// first, then donor pixels are written as 0xFF00FF00. A mask word of exactly
// 0xFFFF0000 is a selected pixel; any word with a non-zero grey level forms a
// contour. Returns the union of the donor rectangles, or a null rectangle when
// the selection is empty.
QRect paintDefaultDonor(QImage* donor, const QImage& mask, const QRect& maskRect);
