#include "levelsolver.h"

#include "contentbounds.h"
#include "fillvariant.h"
#include "patchdistance.h"
#include "simdwidth.h"
#include "spinner.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>
#include <thread>

namespace {

inline void prefetch(const void* address)
{
#ifdef VELLIFY_SSE2
    _mm_prefetch(static_cast<const char*>(address), _MM_HINT_T0);
#else
    Q_UNUSED(address);
#endif
}

// Asks for every cache line from first to last, both included.
template <typename T> inline void prefetchSpan(const T* first, const T* last)
{
    constexpr uintptr_t line = 64;
    const uintptr_t end = reinterpret_cast<uintptr_t>(last + 1);
    for (uintptr_t at = reinterpret_cast<uintptr_t>(first) & ~(line - 1); at < end; at += line)
        prefetch(reinterpret_cast<const void*>(at));
}

constexpr int MissingCellPenalty = FillGrid::MissingCellPenalty;
constexpr int NoMatchYet = 0x40000000;
// Where each pass's 50 progress steps start: from 49 for the second pass, a
// level reports at most 98, below the 100 that stands for the next level.
constexpr int PassProgressBase[2] = { 0, LevelSolver::SecondPassProgress };
// Every tenth hole of the ordered list trades places with a random one: the
// order stays mostly from the border inwards without filling in strict rings.
constexpr int HoleSwapStride = 10;
// Random donors are scored in groups of this many between checks for a
// perfect match.
constexpr int RandomDonorGroup = 10;
// How many random donors ahead the cells are asked for: far enough for them to
// arrive while the current one is scored, near enough to stay in the cache.
constexpr int PrefetchDistance = 2;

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
        startPartner();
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
    partner.reset();
    writeSourcesBack();
    return !cancelFlag.load(std::memory_order_relaxed);
}

void LevelSolver::startPartner()
{
    // On one processor the two would only take turns.
    if (std::thread::hardware_concurrency() < 2)
        return;
    try {
        partner = std::make_unique<SearchPartner>([this] { scorePartnerShare(); });
    } catch (const std::system_error&) {
        partner.reset(); // no thread to spare: one does it all
    }
}

void LevelSolver::scorePartnerShare()
{
    PartnerShare& share = partnerShare;
    share.bestPosition = { -1, -1 };
    windows.blockDistances(windowSlots, neighbourColour, windowEntryCount, share.first, randomCount, share.sums);
    // The owner's best after its own candidates is no lower than the best
    // these donors would meet one by one, so it only rejects what that would;
    // it comes once the owner has scored them.
    Spinner spinner;
    while ((share.best = ownerBest.load(std::memory_order_relaxed)) == BestNotKnown)
        spinner.wait();
    scoreSurvivors(share.first, randomCount, share.sums, share.best, share.bestPosition);
}

bool LevelSolver::triesMostDonors(int levelIndex, int levelCount)
{
    return levelIndex >= 2 || levelCount < 3;
}

