#include "searchpartner.h"

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define VELLIFY_SSE2 1
#endif

namespace {

// Spins this many times before giving the processor away: long enough for a
// task's turn, short enough not to starve another thread of the machine.
constexpr int SpinsBeforeYield = 4000;

class Spinner {
public:
    void wait()
    {
        if (++spins < SpinsBeforeYield) {
#ifdef VELLIFY_SSE2
            _mm_pause();
#endif
        } else {
            std::this_thread::yield();
        }
    }

private:
    int spins = 0;
};

}

SearchPartner::SearchPartner(std::function<void()> work)
    : task(std::move(work))
    , thread([this] { run(); })
{
}

SearchPartner::~SearchPartner()
{
    state.store(Quit, std::memory_order_release);
    thread.join();
}

void SearchPartner::post()
{
    state.store(Posted, std::memory_order_release);
}

void SearchPartner::finish()
{
    int expected = Posted;
    if (state.compare_exchange_strong(expected, Waiting, std::memory_order_acquire)) {
        task();
        return;
    }
    Spinner spinner;
    while (state.load(std::memory_order_acquire) != Done)
        spinner.wait();
}

void SearchPartner::run()
{
    Spinner spinner;
    for (;;) {
        int now = state.load(std::memory_order_acquire);
        if (now == Quit)
            return;
        if (now == Posted && state.compare_exchange_strong(now, Running, std::memory_order_acquire)) {
            task();
            state.store(Done, std::memory_order_release);
            spinner = Spinner();
        } else {
            spinner.wait();
        }
    }
}
