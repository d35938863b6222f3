#include "neighbourhood.h"

#include <algorithm>
#include <cstdlib>

void Neighbourhood::setUpLevel(const FillGrid& fillGrid, const LatticeOccupancy& usableCells, int latticeStepX,
    int latticeStepY, int columns, int rows, int levelColumns, int levelRowCount, int entries, bool withGuides)
{
    grid = &fillGrid;
    usable = &usableCells;
    stepX = latticeStepX;
    stepY = latticeStepY;
    latticeCols = columns;
    latticeRows = rows;
    levelCols = levelColumns;
    levelRows = levelRowCount;
    maxNeighbours = entries;
    guided = withGuides;
    layOutSpiral();
}

void Neighbourhood::collect(int column, int row)
{
    if (fullSpiralIsUsable(column, row)) {
        collectFullSpiral(column, row);
        return;
    }
    if (!collectFromRings(column, row)) {
        found.count = 0;
        walkSpiral(column, row);
    }
    computeOffsets();
    fullSpiral = false;
}

// Where the walk would end within the first SpiralRings rings, all in the
// lattice, it takes their first maxNeighbours usable positions in spiral
// order: the rings' occupancy bits are read at once, without a branch per
// side and position.
bool Neighbourhood::collectFromRings(int column, int row)
{
    constexpr int r = SpiralRings;
    if (!ringsFitLevel || column - r < 0 || column + r >= latticeCols || row - r < 0 || row + r >= latticeRows)
        return false;
    quint64 low = 0; // spiral positions 0 to 63
    quint64 high = 0; // and from 64 on
    for (int ring = 1, at = 0; ring <= SpiralRings; at += 8 * ring, ++ring) {
        const quint64 bits = usable->ringInSpiralOrder(column, row, ring);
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
            found.latticeX[k] = spiralLatticeX[i];
            found.latticeY[k] = spiralLatticeY[i];
            const size_t index = centre + spiralIndex[i];
            found.word[k] = grid->words[index];
            if (guided)
                found.guide[k] = grid->guides[index];
        }
    };
    take(low, 0);
    take(high, 64);
    // Too few usable positions: the walk goes on beyond these rings.
    if (k < maxNeighbours)
        return false;
    found.count = k;
    return true;
}

// The walk only records what it finds; what the scoring reads is worked out
// here, in loops over plain arrays.
void Neighbourhood::computeOffsets()
{
    // In locals, so that the compiler knows no store below changes them and
    // runs the loops several entries at a time.
    const int count = found.count;
    const int columnStep = stepX;
    const int rowStep = stepY;
    const ptrdiff_t width = grid->rowStride();
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (int k = 0; k < count; ++k) {
        found.offsetX[k] = found.latticeX[k] * columnStep;
        found.offsetY[k] = found.latticeY[k] * rowStep;
        found.colour[k] = found.word[k] & FillGrid::ColourBits;
        minX = std::min(minX, found.offsetX[k]);
        maxX = std::max(maxX, found.offsetX[k]);
        minY = std::min(minY, found.offsetY[k]);
        maxY = std::max(maxY, found.offsetY[k]);
    }
    for (int k = 0; k < count; ++k)
        found.offsetIndex[k] = ptrdiff_t(found.offsetX[k]) + ptrdiff_t(found.offsetY[k]) * width;
    found.minOffsetX = minX;
    found.maxOffsetX = maxX;
    found.minOffsetY = minY;
    found.maxOffsetY = maxY;
}

void Neighbourhood::layOutSpiral()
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
    fullSpiralRings = qint64(levelCols) * levelRows >= qint64(side) * side ? radius : -1;
    fullSpiral = false;
}

// Whether the walk from (column, row) would find exactly the full spiral:
// every position within its rings lies in the lattice and is usable.
bool Neighbourhood::fullSpiralIsUsable(int column, int row) const
{
    const int r = fullSpiralRings;
    if (r < 0 || column - r < 0 || column + r >= latticeCols || row - r < 0 || row + r >= latticeRows)
        return false;
    for (int y = row - r; y <= row + r; ++y) {
        if (y == row) {
            if (!usable->allSetInRow(y, column - r, column - 1) || !usable->allSetInRow(y, column + 1, column + r))
                return false;
        } else if (!usable->allSetInRow(y, column - r, column + r)) {
            return false;
        }
    }
    return true;
}

// The full spiral's offsets stay from the last hole that had it; only the
// cells' words are read anew.
void Neighbourhood::collectFullSpiral(int column, int row)
{
    if (!fullSpiral) {
        found.count = maxNeighbours;
        std::copy_n(spiralLatticeX, found.count, found.latticeX);
        std::copy_n(spiralLatticeY, found.count, found.latticeY);
        computeOffsets();
        fullSpiral = true;
    }
    const size_t centre = grid->indexOf(column * stepX, row * stepY);
    for (int k = 0; k < found.count; ++k) {
        const size_t index = centre + found.offsetIndex[k];
        found.word[k] = grid->words[index];
        found.colour[k] = found.word[k] & FillGrid::ColourBits;
        if (guided)
            found.guide[k] = grid->guides[index];
    }
}

void Neighbourhood::walkSpiral(int column, int row)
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
            if (!usable->scanColumn(x, first, last, [&](int y) { return addNeighbour(x, y, column, row); }))
                return;
        }
        if (below && remaining > 0) {
            const int first = std::min(column + r - 1, latticeCols - 1);
            const int last = clip(first, std::max(column - r, 0));
            const int y = row + r;
            if (!usable->scanRow(y, first, last, [&](int x) { return addNeighbour(x, y, column, row); }))
                return;
        }
        if (left && remaining > 0) {
            const int first = std::min(row + r - 1, latticeRows - 1);
            const int last = clip(first, std::max(row - r, 0));
            const int x = column - r;
            if (!usable->scanColumn(x, first, last, [&](int y) { return addNeighbour(x, y, column, row); }))
                return;
        }
        if (above && remaining > 0) {
            const int first = std::max(column - r + 1, 0);
            const int last = clip(first, std::min(column + r, latticeCols - 1));
            const int y = row - r;
            if (!usable->scanRow(y, first, last, [&](int x) { return addNeighbour(x, y, column, row); }))
                return;
        }
    }
}

inline bool Neighbourhood::addNeighbour(int column, int row, int fromColumn, int fromRow)
{
    const int k = found.count;
    found.latticeX[k] = column - fromColumn;
    found.latticeY[k] = row - fromRow;
    const size_t index = grid->indexOf(column * stepX, row * stepY);
    found.word[k] = grid->words[index];
    if (guided)
        found.guide[k] = grid->guides[index];
    return ++found.count < maxNeighbours;
}
