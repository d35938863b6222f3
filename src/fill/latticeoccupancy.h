#pragma once

#include <QtAlgorithms>
#include <QtGlobal>

#include <vector>

// Which positions of a level's lattice hold a usable colour, as one bit per
// position, kept twice: along every lattice row and along every lattice column.
// The neighbourhood walk scans a side of a ring as a run of bits, 64 positions
// per word, so the empty interior of a large unfilled selection costs little.
class LatticeOccupancy {
public:
    // Every position set when allSet, else none.
    void reset(int columns, int rows, bool allSet);
    void set(int column, int row)
    {
        rowBits[size_t(row) * rowWords + size_t(column >> 6)] |= quint64(1) << (column & 63);
        columnBits[size_t(column) * columnWords + size_t(row >> 6)] |= quint64(1) << (row & 63);
    }
    void clear(int column, int row)
    {
        rowBits[size_t(row) * rowWords + size_t(column >> 6)] &= ~(quint64(1) << (column & 63));
        columnBits[size_t(column) * columnWords + size_t(row >> 6)] &= ~(quint64(1) << (row & 63));
    }

    // Whether every position of a row from first to last inclusive (first <= last) is set.
    bool allSetInRow(int row, int first, int last) const
    {
        const quint64* bits = &rowBits[size_t(row) * rowWords];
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

    // Call visit(index) for each set position of a row or column from first to
    // last inclusive, in that direction, until visit returns false. Returns
    // false when visit stopped the scan.
    template <typename Visit> bool scanRow(int row, int first, int last, Visit&& visit) const
    {
        return scan(&rowBits[size_t(row) * rowWords], first, last, visit);
    }
    template <typename Visit> bool scanColumn(int column, int first, int last, Visit&& visit) const
    {
        return scan(&columnBits[size_t(column) * columnWords], first, last, visit);
    }

private:
    template <typename Visit> static bool scan(const quint64* bits, int first, int last, Visit& visit)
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

    size_t rowWords = 0;
    size_t columnWords = 0;
    std::vector<quint64> rowBits;
    std::vector<quint64> columnBits;
};
