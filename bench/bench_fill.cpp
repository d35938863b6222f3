// Fill engine benchmark.
//
// Workloads (benchworkloads.h): the tiled cat photo at 1, 12 and 24 megapixels
// with a 2 % elliptic object, an 8 % rectangular region and a thin 10-pixel
// scratch across the photo, all with the default donor area; and the real
// camera photos of the photo folder with a 2 % object, an 8 % region, a bent
// scratch, the object with an explicit donor area and the object with two guide
// lines, plus the 24-megapixel photo made from the dragonfly with a 2 % object
// and the dragonfly with an 8 x 8 dot, next to no fill at all.
// Every input is built as vellify-fill builds it from its files.
//
// Every workload runs in a child process of its own, so the peak memory of one
// fill (VmHWM, reset just before the run) is not hidden by an earlier one.
// Reported per workload: the engine's time (runFill only; wall clock and, as the
// steadier figure on a busy machine, the process's CPU time), its peak memory above
// what the process held before the run, per photo pixel, and a checksum of the
// output region.
//
//   bench_fill [--only SUBSTRING] [--runs N] [--check | --update] [--photos FOLDER] [--fill-command PATH]
//              [--levels]
//
// --check compares the checksums with fill_checksums.txt and fails on any
// difference; --update rewrites that file. --runs N reports the fastest of N
// runs. --photos names the photo folder (default: $VELLIFY_BENCH_PHOTOS, else
// ~/.cache/vellify-bench, where bench/fetch-photos.sh puts the photos); the
// real-photo workloads are skipped when it lacks them. --fill-command PATH also
// times the headless command on the same files (PATH --mask MASK --donor DONOR
// [--guide ...] --quiet INPUT OUTPUT). --levels also prints the time of each
// pyramid level of the fastest run, coarsest first, the first including the
// loading of the grid (read from the engine's level counter every millisecond),
// and where the engine's progress shows it, the time of each of the level's two
// passes: "525(283+242)". The first pass walks from the selection's border
// inwards, the second visits the holes in a shuffled order.
//
// The children lay their heap on transparent huge pages where the C library
// can (glibc's malloc.hugetlb tunable), as vellify-fill does for a single
// photo, so that the engine runs on the memory it gets there.

#include "benchworkloads.h"
#include "defaultdonor.h"
#include "fillengine.h"
#include "guideimage.h"
#include "levelsolver.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <thread>
#include <vector>

namespace {

QString checksumOf(const FillOutput& output)
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    const QRect& r = output.regionRect;
    hash.addData(QStringLiteral("%1,%2,%3,%4;").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toUtf8());
    for (int y = 0; y < output.region.height(); ++y)
        hash.addData(reinterpret_cast<const char*>(output.region.constScanLine(y)), output.region.width() * 4);
    return QString::fromLatin1(hash.result().toHex().left(16));
}

// Notes when each level of a run ends, and when its second pass begins, from
// a thread that reads the engine's level counter and progress every
// millisecond, so that the engine runs as it always does.
class LevelClock {
public:
    // Milliseconds; first is -1 where the level's progress never showed its
    // second pass beginning (a level of 50 holes or fewer reports none).
    struct LevelTime {
        qint64 first = -1;
        qint64 whole = 0;
    };

    LevelClock(std::atomic<int>& levelsDone, const std::atomic<int>& progress)
        : levelsDone(levelsDone)
        , progress(progress)
    {
        levelsDone.store(0, std::memory_order_relaxed);
        timer.start();
        watcher = std::thread([this] { watch(); });
    }

