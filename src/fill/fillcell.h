#pragma once

#include <QtGlobal>

// A colour of the fill grid: R, G, B and a fourth byte that is always 0.
struct FillColour {
    quint8 r = 0;
    quint8 g = 0;
    quint8 b = 0;
    quint8 unused = 0;

    friend bool operator==(const FillColour& a, const FillColour& b)
    {
        return a.r == b.r && a.g == b.g && a.b == b.b && a.unused == b.unused;
    }
};

// One cell of the fill grid as a record, as FillGrid::cellAt() gives it and
// FillGrid::setCell() takes it. The grid itself keeps its cells packed.
struct FillCell {
    // Whether the colour may be used in distances, and whether it may be copied.
    enum State : quint8 { Empty = 0, Valid = 1, Source = 2 };
    // What the cell is; set when the grid is loaded and never changed.
    enum Kind : quint8 { Hole = 0, Known = 1, Donor = 2 };

    FillColour colour;
    FillColour guide;
    qint32 sourceX = -1; // grid position the colour was copied from; -1 = none yet
    qint32 sourceY = -1;
    quint8 state = Empty;
    quint8 kind = Hole;
    qint32 stamp = -1; // pass position of the last hole that tried this cell as a propagated match

    friend bool operator==(const FillCell& a, const FillCell& b)
    {
        return a.colour == b.colour && a.guide == b.guide && a.sourceX == b.sourceX && a.sourceY == b.sourceY
            && a.state == b.state && a.kind == b.kind && a.stamp == b.stamp;
    }
};
