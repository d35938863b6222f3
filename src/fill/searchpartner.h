#pragma once

#include <atomic>
#include <functional>
#include <thread>

// A second thread that runs one task at a time for the thread that owns it:
// the owner writes the task's inputs, post()s, does its own share, and after
// finish() reads the task's outputs. The posting, the partner's claim and the
// handing back are the only words both threads write (atomics, release and
// acquire), so each thread sees all the other wrote before.
//
// The partner spins between tasks: a task takes a few microseconds, less than
// waking a sleeping thread. Where the partner is not running when a task is
// posted (the processors are busy with other work), the owner takes the task
// back and runs it itself instead of waiting for it.
class SearchPartner {
public:
    // Starts the thread; throws std::system_error when none can start.
    explicit SearchPartner(std::function<void()> task);
    ~SearchPartner();
    SearchPartner(const SearchPartner&) = delete;
    SearchPartner& operator=(const SearchPartner&) = delete;

    void post();
    // Returns once the posted task has run, on the partner or, where the
    // partner had not begun it, here.
    void finish();

private:
    enum State { Waiting, Posted, Running, Done, Quit };

    void run();

    std::function<void()> task;
    std::atomic<int> state { Waiting };
    std::thread thread;
};
