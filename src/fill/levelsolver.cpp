#include "levelsolver.h"

#include "spiralwalker.h"

#include <algorithm>
#include <climits>

namespace {

constexpr int MissingCellPenalty = 0x30000;
constexpr int NoMatchYet = 0x40000000;

}

LevelSolver::LevelSolver(const std::atomic<bool>& cancelFlag)
    : cancelFlag(cancelFlag)
{
}

bool LevelSolver::solve(FillGrid& fillGrid, const cv::Mat& level, int levelIndex, int levelCount)
{
    grid = &fillGrid;
    levelCols = level.cols;
    levelRows = level.rows;
    stepX = FillGrid::latticeStep(grid->width(), levelCols);
    stepY = FillGrid::latticeStep(grid->height(), levelRows);
    collectLattice();
    if (donors.empty() || holes.empty())
        return false;

    for (int d = -256; d < 256; ++d)
        squareTable[d + 256] = int(double(d * d) * guideWeight);
    orderHoles();

    const bool fine = levelIndex < 2 || levelCount < 3;
    const int maxNeighbours = fine ? 30 : 100;
    const int randomCount = levelIndex < 2 && levelCount >= 3 ? 100 : 500;
    const int n = int(holes.size());
    const int passBases[2] = { 0, 49 };
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1) {
            // A plain swap with any position, not Fisher-Yates: the fill must stay repeatable.
            cv::RNG rng;
            for (int k = 0; k < n; ++k)
                std::swap(holes[k], holes[rng.uniform(0, n)]);
        }
        for (int k = 0; k < n; ++k) {
            if (cancelFlag.load(std::memory_order_relaxed))
                break;
            if (progress && n > 50 && k % (n / 50) == 0)
                progress->store(int(50 * qint64(k) / n) + passBases[pass], std::memory_order_relaxed);
            searchCell(holes[k], k, maxNeighbours, randomCount);
        }
    }
    return !cancelFlag.load(std::memory_order_relaxed);
}

void LevelSolver::collectLattice()
{
    holes.clear();
    donors.clear();
    holeMin = QPoint(INT_MAX, INT_MAX);
    holeMax = QPoint(INT_MIN, INT_MIN);
    for (int j = 0; j < levelRows; ++j) {
        for (int i = 0; i < levelCols; ++i) {
            const QPoint position(i * stepX, j * stepY);
            const FillCell* cell = grid->find(position.x(), position.y());
            if (!cell)
                continue;
            if (cell->kind == FillCell::Hole) {
                holes.push_back(position);
                holeMin = QPoint(std::min(holeMin.x(), position.x()), std::min(holeMin.y(), position.y()));
                holeMax = QPoint(std::max(holeMax.x(), position.x()), std::max(holeMax.y(), position.y()));
            } else if (cell->kind == FillCell::Donor) {
                donors.push_back(position);
            }
        }
    }
}

void LevelSolver::orderHoles()
{
    // Farthest from the centre of the holes' bounding box first, so the fill
    // grows inwards from the selection's border. Ties keep the scan order, which
    // makes the order the same on every platform.
    const int cx = (holeMin.x() + holeMax.x()) / 2;
    const int cy = (holeMin.y() + holeMax.y()) / 2;
    auto distance = [cx, cy](const QPoint& p) {
        const qint64 dx = p.x() - cx;
        const qint64 dy = p.y() - cy;
        return dx * dx + dy * dy;
    };
    std::stable_sort(holes.begin(), holes.end(),
                     [&distance](const QPoint& a, const QPoint& b) { return distance(a) > distance(b); });

    const int n = int(holes.size());
    cv::RNG rng;
    for (int k = 0; k < n; k += 10)
        std::swap(holes[k], holes[rng.uniform(0, n)]);
}

void LevelSolver::searchCell(QPoint position, int stamp, int maxNeighbours, int randomCount)
{
    FillCell* target = grid->find(position.x(), position.y());

    neighbourCount = 0;
    SpiralWalker walker;
    walker.advance();
    const qint64 limit = qint64(levelCols) * levelRows;
    for (qint64 visits = 1; visits < limit; walker.advance()) {
        const QPoint offset(walker.x * stepX, walker.y * stepY);
        const FillCell* cell = grid->find(position.x() + offset.x(), position.y() + offset.y());
        if (!cell)
            continue;
        ++visits;
        if (cell->state != FillCell::Empty) {
            offsets[neighbourCount] = offset;
            neighbours[neighbourCount] = cell;
            if (++neighbourCount == maxNeighbours)
                break;
        }
    }

    int best = NoMatchYet;
    QPoint bestPosition(-1, -1);
    if (target->sourceX != -1)
        patchDistance(QPoint(target->sourceX, target->sourceY), best, bestPosition);

    for (int k = 0; k < neighbourCount && best != 0; ++k) {
        if (neighbours[k]->sourceX == -1)
            continue;
        const QPoint candidate = QPoint(neighbours[k]->sourceX, neighbours[k]->sourceY) - offsets[k];
        FillCell* cell = grid->find(candidate.x(), candidate.y());
        if (cell && cell->state == FillCell::Source && cell->stamp != stamp) {
            patchDistance(candidate, best, bestPosition);
            cell->stamp = stamp;
        }
    }

    // The generator starts afresh for every hole: all holes of a level try the
    // same donors, and the result does not depend on how many holes came before.
    cv::RNG rng;
    const int donorCount = int(donors.size());
    for (int tried = 0; tried < randomCount && best != 0; tried += 10) {
        for (int i = 0; i < 10; ++i)
            patchDistance(donors[rng.uniform(0, donorCount)], best, bestPosition);
    }

    const FillCell* source = grid->find(bestPosition.x(), bestPosition.y());
    target->colour = source->colour;
    target->state = FillCell::Valid;
    target->sourceX = bestPosition.x();
    target->sourceY = bestPosition.y();
}

void LevelSolver::patchDistance(QPoint candidate, int& best, QPoint& bestPosition) const
{
    int sum = 0;
    for (int i = 0; i < neighbourCount; ++i) {
        const FillCell* d = grid->find(candidate.x() + offsets[i].x(), candidate.y() + offsets[i].y());
        if (!d || d->state == FillCell::Empty) {
            sum += MissingCellPenalty;
        } else {
            const FillCell& t = *neighbours[i];
            const int dr = t.colour.r - d->colour.r;
            const int dg = t.colour.g - d->colour.g;
            const int db = t.colour.b - d->colour.b;
            sum += dr * dr + dg * dg + db * db;
            sum += squareTable[t.guide.r - d->guide.r + 256] + squareTable[t.guide.g - d->guide.g + 256]
                + squareTable[t.guide.b - d->guide.b + 256];
        }
        if (sum >= best)
            return;
    }
    best = sum;
    bestPosition = candidate;
}
