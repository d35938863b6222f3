// The batch's scheduler with stand-ins for the photos' work and the free
// memory: how many photos run at once, what a stop leaves, and that every
// photo is reported once, in order, whatever happens to the others.

#include "batchreport.h"
#include "batchscheduler.h"

#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <stdexcept>

namespace {

// Makes count jobs, in0.jpg to out0.jpg and so on, with the last two fields left empty. Under the
// default folder no output can exist beforehand. The inputs are mere names: the work given to the
// scheduler in these tests never opens them. One test reads the index back from a single character
// of the name, so its count must stay at 10 or less.
QVector<PhotoJob> photos(int count, const QString& folder = QStringLiteral("/nonexistent"))
{
    QVector<PhotoJob> jobs;
    for (int i = 0; i < count; ++i)
        jobs.append(
            { QStringLiteral("in%1.jpg").arg(i), folder + QStringLiteral("/out%1.jpg").arg(i), QString(), QString() });
    return jobs;
}

// Work that takes a while and records how many photos ran at once.
class CountingWork {
public:
    PhotoOutcome operator()(const PhotoJob&)
    {
        const int now = ++running;
        int seen = most.load();
        // Raises the maximum without a lock. When another thread changed most in between, the
        // failed exchange loads its value into seen, and the loop tries again only while now is
        // still larger. With now at 3 and most raised to 3 by another thread, it ends without
        // storing.
        while (now > seen && !most.compare_exchange_weak(seen, now)) { }
        ++calls;
        // Keeps each call running long enough for others to overlap it. If calls returned at once,
        // most could stay at 1 even with a scheduler that ignores its limits.
        QThread::msleep(40);
        --running;
        return { PhotoOutcome::Result::Filled, QString() };
    }

    std::atomic<int> running { 0 };
    std::atomic<int> most { 0 };
    std::atomic<int> calls { 0 };
};

// Receives what a BatchReport prints. The streams write into these strings by pointer, so a
// Printed must be declared before its streams and outlive them.
struct Printed {
    QString out;
    QString errors;
};

}

class TestBatchScheduler : public QObject {
    Q_OBJECT

private slots:
    void photosAtOnce_Should_StayWithinJobsAndFreeMemory_data();
    void photosAtOnce_Should_StayWithinJobsAndFreeMemory();
    void skipExisting_Should_LeaveExistingOutputsUnread();
    void stop_Should_StartNoFurtherPhoto();
    void failures_Should_BeReportedInOrderAndNotStopTheOthers();
};

void TestBatchScheduler::photosAtOnce_Should_StayWithinJobsAndFreeMemory_data()
{
    QTest::addColumn<int>("jobs");
    QTest::addColumn<qint64>("peakBytes");
    QTest::addColumn<qint64>("freeBytes");
    QTest::addColumn<int>("mostAtOnce");

    QTest::newRow("jobs bound") << 3 << qint64(1) << qint64(1000) << 3;
    // Two photos need 200 of the 250 free bytes and a third would need 300, so memory sets the
    // limit here, not the four jobs.
    QTest::newRow("memory for two of four jobs") << 4 << qint64(100) << qint64(250) << 2;
    // Not even one photo fits, yet all ten must still be worked on, so the limit has to fall to
    // one and not to zero.
    QTest::newRow("photo larger than free memory runs alone") << 3 << qint64(1000) << qint64(100) << 1;
    QTest::newRow("one job") << 1 << qint64(1) << qint64(1000) << 1;
}

void TestBatchScheduler::photosAtOnce_Should_StayWithinJobsAndFreeMemory()
{
    QFETCH(int, jobs);
    QFETCH(qint64, peakBytes);
    QFETCH(qint64, freeBytes);
    QFETCH(int, mostAtOnce);
    CountingWork work;
    BatchScheduler scheduler(
        jobs, false, [&](const PhotoJob&) { return peakBytes; }, [&]() { return freeBytes; });
    Printed printed;
    QTextStream out(&printed.out);
    QTextStream errors(&printed.errors);
    BatchReport report(out, errors, false, 10);
    const std::atomic<bool> stop(false);

    // Passed by reference because the atomics make CountingWork impossible to copy, and because
    // the counters are read from this very object afterwards.
    scheduler.run(photos(10), std::ref(work), &report, stop);
    report.finish();

    QCOMPARE(work.calls.load(), 10);
    // Only an upper bound: how many calls really overlap depends on how the threads are timed.
    QVERIFY2(work.most.load() <= mostAtOnce, qPrintable(QString::number(work.most.load())));
    QVERIFY(work.most.load() >= 1);
    QCOMPARE(printed.out, QStringLiteral("10 filled, 0 skipped, 0 failed\n"));
    QVERIFY(printed.errors.isEmpty());
}

