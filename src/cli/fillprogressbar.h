#pragma once

#include "fillengine.h"

class QTextStream;

// The single-photo command's progress bar: "\r[####    ] 40%" redrawn on the
// error stream while the fill runs, ending at 100 % and a new line.
class FillProgressBar {
public:
    // Runs the fill on a thread of its own and draws the bar from the
    // calling thread every tenth of a second until it has finished, and the
    // full bar as soon as it has.
    static FillOutput runFill(const FillInput& input, QTextStream& errors);
};
