#pragma once

#include "photojob.h"
#include "photooutcome.h"

#include <QElapsedTimer>
#include <QString>

class QTextStream;

// What a batch tells while it runs and when it ends, all written from the
// thread that runs the batch:
// - on a terminal, one progress line for the whole batch, redrawn in place:
//   "12 of 40 photos, 1:05 elapsed, about 2:40 left";
// - on errors, one line for each photo that failed or was skipped for a
//   reason: "vellify-fill: INPUT: reason";
// - on out, the summary "N filled, M skipped, K failed".
class BatchReport {
public:
    BatchReport(QTextStream& out, QTextStream& errors, bool showProgress, int total);

    // Counts a photo's outcome and writes its line, if it has one. An
    // interrupted photo is not done and is not counted.
    void photoDone(const PhotoJob& job, const PhotoOutcome& outcome);

    // Redraws the progress line when its text has changed.
    void refresh();

    // Clears the progress line, reports the photos not done when the batch
    // was stopped, and writes the summary.
    void finish();

    int failed() const;
    // Photos neither filled, skipped nor failed: those a stop left undone.
    int notDone() const;

private:
    QString progressText() const;
    void clearProgress();
    void writeError(const QString& line);

    QTextStream& out;
    QTextStream& errors;
    const bool showProgress;
    const int total;
    int filledCount = 0;
    int skippedCount = 0;
    int failedCount = 0;
    // Photos that were read and filled or refused, the ones that tell how
    // long the others will take (an existing OUTPUT takes no time).
    int workedCount = 0;
    QElapsedTimer clock;
    QString shownProgress;
};
