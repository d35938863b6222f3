/*
 * Improves the source of every seeded hole on a level's lattice by comparing patches, then writes
 * the chosen colours and sources back to the grid. refine() gathers the holes and their colours,
 * sweeps over them alternately forwards and backwards, and touches the grid only after the last
 * sweep. Each visit() offers candidates to improve(), which keeps a donor with a smaller
 * distance(). The sweeps share the working copy colours: a visited hole's new colour goes in at
 * once and counts in the patches of the holes visited after it.
 */
#include "patchrefiner.h"

#include "fillvariant.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <climits>
#include <optional>

namespace {

// What a patch cell outside the level adds to a distance: as much as the
// largest colour difference.
constexpr int MissingCellPenalty = 3 * 255 * 255;

// Blue first, the channel order of the level's pixels, so the result can be stored among them.
cv::Vec3b colourOf(const FillCell& cell)
{
    return cv::Vec3b(cell.colour.b, cell.colour.g, cell.colour.r);
}

}

// Keeps a reference to the flag, which therefore has to outlive the refiner.
PatchRefiner::PatchRefiner(const std::atomic<bool>& cancelFlag)
    : cancelFlag(cancelFlag)
{
}

void PatchRefiner::refine(
    FillGrid& target, const cv::Mat& level, const QRect& holeRect, const QPoint& levelOrigin, const cv::Size& size)
{
    grid = &target;
    origin = levelOrigin;
    levelSize = size.empty() ? level.size() : size;
    stepX = FillGrid::latticeStep(target.width(), levelSize.width);
    stepY = FillGrid::latticeStep(target.height(), levelSize.height);
    if (level.channels() == 4)
        cv::cvtColor(level, colours, cv::COLOR_BGRA2BGR);
    else
        colours = level.clone();

    // Rounds up to the first lattice position inside the rectangle, while the last one rounds
    // down. With a step of 4, left 10 and right 21 give columns 3 to 5, which are grid positions
    // 12 to 20.
    const int firstColumn = std::max(0, (holeRect.left() + stepX - 1) / stepX);
    const int firstRow = std::max(0, (holeRect.top() + stepY - 1) / stepY);
    const int lastColumn = std::min({ levelSize.width - 1, holeRect.right() / stepX, (target.width() - 1) / stepX });
    const int lastRow = std::min({ levelSize.height - 1, holeRect.bottom() / stepY, (target.height() - 1) / stepY });
    if (lastColumn < firstColumn || lastRow < firstRow)
        return;
    box = cv::Rect(firstColumn, firstRow, lastColumn - firstColumn + 1, lastRow - firstRow + 1);
    holeAt.assign(size_t(box.area()), -1);
    holes.clear();
    for (int row = box.y; row < box.y + box.height; ++row) {
        for (int column = box.x; column < box.x + box.width; ++column) {
            const std::optional<FillCell> cell = target.cellAt(column * stepX, row * stepY);
            // A hole without a source has nothing to refine; it keeps -1 in holeAt, so its
            // neighbours take no candidate from it.
            if (!cell || cell->kind != FillCell::Hole || cell->sourceX == -1)
                continue;
            holeAt[size_t(column - box.x) + size_t(row - box.y) * size_t(box.width)] = int(holes.size());
            holes.push_back({ column, row, cv::Point(cell->sourceX / stepX, cell->sourceY / stepY) });
            // The patches must see what the fill currently shows here, not the level's own pixel.
            colourAt(column, row) = colourOf(*cell);
        }
    }

    cv::RNG random(fillvariant::generatorState(variant));
    for (int iteration = 0; iteration < Iterations; ++iteration) {
        const int direction = iteration % 2 == 0 ? 1 : -1;
        for (size_t k = 0; k < holes.size(); ++k) {
            // A cancelled run returns before the write-back below, so the grid keeps its seeded
            // matches.
            if (k % 1024 == 0 && cancelFlag.load(std::memory_order_relaxed))
                return;
            visit(direction > 0 ? k : holes.size() - 1 - k, direction, random);
        }
    }

    // Sources go back from lattice to grid positions, and the colour is read from the source's own
    // cell. That cell must exist: improve() accepts only donors, but a hole that kept its first
    // source relies on the caller for this.
    for (const Hole& hole : holes) {
        const int x = hole.column * stepX;
        const int y = hole.row * stepY;
        FillCell cell = *target.cellAt(x, y);
        cell.colour = target.cellAt(hole.source.x * stepX, hole.source.y * stepY)->colour;
        cell.sourceX = hole.source.x * stepX;
        cell.sourceY = hole.source.y * stepY;
        cell.state = FillCell::Valid;
        target.setCell(x, y, cell);
    }
}

