#pragma once

#include <QRgb>

#include <functional>
#include <vector>

class QImage;
class UprightMapping;

// The MCUs of a JPEG file whose pixels an edit changed, found by comparing
// the edited photo with the photo as it was opened, pixel for pixel: one
// fill, several fills and any other change are covered alike.
class ChangedMcus {
public:
    // The photo as opened, row by row from the top: the RGB32 words of row y,
    // valid until the next call, or null when the row cannot be had.
    using Rows = std::function<const QRgb*(int y)>;

    // Row-major indices, ascending, into *mcus of the MCUs (mcuWidth x
    // mcuHeight pixels of the file, in the file's own pixel order) that hold a
    // pixel whose colour differs between edited and asOpened. Both photos are
    // upright (mapping tells how the file's pixels were turned), RGB32 and of
    // mapping's upright size; the unused alpha byte is ignored. False when a
    // row of asOpened could not be had.
    static bool find(const QImage& edited, const Rows& asOpened, const UprightMapping& mapping, int mcuWidth,
        int mcuHeight, std::vector<int>* mcus);
};
