#pragma once

#include <QRect>

#include <climits>

// The smallest rectangle holding every point added to it: the bounding box of
// a layer's content, of a picture's set pixels or of a level's holes. Null
// while no point was added.
class ContentBounds {
public:
    void add(int x, int y)
    {
        left = x < left ? x : left;
        right = x > right ? x : right;
        top = y < top ? y : top;
        bottom = y > bottom ? y : bottom;
    }

    bool isEmpty() const
    {
        return left > right;
    }

    QRect rect() const
    {
        return isEmpty() ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
    }

private:
    int left = INT_MAX;
    int top = INT_MAX;
    int right = INT_MIN;
    int bottom = INT_MIN;
};