bool LevelSolver::prepare(FillGrid& fillGrid, const cv::Size& levelSize, int levelIndex, int levelCount)
{
    grid = &fillGrid;
    vectorBlocks = simdWidth() != SimdWidth::Scalar;
    levelCols = levelSize.width;
    levelRows = levelSize.height;
    stepX = FillGrid::latticeStep(grid->width(), levelCols);
    stepY = FillGrid::latticeStep(grid->height(), levelRows);
    if (stepX < 1 || stepY < 1 || !collectLattice())
        return false;

    guided = guideWeight != 0.0 && !grid->guides.empty();
    for (int d = -256; d < 256; ++d)
        squareTable[d + 256] = int(double(d * d) * guideWeight);
    // A whole weight (10 in the program) lets four guided entries be scored at
    // once with 16-bit products; any other weight goes through the table.
    guideFactor = int(guideWeight);
    for (int d = -256; d < 256 && guideFactor >= 0; ++d) {
        if (guideFactor > 128 || squareTable[d + 256] != d * d * guideFactor)
            guideFactor = -1;
    }
    orderHoles();

    // Short runs search wide on every level; longer ones only on the coarse levels.
    const bool coarse = levelIndex >= 2 && levelCount >= 3;
    maxNeighbours = coarse ? MaxNeighbours : 30;
    windowEntries = coarse ? WindowEntriesWide : WindowEntriesNarrow;
    randomCount = triesMostDonors(levelIndex, levelCount) ? MaxRandomCount : 100;
    drawRandomDonors();
    markUsableCells();
    layOutSpiral();
    gatherSources();
    return true;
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

void LevelSolver::drawRandomDonors()
{
    // Every hole draws from a fresh generator, so every hole tries the same
    // donors in the same order: draw them once, then find where they are.
    cv::RNG rng(fillvariant::generatorState(variant));
    std::vector<int> drawn(static_cast<size_t>(randomCount));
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
    randomDonors.resize(drawn.size());
    std::vector<qint32> donorX(drawn.size());
    std::vector<qint32> donorY(drawn.size());
    for (size_t k = 0; k < drawn.size(); ++k) {
        const size_t at = size_t(std::lower_bound(wanted.begin(), wanted.end(), drawn[k]) - wanted.begin());
        randomDonors[k] = found[at];
        donorX[k] = found[at].x;
        donorY[k] = found[at].y;
    }
    if (!guided)
        windows.build(*grid, donorX, donorY, stepX, stepY);
}

void LevelSolver::markUsableCells()
{
    // Every cell outside the holes' box is known or a donor: usable.
    usable.reset(latticeCols, latticeRows, true);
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

void LevelSolver::searchCell(QPoint position, int stamp)
{
    const int column = position.x() / stepX;
    const int row = position.y() / stepY;
    const size_t target = grid->indexOf(position.x(), position.y());
    // The current match lies anywhere in the donor area and is scored in
    // full: ask for the rows its neighbourhood will most likely cover now,
    // so that they arrive while the neighbourhood is collected.
    FillGrid::Position& source = sourceAt(column, row);
    const FillGrid::Position current = source;
    if (current.x != -1)
        prefetchAround(current.x, current.y, std::max(fullSpiralRadius, 1));
    collectNeighbourhood(column, row);
    const bool inWindows = !guided && findWindowEntries();
    const bool partnerPosted = inWindows && postPartnerShare();

    int best = NoMatchYet;
    FillGrid::Position bestPosition { -1, -1 };
    if (current.x != -1)
        scoreCandidate(current.x, current.y, best, bestPosition);

    // The propagated candidates lie anywhere in the donor area: find them all
    // first and ask for the rows of their first entries (their own and the
    // lattice rows beside it) at once, so that their waits overlap instead of
    // following one another; then score them in order.
    int candidateCount = 0;
    for (int k = 0; k < neighbourCount; ++k) {
        // Only filled holes have a source.
        if ((neighbourWord[k] >> FillGrid::CodeShift) != FillGrid::FilledHole)
            continue;
        const FillGrid::Position proposer = sourceAt(column + latticeX[k], row + latticeY[k]);
        const int x = proposer.x - offsetX[k];
        const int y = proposer.y - offsetY[k];
        if (x < 0 || x >= grid->gridWidth || y < 0 || y >= grid->gridHeight)
            continue;
        // Neighbours of one smooth patch propose the same cell one after the
        // other; its stamp would pass over the repeats anyway.
        if (candidateCount > 0 && propagated[candidateCount - 1].x == x && propagated[candidateCount - 1].y == y)
            continue;
        prefetchAround(x, y, 1);
        if (grid->donorBox.contains(x, y))
            prefetch(&grid->stamps[grid->donorBox.indexOf(x, y)]);
        propagated[candidateCount++] = { x, y };
    }
    for (int k = 0; k < candidateCount && best != 0; ++k) {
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
                scoreCandidate(x, y, best, bestPosition);
            candidateStamp = stamp;
        }
    }

    if (inWindows) {
        scoreRandomDonorsInWindows(partnerPosted, best, bestPosition);
    } else {
        for (int tried = 0; tried < randomCount && best != 0; tried += RandomDonorGroup) {
            for (int i = tried; i < tried + RandomDonorGroup; ++i) {
                prefetchCandidate(i + PrefetchDistance);
                scoreCandidate(randomDonors[size_t(i)].x, randomDonors[size_t(i)].y, best, bestPosition);
            }
        }
    }

    const quint32 colour = grid->words[grid->indexOf(bestPosition.x, bestPosition.y)] & FillGrid::ColourBits;
    if (grid->words[target] < FillGrid::FirstUsableWord)
        usable.set(column, row);
    grid->words[target] = quint32(FillGrid::FilledHole) << FillGrid::CodeShift | colour;
    source = bestPosition;
    if (!guided)
        windows.update(position.x(), position.y(), grid->words[target]);
}

bool LevelSolver::findWindowEntries()
{
    // The full spiral's slots stay from the last hole that had it, as its offsets do.
    if (neighbourhoodIsFullSpiral && windowSlotsAreFullSpirals)
        return windowEntryCount > 0;
    windowSlotsAreFullSpirals = neighbourhoodIsFullSpiral;
    windowsHeld = 0;
    while (windowsHeld < neighbourCount) {
        const int slot = DonorWindows::slotOf(latticeX[windowsHeld], latticeY[windowsHeld]);
        if (slot < 0)
            break;
        windowSlots[windowsHeld++] = slot;
    }
    windowEntryCount = std::min(windowsHeld, windowEntries) / 4 * 4;
    return windowEntryCount > 0;
}

bool LevelSolver::postPartnerShare()
{
    // The partner takes the later donors, and begins on them while this thread
    // scores the current match and the propagated candidates: it reads only
    // the neighbourhood and the windows, which neither thread changes until
    // the hole is filled.
    const int first = randomCount / 4 / 8 * 8;
    if (!partner || first == 0)
        return false;
    partnerShare.first = first;
    ownerBest.store(BestNotKnown, std::memory_order_relaxed);
    partner->post();
    return true;
}

void LevelSolver::scoreRandomDonorsInWindows(bool partnerPosted, int& best, FillGrid::Position& bestPosition)
{
    // The first entries whose offsets lie in the windows, in blocks of four,
    // are scored against every random donor at once; the donors still below
    // the best then go on from there alone, in the order of the draws. A donor
    // whose partial sum already reaches the best could only have been
    // rejected: its full sum is no smaller, and the best only falls. So exactly
    // the same candidate wins as one by one, and once the best is 0 every
    // later donor is passed over as before.
    if (!partnerPosted) {
        windows.blockDistances(windowSlots, neighbourColour, windowEntryCount, 0, randomCount, partialSums);
        scoreSurvivors(0, randomCount, partialSums, best, bestPosition);
        return;
    }
    // A donor's result does not depend on the donors scored before it, only
    // whether it is scored in full does: each share finds its first lowest
    // sum below the best it knows, and this thread's, the earlier donors',
    // wins a tie.
    ownerBest.store(best, std::memory_order_relaxed);
    const PartnerShare& share = partnerShare;
    windows.blockDistances(windowSlots, neighbourColour, windowEntryCount, 0, share.first, partialSums);
    scoreSurvivors(0, share.first, partialSums, best, bestPosition);
    partner->finish();
    if (share.best < best) {
        best = share.best;
        bestPosition = share.bestPosition;
    }
}

void LevelSolver::scoreSurvivors(
    int first, int end, const qint32* sums, int& best, FillGrid::Position& bestPosition) const
{
    if (vectorBlocks)
        scoreSurvivorsAs<true>(first, end, sums, best, bestPosition);
    else
        scoreSurvivorsAs<false>(first, end, sums, best, bestPosition);
}

template <bool Vector>
void LevelSolver::scoreSurvivorsAs(
    int first, int end, const qint32* sums, int& best, FillGrid::Position& bestPosition) const
{
    for (int i = first; i < end; ++i) {
        if (sums[i] >= best)
            continue;
        // A survivor's further entries are read from the windows as long as
        // they lie there (a few cache lines, not the grid's scattered rows).
        const int sum = windowDistance<Vector>(i, windowEntryCount, windowsHeld, sums[i], best);
        if (sum < best)
            patchDistance<false, Vector>(
                randomDonors[size_t(i)].x, randomDonors[size_t(i)].y, windowsHeld, sum, best, bestPosition);
    }
}

template <bool Vector> int LevelSolver::windowDistance(int donor, int first, int end, int sum, int best) const
{
    int i = first;
    for (; i + 4 <= end; i += 4) {
        sum += patchdistance::fourColourDistancesAs<Vector>(&neighbourColour[i], windows.cell(windowSlots[i], donor),
            windows.cell(windowSlots[i + 1], donor), windows.cell(windowSlots[i + 2], donor),
            windows.cell(windowSlots[i + 3], donor));
        if (sum >= best)
            return sum;
    }
    for (; i < end; ++i)
        sum += entryDistance<false>(i, windows.cell(windowSlots[i], donor), 0);
    return sum;
}

// Consecutive holes of the order lie far apart, each hole's rows cold in the
// cache: the next hole's cells and sources are asked for while this one is
// searched. Only where a lattice row of the neighbourhood spans a few cache
// lines (the fine levels, which have the most holes).
void LevelSolver::prefetchSurroundings(QPoint position) const
{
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
            prefetch(&grid->words[grid->indexOf(x, cellY)]);
    }
}

