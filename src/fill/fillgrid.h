#pragma once

#include "fillcell.h"

#include <QImage>
#include <QRect>
#include <opencv2/core.hpp>

#include <optional>
#include <vector>

// The cells of one fill run at the photo's full resolution. Every pyramid level
// visits them through a lattice of its own size, so a match found on a coarse
// level is directly the starting guess on every finer one.
//
// Created, used and destroyed by the fill worker; nothing else touches it.
class FillGrid
{
public:
    // Lattice step for a level of levelSize pixels over gridSize cells:
    // float(gridSize) / float(levelSize) + 0.5, truncated, in single precision.
    static int latticeStep(int gridSize, int levelSize);

    // Allocates width x height cells with no colour, no source, state and kind
    // 0 and no stamp. Throws std::bad_alloc when the cells cannot be allocated.
    void allocate(int width, int height);

    // Allocates the grid at the size of level0 (CV_8UC3, channels B, G, R) and
    // fills every cell. mask and donor are 32-bit images of the same size whose
    // non-zero words mark selected and donor pixels (a donor pixel is never a
    // hole); guide gives the guide colours and may be null (all guide colours 0).
    void load(const cv::Mat& level0, const QImage& mask, const QImage& donor, const QImage& guide);

    // Brings the known and donor cells of the level's lattice up to the level's
    // colours and clears the stamps of every lattice cell.
    void resampleFrom(const cv::Mat& level);

    // region holds the photo's words inside rect (rect lies inside the grid).
    // Replaces the words of the filled hole pixels by their opaque colour and
    // leaves every other word exactly as it is.
    void writeBack(QImage* region, const QRect& rect) const;

    int width() const;
    int height() const;

    // The cell at (x, y), or none outside the grid.
    std::optional<FillCell> cellAt(int x, int y) const;
    void setCell(int x, int y, const FillCell& cell);

    // Direct access for the level solver; null outside the grid.
    FillCell* find(int x, int y);

private:
    int gridWidth = 0;
    int gridHeight = 0;
    std::vector<FillCell> cells;
};
