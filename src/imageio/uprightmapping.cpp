/*
 * Converts pixel positions between a file and its upright photo in whole numbers. The constructor
 * reduces the orientation to one of four angles, and the two mappings switch on that angle and
 * undo each other. Neither checks its arguments, so a position outside one image maps to one
 * outside the other.
 */
#include "uprightmapping.h"

UprightMapping::UprightMapping(int orientation, QSize fileSize)
    : turn(angleFor(orientation))
    , file(fileSize)
{
}

int UprightMapping::angleFor(int orientation)
{
    switch (orientation) {
    case 3:
        return 180;
    case 6:
        return 90;
    case 8:
        return 270;
    default:
        return 0;
    }
}

int UprightMapping::angle() const
{
    return turn;
}

QSize UprightMapping::fileSize() const
{
    return file;
}

QSize UprightMapping::uprightSize() const
{
    return turn == 90 || turn == 270 ? file.transposed() : file;
}

// A file of 4 x 3 pixels turned by 90 degrees is 3 x 4: its pixel (0, 0) goes to (3 - 1 - 0, 0) =
// (2, 0), the top right corner, and toFile(2, 0) gives (0, 3 - 1 - 2) = (0, 0) back.
QPoint UprightMapping::toUpright(int x, int y) const
{
    switch (turn) {
    case 90:
        return QPoint(file.height() - 1 - y, x);
    case 180:
        return QPoint(file.width() - 1 - x, file.height() - 1 - y);
    case 270:
        return QPoint(y, file.width() - 1 - x);
    default:
        return QPoint(x, y);
    }
}

QPoint UprightMapping::toFile(int x, int y) const
{
    switch (turn) {
    case 90:
        return QPoint(y, file.height() - 1 - x);
    case 180:
        return QPoint(file.width() - 1 - x, file.height() - 1 - y);
    case 270:
        return QPoint(file.width() - 1 - y, x);
    default:
        return QPoint(x, y);
    }
}
