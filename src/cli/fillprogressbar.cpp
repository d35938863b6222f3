#include "fillprogressbar.h"

#include <QString>
#include <QTextStream>

#include <atomic>
#include <chrono>
#include <future>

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
    // The future hands the output over when the fill ends, and ends the wait
    // between two redraws at once then, not at the next tenth of a second.
    std::future<FillOutput> fill = std::async(
        std::launch::async, [&]() { return ::runFill(input, cancelRequested, levelsDone, levelProgress); });
    const int maximum = fillProgressMaximum(input);
    do {
        drawProgress(errors,
            levelsDone.load(std::memory_order_relaxed) * 100 + levelProgress.load(std::memory_order_relaxed), maximum);
    } while (fill.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready);
    FillOutput output = fill.get();
    drawProgress(errors, maximum, maximum);
    errors << '\n';
    errors.flush();
    return output;
}
