#pragma once

#include <QImage>
#include <QRect>

// Grows or shrinks the selection of a mask layer by a radius in photo pixels
// with a round structuring element: growing selects every pixel within that
// Euclidean distance of a selected pixel; shrinking keeps only the selected
// pixels whose every neighbour within that distance is selected. Any non-zero
// word counts as selected; new pixels get LayerPixels::MaskWord, dropped ones
// 0, kept ones keep their word. Pixels beyond the photo's edges count as
// selected when shrinking, so a selection cut by the frame is not pulled back
// from it. Pure pixel work; any thread.
namespace maskmorphology {

// The new words of the rectangle an operation may change: rect is null when
// there is nothing to change; words (Format_ARGB32, rect's size) is null when
// memory ran out.
struct Piece {
    QRect rect;
    QImage words;
};

// content is a rectangle inside layer that holds every non-zero word; radius
// is at least 1.
Piece grow(const QImage& layer, const QRect& content, int radius);
Piece shrink(const QImage& layer, const QRect& content, int radius);

}
