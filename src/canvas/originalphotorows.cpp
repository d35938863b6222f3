/*
 * Streams the canvas's raw photo copy through a one-row buffer, seeking only when the wanted row
 * does not follow the last one read. The constructor leaves copy null when the file is unusable,
 * and row() then returns null for every y.
 */
#include "originalphotorows.h"

#include "scribblearea.h"

#include <QImage>
#include <QTemporaryFile>

#include <new>

OriginalPhotoRows::OriginalPhotoRows(ScribbleArea* canvas)
    : copy(nullptr)
    , rowBytes(0)
    , height(0)
    , nextRow(-1)
{
    const QImage* photo = canvas->editedImage();
    if (!photo || !canvas->originalFile)
        return;
    rowBytes = photo->bytesPerLine();
    height = photo->height();
    // A copy that could not be written completely (a full disk) is no copy.
    if (canvas->originalFile->size() != rowBytes * height)
        return;
    try {
        buffer.resize(size_t(rowBytes) / sizeof(QRgb));
    } catch (const std::bad_alloc&) {
        return;
    }
    copy = canvas->originalFile;
}

const QRgb* OriginalPhotoRows::row(int y)
{
    if (!copy || y < 0 || y >= height)
        return nullptr;
    if (y != nextRow && !copy->seek(rowBytes * y))
        return nullptr;
    // After a failed or short read the position is unknown; -1 matches no valid row, so the next
    // call seeks.
    nextRow = -1;
    if (copy->read(reinterpret_cast<char*>(buffer.data()), rowBytes) != rowBytes)
        return nullptr;
    nextRow = y + 1;
    return buffer.data();
}
