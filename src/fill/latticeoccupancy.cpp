#include "latticeoccupancy.h"

void LatticeOccupancy::reset(int columns, int rows)
{
    rowWords = (size_t(columns) + 63) / 64;
    columnWords = (size_t(rows) + 63) / 64;
    rowBits.assign(rowWords * size_t(rows), 0);
    columnBits.assign(columnWords * size_t(columns), 0);
}

void LatticeOccupancy::set(int column, int row)
{
    rowBits[size_t(row) * rowWords + size_t(column >> 6)] |= quint64(1) << (column & 63);
    columnBits[size_t(column) * columnWords + size_t(row >> 6)] |= quint64(1) << (row & 63);
}
