#include "levelsolver.h"

#include "cacheprefetch.h"
#include "contentbounds.h"
#include "fillvariant.h"

#include <algorithm>

namespace {

// Where each pass's 50 progress steps start: from 49 for the second pass, a
// level reports at most 98, below the 100 that stands for the next level.
constexpr int PassProgressBase[2] = { 0, LevelSolver::SecondPassProgress };
// Every tenth hole of the ordered list trades places with a random one: the
// order stays mostly from the border inwards without filling in strict rings.
constexpr int HoleSwapStride = 10;

}

LevelSolver::LevelSolver(const std::atomic<bool>& cancelFlag)
    : cancelFlag(cancelFlag)
{
}

bool LevelSolver::solve(FillGrid& fillGrid, const cv::Size& levelSize, int levelIndex, int levelCount)
{
    if (!prepare(fillGrid, levelSize, levelIndex, levelCount))
        return false;
    if (secondThread && randomCount == MaxRandomCount && !guided)
        randomDonors.startPartner();
    const int n = int(holes.size());
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1) {
            // A plain swap with any position, not Fisher-Yates: the fill must stay repeatable.
            cv::RNG rng(fillvariant::generatorState(variant));
            for (int k = 0; k < n; ++k)
                std::swap(holes[k], holes[rng.uniform(0, n)]);
        }
        for (int k = 0; k < n; ++k) {
            if (cancelFlag.load(std::memory_order_relaxed))
                break;
            if (progress && n > 50 && k % (n / 50) == 0)
                progress->store(int(50 * qint64(k) / n) + PassProgressBase[pass], std::memory_order_relaxed);
            if (k + 1 < n)
                prefetchSurroundings(holes[k + 1]);
            searchCell(holes[k], k);
        }
    }
    randomDonors.stopPartner();
    writeSourcesBack();
    return !cancelFlag.load(std::memory_order_relaxed);
}

bool LevelSolver::triesMostDonors(int levelIndex, int levelCount)
{
    return levelIndex >= 2 || levelCount < 3;
}

bool LevelSolver::prepare(FillGrid& fillGrid, const cv::Size& levelSize, int levelIndex, int levelCount)
{
    grid = &fillGrid;
    levelCols = levelSize.width;
    levelRows = levelSize.height;
    stepX = FillGrid::latticeStep(grid->width(), levelCols);
    stepY = FillGrid::latticeStep(grid->height(), levelRows);
    if (stepX < 1 || stepY < 1 || !collectLattice())
        return false;

    guided = guideWeight != 0.0 && !grid->guides.empty();
    orderHoles();

    // Short runs search wide on every level; longer ones only on the coarse levels.
    const bool coarse = levelIndex >= 2 && levelCount >= 3;
    const int maxNeighbours = coarse ? MaxNeighbours : 30;
    const int windowEntries = coarse ? WindowEntriesWide : WindowEntriesNarrow;
    randomCount = triesMostDonors(levelIndex, levelCount) ? MaxRandomCount : 100;
    markUsableCells();
    neighbourhood.setUpLevel(
        *grid, usable, stepX, stepY, latticeCols, latticeRows, levelCols, levelRows, maxNeighbours, guided);
    scorer.setUpLevel(*grid, neighbourhood, guideWeight, guided);
    randomDonors.setUpLevel(
        *grid, drawRandomDonors(randomCount), stepX, stepY, neighbourhood, scorer, windowEntries, guided);
    gatherSources();
    return true;
}

void LevelSolver::searchCell(QPoint position, int stamp)
{
    const int column = position.x() / stepX;
    const int row = position.y() / stepY;
    FillGrid::Position& source = sourceAt(column, row);
    const FillGrid::Position current = source;
    // The current match lies anywhere in the donor area and is scored in
    // full: its rows are asked for now, to arrive while the neighbourhood is
    // collected.
    if (current.x != -1)
        prefetchAround(current.x, current.y, std::max(neighbourhood.fullSpiralRadius(), 1));
    neighbourhood.collect(column, row);
    randomDonors.beginHole();

    Match best;
    // 1. The current match: the coarser level's or the first pass's.
    if (current.x != -1)
        scorer.score(current.x, current.y, best);
    // 2. The neighbours' matches, shifted by their offsets.
    scorePropagatedCandidates(column, row, current, stamp, best);
    // 3. The random donors.
    randomDonors.score(best);

    copyMatch(position, column, row, best.position);
    source = best.position;
}

