/*
 * Fills the holes of a picture by patch matching: a hole cell takes the colour of the cell whose
 * surroundings are found to differ least from its own. load() must run first, as it sizes the grid
 * and marks known and donor cells. resampleFrom() and solve() then work on one level image,
 * reaching into the full-size grid in strides, so what one level finds stays in the cells for the
 * next. solve() orders the holes and visits them twice; for each, searchCell() gathers filled
 * neighbours and patchDistance() scores candidates against them.
 */
#include "filloracle.h"

#include "spiralwalker.h"

#include <algorithm>
#include <climits>

namespace {

// Rounds the ratio to the nearest whole stride. Sizes 100 and 40 give 2.5 and so 3, and column 39
// then lands at 117, outside the grid; that is why callers skip positions for which cellAt()
// returns null.
int step(int gridSize, int levelSize)
{
    return int(float(gridSize) / float(levelSize) + 0.5f);
}

}

FillCell* FillOracle::cellAt(int x, int y)
{
    if (x < 0 || x >= width || y < 0 || y >= height)
        return nullptr;
    return &cells[size_t(x) + size_t(y) * size_t(width)];
}

void FillOracle::load(const cv::Mat& level0, const QImage& mask, const QImage& donor, const QImage& guide)
{
    width = level0.cols;
    height = level0.rows;
    cells.assign(size_t(width) * size_t(height), FillCell());
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            FillCell& cell = *cellAt(x, y);
            if (!guide.isNull()) {
                const QRgb g = guide.pixel(x, y);
                cell.guide = { quint8(qRed(g)), quint8(qGreen(g)), quint8(qBlue(g)), 0 };
            }
            const cv::Vec3b c = level0.at<cv::Vec3b>(y, x);
            cell.colour = { c[2], c[1], c[0], 0 };
            if (reinterpret_cast<const QRgb*>(mask.constScanLine(y))[x] == 0)
                cell.state = cell.kind = FillCell::Known;
            // Tested after the mask, so donor wins where both apply.
            if (reinterpret_cast<const QRgb*>(donor.constScanLine(y))[x] != 0)
                cell.state = cell.kind = FillCell::Donor;
        }
    }
}

void FillOracle::resampleFrom(const cv::Mat& level)
{
    const int sx = step(width, level.cols);
    const int sy = step(height, level.rows);
    for (int j = 0; j < level.rows; ++j) {
        for (int i = 0; i < level.cols; ++i) {
            FillCell* cell = cellAt(i * sx, j * sy);
            if (!cell)
                continue;
            // Searches are numbered from 0, so -1 marks a cell that none has tried at this level.
            cell->stamp = -1;
            // Holes keep the colour found at an earlier level.
            if (cell->kind == FillCell::Known || cell->kind == FillCell::Donor) {
                const cv::Vec3b c = level.at<cv::Vec3b>(j, i);
                cell->colour = { c[2], c[1], c[0], 0 };
            }
        }
    }
}

bool FillOracle::solve(const cv::Mat& level, int levelIndex, int levelCount, double guideWeight)
{
    levelCols = level.cols;
    levelRows = level.rows;
    stepX = step(width, levelCols);
    stepY = step(height, levelRows);
    holes.clear();
    donors.clear();
    int minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
    for (int j = 0; j < levelRows; ++j) {
        for (int i = 0; i < levelCols; ++i) {
            FillCell* cell = cellAt(i * stepX, j * stepY);
            if (!cell)
                continue;
            if (cell->kind == FillCell::Hole) {
                holes.push_back(QPoint(i * stepX, j * stepY));
                minX = std::min(minX, i * stepX);
                maxX = std::max(maxX, i * stepX);
                minY = std::min(minY, j * stepY);
                maxY = std::max(maxY, j * stepY);
            } else if (cell->kind == FillCell::Donor) {
                donors.push_back(QPoint(i * stepX, j * stepY));
            }
        }
    }
    // Without donors there is nothing to draw from, and without holes the bounds still hold
    // INT_MAX and INT_MIN.
    if (donors.empty() || holes.empty())
        return false;

    // Two byte values differ by -255 to 255, which adding 256 shifts to valid indexes. With weight
    // 0.5 a difference of -3 is stored at 253 as int(4.5), so 4.
    for (int d = -256; d <= 255; ++d)
        squareTable[d + 256] = int(d * d * guideWeight);

    const int cx = (minX + maxX) / 2;
    const int cy = (minY + maxY) / 2;
    // Farthest from the centre first, so the fill works inward from the rim. The stable sort keeps
    // scan order for equal distances.
    std::stable_sort(holes.begin(), holes.end(), [cx, cy](QPoint a, QPoint b) {
        const int da = (a.x() - cx) * (a.x() - cx) + (a.y() - cy) * (a.y() - cy);
        const int db = (b.x() - cx) * (b.x() - cx) + (b.y() - cy) * (b.y() - cy);
        return da > db;
    });
    const int n = int(holes.size());
    // A default cv::RNG starts from the same state each time, so the order, and with it the
    // result, can be repeated.
    cv::RNG perturbation;
    for (int k = 0; k < n; k += 10)
        std::swap(holes[k], holes[perturbation.uniform(0, n)]);

    int maxNeighbours = levelIndex <= 1 ? 30 : 100;
    int randomCount = levelIndex <= 1 ? 100 : 500;
    if (levelCount < 3) {
        maxNeighbours = 30;
        randomCount = 500;
    }

    // In the second pass every hole already has a colour, so neighbours on all sides take part.
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1) {
            cv::RNG shuffle;
            for (int k = 0; k < n; ++k)
                std::swap(holes[k], holes[shuffle.uniform(0, n)]);
        }
        for (int k = 0; k < n; ++k)
            searchCell(holes[k], k, maxNeighbours, randomCount);
    }
    return true;
}

