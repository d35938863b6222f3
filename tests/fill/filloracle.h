#pragma once

#include "fillcell.h"

#include <QImage>
#include <QPoint>
#include <opencv2/core.hpp>

#include <vector>

// A plain, line-by-line fill of the cell grid, kept as the reference the
// engine's optimised grid and level solver must agree with cell for cell. It
// favours being obviously right over being fast: every access is bounds-checked
// and the neighbourhood is found by walking the spiral one position at a time.
class FillOracle {
public:
    void load(const cv::Mat& level0, const QImage& mask, const QImage& donor, const QImage& guide);
    void resampleFrom(const cv::Mat& level);
    bool solve(const cv::Mat& level, int levelIndex, int levelCount, double guideWeight);

    int width = 0;
    int height = 0;
    std::vector<FillCell> cells;

private:
    FillCell* cellAt(int x, int y);
    void searchCell(QPoint p, int stamp, int maxNeighbours, int randomCount);
    void patchDistance(QPoint candidate, int& best, QPoint& bestPosition);

    std::vector<QPoint> holes;
    std::vector<QPoint> donors;
    int squareTable[512] = {};
    QPoint offsets[100];
    FillCell* neighbours[100] = {};
    int neighbourCount = 0;
    int stepX = 1;
    int stepY = 1;
    int levelCols = 0;
    int levelRows = 0;
};
