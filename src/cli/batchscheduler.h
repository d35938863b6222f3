#pragma once

#include "photojob.h"
#include "photooutcome.h"

#include <QVector>
#include <QtGlobal>

#include <atomic>
#include <functional>

class BatchReport;

// Runs the photos of a batch on up to `jobs` threads at once, taking them in
// order, and never more at once than the free memory holds: a photo starts
// only when the memory the running ones may still take plus its own peak
// fits in what the platform reports free at that moment (memory the running
// photos already took counts twice, which errs on the safe side). A photo
// that needs more than is free still runs when nothing else does; its fill
// then fails cleanly if memory runs out.
//
// Threads: work runs on the batch's worker threads; run() itself, and with it
// every call to the report, stays on the calling thread, which polls the
// workers' results. The only words the threads share are atomics: the next
// photo's index, the reserved bytes, each photo's done flag (its outcome is
// written before the flag is set with release and read after it is seen with
// acquire) and the count of workers still running.
class BatchScheduler {
public:
    using Work = std::function<PhotoOutcome(const PhotoJob&)>;
    using PeakBytes = std::function<qint64(const PhotoJob&)>;
    using FreeBytes = std::function<qint64()>;

    // skipExisting: a photo whose OUTPUT exists is skipped without being read.
    BatchScheduler(int jobs, bool skipExisting, PeakBytes peakBytes, FreeBytes freeBytes);

    // Runs work for every photo of photos and hands each outcome to report as
    // it comes. When stop is set, no further photo starts, the running ones
    // finish (their fills see stop as their cancel flag) and run() returns;
    // the photos not started are not reported.
    void run(const QVector<PhotoJob>& photos, const Work& work, BatchReport* report, const std::atomic<bool>& stop);

private:
    bool reserve(qint64 bytes, const std::atomic<bool>& stop);

    const int jobs;
    const bool skipExisting;
    const PeakBytes peakBytes;
    const FreeBytes freeBytes;
    std::atomic<qint64> reserved { 0 };
};
