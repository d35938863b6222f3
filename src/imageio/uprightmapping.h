#pragma once

#include <QPoint>
#include <QSize>

// How the program turns a file's pixels upright for its Exif orientation (3
// rotates by 180 degrees, 6 by 90 degrees clockwise, 8 by 270 degrees
// clockwise, every other value leaves the pixels as they are) and the pixel
// positions that correspond in the file and in the upright photo.
class UprightMapping {
public:
    UprightMapping(int orientation, QSize fileSize);

    // Clockwise angle on screen that turns the pixels of a file with this
    // orientation upright: 0, 90, 180 or 270.
    static int angleFor(int orientation);

    int angle() const;
    QSize fileSize() const;
    QSize uprightSize() const;

    // The upright photo's pixel that shows the file's pixel (x, y).
    QPoint toUpright(int x, int y) const;
    // The file's pixel shown at (x, y) of the upright photo.
    QPoint toFile(int x, int y) const;

private:
    int turn;
    QSize file;
};
