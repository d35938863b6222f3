#pragma once

#include <vector>

class QImage;
class UprightMapping;

// The MCUs of a JPEG file whose pixels an edit changed, found by comparing
// the edited photo with the photo as it was opened, pixel for pixel: one
// fill, several fills and any other change are covered alike.
class ChangedMcus {
public:
    // Row-major indices, ascending, of the MCUs (mcuWidth x mcuHeight pixels
    // of the file, in the file's own pixel order) that hold a pixel whose
    // colour differs between edited and asOpened. Both photos are upright
    // (mapping tells how the file's pixels were turned), RGB32 and of
    // mapping's upright size; the unused alpha byte is ignored.
    static std::vector<int> find(
        const QImage& edited, const QImage& asOpened, const UprightMapping& mapping, int mcuWidth, int mcuHeight);
};
