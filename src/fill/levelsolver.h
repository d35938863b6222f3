#pragma once

#include "fillgrid.h"

#include <QPoint>
#include <opencv2/core.hpp>

#include <atomic>
#include <vector>

// Fills the hole cells of one pyramid level: orders the holes of the level's
// lattice from the selection's border inwards and, in two passes, copies into
// each hole the colour of the donor cell whose surroundings match best.
//
// Runs in the fill worker. The cancel flag is only read and the progress
// counter only written here; both are shared with the GUI thread.
class LevelSolver
{
public:
    explicit LevelSolver(const std::atomic<bool>& cancelFlag);

    // Solves the level given by level (CV_8UC3, B, G, R) over grid. levelIndex
    // counts from 0 for the finest level. Returns false when the lattice has no
    // hole or no donor (no cell changes) or when the run was cancelled.
    bool solve(FillGrid& grid, const cv::Mat& level, int levelIndex, int levelCount);

    // 10.0 when the run has guide lines, so the guide colours count ten times
    // as much as the photo's colours; 0.0 ignores them.
    double guideWeight = 0.0;
    // In-level progress, 0 to 98; null to report nothing.
    std::atomic<int>* progress = nullptr;

private:
    static constexpr int MaxNeighbours = 100;

    void collectLattice();
    void orderHoles();
    void searchCell(QPoint position, int stamp, int maxNeighbours, int randomCount);
    void patchDistance(QPoint candidate, int& best, QPoint& bestPosition) const;

    const std::atomic<bool>& cancelFlag;
    FillGrid* grid = nullptr;
    std::vector<QPoint> holes;
    std::vector<QPoint> donors;
    QPoint holeMin;
    QPoint holeMax;
    int squareTable[512] = {};
    QPoint offsets[MaxNeighbours];
    const FillCell* neighbours[MaxNeighbours] = {};
    int neighbourCount = 0;
    int stepX = 1;
    int stepY = 1;
    int levelCols = 0;
    int levelRows = 0;
};