bool PatchRefiner::isDonor(cv::Point lattice) const
{
    if (lattice.x < 0 || lattice.y < 0 || lattice.x >= levelSize.width || lattice.y >= levelSize.height)
        return false;
    const std::optional<FillCell> cell = grid->cellAt(lattice.x * stepX, lattice.y * stepY);
    return cell && cell->kind == FillCell::Donor;
}

// Cells of the hole's patch outside the level are skipped for every candidate alike, so the sums
// stay comparable. At most 25 cells of 195075 each add up to 4876875, well within an int.
int PatchRefiner::distance(const Hole& hole, cv::Point candidate, int best) const
{
    int sum = 0;
    int cells = 0;
    Contrast targetContrast;
    Contrast candidateContrast;
    for (int dy = -PatchRadius; dy <= PatchRadius; ++dy) {
        const int ty = hole.row + dy;
        const int cy = candidate.y + dy;
        if (ty < 0 || ty >= levelSize.height)
            continue;
        const cv::Vec3b* targetRow = colourRow(ty);
        const cv::Vec3b* candidateRow = cy >= 0 && cy < levelSize.height ? colourRow(cy) : nullptr;
        for (int dx = -PatchRadius; dx <= PatchRadius; ++dx) {
            const int tx = hole.column + dx;
            const int cx = candidate.x + dx;
            if (tx < 0 || tx >= levelSize.width)
                continue;
            if (!candidateRow || cx < 0 || cx >= levelSize.width) {
                sum += MissingCellPenalty;
            } else {
                const cv::Vec3b& t = targetRow[tx - origin.x()];
                const cv::Vec3b& c = candidateRow[cx - origin.x()];
                const int b = t[0] - c[0];
                const int g = t[1] - c[1];
                const int r = t[2] - c[2];
                sum += b * b + g * g + r * r;
                ++cells;
                targetContrast.add(t[0] + t[1] + t[2]);
                candidateContrast.add(c[0] + c[1] + c[2]);
            }
        }
        // Stopping here is sound because the later rows and the contrast term can only add to the
        // sum.
        if (sum >= best)
            return sum;
    }
    return sum + missingContrast(targetContrast, candidateContrast, cells);
}

int PatchRefiner::missingContrast(const Contrast& target, const Contrast& candidate, int cells)
{
    // A single cell has no spread, and no cells at all would divide by zero. As an example,
    // brightnesses 100 and 160 spread 35600 - 33800 = 1800; against a flat candidate with spread 0
    // that costs 600.
    if (cells < 2)
        return 0;
    // A third: the spread is of the sum of three channels, the distance per channel.
    return int(std::max<qint64>(0, target.spread(cells) - candidate.spread(cells)) / 3);
}

void PatchRefiner::improve(Hole& hole, cv::Point candidate, int& best)
{
    if (candidate == hole.source || !isDonor(candidate))
        return;
    const int d = distance(hole, candidate, best);
    // best always belongs to hole.source, so both change together; a tie keeps the current source.
    if (d < best) {
        best = d;
        hole.source = candidate;
    }
}

void PatchRefiner::visit(size_t index, int direction, cv::RNG& random)
{
    Hole& hole = holes[index];
    // Measured afresh on each visit, since the colours around the hole may have changed since the
    // last one.
    int best = distance(hole, hole.source, INT_MAX);
    // The neighbours visited just before, in the scan's direction.
    const cv::Point sides[2] = { cv::Point(-direction, 0), cv::Point(0, -direction) };
    for (const cv::Point& side : sides) {
        const int column = hole.column + side.x;
        const int row = hole.row + side.y;
        if (!box.contains(cv::Point(column, row)))
            continue;
        const int neighbour = holeAt[size_t(column - box.x) + size_t(row - box.y) * size_t(box.width)];
        // Going forwards, a left neighbour with source (40, 12) has side (-1, 0) and so proposes
        // (41, 12), the cell that continues its piece.
        if (neighbour >= 0)
            improve(hole, holes[size_t(neighbour)].source - side, best);
    }
    // Four draws, at radius 8, 4, 2 and 1, each centred on the best source so far. The upper bound
    // of uniform() is exclusive, hence radius + 1; a draw that hits no donor is simply lost.
    for (int radius = SearchRadius; radius >= 1; radius /= 2) {
        const cv::Point around = hole.source;
        improve(
            hole, around + cv::Point(random.uniform(-radius, radius + 1), random.uniform(-radius, radius + 1)), best);
    }
    // Done even when the source stayed the same, as the seeded colour need not equal the source's.
    colourAt(hole.column, hole.row) = colourAt(hole.source.x, hole.source.y);
}