    // The levels' times, in the order they ran.
    QVector<LevelTime> finish()
    {
        stopped.store(true, std::memory_order_relaxed);
        watcher.join();
        QVector<LevelTime> times;
        for (size_t k = 0; k < ends.size(); ++k) {
            const qint64 start = k == 0 ? 0 : ends[k - 1];
            LevelTime time;
            time.whole = ends[k] - start;
            if (k < secondPassStarts.size() && secondPassStarts[k] >= 0)
                time.first = secondPassStarts[k] - start;
            times << time;
        }
        return times;
    }

private:
    // A progress value from the level before may linger a moment, so the
    // second pass counts only after the first has been seen.
    void watch()
    {
        bool firstPassSeen = false;
        for (bool last = false; !last;) {
            last = stopped.load(std::memory_order_relaxed);
            const size_t done = size_t(std::max(levelsDone.load(std::memory_order_relaxed), 0));
            const int now = progress.load(std::memory_order_relaxed);
            while (ends.size() < done) {
                ends.push_back(timer.elapsed());
                firstPassSeen = false;
            }
            secondPassStarts.resize(done + 1, -1);
            if (now < LevelSolver::SecondPassProgress)
                firstPassSeen = true;
            else if (firstPassSeen && secondPassStarts[done] < 0)
                secondPassStarts[done] = timer.elapsed();
            if (!last)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    std::atomic<int>& levelsDone;
    const std::atomic<int>& progress;
    std::atomic<bool> stopped { false };
    QElapsedTimer timer;
    std::vector<qint64> ends;
    std::vector<qint64> secondPassStarts;
    std::thread watcher;
};

// Reads one "VmXxx:   N kB" line of /proc/self/status, in bytes; -1 where there is none.
qint64 statusBytes(const char* key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(int(qstrlen(key))).trimmed().split(' ').first().toLongLong() * 1024;
    }
    return -1;
}

bool resetPeakMemory()
{
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    return clearRefs.open(QIODevice::WriteOnly) && clearRefs.write("5") == 1;
}

qint64 timeCommand(const QString& command, const bench::Workload& workload, const FillInput& input)
{
    QTemporaryDir folder;
    const QString photoFile = folder.filePath("input.png");
    const QString maskFile = folder.filePath("mask.png");
    const QString donorFile = folder.filePath("donor.png");
    if (!input.photo.save(photoFile) || !input.mask.save(maskFile) || !input.donor.save(donorFile))
        return -1;
    QStringList arguments = { "--mask", maskFile, "--donor", donorFile, "--quiet" };
    for (const QLine& line : workload.guided ? bench::guideLines(input.photo.size()) : QVector<QLine>())
        arguments << "--guide"
                  << QStringLiteral("%1,%2,%3,%4").arg(line.x1()).arg(line.y1()).arg(line.x2()).arg(line.y2());
    arguments << photoFile << folder.filePath("out.png");
    QElapsedTimer timer;
    timer.start();
    QProcess process;
    process.start(command, arguments);
    if (!process.waitForFinished(-1) || process.exitCode() != 0)
        return -1;
    return timer.elapsed();
}

// The layers of a workload as vellify-fill makes them from its files: the mask,
// the default donor area or the donor picture minus the mask, and the guide
// colours drawn with the C library's generator in its initial state, as in a
// fresh process.
bool makeInput(const bench::Workload& workload, const QString& photoFolder, FillInput* input)
{
    QString error;
    input->photo = bench::workloadPhoto(workload, photoFolder, &error);
    if (input->photo.isNull()) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(workload.name), qPrintable(error));
        return false;
    }
    const QSize size = input->photo.size();
    input->mask = QImage(size, QImage::Format_ARGB32);
    input->maskRect = bench::paintSelection(&input->mask, workload.selection);
    input->donor = QImage(size, QImage::Format_ARGB32);
    QRect donorRect;
    if (workload.explicitDonor) {
        bench::paintDonorPicture(&input->donor);
        for (int y = 0; y < size.height(); ++y) {
            const auto* mask = reinterpret_cast<const QRgb*>(input->mask.constScanLine(y));
            auto* donor = reinterpret_cast<QRgb*>(input->donor.scanLine(y));
            for (int x = 0; x < size.width(); ++x) {
                if (mask[x] != 0)
                    donor[x] = 0;
                else if (donor[x] != 0)
                    donorRect = donorRect.united(QRect(x, y, 1, 1));
            }
        }
    } else {
        donorRect = paintDefaultDonor(&input->donor, input->mask, input->maskRect);
    }
    const QVector<QLine> lines = workload.guided ? bench::guideLines(size) : QVector<QLine>();
    input->guide = QImage(size, QImage::Format_ARGB32);
    std::srand(1);
    paintGuideImage(&input->guide, lines, donorRect);
    input->guideLineCount = lines.size();
    input->donorRect = donorRect;
    return true;
}

