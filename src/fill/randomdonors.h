#pragma once

#include "donorwindows.h"
#include "fillgrid.h"
#include "neighbourhood.h"
#include "patchscorer.h"
#include "searchpartner.h"

#include <QtGlobal>

#include <atomic>
#include <memory>
#include <vector>

// The third step of a hole's search: the random donors, the same ones in the
// same order for every hole of a level (each hole draws from a fresh
// generator). Scored one by one, each against the best so far, they would
// cost most of the search; two ways give exactly the same best faster:
//
// - Without guide colours, the first neighbourhood entries that lie within
//   the donors' windows (DonorWindows) are summed for all donors at once, and
//   only the donors still below the best go on alone. A partial sum that
//   reaches the best could only have been rejected: the full sum is no
//   smaller, and the best only falls.
// - With a partner thread (the levels that try 500 donors), the partner sums
//   and scores the later three quarters of them, beginning while the owner
//   scores the hole's other candidates; between holes it only waits. Each
//   share finds its first lowest sum below the best it knows, and the
//   owner's share, the earlier donors', wins a tie.
//
// The owner thread calls everything here; the partner runs only
// scorePartnerShare(), between beginHole() and the end of score().
class RandomDonors {
public:
    static constexpr int MaxCount = 500;

    // For a level: the donors' grid positions in the order of the draws, on
    // the lattice of steps stepX, stepY, scored against neighbourhood by
    // scorer; with guide colours (guided) every donor is scored one by one.
    // windowEntries is the most entries summed for all donors at once.
    void setUpLevel(const FillGrid& grid, std::vector<FillGrid::Position> donors, int stepX, int stepY,
        const Neighbourhood& neighbourhood, const PatchScorer& scorer, int windowEntries, bool guided);
    // Lets a partner thread share the search of this level's holes; without
    // a processor or a thread to spare, this thread does it all.
    void startPartner();
    void stopPartner();

    // The hole's neighbourhood has just been collected: finds its entries in
    // the windows and hands the partner its share, which it begins at once.
    void beginHole();
    // Scores the donors, best holding the hole's other candidates' best.
    void score(Match& best);
    // The cell at grid position (x, y), a hole of the lattice, now holds word.
    void holeFilled(int x, int y, quint32 word);

private:
    bool findWindowEntries();
    bool postPartnerShare();
    void scoreOneByOne(Match& best) const;
    void scoreInWindows(Match& best);
    void scorePartnerShare();
    // Scores in full the donors first to end whose sums of the window entries
    // lie below the best.
    void scoreSurvivors(int first, int end, const qint32* sums, Match& best) const;
    template <bool Vector> void scoreSurvivorsAs(int first, int end, const qint32* sums, Match& best) const;
    // Continues a donor's sum over the entries first to end, which lie in the
    // windows, until it reaches best.
    template <bool Vector> int windowDistance(int donor, int first, int end, int sum, int best) const;
    void prefetchDonor(int i) const;

    const FillGrid* grid = nullptr;
    const Neighbourhood* neighbourhood = nullptr;
    const PatchScorer* scorer = nullptr;
    std::vector<FillGrid::Position> positions;
    int count = 0;
    bool guided = false;
    int windowEntries = 4;

    // Read by both threads during a hole, written by this one between holes.
    DonorWindows windows; // the donors' surroundings, without guide colours
    // The window slots of the hole's first windowsHeld entries, the first
    // windowEntryCount of which are summed for all donors at once.
    int windowSlots[NeighbourhoodEntries::Max] = {};
    int windowsHeld = 0;
    int windowEntryCount = 0;
    bool windowSlotsAreFullSpirals = false; // found for the full spiral on this level

    // Written by this thread during a hole: cache lines of their own, apart
    // from what the partner reads and writes meanwhile.
    struct alignas(64) OwnShare {
        bool inWindows = false; // this hole's donors are scored in the windows
        bool partnerPosted = false;
        alignas(16) qint32 sums[MaxCount] = {};
    };
    OwnShare ownShare;

    // The later donors of a hole, from first on, scored by the partner while
    // this thread scores the others: where they begin and what it found.
    struct alignas(64) PartnerShare {
        int first = 0;
        Match best;
        alignas(16) qint32 sums[MaxCount] = {};
    };
    PartnerShare partnerShare;
    // The best this thread has found for the hole, published for the partner
    // (BestNotKnown until then); a cache line of its own, as the partner
    // writes its share meanwhile.
    static constexpr int BestNotKnown = -1;
    alignas(64) std::atomic<int> ownerBest { BestNotKnown };

    // Last, so that it stops before any member its task reads goes away.
    std::unique_ptr<SearchPartner> partner;
};