void LevelSolver::scorePropagatedCandidates(int column, int row, FillGrid::Position current, int stamp, Match& best)
{
    // They lie anywhere in the donor area: find them all first and ask for
    // the rows of their first entries (their own and the lattice rows beside
    // it) at once, so that their waits overlap instead of following one
    // another; then score them in order.
    const NeighbourhoodEntries& entries = neighbourhood.entries();
    int candidateCount = 0;
    for (int k = 0; k < entries.count; ++k) {
        // Only filled holes have a source.
        if ((entries.word[k] >> FillGrid::CodeShift) != FillGrid::FilledHole)
            continue;
        const FillGrid::Position proposer = sourceAt(column + entries.latticeX[k], row + entries.latticeY[k]);
        const int x = proposer.x - entries.offsetX[k];
        const int y = proposer.y - entries.offsetY[k];
        if (x < 0 || x >= grid->gridWidth || y < 0 || y >= grid->gridHeight)
            continue;
        // Neighbours of one smooth patch propose the same cell one after the
        // other; its stamp would pass over the repeats anyway.
        if (candidateCount > 0 && propagated[candidateCount - 1].x == x && propagated[candidateCount - 1].y == y)
            continue;
        prefetchAround(x, y, 1);
        if (grid->donorBox.contains(x, y))
            prefetchLine(&grid->stamps[grid->donorBox.indexOf(x, y)]);
        propagated[candidateCount++] = { x, y };
    }
    for (int k = 0; k < candidateCount && best.score != 0; ++k) {
        const int x = propagated[k].x;
        const int y = propagated[k].y;
        if ((grid->words[grid->indexOf(x, y)] >> FillGrid::CodeShift) != FillGrid::DonorCell)
            continue;
        qint32& candidateStamp = grid->stamps[grid->donorBox.indexOf(x, y)];
        if (candidateStamp != stamp) {
            // The current match was scored first, in full: its score again
            // cannot be strictly better. In a smooth fill it is often the
            // neighbours' proposal, and the costliest one to score.
            if (x != current.x || y != current.y)
                scorer.score(x, y, best);
            candidateStamp = stamp;
        }
    }
}

// Copies the match's colour into the hole, which is usable from now on.
void LevelSolver::copyMatch(QPoint position, int column, int row, FillGrid::Position match)
{
    const size_t target = grid->indexOf(position.x(), position.y());
    const quint32 colour = grid->words[grid->indexOf(match.x, match.y)] & FillGrid::ColourBits;
    if (grid->words[target] < FillGrid::FirstUsableWord)
        usable.set(column, row);
    grid->words[target] = quint32(FillGrid::FilledHole) << FillGrid::CodeShift | colour;
    randomDonors.holeFilled(position.x(), position.y(), grid->words[target]);
}

// Calls visit(copied, inGrid) for every lattice position of the copy.
template <typename Visit> void LevelSolver::forEachCopiedSource(Visit visit)
{
    const FillGrid::Box& box = grid->holeBox;
    for (int j = 0; j < sourceRows; ++j) {
        for (int i = 0; i < sourceColumns; ++i) {
            visit(sourceCopy[size_t(i) + size_t(j) * size_t(sourceColumns)],
                grid->sources[box.indexOf((sourceFirstColumn + i) * stepX, (sourceFirstRow + j) * stepY)]);
        }
    }
}

void LevelSolver::gatherSources()
{
    // Every hole cell of the lattice lies in the hole box's span (not cut to
    // the level's size: the lattice may reach beyond it).
    const FillGrid::Box& box = grid->holeBox;
    sourceFirstColumn = (box.left + stepX - 1) / stepX;
    sourceFirstRow = (box.top + stepY - 1) / stepY;
    sourceColumns = std::max((box.left + box.width - 1) / stepX - sourceFirstColumn + 1, 0);
    sourceRows = std::max((box.top + box.height - 1) / stepY - sourceFirstRow + 1, 0);
    sourcesCopied = stepX > 1 || stepY > 1;
    if (!sourcesCopied) {
        // The lattice is the grid: its sources are laid out alike.
        levelSources = grid->sources.data();
        return;
    }
    sourceCopy.resize(size_t(sourceColumns) * size_t(sourceRows));
    levelSources = sourceCopy.data();
    forEachCopiedSource([](FillGrid::Position& copied, const FillGrid::Position& inGrid) { copied = inGrid; });
}

