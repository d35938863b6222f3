/*
 * Starts the work on a thread or runs it within the constructor; once joined, further finish()
 * calls do nothing.
 */
#include "sidework.h"

#include <system_error>

SideWork::SideWork(const std::function<void()>& work)
{
    try {
        thread = std::thread(work);
    } catch (const std::system_error&) {
        work();
    }
}

SideWork::~SideWork()
{
    finish();
}

void SideWork::finish()
{
    if (thread.joinable())
        thread.join();
}
