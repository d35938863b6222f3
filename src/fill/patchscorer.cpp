#include "patchscorer.h"

#include "patchdistance.h"
#include "simdwidth.h"

void PatchScorer::setUpLevel(
    const FillGrid& fillGrid, const Neighbourhood& neighbourhood, double guideWeight, bool withGuides)
{
    grid = &fillGrid;
    entries = &neighbourhood.entries();
    guided = withGuides;
    vectorForms = simdWidth() != SimdWidth::Scalar;
    for (int d = -256; d < 256; ++d)
        squareTable[d + 256] = int(double(d * d) * guideWeight);
    // A whole weight (10 in the program) lets four guided entries be scored at
    // once with 16-bit products; any other weight goes through the table.
    guideFactor = int(guideWeight);
    for (int d = -256; d < 256 && guideFactor >= 0; ++d) {
        if (guideFactor > 128 || squareTable[d + 256] != d * d * guideFactor)
            guideFactor = -1;
    }
}

template <bool Guided> inline int PatchScorer::entryDistance(int i, quint32 word, size_t index) const
{
    const int colour = patchdistance::colourDistance(entries->colour[i], word);
    if (!Guided || word < FillGrid::FirstUsableWord)
        return colour;
    return colour + patchdistance::guideDistance(entries->guide[i], grid->guides[index], squareTable);
}

// The distance of four entries at once: the colours' and, when guided, the
// guide colours' squared differences, the latter times guideFactor.
template <bool Guided, bool Vector> inline int PatchScorer::blockDistance(int i, size_t centre) const
{
    const quint32* words = grid->words.data();
    const size_t i0 = centre + entries->offsetIndex[i];
    const size_t i1 = centre + entries->offsetIndex[i + 1];
    const size_t i2 = centre + entries->offsetIndex[i + 2];
    const size_t i3 = centre + entries->offsetIndex[i + 3];
    const quint32 w0 = words[i0], w1 = words[i1], w2 = words[i2], w3 = words[i3];
    const int colours = patchdistance::fourColourDistancesAs<Vector>(&entries->colour[i], w0, w1, w2, w3);
    if (!Guided)
        return colours;
    const quint32* guides = grid->guides.data();
    return colours
        + patchdistance::fourGuideDistancesAs<Vector>(&entries->guide[i], w0, w1, w2, w3, guides[i0], guides[i1],
            guides[i2], guides[i3], guideFactor, squareTable);
}

template <bool Guided, bool Vector>
void PatchScorer::patchDistance(int x, int y, int firstEntry, int sum, Match& best) const
{
    // Every term is non-negative, so the sum only grows: testing it against the
    // best after every fourth entry instead of every entry rejects exactly the
    // same candidates.
    const quint32* words = grid->words.data();
    if (x + entries->minOffsetX >= 0 && x + entries->maxOffsetX < grid->gridWidth && y + entries->minOffsetY >= 0
        && y + entries->maxOffsetY < grid->gridHeight) {
        const size_t centre = grid->indexOf(x, y);
        int i = firstEntry;
        for (; i + 4 <= entries->count; i += 4) {
            if (Guided && guideFactor < 0) {
                const size_t i0 = centre + entries->offsetIndex[i];
                const size_t i1 = centre + entries->offsetIndex[i + 1];
                const size_t i2 = centre + entries->offsetIndex[i + 2];
                const size_t i3 = centre + entries->offsetIndex[i + 3];
                sum += entryDistance<Guided>(i, words[i0], i0) + entryDistance<Guided>(i + 1, words[i1], i1)
                    + entryDistance<Guided>(i + 2, words[i2], i2) + entryDistance<Guided>(i + 3, words[i3], i3);
            } else {
                sum += blockDistance<Guided, Vector>(i, centre);
            }
            if (sum >= best.score)
                return;
        }
        for (; i < entries->count; ++i) {
            const size_t index = centre + entries->offsetIndex[i];
            sum += entryDistance<Guided>(i, words[index], index);
        }
    } else {
        for (int i = firstEntry; i < entries->count; ++i) {
            const int dx = x + entries->offsetX[i];
            const int dy = y + entries->offsetY[i];
            if (dx < 0 || dx >= grid->gridWidth || dy < 0 || dy >= grid->gridHeight) {
                sum += FillGrid::MissingCellPenalty;
            } else {
                const size_t index = grid->indexOf(dx, dy);
                sum += entryDistance<Guided>(i, words[index], index);
            }
            if (sum >= best.score)
                return;
        }
    }
    // Only a strictly better score replaces the best: among equal scores the
    // first candidate tried stays, also when the neighbourhood is empty.
    if (sum >= best.score)
        return;
    best.score = sum;
    best.position = { x, y };
}

template void PatchScorer::patchDistance<false, false>(int, int, int, int, Match&) const;
template void PatchScorer::patchDistance<false, true>(int, int, int, int, Match&) const;
template void PatchScorer::patchDistance<true, false>(int, int, int, int, Match&) const;
template void PatchScorer::patchDistance<true, true>(int, int, int, int, Match&) const;