// Child mode: runs one workload and prints one line of results.
int runWorkload(
    const bench::Workload& workload, const QString& photoFolder, int runs, const QString& command, bool levels)
{
    FillInput input;
    if (!makeInput(workload, photoFolder, &input))
        return 3;

    const std::atomic<bool> cancel(false);
    std::atomic<int> levelsDone(0);
    std::atomic<int> levelProgress(0);
    qint64 best = -1;
    qint64 bestCpu = -1;
    qint64 peak = -1;
    qint64 before = -1;
    QString checksum;
    QVector<LevelClock::LevelTime> bestLevels;
    for (int run = 0; run < runs; ++run) {
        before = statusBytes("VmRSS:");
        const bool peakReset = resetPeakMemory();
        std::unique_ptr<LevelClock> levelClock
            = levels ? std::make_unique<LevelClock>(levelsDone, levelProgress) : nullptr;
        QElapsedTimer timer;
        timer.start();
        const std::clock_t cpuStart = std::clock();
        const FillOutput output = runFill(input, cancel, levelsDone, levelProgress);
        const qint64 elapsed = timer.elapsed();
        const qint64 cpu = qint64(std::clock() - cpuStart) * 1000 / CLOCKS_PER_SEC;
        const QVector<LevelClock::LevelTime> levelTimes
            = levelClock ? levelClock->finish() : QVector<LevelClock::LevelTime>();
        bestCpu = bestCpu < 0 ? cpu : std::min(bestCpu, cpu);
        if (run == 0 && peakReset)
            peak = statusBytes("VmHWM:") - before;
        if (best < 0 || elapsed < best)
            bestLevels = levelTimes;
        best = best < 0 ? elapsed : std::min(best, elapsed);
        if (output.status != FillStatus::Filled) {
            std::fprintf(stderr, "%s: the fill did not complete\n", qPrintable(workload.name));
            return 1;
        }
        checksum = checksumOf(output);
    }
    const qint64 commandTime = command.isEmpty() ? -1 : timeCommand(command, workload, input);
    std::printf("RESULT %s %d %lld %lld %lld %s %lld %lld %d %d\n", qPrintable(workload.name),
        fillLevelCount(input.maskRect), best, peak, before, qPrintable(checksum), commandTime, bestCpu,
        input.photo.width(), input.photo.height());
    if (levels) {
        std::printf("LEVELS");
        for (const LevelClock::LevelTime& time : bestLevels) {
            if (time.first >= 0)
                std::printf(" %lld(%lld+%lld)", time.whole, time.first, time.whole - time.first);
            else
                std::printf(" %lld", time.whole);
        }
        std::printf("\n");
    }
    return 0;
}

// The C library's tunables are read when a process starts: a child gets them
// in its environment, unless the caller set its own.
QProcessEnvironment childEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!environment.contains(QStringLiteral("GLIBC_TUNABLES")))
        environment.insert(QStringLiteral("GLIBC_TUNABLES"), QStringLiteral("glibc.malloc.hugetlb=1"));
    return environment;
}

QMap<QString, QString> readChecksums()
{
    QMap<QString, QString> checksums;
    QFile file(QStringLiteral(VELLIFY_BENCH_CHECKSUMS));
    if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        for (const QByteArray& line : file.readAll().split('\n')) {
            const QList<QByteArray> fields = line.simplified().split(' ');
            if (fields.size() == 2 && !line.startsWith('#'))
                checksums.insert(QString::fromLatin1(fields[0]), QString::fromLatin1(fields[1]));
        }
    }
    return checksums;
}

