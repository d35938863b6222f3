#include "latticeoccupancy.h"

void LatticeOccupancy::reset(int columns, int rows, bool allSet)
{
    const quint64 fill = allSet ? ~quint64(0) : 0;
    rowWords = (size_t(columns) + 63) / 64;
    columnWords = (size_t(rows) + 63) / 64;
    rowBits.assign(rowWords * size_t(rows), fill);
    columnBits.assign(columnWords * size_t(columns), fill);
}