void TestBatchScheduler::skipExisting_Should_LeaveExistingOutputsUnread()
{
    QTemporaryDir folder;
    const QVector<PhotoJob> jobs = photos(4, folder.path());
    // Empty files are enough, as it is the existence of out1.jpg and out2.jpg that counts. Each
    // file is closed at the end of its turn.
    for (int i : { 1, 2 }) {
        QFile existing(jobs.at(i).output);
        QVERIFY(existing.open(QIODevice::WriteOnly));
    }
    QStringList worked;
    BatchScheduler scheduler(
        2, true, [](const PhotoJob&) { return qint64(1); }, []() { return qint64(100); });
    Printed printed;
    QTextStream out(&printed.out);
    QTextStream errors(&printed.errors);
    BatchReport report(out, errors, false, jobs.size());
    const std::atomic<bool> stop(false);
    // Two jobs may call the work at the same time, and both append to the one list.
    QMutex workedLock;

    scheduler.run(
        jobs,
        [&](const PhotoJob& job) {
            const QMutexLocker locker(&workedLock);
            worked << job.input;
            return PhotoOutcome { PhotoOutcome::Result::Filled, QString() };
        },
        &report, stop);
    report.finish();

    // The threads may append in either order, so the list is sorted before it is compared.
    worked.sort();
    QCOMPARE(worked, QStringList({ QStringLiteral("in0.jpg"), QStringLiteral("in3.jpg") }));
    QCOMPARE(printed.out, QStringLiteral("2 filled, 2 skipped, 0 failed\n"));
    QVERIFY(printed.errors.isEmpty());
    QCOMPARE(report.failed(), 0);
    QCOMPARE(report.notDone(), 0);
}

// Set during the second photo, as the signal handler sets it: that photo's
// fill sees it and is interrupted, no photo after it starts, and the summary
// counts only the first.
void TestBatchScheduler::stop_Should_StartNoFurtherPhoto()
{
    std::atomic<bool> stop(false);
    std::atomic<int> calls(0);
    // With a single job the photos run one after another, which makes the second call certain to
    // come after the first has been filled.
    BatchScheduler scheduler(
        1, false, [](const PhotoJob&) { return qint64(1); }, []() { return qint64(100); });
    Printed printed;
    QTextStream out(&printed.out);
    QTextStream errors(&printed.errors);
    BatchReport report(out, errors, false, 6);

    scheduler.run(
        photos(6),
        [&](const PhotoJob&) {
            if (++calls == 2) {
                stop.store(true);
                return PhotoOutcome { PhotoOutcome::Result::Interrupted, QString() };
            }
            return PhotoOutcome { PhotoOutcome::Result::Filled, QString() };
        },
        &report, stop);
    report.finish();

    QCOMPARE(calls.load(), 2);
    // One of six photos was filled. The interrupted second one counts as not done together with
    // the four that never started, and none of them counts as failed.
    QCOMPARE(report.notDone(), 5);
    QCOMPARE(report.failed(), 0);
    QCOMPARE(printed.out, QStringLiteral("1 filled, 0 skipped, 0 failed\n"));
    QCOMPARE(printed.errors,
        QStringLiteral("vellify-fill: stopped, 5 of 6 photos not done; --skip-existing resumes the batch\n"));
}

void TestBatchScheduler::failures_Should_BeReportedInOrderAndNotStopTheOthers()
{
    BatchScheduler scheduler(
        3, false, [](const PhotoJob&) { return qint64(1); }, []() { return qint64(100); });
    Printed printed;
    QTextStream out(&printed.out);
    QTextStream errors(&printed.errors);
    BatchReport report(out, errors, false, 6);
    const std::atomic<bool> stop(false);

    scheduler.run(
        photos(6),
        [](const PhotoJob& job) {
            // Later photos finish first.
            const int index = job.input.mid(2, 1).toInt();
            // Photo 0 sleeps 60 ms and photo 5 only 10 ms. With three at once, photos 0, 1 and 2
            // take 60, 50 and 40 ms, so a report written in order of completion would not match
            // the expected text.
            QThread::msleep(60 - 10 * index);
            if (index == 1)
                return PhotoOutcome { PhotoOutcome::Result::Failed, QStringLiteral("cannot read photo in1.jpg") };
            if (index == 3)
                throw std::runtime_error("surprise");
            if (index == 4)
                return PhotoOutcome { PhotoOutcome::Result::Skipped, QStringLiteral("skipped: other size") };
            return PhotoOutcome { PhotoOutcome::Result::Filled, QString() };
        },
        &report, stop);
    report.finish();

    // In order of the jobs, not of completion. Filled photos print no line of their own here.
    QCOMPARE(printed.errors,
        QStringLiteral("vellify-fill: in1.jpg: cannot read photo in1.jpg\n"
                       "vellify-fill: in3.jpg: unexpected error: surprise\n"
                       "vellify-fill: in4.jpg: skipped: other size\n"));
    // Photos 0, 2 and 5 are filled, 4 is skipped, 1 and 3 have failed. The thrown error counts
    // like a returned failure.
    QCOMPARE(printed.out, QStringLiteral("3 filled, 1 skipped, 2 failed\n"));
    QCOMPARE(report.failed(), 2);
}

QTEST_GUILESS_MAIN(TestBatchScheduler)
#include "test_batchscheduler.moc"
