#pragma once

#include <QRgb>
#include <QtGlobal>

#include <vector>

class QIODevice;
class ScribbleArea;

// The photo as it was opened, row by row, read from the canvas's View
// Original copy: for a save that compares the photo being edited with it
// without a photo-sized allocation. Reading the copy a row at a time is
// quicker than mapping it into memory, whose page faults cost more than the
// copying they save. Lives no longer than the canvas's photo; GUI thread
// only.
class OriginalPhotoRows {
public:
    explicit OriginalPhotoRows(ScribbleArea* canvas);

    // The words of row y, valid until the next call; null when y is outside
    // the photo, the canvas has no photo, or its copy is incomplete or cannot
    // be read. Quickest when the rows are asked for from the top down.
    const QRgb* row(int y);

private:
    QIODevice* copy;
    qint64 rowBytes;
    int height;
    int nextRow;
    std::vector<QRgb> buffer;
};
