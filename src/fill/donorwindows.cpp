/*
 * Scores many donors at once against a hole's neighbourhood, from a packed copy of grid words.
 * build() must run first, as it sets the steps, the stride and the instruction width that the
 * other methods rely on; update() then keeps the copy in line with filled holes. blockDistances()
 * clears its range of sums and adds the entries in groups of four, each group passing from the
 * widest available kernel down to the plain one.
 */
#include "donorwindows.h"

#include "patchdistance.h"
#include "simdwidth.h"

#include <algorithm>

void DonorWindows::build(const FillGrid& grid, const std::vector<qint32>& x, const std::vector<qint32>& y,
    int latticeStepX, int latticeStepY)
{
    const QRect kept = grid.window();
    stepX = latticeStepX;
    stepY = latticeStepY;
    simd = simdWidth();
    donorColumn.resize(x.size());
    donorRow.resize(y.size());
    for (size_t donor = 0; donor < x.size(); ++donor) {
        // update() divides a hole's position by the same steps, so subtracting the two gives the
        // offset in lattice positions.
        donorColumn[donor] = x[donor] / stepX;
        donorRow[donor] = y[donor] / stepY;
    }
    // Padding to whole groups of four lets a kernel read past the last donor: 5 donors give a
    // stride of 8.
    stride = (x.size() + 3) / 4 * 4;
    constexpr int side = 2 * Radius + 1;
    // Clears what the previous level left; skipped cells and padding donors therefore stay 0.
    cells.assign(size_t(side * side) * stride, 0);
    nearHoles.clear();
    for (size_t donor = 0; donor < x.size(); ++donor) {
        bool holdsHole = false;
        for (int dy = -Radius; dy <= Radius; ++dy) {
            // Widened to 64 bits so that a large step cannot overflow before the bounds test.
            const qint64 cellY = y[donor] + qint64(dy) * stepY;
            if (cellY < kept.top() || cellY > kept.bottom())
                continue;
            for (int dx = -Radius; dx <= Radius; ++dx) {
                const qint64 cellX = x[donor] + qint64(dx) * stepX;
                if (cellX < kept.left() || cellX > kept.right())
                    continue;
                const quint32 word = grid.wordAt(int(cellX), int(cellY));
                cells[size_t(slotOf(dx, dy)) * stride + donor] = word;
                // Filled holes count too, since their words may also differ from one update to the
                // next.
                holdsHole = holdsHole || (word >> FillGrid::CodeShift) <= FillGrid::FilledHole;
            }
        }
        if (holdsHole)
            nearHoles.push_back(int(donor));
    }
}

void DonorWindows::blockDistances(
    const int* windowSlots, const quint32* targets, int entries, int firstDonor, int endDonor, qint32* sums) const
{
    const size_t first = size_t(firstDonor);
    // With endDonor 6 this is 8, which the stride always allows for; sums before first are left
    // alone.
    const size_t end = std::min((size_t(endDonor) + 3) / 4 * 4, stride);
    std::fill(sums + first, sums + end, 0);
    for (int e = 0; e < entries; e += 4)
        addBlockDistances(windowSlots + e, targets + e, first, end, sums);
}

void DonorWindows::addBlockDistances(
    const int* windowSlots, const quint32* targets, size_t first, size_t end, qint32* sums) const
{
    // Each pointer starts one slot's row, indexed by donor, so a slot of -1 from slotOf() must not
    // get here.
    const quint32* entryCells[4] = { &cells[size_t(windowSlots[0]) * stride], &cells[size_t(windowSlots[1]) * stride],
        &cells[size_t(windowSlots[2]) * stride], &cells[size_t(windowSlots[3]) * stride] };
    // Each width takes the donors it can and leaves the rest, fewer than its
    // width, to the next narrower one.
    size_t i = first;
    switch (simd) {
    case SimdWidth::Avx512:
        i = patchdistance::addWindowDistancesAvx512(entryCells, targets, i, end, sums);
        Q_FALLTHROUGH();
    case SimdWidth::Avx2:
        i = patchdistance::addWindowDistancesAvx2(entryCells, targets, i, end, sums);
        Q_FALLTHROUGH();
    case SimdWidth::Sse2:
        i = patchdistance::addWindowDistancesSse2(entryCells, targets, i, end, sums);
        Q_FALLTHROUGH();
    case SimdWidth::Scalar:
        patchdistance::addWindowDistancesPlain(entryCells, targets, i, end, sums);
    }
}