bool writeChecksums(const QMap<QString, QString>& checksums)
{
    QFile file(QStringLiteral(VELLIFY_BENCH_CHECKSUMS));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text | QIODevice::Truncate))
        return false;
    QTextStream out(&file);
    out << "# Checksums of the fill benchmark's outputs: any change to a filled pixel changes them.\n";
    out << "# Regenerate with: bench_fill --update\n";
    for (auto it = checksums.cbegin(); it != checksums.cend(); ++it)
        out << it.key() << ' ' << it.value() << '\n';
    return true;
}

}

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
    auto option = [&arguments](const QString& name) {
        const int index = arguments.indexOf(name);
        if (index < 0 || index + 1 >= arguments.size())
            return QString();
        return arguments.at(index + 1);
    };
    const int runs = std::max(option("--runs").toInt(), 1);
    const QString command = option("--fill-command");
    const bool levels = arguments.contains("--levels");

    QString photoFolder = option("--photos");
    if (photoFolder.isEmpty())
        photoFolder = qEnvironmentVariable("VELLIFY_BENCH_PHOTOS");
    if (photoFolder.isEmpty())
        photoFolder = QDir::homePath() + "/.cache/vellify-bench";
    const QVector<bench::Workload> workloads = bench::tiledWorkloads() + bench::realWorkloads();

    const QString child = option("--run-workload");
    if (!child.isEmpty()) {
        for (const bench::Workload& workload : workloads) {
            if (workload.name == child)
                return runWorkload(workload, photoFolder, runs, command, levels);
        }
        return 2;
    }

    const bool check = arguments.contains("--check");
    const bool update = arguments.contains("--update");
    const QString only = option("--only");
    QMap<QString, QString> stored = readChecksums();
    int mismatches = 0;
    int skipped = 0;

    std::printf("%-20s %6s %10s %10s %10s %10s %18s %8s %11s\n", "workload", "levels", "fill ms", "cpu ms", "peak MB",
        "B/pixel", "checksum", "check", "command ms");
    for (const bench::Workload& workload : workloads) {
        if (!only.isEmpty() && !workload.name.contains(only))
            continue;
        QProcess process;
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.setProcessEnvironment(childEnvironment());
        QStringList childArguments
            = { "--run-workload", workload.name, "--runs", QString::number(runs), "--photos", photoFolder };
        if (!command.isEmpty())
            childArguments << "--fill-command" << command;
        if (levels)
            childArguments << "--levels";
        process.start(app.applicationFilePath(), childArguments);
        process.waitForFinished(-1);
        const QList<QByteArray> lines = process.readAllStandardOutput().trimmed().split('\n');
        const QList<QByteArray> fields = lines.first().trimmed().split(' ');
        if (process.exitCode() == 3) {
            std::printf("%-20s skipped: no photo\n", qPrintable(workload.name));
            ++skipped;
            continue;
        }
        if (process.exitCode() != 0 || fields.size() != 11 || fields[0] != "RESULT") {
            std::printf("%-20s failed\n", qPrintable(workload.name));
            ++mismatches;
            continue;
        }
        const qint64 peak = fields[4].toLongLong();
        const double pixels = fields[9].toDouble() * fields[10].toDouble();
        const QString checksum = QString::fromLatin1(fields[6]);
        QString verdict = "-";
        if (check) {
            verdict = stored.value(workload.name) == checksum ? "same" : "CHANGED";
            if (verdict != "same")
                ++mismatches;
        }
        if (update)
            stored.insert(workload.name, checksum);
        std::printf("%-20s %6s %10s %10s %10.1f %10.1f %18s %8s %11s\n", qPrintable(workload.name),
            fields[2].constData(), fields[3].constData(), fields[8].constData(), peak / 1048576.0, peak / pixels,
            qPrintable(checksum), qPrintable(verdict), fields[7] == "-1" ? "-" : fields[7].constData());
        if (lines.size() > 1 && lines[1].startsWith("LEVELS"))
            std::printf("%-20s levels, coarsest first (ms):%s\n", "", lines[1].mid(6).constData());
        std::fflush(stdout);
    }
    if (skipped > 0)
        std::printf(
            "%d workloads skipped: bench/fetch-photos.sh puts the photos into %s\n", skipped, qPrintable(photoFolder));
    if (update && !writeChecksums(stored)) {
        std::fprintf(stderr, "cannot write %s\n", VELLIFY_BENCH_CHECKSUMS);
        return 1;
    }
    return mismatches == 0 ? 0 : 1;
}
