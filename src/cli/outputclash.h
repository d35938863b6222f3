#pragma once

#include "photojob.h"

#include <QStringList>
#include <QVector>

// The outputs of a batch that would overwrite one another, or one of the
// batch's photos. Such a batch is refused before any photo is filled: which
// photo's result a file held would depend on the order the photos finish in,
// and a photo written over would be filled from its own result when it comes
// later, or lost.
class OutputClash {
public:
    // One line for each clash; empty when every OUTPUT is a file of its own
    // that is no INPUT. Paths are compared once made absolute and with links
    // resolved, and without regard to letter case where the file system
    // ignores it.
    static QStringList find(const QVector<PhotoJob>& jobs);
};
