#pragma once

#include "fillgrid.h"
#include "latticeoccupancy.h"
#include "neighbourhood.h"
#include "patchscorer.h"
#include "randomdonors.h"

#include <QPoint>
#include <opencv2/core.hpp>

#include <atomic>
#include <vector>

// Fills the hole cells of one pyramid level: orders the holes of the level's
// lattice from the selection's border inwards and, in two passes, copies into
// each hole the colour of the donor cell whose surroundings match best
// (searchCell). The surroundings are the hole's neighbourhood (Neighbourhood);
// the candidates, scored by the patch distance (PatchScorer), are the hole's
// current match, its neighbours' matches shifted by their offsets, and a
// fixed sequence of random donors (RandomDonors).
//
// The behaviour is specified by the plain oracle in tests/fill/filloracle.cpp,
// which the tests hold this class to exactly: every faster form here gives the
// same pixels.
//
// Runs in the fill worker. The cancel flag is only read and the progress
// counter only written here; both are shared with the GUI thread. With
// secondThread, RandomDonors lets a partner thread score most of every hole's
// random donors on the levels that try 500 of them.
class LevelSolver {
public:
    explicit LevelSolver(const std::atomic<bool>& cancelFlag);

    // Solves a level of levelSize pixels over grid, whose cells hold that
    // level's colours on its lattice (FillGrid::resampleFrom). levelIndex
    // counts from 0 for the finest level. Returns false when the lattice has no
    // hole or no donor (no cell changes) or when the run was cancelled.
    bool solve(FillGrid& grid, const cv::Size& levelSize, int levelIndex, int levelCount);

    // The steps of solve(), for tests: prepare() lists and orders the lattice's
    // holes and returns false when there is nothing to do; searchCell() then
    // fills the hole at a lattice position, stamp being its position in the pass;
    // writeSourcesBack() ends the level: a coarse level keeps its holes'
    // sources apart until then.
    bool prepare(FillGrid& grid, const cv::Size& levelSize, int levelIndex, int levelCount);
    void searchCell(QPoint position, int stamp);
    void writeSourcesBack();

    // Whether a level tries the most random donors, the levels on which a
    // run without guide lines shares the search with a second thread.
    static bool triesMostDonors(int levelIndex, int levelCount);

    // 10.0 when the run has guide lines, so the guide colours count ten times
    // as much as the photo's colours; 0.0 ignores them.
    double guideWeight = 0.0;
    // The fill variant: every generator starts from its state (fillvariant).
    int variant = 0;
    // In-level progress, 0 to 98, from SecondPassProgress on in the second
    // pass; null to report nothing.
    std::atomic<int>* progress = nullptr;
    static constexpr int SecondPassProgress = 49;
    // Whether a second thread may score most of each hole's random donors on
    // the levels that try the most of them.
    bool secondThread = false;

private:
    static constexpr int MaxNeighbours = NeighbourhoodEntries::Max;
    static constexpr int MaxRandomCount = RandomDonors::MaxCount;
    // Neighbourhood entries scored against all random donors at once, at most.
    // Each costs a pass over all donors and pays where many donors would go on
    // past it one by one: the wide levels (100 entries, 500 donors) run
    // fastest with many, the narrow ones (30 entries, 100 donors) with one block.
    static constexpr int WindowEntriesWide = 48;
    static constexpr int WindowEntriesNarrow = 4;

    // The lattice positions of a box of cells: columns and rows, inclusive.
    struct LatticeSpan {
        int firstColumn = 0;
        int lastColumn = -1;
        int firstRow = 0;
        int lastRow = -1;
    };

    bool collectLattice();
    LatticeSpan spanOf(const FillGrid::Box& box) const;
    void orderHoles();
    std::vector<FillGrid::Position> drawRandomDonors(int count) const;
    void markUsableCells();
    // Lays out the sources of the level's lattice positions in the hole box
    // side by side.
    void gatherSources();
    template <typename Visit> void forEachCopiedSource(Visit visit);
    FillGrid::Position& sourceAt(int column, int row) const
    {
        return levelSources[size_t(column - sourceFirstColumn) + size_t(row - sourceFirstRow) * size_t(sourceColumns)];
    }

    // searchCell()'s second step and its end.
    void scorePropagatedCandidates(int column, int row, FillGrid::Position current, int stamp, Match& best);
    void copyMatch(QPoint position, int column, int row, FillGrid::Position match);

    // Asks for the cells at (x, y) and rows lattice rows above and below.
    void prefetchAround(int x, int y, int rows) const;
    void prefetchSurroundings(QPoint position) const;

    const std::atomic<bool>& cancelFlag;
    FillGrid* grid = nullptr;
    std::vector<QPoint> holes;
    int donorCount = 0;
    bool guided = false;
    LatticeOccupancy usable;
    Neighbourhood neighbourhood; // the current hole's
    PatchScorer scorer;
    // The propagated candidates of the current hole: its neighbours' sources
    // shifted by their offsets.
    FillGrid::Position propagated[MaxNeighbours] = {};

    // The sources of the lattice positions in the hole box, by lattice column
    // and row. On a coarse level the grid's lie steps apart, a neighbourhood's
    // touching a cache line each; here they are copied side by side for the
    // level. Where the lattice is the grid, they are the grid's own.
    std::vector<FillGrid::Position> sourceCopy;
    FillGrid::Position* levelSources = nullptr;
    bool sourcesCopied = false;
    int sourceFirstColumn = 0;
    int sourceFirstRow = 0;
    int sourceColumns = 0;
    int sourceRows = 0;

    int stepX = 1;
    int stepY = 1;
    int levelCols = 0;
    int levelRows = 0;
    int latticeCols = 0; // lattice positions inside the grid, which may reach beyond the level's size
    int latticeRows = 0;
    int randomCount = MaxRandomCount;

    // Last, so that its partner thread stops before anything its task reads
    // (the neighbourhood, the scorer) goes away.
    RandomDonors randomDonors;
};
