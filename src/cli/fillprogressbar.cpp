#include "fillprogressbar.h"

#include <QString>
#include <QTextStream>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

void drawProgress(QTextStream& errors, int value, int maximum)
{
    const int width = 40;
    const int percent = maximum > 0 ? qBound(0, value * 100 / maximum, 100) : 0;
    const int filled = percent * width / 100;
    errors << '\r' << '[' << QString(filled, QLatin1Char('#')) << QString(width - filled, QLatin1Char(' ')) << "] "
           << percent << '%';
    errors.flush();
}

}

FillOutput FillProgressBar::runFill(const FillInput& input, QTextStream& errors)
{
    const std::atomic<bool> cancelRequested(false);
    std::atomic<int> levelsDone(0);
    std::atomic<int> levelProgress(0);
    std::atomic<bool> finished(false);
    FillOutput output;
    std::thread worker([&]() {
        output = ::runFill(input, cancelRequested, levelsDone, levelProgress);
        finished.store(true, std::memory_order_release);
    });
    const int maximum = fillProgressMaximum(input);
    while (!finished.load(std::memory_order_acquire)) {
        drawProgress(errors,
            levelsDone.load(std::memory_order_relaxed) * 100 + levelProgress.load(std::memory_order_relaxed), maximum);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    worker.join();
    drawProgress(errors, maximum, maximum);
    errors << '\n';
    errors.flush();
    return output;
}
