/*
 * Hands a task over through one atomic state: post() offers it, whichever thread swaps Posted away
 * first runs it, and finish() waits for Done only if the partner won. Each post() needs its
 * finish() before the next.
 */
#include "searchpartner.h"

#include "spinner.h"

// thread is the last member, so task and state exist before run() uses them.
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
