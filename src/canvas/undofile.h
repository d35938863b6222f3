#pragma once

class QImage;
class QRect;
class QTemporaryFile;
class ScribbleArea;

// Undo data of the commands: one PNG image per auto-removed temporary file,
// rewound after every write and read so it can be read again at the next undo
// or redo. A failure to write or read such a file is announced through the
// canvas's undoDataFailed() signal; the commands then skip the restoring step
// and keep the layers consistent.
namespace undofile {

// Writes piece into a new temporary file. Returns the file object even when it
// could not be opened or written, or when piece is null because memory ran out:
// it then holds no image, and a later restore fails.
QTemporaryFile* store(ScribbleArea* area, const QImage& piece);

// Reads the image of file and pastes its top-left r.width() x r.height() pixels
// into target at r. Returns false, changing nothing, when file is null or holds
// no readable image.
bool restore(ScribbleArea* area, QTemporaryFile* file, QImage* target, const QRect& r);

}