void FillOracle::searchCell(QPoint p, int stamp, int maxNeighbours, int randomCount)
{
    FillCell* target = cellAt(p.x(), p.y());

    neighbourCount = 0;
    SpiralWalker walker;
    walker.advance();
    long long visits = 1;
    const long long limit = (long long)levelCols * levelRows;
    while (visits < limit) {
        const QPoint q(p.x() + walker.x * stepX, p.y() + walker.y * stepY);
        FillCell* cell = cellAt(q.x(), q.y());
        if (cell) {
            visits += 1;
            if (cell->state != FillCell::Empty) {
                offsets[neighbourCount] = QPoint(walker.x * stepX, walker.y * stepY);
                neighbours[neighbourCount] = cell;
                neighbourCount += 1;
                if (neighbourCount == maxNeighbours)
                    break;
            }
        }
        walker.advance();
    }

    int best = 1073741824;
    QPoint bestPosition(-1, -1);
    if (target->sourceX != -1)
        patchDistance(QPoint(target->sourceX, target->sourceY), best, bestPosition);

    for (int k = 0; k < neighbourCount; ++k) {
        if (best == 0)
            break;
        if (neighbours[k]->sourceX == -1)
            continue;
        // Suggests the cell that continues the neighbour's copy: offset (2, 0) and source (50, 20)
        // give (48, 20).
        const QPoint candidate(neighbours[k]->sourceX - offsets[k].x(), neighbours[k]->sourceY - offsets[k].y());
        FillCell* cell = cellAt(candidate.x(), candidate.y());
        if (cell && cell->state == FillCell::Source && cell->stamp != stamp) {
            patchDistance(candidate, best, bestPosition);
            cell->stamp = stamp;
        }
    }

    // Made afresh for each search, so the draws start from the same sequence of donor indexes.
    cv::RNG random;
    int tried = 0;
    while (tried < randomCount && best != 0) {
        for (int i = 0; i < 10; ++i)
            patchDistance(donors[random.uniform(0, int(donors.size()))], best, bestPosition);
        tried += 10;
    }

    FillCell* source = cellAt(bestPosition.x(), bestPosition.y());
    target->colour = source->colour;
    target->state = FillCell::Valid;
    // Remembered so that later holes can continue this copy and the next visit can score it again.
    target->sourceX = bestPosition.x();
    target->sourceY = bestPosition.y();
}

void FillOracle::patchDistance(QPoint candidate, int& best, QPoint& bestPosition)
{
    int sum = 0;
    for (int i = 0; i < neighbourCount; ++i) {
        FillCell* d = cellAt(candidate.x() + offsets[i].x(), candidate.y() + offsets[i].y());
        if (!d || d->state == FillCell::Empty) {
            // Just above the largest colour difference, 3 * 255 * 255 = 195075, so a missing cell
            // costs more than any colour mismatch.
            sum += 196608;
        } else {
            FillCell* t = neighbours[i];
            sum += (t->colour.r - d->colour.r) * (t->colour.r - d->colour.r)
                + (t->colour.g - d->colour.g) * (t->colour.g - d->colour.g)
                + (t->colour.b - d->colour.b) * (t->colour.b - d->colour.b);
            sum += squareTable[t->guide.r - d->guide.r + 256] + squareTable[t->guide.g - d->guide.g + 256]
                + squareTable[t->guide.b - d->guide.b + 256];
        }
        // With a guide weight of zero or more the sum never shrinks, so a losing candidate can be
        // dropped early. On a tie the earlier candidate stays.
        if (sum >= best)
            return;
    }
    if (sum >= best)
        return;
    best = sum;
    bestPosition = candidate;
}
