#pragma once

class QImage;
class QRect;
class QTemporaryFile;
class ScribbleArea;

// Undo data of the commands: one PNG image per auto-removed temporary file,
// rewound after every write and read so it can be read again at the next undo
// or redo. A piece that cannot be written is kept in memory in the returned
// file object instead, so undo and redo still carry the step out. A failure
// to write or read is announced through the canvas's undoDataFailed() signal;
// where no piece is left at all (memory ran out as well), the commands skip
// the restoring step and keep the layers consistent.
namespace undofile {

// Writes piece into a new temporary file. Returns a file object also when it
// could not be opened or written: it then keeps piece in memory, or, when
// piece is null because memory ran out, holds no image, and a later restore
// fails.
QTemporaryFile* store(ScribbleArea* area, const QImage& piece);

// Reads the image of file and pastes its top-left r.width() x r.height() pixels
// into target at r. Returns false, changing nothing, when file is null or holds
// no readable image.
bool restore(ScribbleArea* area, QTemporaryFile* file, QImage* target, const QRect& r);

}
