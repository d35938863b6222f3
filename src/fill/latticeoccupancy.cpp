/*
 * Sizes the two bit tables and fills them with one value, discarding earlier content.
 */
#include "latticeoccupancy.h"

void LatticeOccupancy::reset(int columnCount, int rowCount, bool allSet)
{
    reset(0, 0, columnCount, rowCount, allSet);
}

void LatticeOccupancy::reset(int firstColumn, int firstRow, int columnCount, int rowCount, bool allSet)
{
    left = firstColumn;
    top = firstRow;
    const quint64 fill = allSet ? ~quint64(0) : 0;
    columns = size_t(columnCount);
    rows = size_t(rowCount);
    // Rounds up to whole words: 65 columns take 2 words per row.
    rowBits.assign((columns + 63) / 64 * rows, fill);
    columnBits.assign((rows + 63) / 64 * columns, fill);
}
