#include "spinner.h"

#include <thread>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define VELLIFY_SSE2 1
#endif

namespace {

// Spins this many times before giving the processor away: long enough for a
// task's turn, short enough not to starve another thread of the machine.
constexpr int SpinsBeforeYield = 4000;

}

void Spinner::wait()
{
    if (++spins < SpinsBeforeYield) {
#ifdef VELLIFY_SSE2
        _mm_pause();
#endif
    } else {
        std::this_thread::yield();
    }
}
