/*
 * Counts the outcomes of a batch's photos and writes its progress line, error lines and summary.
 * photoDone() sorts an outcome into the counters, and refresh() builds the progress text from them
 * and from the clock started in the constructor. The text last drawn is remembered, so that an
 * unchanged line is not drawn again and an error line can wipe it and have it redrawn below.
 */
#include "batchreport.h"

#include <QTextStream>

namespace {

// "0:07", "12:30", "1:02:03".
QString duration(qint64 milliseconds)
{
    const qint64 seconds = milliseconds / 1000;
    // 3723 seconds give "2:03" here; the hour form pads that to "02:03" and returns "1:02:03".
    const QString minutesAndSeconds
        = QStringLiteral("%1:%2").arg(seconds / 60 % 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
    if (seconds < 3600)
        return minutesAndSeconds;
    return QStringLiteral("%1:%2").arg(seconds / 3600).arg(minutesAndSeconds.rightJustified(5, QLatin1Char('0')));
}

}

BatchReport::BatchReport(QTextStream& out, QTextStream& errors, bool showProgress, int total)
    : out(out)
    , errors(errors)
    , showProgress(showProgress)
    , total(total)
{
    clock.start();
}

void BatchReport::photoDone(const PhotoJob& job, const PhotoOutcome& outcome)
{
    switch (outcome.result) {
    case PhotoOutcome::Result::Filled:
        ++filledCount;
        ++workedCount;
        if (!outcome.message.isEmpty())
            writeError(job.input + QStringLiteral(": ") + outcome.message);
        break;
    case PhotoOutcome::Result::Skipped:
        ++skippedCount;
        // A skip without a message is not counted as worked, as it would pull down the average
        // time per photo.
        if (!outcome.message.isEmpty()) {
            ++workedCount;
            writeError(job.input + QStringLiteral(": ") + outcome.message);
        }
        break;
    case PhotoOutcome::Result::Failed:
        // Counted before the error line is written, because writeError() redraws the progress from
        // these counters.
        ++failedCount;
        ++workedCount;
        writeError(job.input + QStringLiteral(": ") + outcome.message);
        break;
    case PhotoOutcome::Result::Interrupted:
        break;
    }
}

void BatchReport::refresh()
{
    if (!showProgress)
        return;
    const QString text = progressText();
    if (text == shownProgress)
        return;
    // Spaces wipe out the end of a longer line drawn before.
    errors << '\r' << text.leftJustified(shownProgress.size());
    errors.flush();
    shownProgress = text;
}

void BatchReport::finish()
{
    // With the line wiped first, writeError() finds none to redraw and the summary starts on a
    // clean line.
    clearProgress();
    if (notDone() > 0)
        writeError(QStringLiteral("stopped, %1 of %2 photos not done; --skip-existing resumes the batch")
                       .arg(notDone())
                       .arg(total));
    out << filledCount << " filled, " << skippedCount << " skipped, " << failedCount << " failed\n";
    out.flush();
}

int BatchReport::failed() const
{
    return failedCount;
}

int BatchReport::notDone() const
{
    return total - filledCount - skippedCount - failedCount;
}

QString BatchReport::progressText() const
{
    const int done = filledCount + skippedCount + failedCount;
    const qint64 elapsed = clock.elapsed();
    QString text = QStringLiteral("%1 of %2 photos, %3 elapsed").arg(done).arg(total).arg(duration(elapsed));
    // With 60 seconds elapsed, 10 of 40 photos done and 6 of them worked, 60 * 30 / 6 gives 300
    // seconds, "about 5:00 left". The test of workedCount also prevents a division by zero.
    if (workedCount > 0 && done < total)
        text += QStringLiteral(", about %1 left").arg(duration(elapsed * (total - done) / workedCount));
    return text;
}

void BatchReport::clearProgress()
{
    if (shownProgress.isEmpty())
        return;
    errors << '\r' << QString(shownProgress.size(), QLatin1Char(' ')) << '\r';
    errors.flush();
    shownProgress.clear();
}

void BatchReport::writeError(const QString& line)
{
    // Noted before clearProgress() empties it. The emptied text also makes refresh() draw again
    // when the progress itself has not changed.
    const QString progress = shownProgress;
    clearProgress();
    errors << "vellify-fill: " << line << '\n';
    errors.flush();
    if (!progress.isEmpty())
        refresh();
}
