#pragma once

#include <QRect>
#include <QSize>
#include <opencv2/core.hpp>

#include <vector>

// The part of the photo a fill run can reach, so that the grid is loaded and
// the pyramid built over it alone, with every pixel of the result the same as
// over the whole photo.
//
// On every level the search reads lattice cells within a few rings of the
// holes and of the donors: a hole's neighbourhood is the first usable cells
// along a spiral, and every cell outside the selection is usable, so the walk
// ends within reach() rings of the hole; every candidate is a donor, scored
// over offsets of that neighbourhood. A level's image is needed under those
// cells, and a finer level's under what pyrDown reads to make them (two pixels
// beyond each side, the photo's own border reflected where it lies in reach).
//
// The window is the whole photo where the levels' lattice steps are not the
// powers of two every photo of a few hundred pixels or more has (then a match
// carried down from a coarse level may lie off the finer lattice, on cells a
// crop would leave with another level's colours), or where no side of the
// selection leaves room for the walk to end.
class FillWindow {
public:
    // holes holds every selected pixel and donors every donor pixel (either may
    // reach beyond the photo); neighbours is the largest neighbourhood the
    // search collects.
    static FillWindow of(const QSize& photoSize, const QRect& holes, const QRect& donors, int levelCount,
        int neighbours = MaxNeighbours);

    // Lattice positions from a hole to the farthest cell its walk can reach, on a
    // level of columns x rows positions whose holes lie in the lattice box from
    // (firstColumn, firstRow) to (lastColumn, lastRow); -1 when the walk may
    // cross the whole level.
    static int reach(int columns, int rows, const QRect& holeBox, int neighbours);

    // The size of pyramid level i of a photo: each level is pyrDown's default of the one before.
    static QSize levelSize(const QSize& photoSize, int level);

    bool isWholePhoto() const;

    // The pyramid's levels over the window, finest first: levelPixels of each,
    // the finest a view of level0 (the photo as CV_8UC3 or CV_8UC4), each
    // coarser one reduced from the one before. Their pixels under every
    // level's levelCells are those of the whole photo's pyramid.
    std::vector<cv::Mat> levels(const cv::Mat& level0) const;

    // The grid's cells the search can read on any level, in photo pixels.
    QRect cells;
    // For every level, finest first: the cells its search can read.
    std::vector<QRect> levelCells;
    // For every level, finest first, the pixels of its image to be made, in the
    // level's own pixels. Level i + 1 is pyrDown of level i's rectangle: every
    // rectangle starts at even coordinates, and each lies inside what pyrDown
    // makes of the one before.
    std::vector<QRect> levelPixels;

    static constexpr int MaxNeighbours = 100;
    // Lattice rings beyond the walk's reach that the search also touches: the
    // rows above and below a proposed candidate it asks the memory for.
    static constexpr int Margin = 2;

private:
    static FillWindow wholePhoto(const QSize& photoSize, int levelCount);
    QSize photo;
};
