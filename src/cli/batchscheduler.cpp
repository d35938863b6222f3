/*
 * Runs the photos of a batch on several threads while holding back those whose expected memory
 * does not fit. Workers take the next index from a shared counter, reserve memory, do the work and
 * publish the result in that photo's own slot. The calling thread alone talks to the report,
 * polling the slots in list order until the workers have ended.
 */
#include "batchscheduler.h"

#include "batchreport.h"

#include <QFileInfo>

#include <chrono>
#include <exception>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace {

// How often the calling thread collects results and a photo waiting for
// memory looks again: a photo takes seconds.
constexpr std::chrono::milliseconds PollInterval(50);

struct PhotoResult {
    PhotoOutcome outcome;
    std::atomic<bool> done { false };
};

}

BatchScheduler::BatchScheduler(int jobs, bool skipExisting, PeakBytes peakBytes, FreeBytes freeBytes)
    : jobs(qMax(1, jobs))
    , skipExisting(skipExisting)
    , peakBytes(std::move(peakBytes))
    , freeBytes(std::move(freeBytes))
{
}

void BatchScheduler::run(
    const QVector<PhotoJob>& photos, const Work& work, BatchReport* report, const std::atomic<bool>& stop)
{
    const int total = photos.size();
    std::vector<PhotoResult> results(static_cast<size_t>(total));
    std::atomic<int> next(0);
    std::atomic<int> workersRunning(0);

    const auto outcomeOf = [&](const PhotoJob& photo) -> PhotoOutcome {
        // Checked before reserving, so an existing output never waits for memory.
        if (skipExisting && QFileInfo::exists(photo.output))
            return { PhotoOutcome::Result::Skipped, QString() };
        const qint64 bytes = peakBytes(photo);
        if (!reserve(bytes, stop))
            return { PhotoOutcome::Result::Interrupted, QString() };
        PhotoOutcome outcome;
        try {
            outcome = work(photo);
        } catch (const std::exception& error) {
            // One photo's unforeseen error must not end the whole batch.
            outcome = { PhotoOutcome::Result::Failed, QStringLiteral("unexpected error: %1").arg(error.what()) };
        }
        // Reached after a caught error as well; a reservation left behind would hold up the photos
        // still waiting.
        reserved.fetch_sub(bytes);
        return outcome;
    };
    const auto worker = [&]() {
        while (!stop.load()) {
            const int index = next.fetch_add(1);
            if (index >= total)
                break;
            results[size_t(index)].outcome = outcomeOf(photos.at(index));
            // The release store pairs with the acquire load in the reporting loop, which may read
            // the outcome only after seeing done.
            results[size_t(index)].done.store(true, std::memory_order_release);
        }
        workersRunning.fetch_sub(1, std::memory_order_release);
    };

    report->refresh();
    std::vector<std::thread> threads;
    for (int i = 0; i < qMin(jobs, total); ++i) {
        // Counted before the thread starts, so that a quick worker cannot lower the count first.
        workersRunning.fetch_add(1);
        try {
            threads.emplace_back(worker);
        } catch (const std::system_error&) {
            workersRunning.fetch_sub(1);
            break;
        }
    }
    // When not even one thread could be started, the calling thread does the whole batch itself
    // and reports afterwards.
    if (threads.empty() && total > 0) {
        workersRunning.fetch_add(1);
        worker();
    }

    // In the photos' order, so that what a batch prints is the same whatever
    // the number of jobs.
    int reported = 0;
    for (;;) {
        // Read before the slots are collected: a worker could otherwise publish its last result
        // after the collecting and end before this check, and that result would go unreported.
        const bool workersDone = workersRunning.load(std::memory_order_acquire) == 0;
        while (reported < total && results[size_t(reported)].done.load(std::memory_order_acquire)) {
            report->photoDone(photos.at(reported), results[size_t(reported)].outcome);
            ++reported;
        }
        report->refresh();
        if (workersDone)
            break;
        std::this_thread::sleep_for(PollInterval);
    }
    for (std::thread& thread : threads)
        thread.join();
}

bool BatchScheduler::reserve(qint64 bytes, const std::atomic<bool>& stop)
{
    for (;;) {
        qint64 held = reserved.load();
        // With nothing reserved a photo goes ahead whatever its size, or one larger than the free
        // memory would wait forever. Otherwise, with 3 GB held and 4 GB free, a 2 GB photo waits.
        if (held == 0 || held + bytes <= freeBytes()) {
            // Succeeds only if no other worker changed the reservation since it was loaded; if
            // not, the sum is checked afresh without sleeping.
            if (reserved.compare_exchange_weak(held, held + bytes))
                return true;
            continue;
        }
        if (stop.load())
            return false;
        std::this_thread::sleep_for(PollInterval);
    }
}
