#include "latticeoccupancy.h"

void LatticeOccupancy::reset(int columns, int rows)
{
    rowWords = (size_t(columns) + 63) / 64;
    columnWords = (size_t(rows) + 63) / 64;
    rowBits.assign(rowWords * size_t(rows), 0);
    columnBits.assign(columnWords * size_t(columns), 0);
}
