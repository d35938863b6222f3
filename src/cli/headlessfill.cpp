/*
 * Turns the vellify-fill command line into filled photos and an exit code. One photo is filled
 * directly, while the other two forms collect a list of PhotoJobs that a BatchScheduler works
 * through. Both ways hand PhotoFill a callback that does the actual fill, and that callback
 * settles how progress, stopping and the second thread are handled. Clashing outputs are refused
 * before the first fill, and so are unwritable folders in a batch.
 */
#include "headlessfill.h"

#include "availablememory.h"
#include "batchlist.h"
#include "batchreport.h"
#include "batchscheduler.h"
#include "fillfailure.h"
#include "filloptions.h"
#include "fillprogressbar.h"
#include "fillselection.h"
#include "inputphotos.h"
#include "outputclash.h"
#include "photofill.h"
#include "photowriter.h"
#include "stopsignal.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QTextStream>

#include <atomic>
#include <memory>

namespace {

void writeError(QTextStream& errors, const QString& line)
{
    errors << "vellify-fill: " << line << '\n';
    errors.flush();
}

// Works on a copy because input is const and secondThread has to be set for this run. runFill()
// needs the two progress counters, but nobody reads them here. stop is passed on by reference, so
// a request made during the fill is still seen.
FillOutput runQuietly(const FillInput& input, const std::atomic<bool>& stop, bool secondThread = true)
{
    std::atomic<int> levelsDone(0);
    std::atomic<int> levelProgress(0);
    FillInput run = input;
    run.secondThread = secondThread;
    return runFill(run, stop, levelsDone, levelProgress);
}

// Writes the reasons why a run cannot start, and a last line saying that
// nothing was filled and why; false when there are none.
bool refuseRun(QTextStream& errors, const QStringList& clashes, const QString& why)
{
    if (clashes.isEmpty())
        return false;
    for (const QString& clash : clashes)
        writeError(errors, clash);
    // Two clashes thus give three lines: one for each, then this summary.
    writeError(errors, QStringLiteral("nothing filled: ") + why);
    return true;
}

int fillOnePhoto(const FillOptions& options, QTextStream& errors, bool showProgress)
{
    // first() needs a non-empty list; the OnePhoto form comes with exactly one input.
    const PhotoJob job { options.inputs.first(), options.output, options.mask, options.donor };
    if (refuseRun(errors, OutputClash::findForOnePhoto(job), QStringLiteral("OUTPUT must be another file")))
        return HeadlessFill::Failure;
    const std::atomic<bool> neverCancelled(false);
    const PhotoFill photoFill(
        options.guides, options.variant, options.method, options.quality, options.keepUnchangedJpegAreas);
    const PhotoOutcome outcome = photoFill.fill(job, [&](const FillInput& input) {
        return showProgress ? FillProgressBar::runFill(input, errors) : runQuietly(input, neverCancelled);
    });
    // The message is written whatever the result, so a filled photo can carry one too; the exit
    // code depends on the result alone.
    if (!outcome.message.isEmpty())
        writeError(errors, outcome.message);
    return outcome.result == PhotoOutcome::Result::Filled ? HeadlessFill::Success : HeadlessFill::Failure;
}

// Makes the folder when it is missing: several runs that share one (slices
// of a shoot on a job runner) may all start on a fresh one.
bool makeOutputFolder(const QString& folder, QString* error)
{
    if (QFileInfo(folder).isDir() || QDir().mkpath(folder))
        return true;
    // folderProblem() takes the path of an output file, so a made-up file name is appended to ask
    // about the folder itself.
    const QString reason = PhotoWriter::folderProblem(QDir(folder).filePath(QStringLiteral("photo")));
    *error = QStringLiteral("cannot make the folder %1").arg(folder)
        + (reason.isEmpty() ? QString() : QStringLiteral(": ") + FillFailure::clause(reason));
    return false;
}

// The batch's photos and, for a run with one mask for all, their shared
// selection. False with a one-line *error when the batch cannot start.
bool prepareBatch(const FillOptions& options, QVector<PhotoJob>* photos, QVector<InputPhotos::Skipped>* notFilled,
    std::shared_ptr<const FillSelection>* shared, QString* error)
{
    // Made first, so that the later check for unwritable outputs finds the folder in place. It
    // stays behind if the batch is refused after this.
    if (!options.outputDir.isEmpty() && !makeOutputFolder(options.outputDir, error))
        return false;
    // shared stays null in this form, which is how fillBatch() tells that the masks come with the
    // jobs.
    if (options.form == FillOptions::Form::List)
        return BatchList::read(options.list, options.outputDir, photos, error);
    // The pictures are read once here for all photos. Failures are turned into *error because the
    // caller expects a return value, not an exception.
    try {
        *shared = std::make_shared<const FillSelection>(
            FillSelection::readForMaskSize(options.mask, options.donor, options.guides, options.variant));
    } catch (const FillFailure& failure) {
        *error = failure.message;
        return false;
    } catch (const std::bad_alloc&) {
        *error = QStringLiteral("not enough memory to read mask %1").arg(options.mask);
        return false;
    }
    return InputPhotos::collect(
        options.inputs, options.outputDir, options.suffix, { options.mask, options.donor }, photos, notFilled, error);
}

// One line for each place a result cannot be written, found before anything
// is filled (a folder missing from a list, say); the same problem of one
// folder is named once, with its first OUTPUT.
QStringList unwritableOutputs(const QVector<PhotoJob>& photos)
{
    QStringList lines;
    QSet<QString> seen;
    for (const PhotoJob& photo : photos) {
        const QString problem = PhotoWriter::folderProblem(photo.output);
        // The key joins folder and problem: if a/1.jpg and a/2.jpg have the same problem, only
        // a/1.jpg is named, while another folder, or another problem in the same one, gets its own
        // line.
        const QString key = QFileInfo(photo.output).absolutePath() + QLatin1Char('\n') + problem;
        if (problem.isEmpty() || seen.contains(key))
            continue;
        seen.insert(key);
        lines << QStringLiteral("cannot write %1: %2").arg(photo.output, FillFailure::clause(problem));
    }
    return lines;
}

int fillBatch(const FillOptions& options, QTextStream& out, QTextStream& errors, bool showProgress)
{
    QVector<PhotoJob> photos;
    QVector<InputPhotos::Skipped> notFilled;
    std::shared_ptr<const FillSelection> shared;
    QString error;
    if (!prepareBatch(options, &photos, &notFilled, &shared, &error)) {
        writeError(errors, error);
        return HeadlessFill::Failure;
    }
    const QStringList sharedPictures = shared ? QStringList { options.mask, options.donor } : QStringList();
    if (refuseRun(errors, OutputClash::find(photos, sharedPictures),
            QStringLiteral("every photo needs an output file of its own")))
        return HeadlessFill::Failure;
    if (refuseRun(errors, unwritableOutputs(photos), QStringLiteral("every OUTPUT needs a folder to be written to")))
        return HeadlessFill::Failure;

    const PhotoFill photoFill(
        options.guides, options.variant, options.method, options.quality, options.keepUnchangedJpegAreas, shared);
    const StopSignal stopSignal;
    // The same flag goes to the scheduler and into each running fill, so one request reaches both.
    const std::atomic<bool>& stop = StopSignal::requested();
    BatchScheduler scheduler(
        options.jobs, options.skipExisting, [](const PhotoJob& photo) { return PhotoFill::peakBytes(photo.input); },
        &AvailableMemory::bytes);
    // The total includes the files already skipped: 10 photos and 2 skipped files make 12. Those 2
    // are reported before the scheduler starts.
    BatchReport report(out, errors, showProgress, photos.size() + notFilled.size());
    for (const InputPhotos::Skipped& file : notFilled)
        report.photoDone(
            { file.file, QString(), QString(), QString() }, { PhotoOutcome::Result::Skipped, file.reason });
    // Photos filled at once already keep every processor busy.
    const bool oneAtATime = qMin(options.jobs, photos.size()) == 1;
    scheduler.run(
        photos,
        [&](const PhotoJob& photo) {
            // With 8 jobs but a single photo the minimum is 1, so the fill may use its second
            // thread; with 4 jobs and 20 photos it is 4 and each fill does without.
            return photoFill.fill(photo, [&](const FillInput& input) { return runQuietly(input, stop, oneAtATime); });
        },
        &report, stop);
    report.finish();
    // A single failed or undone photo is enough for Failure, even when the others were filled.
    return report.failed() == 0 && report.notDone() == 0 ? HeadlessFill::Success : HeadlessFill::Failure;
}

}

QString HeadlessFill::usage()
{
    return FillOptions::usage();
}

int HeadlessFill::run(const QStringList& arguments, QTextStream& out, QTextStream& errors, bool showProgress)
{
    FillOptions options;
    QString error;
    if (!FillOptions::parse(arguments, &options, &error)) {
        errors << "vellify-fill: " << error << " (see --help)\n";
        errors.flush();
        return UsageError;
    }
    // Answered before the form is looked at: form defaults to OnePhoto, which would take the first
    // of inputs that a help call need not have.
    if (options.help) {
        out << usage();
        out.flush();
        return Success;
    }
    // quiet only turns the progress display off; errors are still written.
    if (options.form == FillOptions::Form::OnePhoto)
        return fillOnePhoto(options, errors, showProgress && !options.quiet);
    return fillBatch(options, out, errors, showProgress && !options.quiet);
}
