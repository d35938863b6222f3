#pragma once

#include <atomic>

// Sets an atomic flag when it goes out of scope, however the scope is left,
// or earlier through set(); a null flag is never set. For a thread that waits
// for another's word: it gets it even when the other's work ends by an
// exception.
class FlagOnExit {
public:
    explicit FlagOnExit(std::atomic<bool>* flag)
        : flag(flag)
    {
    }
    ~FlagOnExit()
    {
        set();
    }
    FlagOnExit(const FlagOnExit&) = delete;
    FlagOnExit& operator=(const FlagOnExit&) = delete;

    void set()
    {
        if (flag)
            flag->store(true, std::memory_order_release);
    }

private:
    std::atomic<bool>* const flag;
};
