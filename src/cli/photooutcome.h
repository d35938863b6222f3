#pragma once

#include <QString>

// What became of one photo of a run.
struct PhotoOutcome {
    enum class Result {
        Filled, // OUTPUT written
        Skipped, // left alone: its OUTPUT existed, or it is not of the shared mask's size
        Failed, // nothing written; message says why
        Interrupted // the run was stopped before the photo was done; nothing written
    };

    Result result = Result::Failed;
    // One line for the user: why it failed, why it was skipped (empty when
    // its OUTPUT existed), or of a filled photo what was lost in the writing
    // (empty when nothing was).
    QString message;
};
