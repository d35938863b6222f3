#pragma once

#include <atomic>

// Ctrl+C (SIGINT) and a polite kill (SIGTERM, as job runners send before
// they kill) while a batch runs: while an object of this class lives, the
// first such signal only sets requested(), which the running fills read as
// their cancel flag and the batch as "start no more photos"; a second one
// ends the process at once. Photos being written are finished, so a stopped
// batch leaves complete outputs only, and the caller can end the process as
// the signal would have (endProcessAsCaught()) once the batch has reported.
class StopSignal {
public:
    StopSignal();
    ~StopSignal();
    StopSignal(const StopSignal&) = delete;
    StopSignal& operator=(const StopSignal&) = delete;

    static const std::atomic<bool>& requested();

    // Ends the process by the signal caught, with the system's default
    // action, so that a shell or job runner sees it was interrupted; returns
    // when no signal was caught.
    static void endProcessAsCaught();

private:
    using Handler = void (*)(int);
    Handler previousInterrupt;
    Handler previousTerminate;
};
