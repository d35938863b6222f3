#include "levelpreview.h"

#include "fillgrid.h"

#include <algorithm>
#include <new>

void LevelPreview::publish(const FillGrid& grid, const QRect& rect, int stepX, int stepY, int level)
{
    if (!acquireForWriting())
        return;
    // The lattice positions over rect, from the one at or left of (above) its
    // first pixel, as far as the grid keeps their cells.
    const QRect kept = grid.window();
    const QRect r = rect.intersected(kept);
    if (r.isEmpty()) {
        state.store(Empty, std::memory_order_release);
        return;
    }
    const int firstColumn = r.left() / stepX + (r.left() / stepX * stepX < kept.left() ? 1 : 0);
    const int firstRow = r.top() / stepY + (r.top() / stepY * stepY < kept.top() ? 1 : 0);
    const int columns = r.right() / stepX - firstColumn + 1;
    const int rows = r.bottom() / stepY - firstRow + 1;
    if (columns <= 0 || rows <= 0) {
        state.store(Empty, std::memory_order_release);
        return;
    }
    try {
        words.resize(size_t(columns) * size_t(rows));
    } catch (const std::bad_alloc&) {
        state.store(Empty, std::memory_order_release);
        return;
    }
    grid.copyLatticeColours(QPoint(firstColumn, firstRow), columns, rows, stepX, stepY, words.data());
    width = columns;
    height = rows;
    origin = QPoint(firstColumn * stepX, firstRow * stepY);
    step = QPoint(stepX, stepY);
    this->level = level;
    // Hands the picture to the GUI thread; pairs with the acquire in take().
    state.store(Full, std::memory_order_release);
}

bool LevelPreview::acquireForWriting()
{
    // Acquire: the GUI thread's copy of the previous picture is over before
    // the buffer is written again.
    int expected = Empty;
    if (state.compare_exchange_strong(expected, Writing, std::memory_order_acquire))
        return true;
    expected = Full;
    return state.compare_exchange_strong(expected, Writing, std::memory_order_acquire);
}

bool LevelPreview::take(Picture* picture)
{
    int expected = Full;
    if (!state.compare_exchange_strong(expected, Reading, std::memory_order_acquire))
        return false;
    QImage colours(width, height, QImage::Format_RGB32);
    const bool copied = !colours.isNull();
    if (copied) {
        for (int y = 0; y < height; ++y) {
            auto* row = reinterpret_cast<QRgb*>(colours.scanLine(y));
            const quint32* word = words.data() + size_t(y) * size_t(width);
            for (int x = 0; x < width; ++x)
                row[x] = 0xFF000000 | word[x];
        }
        picture->colours = colours;
        picture->origin = origin;
        picture->step = step;
        picture->level = level;
    }
    // Gives the buffer back to the worker; pairs with its acquire.
    state.store(Empty, std::memory_order_release);
    return copied;
}

void LevelPreview::clear()
{
    state.store(Empty, std::memory_order_relaxed);
    std::vector<quint32>().swap(words);
}
