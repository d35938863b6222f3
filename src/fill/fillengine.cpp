#include "fillengine.h"

int fillLevelCount(const QRect& maskRect)
{
    int width = maskRect.right() - maskRect.left() + 1;
    int height = maskRect.bottom() - maskRect.top() + 1;
    int halvings = 0;
    while (qint64(width) * height > 2500) {
        width /= 2;
        height /= 2;
        ++halvings;
    }
    return halvings + 1;
}

FillOutput runFill(const FillInput&, const std::atomic<bool>&, std::atomic<int>&, std::atomic<int>&)
{
    return FillOutput();
}