void LevelSolver::writeSourcesBack()
{
    if (sourcesCopied)
        forEachCopiedSource([](const FillGrid::Position& copied, FillGrid::Position& inGrid) { inGrid = copied; });
}

bool LevelSolver::collectLattice()
{
    holes.clear();
    donorCount = 0;
    latticeCols = (grid->gridWidth + stepX - 1) / stepX;
    latticeRows = (grid->gridHeight + stepY - 1) / stepY;
    // Holes and donors lie in their boxes, and the lattice's order restricted
    // to a box is the same row-by-row order.
    const LatticeSpan holeSpan = spanOf(grid->holeBox);
    for (int j = holeSpan.firstRow; j <= holeSpan.lastRow; ++j) {
        for (int i = holeSpan.firstColumn; i <= holeSpan.lastColumn; ++i) {
            const quint32 code = grid->words[grid->indexOf(i * stepX, j * stepY)] >> FillGrid::CodeShift;
            if (code <= FillGrid::FilledHole)
                holes.push_back(QPoint(i * stepX, j * stepY));
        }
    }
    const LatticeSpan donorSpan = spanOf(grid->donorBox);
    for (int j = donorSpan.firstRow; j <= donorSpan.lastRow; ++j) {
        for (int i = donorSpan.firstColumn; i <= donorSpan.lastColumn; ++i) {
            if ((grid->words[grid->indexOf(i * stepX, j * stepY)] >> FillGrid::CodeShift) == FillGrid::DonorCell)
                ++donorCount;
        }
    }
    return donorCount > 0 && !holes.empty();
}

LevelSolver::LatticeSpan LevelSolver::spanOf(const FillGrid::Box& box) const
{
    // The lattice positions of the level (within both the level's size and
    // the grid) whose cells lie in box; empty when first > last.
    const int cols = std::min(levelCols, latticeCols);
    const int rows = std::min(levelRows, latticeRows);
    LatticeSpan span;
    span.firstColumn = (box.left + stepX - 1) / stepX;
    span.lastColumn = std::min((box.left + box.width - 1) / stepX, cols - 1);
    span.firstRow = (box.top + stepY - 1) / stepY;
    span.lastRow = std::min((box.top + box.height - 1) / stepY, rows - 1);
    if (box.width == 0 || box.height == 0)
        span.lastColumn = span.lastRow = -1;
    return span;
}

void LevelSolver::orderHoles()
{
    // Farthest from the centre of the holes' bounding box first, so the fill
    // grows inwards from the selection's border. Ties keep the scan order, which
    // makes the order the same on every platform.
    ContentBounds bounds;
    for (const QPoint& p : holes)
        bounds.add(p.x(), p.y());
    const QRect box = bounds.rect();
    const int cx = (box.left() + box.right()) / 2;
    const int cy = (box.top() + box.bottom()) / 2;
    auto distance = [cx, cy](const QPoint& p) {
        const qint64 dx = p.x() - cx;
        const qint64 dy = p.y() - cy;
        return dx * dx + dy * dy;
    };
    std::stable_sort(holes.begin(), holes.end(),
        [&distance](const QPoint& a, const QPoint& b) { return distance(a) > distance(b); });

    const int n = int(holes.size());
    cv::RNG rng(fillvariant::generatorState(variant));
    for (int k = 0; k < n; k += HoleSwapStride)
        std::swap(holes[k], holes[rng.uniform(0, n)]);
}