// The random donors are known in advance: asking for the first cells of a later
// one early hides most of the wait for them behind the current candidate.
void LevelSolver::prefetchCandidate(int i) const
{
#ifdef VELLIFY_SSE2
    if (i >= randomCount || neighbourCount < 4)
        return;
    const FillGrid::Position p = randomDonors[size_t(i)];
    if (p.x + minOffsetX < 0 || p.x + maxOffsetX >= grid->gridWidth || p.y + minOffsetY < 0
        || p.y + maxOffsetY >= grid->gridHeight)
        return;
    const quint32* centre = grid->words.data() + grid->indexOf(p.x, p.y);
    for (int k = 0; k < 4; ++k)
        _mm_prefetch(reinterpret_cast<const char*>(centre + offsetIndex[k]), _MM_HINT_T0);
#else
    Q_UNUSED(i);
#endif
}

void LevelSolver::collectNeighbourhood(int column, int row)
{
    if (fullSpiralIsUsable(column, row)) {
        collectFullSpiral(column, row);
        return;
    }
    if (!collectFromRings(column, row)) {
        neighbourCount = 0;
        walkSpiral(column, row);
    }
    computeOffsets();
    neighbourhoodIsFullSpiral = false;
}

// Where the walk would end within the first SpiralRings rings, all in the
// lattice, it takes their first maxNeighbours usable positions in spiral
// order: the rings' occupancy bits are read at once, without a branch per
// side and position.
bool LevelSolver::collectFromRings(int column, int row)
{
    constexpr int r = SpiralRings;
    if (!ringsFitLevel || column - r < 0 || column + r >= latticeCols || row - r < 0 || row + r >= latticeRows)
        return false;
    quint64 low = 0; // spiral positions 0 to 63
    quint64 high = 0; // and from 64 on
    for (int ring = 1, at = 0; ring <= SpiralRings; at += 8 * ring, ++ring) {
        const quint64 bits = usable.ringInSpiralOrder(column, row, ring);
        if (at < 64) {
            low |= bits << at;
            if (at > 0)
                high |= bits >> (64 - at);
        } else {
            high |= bits << (at - 64);
        }
    }
    const size_t centre = grid->indexOf(column * stepX, row * stepY);
    int k = 0;
    auto take = [&](quint64 bits, int first) {
        for (; bits != 0 && k < maxNeighbours; bits &= bits - 1, ++k) {
            const int i = first + int(qCountTrailingZeroBits(bits));
            latticeX[k] = spiralLatticeX[i];
            latticeY[k] = spiralLatticeY[i];
            const size_t index = centre + spiralIndex[i];
            neighbourWord[k] = grid->words[index];
            if (guided)
                neighbourGuide[k] = grid->guides[index];
        }
    };
    take(low, 0);
    take(high, 64);
    // Too few usable positions: the walk goes on beyond these rings.
    if (k < maxNeighbours)
        return false;
    neighbourCount = k;
    return true;
}

