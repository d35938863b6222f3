#include "fillwindow.h"

#include "fillgrid.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <climits>

namespace {

int halvedUp(int size, int times)
{
    for (int i = 0; i < times; ++i)
        size = (size + 1) / 2;
    return size;
}

// The lattice positions of step step whose cells lie in r, within a level of
// size positions; empty when there is none.
QRect latticeSpan(const QRect& r, int step, const QSize& size)
{
    const QPoint first((r.left() + step - 1) / step, (r.top() + step - 1) / step);
    const QPoint last(r.right() / step, r.bottom() / step);
    return QRect(first, last).intersected(QRect(QPoint(0, 0), size));
}

// What pyrDown reads of the finer level to make the pixels of r: its 5 x 5
// kernel is centred on twice each position.
QRect pyrDownSource(const QRect& r, const QSize& finerSize)
{
    return QRect(QPoint(2 * r.left() - 2, 2 * r.top() - 2), QPoint(2 * r.right() + 2, 2 * r.bottom() + 2))
        .intersected(QRect(QPoint(0, 0), finerSize));
}

int evenDown(int value)
{
    return value & ~1;
}

}

FillWindow FillWindow::wholePhoto(const QSize& photoSize, int levelCount)
{
    FillWindow window;
    window.photo = photoSize;
    window.cells = QRect(QPoint(0, 0), photoSize);
    for (int i = 0; i < levelCount; ++i) {
        window.levelCells.push_back(window.cells);
        window.levelPixels.push_back(QRect(QPoint(0, 0), levelSize(photoSize, i)));
    }
    return window;
}

int FillWindow::reach(int columns, int rows, const QRect& holeBox, int neighbours)
{
    if (holeBox.isEmpty())
        return 0;
    // Beyond a side of the holes' box with room lines of the lattice, every
    // position is usable. A square around a hole that takes in those lines
    // holds at least room x (room + 1) of them, where the lattice is that long
    // across: enough for the walk to end within that square.
    int room = 1;
    while (room * (room + 1) < neighbours)
        ++room;
    // How far a hole's square must reach from the hole to take in the lines
    // beyond the nearer side with room, at most, in one direction.
    auto farthest = [room](int first, int last, int size, int across) {
        if (across < room + 1)
            return INT_MAX;
        const bool before = first >= room;
        const bool after = last + room <= size - 1;
        if (before && after)
            return (last - first) / 2 + room;
        if (before || after)
            return last - first + room;
        return INT_MAX;
    };
    const int r = std::min(farthest(holeBox.left(), holeBox.right(), columns, rows),
        farthest(holeBox.top(), holeBox.bottom(), rows, columns));
    return r == INT_MAX ? -1 : r;
}

FillWindow FillWindow::of(
    const QSize& photoSize, const QRect& holes, const QRect& donors, int levelCount, int neighbours)
{
    levelCount = std::max(levelCount, 1);
    const QRect photoRect(QPoint(0, 0), photoSize);
    const QRect holeRect = holes.intersected(photoRect);
    const QRect donorRect = donors.intersected(photoRect);
    if (holeRect.isEmpty() || donorRect.isEmpty())
        return wholePhoto(photoSize, levelCount);

    std::vector<QSize> sizes;
    for (int i = 0; i < levelCount; ++i) {
        const QSize size(halvedUp(photoSize.width(), i), halvedUp(photoSize.height(), i));
        const int step = 1 << i;
        if (FillGrid::latticeStep(photoSize.width(), size.width()) != step
            || FillGrid::latticeStep(photoSize.height(), size.height()) != step)
            return wholePhoto(photoSize, levelCount);
        sizes.push_back(size);
    }

    FillWindow window;
    window.photo = photoSize;
    const QRect reachable = holeRect.united(donorRect);
    std::vector<QRect> needed(static_cast<size_t>(levelCount));
    for (int i = 0; i < levelCount; ++i) {
        const int step = 1 << i;
        const QSize& size = sizes[size_t(i)];
        const int rings = reach(size.width(), size.height(), latticeSpan(holeRect, step, size), neighbours);
        if (rings < 0)
            return wholePhoto(photoSize, levelCount);
        const int grow = (rings + Margin) * step;
        const QRect cells = reachable.adjusted(-grow, -grow, grow, grow).intersected(photoRect);
        window.cells |= cells;
        window.levelCells.push_back(cells);
        needed[size_t(i)] = latticeSpan(cells, step, size);
    }
    for (int i = levelCount - 2; i >= 0; --i)
        needed[size_t(i)] |= pyrDownSource(needed[size_t(i) + 1], sizes[size_t(i)]);
    for (const QRect& r : needed)
        window.levelPixels.push_back(QRect(QPoint(evenDown(r.left()), evenDown(r.top())), r.bottomRight()));
    return window;
}

std::vector<cv::Mat> FillWindow::levels(const cv::Mat& level0) const
{
    auto cvRect = [](const QRect& r) { return cv::Rect(r.x(), r.y(), r.width(), r.height()); };
    std::vector<cv::Mat> levels(levelPixels.size());
    levels[0] = level0(cvRect(levelPixels[0]));
    for (size_t i = 1; i < levels.size(); ++i) {
        cv::Mat reduced;
        cv::pyrDown(levels[i - 1], reduced, cv::Size(), cv::BORDER_DEFAULT);
        // pyrDown of a rectangle at an even corner starts at half that corner.
        const QPoint madeFrom(levelPixels[i - 1].left() / 2, levelPixels[i - 1].top() / 2);
        levels[i] = reduced(cvRect(levelPixels[i].translated(-madeFrom)));
    }
    return levels;
}

QSize FillWindow::levelSize(const QSize& photoSize, int level)
{
    return QSize(halvedUp(photoSize.width(), level), halvedUp(photoSize.height(), level));
}

bool FillWindow::isWholePhoto() const
{
    return cells == QRect(QPoint(0, 0), photo);
}
