#pragma once

#include <QString>

// One photo of a run: INPUT filled with its selection and written to OUTPUT.
// mask (and donor, which may be empty for the default donor area) name the
// photo's own selection pictures; both are empty when the run fills every
// photo with one shared selection.
struct PhotoJob {
    QString input;
    QString output;
    QString mask;
    QString donor;
};
