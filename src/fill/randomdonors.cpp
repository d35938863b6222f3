#include "randomdonors.h"

#include "cacheprefetch.h"
#include "patchdistance.h"
#include "spinner.h"

#include <algorithm>
#include <system_error>
#include <thread>

namespace {

// Donors scored one by one go in groups of this many between checks for a
// perfect match.
constexpr int DonorGroup = 10;
// How many donors ahead the cells are asked for: far enough for them to
// arrive while the current one is scored, near enough to stay in the cache.
constexpr int PrefetchDistance = 2;

}

void RandomDonors::setUpLevel(const FillGrid& fillGrid, std::vector<FillGrid::Position> donors, int stepX, int stepY,
    const Neighbourhood& holeNeighbourhood, const PatchScorer& patchScorer, int entriesAtOnce, bool withGuides)
{
    grid = &fillGrid;
    positions = std::move(donors);
    count = int(positions.size());
    neighbourhood = &holeNeighbourhood;
    scorer = &patchScorer;
    windowEntries = entriesAtOnce;
    guided = withGuides;
    windowSlotsAreFullSpirals = false;
    if (guided)
        return;
    std::vector<qint32> donorX(positions.size());
    std::vector<qint32> donorY(positions.size());
    for (size_t k = 0; k < positions.size(); ++k) {
        donorX[k] = positions[k].x;
        donorY[k] = positions[k].y;
    }
    windows.build(*grid, donorX, donorY, stepX, stepY);
}

void RandomDonors::startPartner()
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

void RandomDonors::stopPartner()
{
    partner.reset();
}

void RandomDonors::beginHole()
{
    ownShare.inWindows = !guided && findWindowEntries();
    ownShare.partnerPosted = ownShare.inWindows && postPartnerShare();
}

void RandomDonors::score(Match& best)
{
    if (ownShare.inWindows)
        scoreInWindows(best);
    else
        scoreOneByOne(best);
}

void RandomDonors::holeFilled(int x, int y, quint32 word)
{
    if (!guided)
        windows.update(x, y, word);
}

void RandomDonors::scoreOneByOne(Match& best) const
{
    for (int tried = 0; tried < count && best.score != 0; tried += DonorGroup) {
        for (int i = tried; i < tried + DonorGroup; ++i) {
            prefetchDonor(i + PrefetchDistance);
            scorer->score(positions[size_t(i)].x, positions[size_t(i)].y, best);
        }
    }
}

bool RandomDonors::findWindowEntries()
{
    // The full spiral's slots stay from the last hole that had it, as its offsets do.
    if (neighbourhood->isFullSpiral() && windowSlotsAreFullSpirals)
        return windowEntryCount > 0;
    windowSlotsAreFullSpirals = neighbourhood->isFullSpiral();
    const NeighbourhoodEntries& entries = neighbourhood->entries();
    windowsHeld = 0;
    while (windowsHeld < entries.count) {
        const int slot = DonorWindows::slotOf(entries.latticeX[windowsHeld], entries.latticeY[windowsHeld]);
        if (slot < 0)
            break;
        windowSlots[windowsHeld++] = slot;
    }
    windowEntryCount = std::min(windowsHeld, windowEntries) / 4 * 4;
    return windowEntryCount > 0;
}

bool RandomDonors::postPartnerShare()
{
    // The partner takes the later donors, and begins on them while this thread
    // scores the current match and the propagated candidates: it reads only
    // the neighbourhood and the windows, which neither thread changes until
    // the hole is filled.
    const int first = count / 4 / 8 * 8;
    if (!partner || first == 0)
        return false;
    partnerShare.first = first;
    ownerBest.store(BestNotKnown, std::memory_order_relaxed);
    partner->post();
    return true;
}

void RandomDonors::scoreInWindows(Match& best)
{
    const quint32* colours = neighbourhood->entries().colour;
    if (!ownShare.partnerPosted) {
        windows.blockDistances(windowSlots, colours, windowEntryCount, 0, count, ownShare.sums);
        scoreSurvivors(0, count, ownShare.sums, best);
        return;
    }
    ownerBest.store(best.score, std::memory_order_relaxed);
    const PartnerShare& share = partnerShare;
    windows.blockDistances(windowSlots, colours, windowEntryCount, 0, share.first, ownShare.sums);
    scoreSurvivors(0, share.first, ownShare.sums, best);
    partner->finish();
    if (share.best.score < best.score)
        best = share.best;
}

void RandomDonors::scorePartnerShare()
{
    PartnerShare& share = partnerShare;
    share.best.position = { -1, -1 };
    windows.blockDistances(
        windowSlots, neighbourhood->entries().colour, windowEntryCount, share.first, count, share.sums);
    // The owner's best after its own candidates is no lower than the best
    // these donors would meet one by one, so it only rejects what that would;
    // it comes once the owner has scored them.
    Spinner spinner;
    while ((share.best.score = ownerBest.load(std::memory_order_relaxed)) == BestNotKnown)
        spinner.wait();
    scoreSurvivors(share.first, count, share.sums, share.best);
}

void RandomDonors::scoreSurvivors(int first, int end, const qint32* sums, Match& best) const
{
    if (scorer->vectorBlocks())
        scoreSurvivorsAs<true>(first, end, sums, best);
    else
        scoreSurvivorsAs<false>(first, end, sums, best);
}

template <bool Vector> void RandomDonors::scoreSurvivorsAs(int first, int end, const qint32* sums, Match& best) const
{
    for (int i = first; i < end; ++i) {
        if (sums[i] >= best.score)
            continue;
        // A survivor's further entries are read from the windows as long as
        // they lie there (a few cache lines, not the grid's scattered rows).
        const int sum = windowDistance<Vector>(i, windowEntryCount, windowsHeld, sums[i], best.score);
        if (sum < best.score)
            scorer->scoreFromAs<Vector>(positions[size_t(i)].x, positions[size_t(i)].y, windowsHeld, sum, best);
    }
}

template <bool Vector> int RandomDonors::windowDistance(int donor, int first, int end, int sum, int best) const
{
    const quint32* colours = neighbourhood->entries().colour;
    int i = first;
    for (; i + 4 <= end; i += 4) {
        sum += patchdistance::fourColourDistancesAs<Vector>(&colours[i], windows.cell(windowSlots[i], donor),
            windows.cell(windowSlots[i + 1], donor), windows.cell(windowSlots[i + 2], donor),
            windows.cell(windowSlots[i + 3], donor));
        if (sum >= best)
            return sum;
    }
    for (; i < end; ++i)
        sum += patchdistance::colourDistance(colours[i], windows.cell(windowSlots[i], donor));
    return sum;
}

// The donors are known in advance: asking for the first cells of a later one
// early hides most of the wait for them behind the current candidate.
void RandomDonors::prefetchDonor(int i) const
{
    const NeighbourhoodEntries& entries = neighbourhood->entries();
    if (i >= count || entries.count < 4)
        return;
    const FillGrid::Position p = positions[size_t(i)];
    if (p.x + entries.minOffsetX < 0 || p.x + entries.maxOffsetX >= grid->gridWidth || p.y + entries.minOffsetY < 0
        || p.y + entries.maxOffsetY >= grid->gridHeight)
        return;
    const quint32* centre = grid->words.data() + grid->indexOf(p.x, p.y);
    for (int k = 0; k < 4; ++k)
        prefetchLine(centre + entries.offsetIndex[k]);
}