// The walk only records what it finds; what the scoring reads is worked out
// here, in loops over plain arrays.
void LevelSolver::computeOffsets()
{
    // In locals, so that the compiler knows no store below changes them and
    // runs the loops several entries at a time.
    const int count = neighbourCount;
    const int columnStep = stepX;
    const int rowStep = stepY;
    const ptrdiff_t width = grid->rowStride();
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (int k = 0; k < count; ++k) {
        offsetX[k] = latticeX[k] * columnStep;
        offsetY[k] = latticeY[k] * rowStep;
        neighbourColour[k] = neighbourWord[k] & FillGrid::ColourBits;
        minX = std::min(minX, offsetX[k]);
        maxX = std::max(maxX, offsetX[k]);
        minY = std::min(minY, offsetY[k]);
        maxY = std::max(maxY, offsetY[k]);
    }
    for (int k = 0; k < count; ++k)
        offsetIndex[k] = ptrdiff_t(offsetX[k]) + ptrdiff_t(offsetY[k]) * width;
    minOffsetX = minX;
    maxOffsetX = maxX;
    minOffsetY = minY;
    maxOffsetY = maxY;
}

void LevelSolver::layOutSpiral()
{
    // The walk's own order, in a lattice where every position is usable.
    int count = 0;
    for (int r = 1; r <= SpiralRings; ++r) {
        for (int y = -r + 1; y <= r; ++y, ++count)
            spiralLatticeX[count] = r, spiralLatticeY[count] = y;
        for (int x = r - 1; x >= -r; --x, ++count)
            spiralLatticeX[count] = x, spiralLatticeY[count] = r;
        for (int y = r - 1; y >= -r; --y, ++count)
            spiralLatticeX[count] = -r, spiralLatticeY[count] = y;
        for (int x = -r + 1; x <= r; ++x, ++count)
            spiralLatticeX[count] = x, spiralLatticeY[count] = -r;
    }
    for (int k = 0; k < SpiralPositions; ++k)
        spiralIndex[k]
            = ptrdiff_t(spiralLatticeX[k]) * stepX + ptrdiff_t(spiralLatticeY[k]) * stepY * grid->rowStride();
    // The walk looks at no more than levelCols * levelRows - 1 positions.
    ringsFitLevel = qint64(levelCols) * levelRows - 1 >= SpiralPositions;

    // The rings that hold maxNeighbours positions: ring r has 8 r of them.
    int radius = 0;
    for (int positions = 0; positions < maxNeighbours; positions += 8 * radius)
        ++radius;
    const int side = 2 * radius + 1;
    fullSpiralRadius = qint64(levelCols) * levelRows >= qint64(side) * side ? radius : -1;
    neighbourhoodIsFullSpiral = false;
    windowSlotsAreFullSpirals = false;
}

