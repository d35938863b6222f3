#pragma once

#include "fillgrid.h"
#include "neighbourhood.h"

// The best candidate of a hole so far: its patch distance and position.
struct Match {
    static constexpr int NoMatchYet = 0x40000000;

    int score = NoMatchYet;
    FillGrid::Position position { -1, -1 };
};

// Scores candidates for a hole: the patch distance (patchdistance.h) between
// the hole's neighbourhood and the cells at the same offsets around the
// candidate, summed entry by entry and given up once it reaches the best so
// far. Only a strictly lower sum replaces the best, so among equal scores the
// first candidate tried stays.
class PatchScorer {
public:
    // For a level: the grid and the neighbourhood whose current entries are
    // scored, and the guide weight when the run has guide colours (guided).
    void setUpLevel(const FillGrid& grid, const Neighbourhood& neighbourhood, double guideWeight, bool guided);

    // Scores the candidate at grid position (x, y) in full.
    void score(int x, int y, Match& best) const;
    // Goes on with an unguided candidate's sum from entry firstEntry on, sum
    // holding the entries before it; Vector as vectorBlocks() says.
    template <bool Vector> void scoreFromAs(int x, int y, int firstEntry, int sum, Match& best) const;
    // Whether the fast forms of four entries at a time are in force (simdWidth()).
    bool vectorBlocks() const
    {
        return vectorForms;
    }

private:
    // Vector: four entries at a time in one SSE2 register.
    template <bool Guided, bool Vector> void patchDistance(int x, int y, int firstEntry, int sum, Match& best) const;
    template <bool Guided> int entryDistance(int i, quint32 word, size_t index) const;
    template <bool Guided, bool Vector> int blockDistance(int i, size_t centre) const;

    const FillGrid* grid = nullptr;
    const NeighbourhoodEntries* entries = nullptr;
    bool guided = false;
    bool vectorForms = false; // simdWidth() has SSE2 or wider
    int squareTable[512] = {}; // d * d times the guide weight, at d + 256
    int guideFactor = -1; // the weight when it is whole and at most 128, else -1
};

// Inline, the choice of form only: the sums themselves are one function per
// form (patchscorer.cpp), as the search calls them from more than one file.

inline void PatchScorer::score(int x, int y, Match& best) const
{
    if (guided) {
        if (vectorForms)
            patchDistance<true, true>(x, y, 0, 0, best);
        else
            patchDistance<true, false>(x, y, 0, 0, best);
    } else if (vectorForms) {
        patchDistance<false, true>(x, y, 0, 0, best);
    } else {
        patchDistance<false, false>(x, y, 0, 0, best);
    }
}

template <bool Vector> inline void PatchScorer::scoreFromAs(int x, int y, int firstEntry, int sum, Match& best) const
{
    patchDistance<false, Vector>(x, y, firstEntry, sum, best);
}