std::vector<FillGrid::Position> LevelSolver::drawRandomDonors(int count) const
{
    // Every hole draws from a fresh generator, so every hole tries the same
    // donors in the same order: draw them once, then find where they are.
    cv::RNG rng(fillvariant::generatorState(variant));
    std::vector<int> drawn(static_cast<size_t>(count));
    for (int& index : drawn)
        index = rng.uniform(0, donorCount);
    std::vector<int> wanted = drawn;
    std::sort(wanted.begin(), wanted.end());
    wanted.erase(std::unique(wanted.begin(), wanted.end()), wanted.end());

    std::vector<FillGrid::Position> found(wanted.size());
    size_t next = 0;
    int donor = 0;
    const LatticeSpan span = spanOf(grid->donorBox);
    for (int j = span.firstRow; j <= span.lastRow && next < wanted.size(); ++j) {
        for (int i = span.firstColumn; i <= span.lastColumn && next < wanted.size(); ++i) {
            const quint32 code = grid->words[grid->indexOf(i * stepX, j * stepY)] >> FillGrid::CodeShift;
            if (code != FillGrid::DonorCell)
                continue;
            if (donor == wanted[next])
                found[next++] = { i * stepX, j * stepY };
            ++donor;
        }
    }
    std::vector<FillGrid::Position> donors(drawn.size());
    for (size_t k = 0; k < drawn.size(); ++k)
        donors[k] = found[size_t(std::lower_bound(wanted.begin(), wanted.end(), drawn[k]) - wanted.begin())];
    return donors;
}

void LevelSolver::markUsableCells()
{
    // Every cell outside the holes' box is known or a donor: usable. Only the
    // positions on kept cells are asked about.
    const QRect kept = grid->window();
    const int keptLeft = (kept.left() + stepX - 1) / stepX;
    const int keptTop = (kept.top() + stepY - 1) / stepY;
    usable.reset(keptLeft, keptTop, std::min(kept.right() / stepX, latticeCols - 1) - keptLeft + 1,
        std::min(kept.bottom() / stepY, latticeRows - 1) - keptTop + 1, true);
    const FillGrid::Box& box = grid->holeBox;
    if (box.width == 0 || box.height == 0)
        return;
    const int firstColumn = (box.left + stepX - 1) / stepX;
    const int lastColumn = std::min((box.left + box.width - 1) / stepX, latticeCols - 1);
    const int firstRow = (box.top + stepY - 1) / stepY;
    const int lastRow = std::min((box.top + box.height - 1) / stepY, latticeRows - 1);
    for (int j = firstRow; j <= lastRow; ++j) {
        for (int i = firstColumn; i <= lastColumn; ++i) {
            if (grid->words[grid->indexOf(i * stepX, j * stepY)] < FillGrid::FirstUsableWord)
                usable.clear(i, j);
        }
    }
}

// Consecutive holes of the order lie far apart, each hole's rows cold in the
// cache: the next hole's cells and sources are asked for while this one is
// searched. Only where a lattice row of the neighbourhood spans a few cache
// lines (the fine levels, which have the most holes).
void LevelSolver::prefetchSurroundings(QPoint position) const
{
    const int fullSpiralRadius = neighbourhood.fullSpiralRadius();
    if (stepX > 2 || fullSpiralRadius < 0)
        return;
    const int left = std::max(position.x() - fullSpiralRadius * stepX, 0);
    const int right = std::min(position.x() + fullSpiralRadius * stepX, grid->gridWidth - 1);
    const int column = position.x() / stepX;
    const int row = position.y() / stepY;
    const int sourcesLeft = std::max(column - fullSpiralRadius, sourceFirstColumn);
    const int sourcesRight = std::min(column + fullSpiralRadius, sourceFirstColumn + sourceColumns - 1);
    for (int dy = -fullSpiralRadius; dy <= fullSpiralRadius; ++dy) {
        const int y = position.y() + dy * stepY;
        if (y < 0 || y >= grid->gridHeight)
            continue;
        prefetchSpan(&grid->words[grid->indexOf(left, y)], &grid->words[grid->indexOf(right, y)]);
        if (row + dy >= sourceFirstRow && row + dy < sourceFirstRow + sourceRows && sourcesLeft <= sourcesRight)
            prefetchSpan(&sourceAt(sourcesLeft, row + dy), &sourceAt(sourcesRight, row + dy));
    }
}

void LevelSolver::prefetchAround(int x, int y, int rows) const
{
    for (int dy = -rows; dy <= rows; ++dy) {
        const int cellY = y + dy * stepY;
        if (cellY >= 0 && cellY < grid->gridHeight)
            prefetchLine(&grid->words[grid->indexOf(x, cellY)]);
    }
}
