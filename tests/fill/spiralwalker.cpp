/*
 * Steps along a square spiral by lengthening each leg by two whenever its direction comes round
 * again.
 */
#include "spiralwalker.h"

void SpiralWalker::advance()
{
    static constexpr int dx[4] = { 1, 0, -1, 0 };
    static constexpr int dy[4] = { 0, 1, 0, -1 };
    x += dx[direction];
    y += dy[direction];
    if (++stepsDone[direction] == legLength[direction]) {
        stepsDone[direction] = 0;
        legLength[direction] += 2;
        direction = (direction + 1) % 4;
    }
}
