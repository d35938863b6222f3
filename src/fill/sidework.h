#pragma once

#include <functional>
#include <thread>

// Runs work on a thread of its own, or right away where no thread can be
// started; finish() (or the destructor) waits for it.
class SideWork {
public:
    explicit SideWork(const std::function<void()>& work);
    ~SideWork();
    SideWork(const SideWork&) = delete;
    SideWork& operator=(const SideWork&) = delete;

    void finish();

private:
    std::thread thread;
};
