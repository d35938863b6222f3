#pragma once

#include "fillgrid.h"
#include "latticeoccupancy.h"

#include <QtGlobal>

#include <cstddef>

// The entries of one hole's neighbourhood, in walk order: what the patch
// distance compares a candidate's cells with.
struct NeighbourhoodEntries {
    static constexpr int Max = 100;

    int count = 0;
    int latticeX[Max] = {}; // offsets in lattice positions
    int latticeY[Max] = {};
    int offsetX[Max] = {}; // offsets in cells
    int offsetY[Max] = {};
    ptrdiff_t offsetIndex[Max] = {}; // offsets in the grid's words
    quint32 word[Max] = {};
    alignas(16) quint32 colour[Max] = {}; // 0xRRGGBB
    alignas(16) quint32 guide[Max] = {};
    // Bounding box of the offsets: a candidate whose box lies in the grid
    // needs no per-cell test.
    int minOffsetX = 0;
    int maxOffsetX = 0;
    int minOffsetY = 0;
    int maxOffsetY = 0;
};

// Finds a hole's neighbourhood: the first maxNeighbours usable cells along a
// square spiral around it on the level's lattice, ring by ring, each ring's
// right side upwards in y, then the bottom side leftwards, the left side back
// up and the top side rightwards; positions outside the grid are skipped, and
// at most levelCols * levelRows - 1 positions inside it are looked at
// (tests/fill/filloracle.cpp walks it plainly).
//
// The walk itself (walkSpiral) is the general way. Two shortcuts find the
// same entries where they apply: where every position within the rings that
// hold maxNeighbours positions is usable, the neighbourhood is those rings'
// first positions, the same offsets for every such hole (the full spiral);
// where the walk would end within the first SpiralRings rings, their
// occupancy bits are read at once in spiral order (the rings).
class Neighbourhood {
public:
    // For a level: the grid, the lattice of steps stepX, stepY with
    // latticeCols x latticeRows positions inside the grid, the level's size,
    // which positions are usable (read on every collect()), the number of
    // entries wanted and whether guide colours are read.
    void setUpLevel(const FillGrid& grid, const LatticeOccupancy& usable, int stepX, int stepY, int latticeCols,
        int latticeRows, int levelCols, int levelRows, int maxNeighbours, bool guided);

    // Collects the neighbourhood of the hole at lattice position (column, row).
    void collect(int column, int row);

    const NeighbourhoodEntries& entries() const
    {
        return found;
    }
    // Whether the entries are the full spiral's: their offsets stay the same
    // from one such hole to the next.
    bool isFullSpiral() const
    {
        return fullSpiral;
    }
    // The rings around a hole the full spiral covers, or -1 where the level
    // has no room for it.
    int fullSpiralRadius() const
    {
        return fullSpiralRings;
    }

private:
    static constexpr int SpiralRings = 5;
    static constexpr int SpiralPositions = 4 * SpiralRings * (SpiralRings + 1);
    static_assert(SpiralPositions >= NeighbourhoodEntries::Max && SpiralPositions <= 128, "two words of ring bits");

    void layOutSpiral();
    bool fullSpiralIsUsable(int column, int row) const;
    void collectFullSpiral(int column, int row);
    bool collectFromRings(int column, int row);
    void walkSpiral(int column, int row);
    bool addNeighbour(int column, int row, int fromColumn, int fromRow);
    void computeOffsets();

    const FillGrid* grid = nullptr;
    const LatticeOccupancy* usable = nullptr;
    int stepX = 1;
    int stepY = 1;
    int latticeCols = 0;
    int latticeRows = 0;
    int levelCols = 0;
    int levelRows = 0;
    int maxNeighbours = 30;
    bool guided = false;

    NeighbourhoodEntries found;
    bool fullSpiral = false;
    int fullSpiralRings = -1;

    // The spiral's positions in its first SpiralRings rings, in walk order:
    // offsets in lattice positions and in the grid's words.
    int spiralLatticeX[SpiralPositions] = {};
    int spiralLatticeY[SpiralPositions] = {};
    ptrdiff_t spiralIndex[SpiralPositions] = {};
    bool ringsFitLevel = false; // the walk may look at every position of those rings
};
