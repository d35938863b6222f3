#pragma once

#include "photojob.h"

#include <QStringList>
#include <QVector>

// The outputs of a run that would overwrite one another, one of a batch's
// photos, or a mask or donor picture. Such a run is refused before any photo
// is filled: which photo's result a file held would depend on the order the
// photos finish in, a photo written over would be filled from its own result
// when it comes later, or lost, and a selection picture written over is the
// user's work lost (and a later photo's selection gone).
class OutputClash {
public:
    // One line for each clash of a batch; empty when every OUTPUT is a file
    // of its own that is no INPUT, MASK or DONOR of the batch.
    // sharedPictures are the mask and donor shared by every photo, if any.
    // Paths are compared once made absolute and with links resolved, and
    // without regard to letter case where the file system ignores it.
    static QStringList find(const QVector<PhotoJob>& jobs, const QStringList& sharedPictures = QStringList());

    // The same for a single call, whose OUTPUT may be its INPUT (the photo is
    // replaced in one step) but not its MASK or DONOR.
    static QStringList findForOnePhoto(const PhotoJob& job);
};