// Whether the walk from (column, row) would find exactly the full spiral:
// every position within its rings lies in the lattice and is usable.
bool LevelSolver::fullSpiralIsUsable(int column, int row) const
{
    const int r = fullSpiralRadius;
    if (r < 0 || column - r < 0 || column + r >= latticeCols || row - r < 0 || row + r >= latticeRows)
        return false;
    for (int y = row - r; y <= row + r; ++y) {
        if (y == row) {
            if (!usable.allSetInRow(y, column - r, column - 1) || !usable.allSetInRow(y, column + 1, column + r))
                return false;
        } else if (!usable.allSetInRow(y, column - r, column + r)) {
            return false;
        }
    }
    return true;
}

// The full spiral's offsets stay from the last hole that had it; only the
// cells' words are read anew.
void LevelSolver::collectFullSpiral(int column, int row)
{
    if (!neighbourhoodIsFullSpiral) {
        neighbourCount = maxNeighbours;
        std::copy_n(spiralLatticeX, neighbourCount, latticeX);
        std::copy_n(spiralLatticeY, neighbourCount, latticeY);
        computeOffsets();
        neighbourhoodIsFullSpiral = true;
    }
    const size_t centre = grid->indexOf(column * stepX, row * stepY);
    for (int k = 0; k < neighbourCount; ++k) {
        const size_t index = centre + offsetIndex[k];
        neighbourWord[k] = grid->words[index];
        neighbourColour[k] = neighbourWord[k] & FillGrid::ColourBits;
        if (guided)
            neighbourGuide[k] = grid->guides[index];
    }
}

