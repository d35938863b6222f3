#pragma once

// The neighbourhood walk of the fill, one position at a time, as the test
// oracle uses it. Walks a square spiral around (0, 0) in lattice units: (1, 0), (1, 1), (0, 1),
// (-1, 1), (-1, 0), (-1, -1), (0, -1), (1, -1), (2, -1), ... Every ring is
// completed before the next one starts; the centre is never produced.
class SpiralWalker {
public:
    void advance();

    int x = 0;
    int y = 0;

private:
    int direction = 0; // 0: +x, 1: +y, 2: -x, 3: -y
    int legLength[4] = { 1, 1, 2, 2 };
    int stepsDone[4] = { 0, 0, 0, 0 };
};
