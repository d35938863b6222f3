#pragma once

#include "donorwindows.h"
#include "fillgrid.h"
#include "latticeoccupancy.h"
#include "searchpartner.h"

#include <QPoint>
#include <opencv2/core.hpp>

#include <atomic>
#include <memory>
#include <vector>

// Fills the hole cells of one pyramid level: orders the holes of the level's
// lattice from the selection's border inwards and, in two passes, copies into
// each hole the colour of the donor cell whose surroundings match best. The
// surroundings are the nearest cells with a usable colour along a square spiral
// on the lattice; the candidates are the hole's current match, its neighbours'
// matches shifted by their offsets, and a fixed sequence of random donors.
//
// Runs in the fill worker. The cancel flag is only read and the progress
// counter only written here; both are shared with the GUI thread. With
// secondThread, a partner thread scores the later three quarters of every
// hole's random donors on the levels that try 500 of them, beginning while
// this thread scores the hole's other candidates; between holes it only waits.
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
    static constexpr int MaxNeighbours = 100;
    static constexpr int MaxRandomCount = 500;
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
    void drawRandomDonors();
    void markUsableCells();
    void prefetchCandidate(int i) const;
    // Asks for the cells at (x, y) and rows lattice rows above and below.
    void prefetchAround(int x, int y, int rows) const;
    void prefetchSurroundings(QPoint position) const;
    // Lays out the sources of the level's lattice positions in the hole box
    // side by side.
    void gatherSources();
    template <typename Visit> void forEachCopiedSource(Visit visit);
    FillGrid::Position& sourceAt(int column, int row) const
    {
        return levelSources[size_t(column - sourceFirstColumn) + size_t(row - sourceFirstRow) * size_t(sourceColumns)];
    }
    void collectNeighbourhood(int column, int row);
    void layOutSpiral();
    bool collectFromRings(int column, int row);
    bool fullSpiralIsUsable(int column, int row) const;
    void collectFullSpiral(int column, int row);
    void computeOffsets();
    void walkSpiral(int column, int row);
    bool addNeighbour(int column, int row, int fromColumn, int fromRow);
    void scoreCandidate(int x, int y, int& best, FillGrid::Position& bestPosition) const;
    // Finds the hole's neighbourhood entries that lie in the donor windows;
    // false when too few do to score them there.
    bool findWindowEntries();
    // Hands the later random donors to the partner; false when there is none.
    bool postPartnerShare();
    void scoreRandomDonorsInWindows(bool partnerPosted, int& best, FillGrid::Position& bestPosition);
    // Scores in full the random donors first to end whose sums of the window
    // entries lie below the best.
    void scoreSurvivors(int first, int end, const qint32* sums, int& best, FillGrid::Position& bestPosition) const;
    void startPartner();
    void scorePartnerShare();
    // Scores the candidate at (x, y) from entry firstEntry on, sum holding the
    // entries before it.
    // Vector: four entries at a time in one SSE2 register.
    template <bool Guided, bool Vector>
    void patchDistance(int x, int y, int firstEntry, int sum, int& best, FillGrid::Position& bestPosition) const;
    template <bool Vector>
    void scoreSurvivorsAs(int first, int end, const qint32* sums, int& best, FillGrid::Position& bestPosition) const;
    // Continues a random donor's sum over the entries first to end, which lie
    // in the windows, until it reaches best.
    template <bool Vector> int windowDistance(int donor, int first, int end, int sum, int best) const;
    template <bool Guided> int entryDistance(int i, quint32 word, size_t index) const;
    template <bool Guided, bool Vector> int blockDistance(int i, size_t centre) const;

    const std::atomic<bool>& cancelFlag;
    FillGrid* grid = nullptr;
    std::vector<QPoint> holes;
    int donorCount = 0;
    // The donors a fresh generator draws, in order: the random candidates of every hole.
    std::vector<FillGrid::Position> randomDonors;
    DonorWindows windows; // their surroundings, without guide colours
    alignas(16) qint32 partialSums[MaxRandomCount] = {};

    // The later random donors of a hole, from first on, scored by the partner
    // thread while this one scores the others: where they begin and what it found.
    struct PartnerShare {
        int first = 0;
        int best = 0;
        FillGrid::Position bestPosition { -1, -1 };
        alignas(16) qint32 sums[MaxRandomCount] = {};
    };
    PartnerShare partnerShare;
    // The best this thread has found for the hole, published for the partner
    // (BestNotKnown until then); a cache line of its own, as the partner
    // writes its share meanwhile.
    static constexpr int BestNotKnown = -1;
    alignas(64) std::atomic<int> ownerBest { BestNotKnown };
    LatticeOccupancy usable;
    bool guided = false;
    bool vectorBlocks = false; // simdWidth() has SSE2 or wider
    int squareTable[512] = {};
    int guideFactor = -1; // the weight when it is whole and at most 128, else -1

    // The current hole's neighbourhood, in walk order.
    int neighbourCount = 0;
    int latticeX[MaxNeighbours] = {}; // offsets in lattice positions
    int latticeY[MaxNeighbours] = {};
    int offsetX[MaxNeighbours] = {}; // offsets in cells
    int offsetY[MaxNeighbours] = {};
    ptrdiff_t offsetIndex[MaxNeighbours] = {};
    quint32 neighbourWord[MaxNeighbours] = {};
    alignas(16) quint32 neighbourColour[MaxNeighbours] = {}; // 0xRRGGBB
    alignas(16) quint32 neighbourGuide[MaxNeighbours] = {};
    // The window slots of its first windowsHeld entries, the first
    // windowEntryCount of which are scored against all random donors at once.
    int windowSlots[MaxNeighbours] = {};
    int windowsHeld = 0;
    int windowEntryCount = 0;
    bool windowSlotsAreFullSpirals = false; // found for the full spiral on this level
    FillGrid::Position propagated[MaxNeighbours] = {}; // the neighbours' sources shifted by their offsets
    // Bounding box of the offsets: a candidate whose box lies in the grid needs no per-cell test.
    int minOffsetX = 0;
    int maxOffsetX = 0;
    int minOffsetY = 0;
    int maxOffsetY = 0;

    // The spiral's positions in its first SpiralRings rings, in walk order:
    // offsets in lattice positions and in the grid's words.
    static constexpr int SpiralRings = 5;
    static constexpr int SpiralPositions = 4 * SpiralRings * (SpiralRings + 1);
    static_assert(SpiralPositions >= MaxNeighbours && SpiralPositions <= 128, "two words of ring bits");
    int spiralLatticeX[SpiralPositions] = {};
    int spiralLatticeY[SpiralPositions] = {};
    ptrdiff_t spiralIndex[SpiralPositions] = {};
    bool ringsFitLevel = false; // the walk may look at every position of those rings
    // Where every position near a hole is usable, its neighbourhood is the
    // first maxNeighbours positions of the spiral, the same for every such
    // hole, within fullSpiralRadius rings.
    int fullSpiralRadius = -1; // -1: the level has no room for it
    bool neighbourhoodIsFullSpiral = false; // the offsets above are the full spiral's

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
    int maxNeighbours = 30;
    int windowEntries = WindowEntriesNarrow;
    int randomCount = 500;

    // Last, so that it stops before any member its task reads goes away.
    std::unique_ptr<SearchPartner> partner;
};