void LevelSolver::walkSpiral(int column, int row)
{
    // The first maxNeighbours usable cells along the spiral around the hole,
    // ring by ring, each ring side in the spiral's direction: the right side
    // upwards in y, the bottom side leftwards, the left side back up, the top
    // side rightwards. Positions outside the grid are skipped without counting;
    // at most levelCols * levelRows - 1 positions inside it are looked at.
    qint64 remaining = qint64(levelCols) * levelRows - 1;
    // Takes the first positions of a side, as far as the remaining visits allow.
    auto clip = [&remaining](int first, int last) {
        const qint64 length = qint64(std::abs(last - first)) + 1;
        const qint64 taken = std::min(length, remaining);
        remaining -= taken;
        return first <= last ? first + int(taken) - 1 : first - int(taken) + 1;
    };
    for (int r = 1; remaining > 0; ++r) {
        const bool right = column + r < latticeCols;
        const bool below = row + r < latticeRows;
        const bool left = column - r >= 0;
        const bool above = row - r >= 0;
        if (!right && !below && !left && !above)
            return;
        if (right) {
            const int first = std::max(row - r + 1, 0);
            const int last = clip(first, std::min(row + r, latticeRows - 1));
            const int x = column + r;
            if (!usable.scanColumn(x, first, last, [&](int y) { return addNeighbour(x, y, column, row); }))
                return;
        }
        if (below && remaining > 0) {
            const int first = std::min(column + r - 1, latticeCols - 1);
            const int last = clip(first, std::max(column - r, 0));
            const int y = row + r;
            if (!usable.scanRow(y, first, last, [&](int x) { return addNeighbour(x, y, column, row); }))
                return;
        }
        if (left && remaining > 0) {
            const int first = std::min(row + r - 1, latticeRows - 1);
            const int last = clip(first, std::max(row - r, 0));
            const int x = column - r;
            if (!usable.scanColumn(x, first, last, [&](int y) { return addNeighbour(x, y, column, row); }))
                return;
        }
        if (above && remaining > 0) {
            const int first = std::max(column - r + 1, 0);
            const int last = clip(first, std::min(column + r, latticeCols - 1));
            const int y = row - r;
            if (!usable.scanRow(y, first, last, [&](int x) { return addNeighbour(x, y, column, row); }))
                return;
        }
    }
}

inline bool LevelSolver::addNeighbour(int column, int row, int fromColumn, int fromRow)
{
    const int k = neighbourCount;
    latticeX[k] = column - fromColumn;
    latticeY[k] = row - fromRow;
    const size_t index = grid->indexOf(column * stepX, row * stepY);
    neighbourWord[k] = grid->words[index];
    if (guided)
        neighbourGuide[k] = grid->guides[index];
    return ++neighbourCount < maxNeighbours;
}

