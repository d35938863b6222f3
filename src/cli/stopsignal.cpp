#include "stopsignal.h"

#include <csignal>

namespace {

// Written by the signal handler: lock-free atomics are the only shared words
// a handler may touch.
std::atomic<bool> stopRequested(false);
std::atomic<int> caughtSignal(0);
static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<int>::is_always_lock_free,
    "a signal handler may only use lock-free atomics");

void onStopSignal(int number)
{
    caughtSignal.store(number);
    stopRequested.store(true);
    std::signal(number, SIG_DFL);
}

using SignalHandler = void (*)(int);

// A signal the process was started to ignore (a background job of a
// script) stays ignored.
SignalHandler install(int number)
{
    const auto previous = std::signal(number, onStopSignal);
    if (previous == SIG_IGN)
        std::signal(number, SIG_IGN);
    return previous;
}

}

StopSignal::StopSignal()
{
    stopRequested.store(false);
    caughtSignal.store(0);
    previousInterrupt = install(SIGINT);
    previousTerminate = install(SIGTERM);
}

StopSignal::~StopSignal()
{
    std::signal(SIGINT, previousInterrupt == SIG_ERR ? SIG_DFL : previousInterrupt);
    std::signal(SIGTERM, previousTerminate == SIG_ERR ? SIG_DFL : previousTerminate);
}

const std::atomic<bool>& StopSignal::requested()
{
    return stopRequested;
}

void StopSignal::endProcessAsCaught()
{
    const int number = caughtSignal.load();
    if (number == 0)
        return;
    std::signal(number, SIG_DFL);
    std::raise(number);
}
