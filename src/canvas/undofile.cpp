#include "undofile.h"

#include "scribblearea.h"

#include <QImage>
#include <QTemporaryFile>

namespace undofile {

QTemporaryFile* store(ScribbleArea* area, const QImage& piece)
{
    auto* file = new QTemporaryFile;
    // flush() makes a failed write of the last buffered bytes visible now.
    const bool written
        = !piece.isNull() && file->open() && piece.save(file, "PNG", -1) && file->flush() && file->reset();
    if (!written)
        emit area->undoDataFailed();
    return file;
}

bool restore(ScribbleArea* area, QTemporaryFile* file, QImage* target, const QRect& r)
{
    if (!file)
        return false;
    QImage piece;
    const bool loaded = file->isOpen() && piece.load(file, "PNG");
    if (file->isOpen())
        file->reset();
    if (!loaded || piece.width() < r.width() || piece.height() < r.height()) {
        emit area->undoDataFailed();
        return false;
    }
    ScribbleArea::pasteImage(target, piece, r);
    return true;
}

}