void LevelSolver::scoreCandidate(int x, int y, int& best, FillGrid::Position& bestPosition) const
{
    if (guided) {
        if (vectorBlocks)
            patchDistance<true, true>(x, y, 0, 0, best, bestPosition);
        else
            patchDistance<true, false>(x, y, 0, 0, best, bestPosition);
    } else if (vectorBlocks) {
        patchDistance<false, true>(x, y, 0, 0, best, bestPosition);
    } else {
        patchDistance<false, false>(x, y, 0, 0, best, bestPosition);
    }
}

template <bool Guided> inline int LevelSolver::entryDistance(int i, quint32 word, size_t index) const
{
    const int colour = patchdistance::colourDistance(neighbourColour[i], word);
    if (!Guided || word < FillGrid::FirstUsableWord)
        return colour;
    return colour + patchdistance::guideDistance(neighbourGuide[i], grid->guides[index], squareTable);
}

// The distance of four entries at once: the colours' and, when guided, the
// guide colours' squared differences, the latter times guideFactor.
template <bool Guided, bool Vector> inline int LevelSolver::blockDistance(int i, size_t centre) const
{
    const quint32* words = grid->words.data();
    const size_t i0 = centre + offsetIndex[i];
    const size_t i1 = centre + offsetIndex[i + 1];
    const size_t i2 = centre + offsetIndex[i + 2];
    const size_t i3 = centre + offsetIndex[i + 3];
    const quint32 w0 = words[i0], w1 = words[i1], w2 = words[i2], w3 = words[i3];
    const int colours = patchdistance::fourColourDistancesAs<Vector>(&neighbourColour[i], w0, w1, w2, w3);
    if (!Guided)
        return colours;
    const quint32* guides = grid->guides.data();
    return colours
        + patchdistance::fourGuideDistancesAs<Vector>(&neighbourGuide[i], w0, w1, w2, w3, guides[i0], guides[i1],
            guides[i2], guides[i3], guideFactor, squareTable);
}

template <bool Guided, bool Vector>
void LevelSolver::patchDistance(
    int x, int y, int firstEntry, int sum, int& best, FillGrid::Position& bestPosition) const
{
    // Every term is non-negative, so the sum only grows: testing it against the
    // best after every fourth entry instead of every entry rejects exactly the
    // same candidates.
    const quint32* words = grid->words.data();
    if (x + minOffsetX >= 0 && x + maxOffsetX < grid->gridWidth && y + minOffsetY >= 0
        && y + maxOffsetY < grid->gridHeight) {
        const size_t centre = grid->indexOf(x, y);
        int i = firstEntry;
        for (; i + 4 <= neighbourCount; i += 4) {
            if (Guided && guideFactor < 0) {
                const size_t i0 = centre + offsetIndex[i];
                const size_t i1 = centre + offsetIndex[i + 1];
                const size_t i2 = centre + offsetIndex[i + 2];
                const size_t i3 = centre + offsetIndex[i + 3];
                sum += entryDistance<Guided>(i, words[i0], i0) + entryDistance<Guided>(i + 1, words[i1], i1)
                    + entryDistance<Guided>(i + 2, words[i2], i2) + entryDistance<Guided>(i + 3, words[i3], i3);
            } else {
                sum += blockDistance<Guided, Vector>(i, centre);
            }
            if (sum >= best)
                return;
        }
        for (; i < neighbourCount; ++i) {
            const size_t index = centre + offsetIndex[i];
            sum += entryDistance<Guided>(i, words[index], index);
        }
    } else {
        for (int i = firstEntry; i < neighbourCount; ++i) {
            const int dx = x + offsetX[i];
            const int dy = y + offsetY[i];
            if (dx < 0 || dx >= grid->gridWidth || dy < 0 || dy >= grid->gridHeight) {
                sum += MissingCellPenalty;
            } else {
                const size_t index = grid->indexOf(dx, dy);
                sum += entryDistance<Guided>(i, words[index], index);
            }
            if (sum >= best)
                return;
        }
    }
    // Only a strictly better score replaces the best: among equal scores the
    // first candidate tried stays, also when the neighbourhood is empty.
    if (sum >= best)
        return;
    best = sum;
    bestPosition = { x, y };
}
