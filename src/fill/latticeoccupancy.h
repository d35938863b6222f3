#pragma once

#include <QtAlgorithms>
#include <QtGlobal>

#include <vector>

// Which positions of a level's lattice hold a usable colour, as one bit per
// position, kept twice: along every lattice row and along every lattice column.
// The neighbourhood walk scans a side of a ring as a run of bits, 64 positions
// per word, so the empty interior of a large unfilled selection costs little.
// The words that hold the same 64 columns of neighbouring rows lie side by side
// (and likewise for columns), so the rings around a position are a few cache
// lines, not a line per row and column.
class LatticeOccupancy {
public:
    // Every position set when allSet, else none.
    void reset(int columnCount, int rowCount, bool allSet);
    // The same for the positions of a box of the lattice from (firstColumn,
    // firstRow) on, the only ones asked about afterwards.
    void reset(int firstColumn, int firstRow, int columnCount, int rowCount, bool allSet);
    void set(int column, int row)
    {
        column -= left;
        row -= top;
        rowBits[size_t(column >> 6) * rows + size_t(row)] |= quint64(1) << (column & 63);
        columnBits[size_t(row >> 6) * columns + size_t(column)] |= quint64(1) << (row & 63);
    }
    void clear(int column, int row)
    {
        column -= left;
        row -= top;
        rowBits[size_t(column >> 6) * rows + size_t(row)] &= ~(quint64(1) << (column & 63));
        columnBits[size_t(row >> 6) * columns + size_t(column)] &= ~(quint64(1) << (row & 63));
    }

    // Whether every position of a row from first to last inclusive (first <= last) is set.
    bool allSetInRow(int row, int first, int last) const
    {
        first -= left;
        last -= left;
        const Line bits = rowLine(row - top);
        for (int word = first >> 6; word <= last >> 6; ++word) {
            quint64 wanted = ~quint64(0);
            if (word == first >> 6)
                wanted &= ~quint64(0) << (first & 63);
            if (word == last >> 6)
                wanted &= ~quint64(0) >> (63 - (last & 63));
            if ((bits[word] & wanted) != wanted)
                return false;
        }
        return true;
    }

    // The bits of ring r (1 to 7) around (column, row), which must lie in the
    // lattice, in the order of the neighbourhood's spiral: the right side by
    // rising rows, the bottom side leftwards, the left side by falling rows and
    // the top side rightwards, 2 r positions each, bit 0 the right side's top.
    quint64 ringInSpiralOrder(int column, int row, int r) const
    {
        column -= left;
        row -= top;
        const int side = 2 * r;
        const quint64 right = run(columnLine(column + r), row - r + 1, side);
        const quint64 below = reversed(run(rowLine(row + r), column - r, side), side);
        const quint64 left = reversed(run(columnLine(column - r), row - r, side), side);
        const quint64 above = run(rowLine(row - r), column - r + 1, side);
        return right | below << side | left << (2 * side) | above << (3 * side);
    }

    // Call visit(index) for each set position of a row or column from first to
    // last inclusive, in that direction, until visit returns false. Returns
    // false when visit stopped the scan.
    template <typename Visit> bool scanRow(int row, int first, int last, Visit&& visit) const
    {
        auto visitColumn = [this, &visit](int column) { return visit(column + left); };
        return scan(rowLine(row - top), first - left, last - left, visitColumn);
    }
    template <typename Visit> bool scanColumn(int column, int first, int last, Visit&& visit) const
    {
        auto visitRow = [this, &visit](int row) { return visit(row + top); };
        return scan(columnLine(column - left), first - top, last - top, visitRow);
    }

private:
    // The words of one row or column, stride apart.
    struct Line {
        const quint64* first;
        size_t stride;
        quint64 operator[](int word) const
        {
            return first[size_t(word) * stride];
        }
    };
    Line rowLine(int row) const
    {
        return { &rowBits[size_t(row)], rows };
    }
    Line columnLine(int column) const
    {
        return { &columnBits[size_t(column)], columns };
    }

    // count (below 64) bits from position first on, first in bit 0.
    static quint64 run(Line bits, int first, int count)
    {
        const int word = first >> 6;
        const int shift = first & 63;
        quint64 value = bits[word] >> shift;
        if (shift + count > 64)
            value |= bits[word + 1] << (64 - shift);
        return value & ((quint64(1) << count) - 1);
    }

    // The lowest count (at most 16) bits in reverse order.
    static quint64 reversed(quint64 bits, int count)
    {
        bits = (bits & 0x5555) << 1 | (bits >> 1 & 0x5555);
        bits = (bits & 0x3333) << 2 | (bits >> 2 & 0x3333);
        bits = (bits & 0x0F0F) << 4 | (bits >> 4 & 0x0F0F);
        bits = (bits & 0x00FF) << 8 | (bits >> 8 & 0x00FF);
        return bits >> (16 - count);
    }

    template <typename Visit> static bool scan(Line bits, int first, int last, Visit& visit)
    {
        if (first <= last) {
            int word = first >> 6;
            const int lastWord = last >> 6;
            quint64 pending = bits[word] & (~quint64(0) << (first & 63));
            for (;;) {
                if (word == lastWord)
                    pending &= ~quint64(0) >> (63 - (last & 63));
                while (pending) {
                    if (!visit((word << 6) + int(qCountTrailingZeroBits(pending))))
                        return false;
                    pending &= pending - 1;
                }
                if (word == lastWord)
                    return true;
                pending = bits[++word];
            }
        }
        int word = first >> 6;
        const int lastWord = last >> 6;
        quint64 pending = bits[word] & (~quint64(0) >> (63 - (first & 63)));
        for (;;) {
            if (word == lastWord)
                pending &= ~quint64(0) << (last & 63);
            while (pending) {
                const int bit = 63 - int(qCountLeadingZeroBits(pending));
                if (!visit((word << 6) + bit))
                    return false;
                pending &= ~(quint64(1) << bit);
            }
            if (word == lastWord)
                return true;
            pending = bits[--word];
        }
    }

    int left = 0; // the first position kept
    int top = 0;
    size_t columns = 0;
    size_t rows = 0;
    std::vector<quint64> rowBits;
    std::vector<quint64> columnBits;
};
