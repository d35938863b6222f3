#pragma once

// A wait for another thread's word that spins briefly and then gives the
// processor away on every further turn: the other thread's answer usually
// comes within microseconds, less than waking a sleeping thread, but where
// the processors are busy with other work it may not be running at all.
class Spinner {
public:
    void wait();

private:
    int spins = 0;
};
