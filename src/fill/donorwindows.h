#pragma once

#include "fillgrid.h"
#include "simdwidth.h"

#include <QtGlobal>

#include <vector>

// A small, cache-resident copy of the surroundings of a level's random donors.
//
// Every hole of a level tries the same random donors in the same order, and
// most of them are rejected after the first few neighbourhood entries. Those
// entries are the nearest usable cells, a few lattice positions from the
// donor. So the cell words around every random donor, up to Radius lattice
// positions away, are copied once per level into one small array laid out
// offset by offset: the words of all donors at one offset lie side by side,
// and the first entries of a neighbourhood are scored against every donor at
// once. The copy follows the grid: the only cells that change during a level
// are its holes, and every filled hole is written into the windows that hold it.
class DonorWindows {
public:
    // Lattice positions around a donor that the copy holds in each direction.
    static constexpr int Radius = 4;

    // Copies the windows of donors (grid positions on the lattice of steps
    // stepX, stepY) from the grid's words; cells outside the grid (or outside
    // its kept cells, which the search never reads) are copied as 0, an
    // unusable word.
    void build(const FillGrid& grid, const std::vector<qint32>& donorX, const std::vector<qint32>& donorY, int stepX,
        int stepY);

    // The cell at grid position (x, y), a lattice position, now holds word.
    void update(int x, int y, quint32 word)
    {
        // Both positions lie on the lattice: their offset is whole in lattice
        // positions, and one division per call serves every donor.
        const int column = x / stepX;
        const int row = y / stepY;
        for (int donor : nearHoles) {
            const int dx = column - donorColumn[size_t(donor)];
            const int dy = row - donorRow[size_t(donor)];
            if (dx >= -Radius && dx <= Radius && dy >= -Radius && dy <= Radius)
                cells[size_t(slotOf(dx, dy)) * stride + size_t(donor)] = word;
        }
    }

    // The word of a donor's cell at a slot.
    quint32 cell(int slot, int donor) const
    {
        return cells[size_t(slot) * stride + size_t(donor)];
    }

    // The slot of a lattice offset, or -1 when it lies outside the windows.
    static int slotOf(int dx, int dy)
    {
        if (dx < -Radius || dx > Radius || dy < -Radius || dy > Radius)
            return -1;
        return (dy + Radius) * (2 * Radius + 1) + dx + Radius;
    }

    // Sets sums[i], for every donor i from firstDonor (a multiple of four) up
    // to endDonor, to the colour distance of the first entries neighbourhood
    // entries (a multiple of four): for each entry e, the squared differences
    // of the three channels between targets[e] (0xRRGGBB) and the donor's
    // cell at windowSlots[e], or the missing-cell penalty where that cell is
    // unusable. sums is indexed by donor and has room for endDonor rounded up
    // to a multiple of four; the words up to there may be written.
    void blockDistances(
        const int* windowSlots, const quint32* targets, int entries, int firstDonor, int endDonor, qint32* sums) const;

private:
    // Adds to sums the distances of the four entries at windowSlots for the
    // donors first to end (multiples of four).
    void addBlockDistances(
        const int* windowSlots, const quint32* targets, size_t first, size_t end, qint32* sums) const;

    std::vector<quint32> cells; // slot by slot, stride words each
    size_t stride = 0; // the number of donors rounded up to a multiple of four
    std::vector<qint32> donorColumn; // lattice positions of the donors
    std::vector<qint32> donorRow;
    std::vector<int> nearHoles; // the donors whose windows hold a hole
    int stepX = 1;
    int stepY = 1;
    SimdWidth simd = SimdWidth::Scalar; // of the block distances, simdWidth() at build()
};
