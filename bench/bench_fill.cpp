// Fill engine benchmark.
//
// Workloads: the cat photo of the test fixtures, scaled to twice its size and
// tiled (every other tile mirrored, so there are no seams) up to 1, 12 and 24
// megapixels, each with three selections made here from fixed formulas: a 2 %
// elliptic object, an 8 % rectangular region and a thin 10-pixel scratch across
// the photo. The donor area is the default one. Tiling keeps real photo texture
// at every size, which is what the patch search is sensitive to.
//
// Every workload runs in a child process of its own, so the peak memory of one
// fill (VmHWM, reset just before the run) is not hidden by an earlier one.
// Reported per workload: the engine's time (runFill only; wall clock and, as the
// steadier figure on a busy machine, the process's CPU time), its peak memory above
// what the process held before the run, per photo pixel, and a checksum of the
// output region.
//
//   bench_fill [--only SUBSTRING] [--runs N] [--check | --update] [--fill-command PATH]
//
// --check compares the checksums with fill_checksums.txt and fails on any
// difference; --update rewrites that file. --runs N reports the fastest of N
// runs. --fill-command PATH also times the headless command on the same files
// (PATH --mask MASK --donor DONOR --quiet INPUT OUTPUT).

#include "defaultdonor.h"
#include "fillengine.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <cmath>
#include <cstdio>
#include <ctime>

namespace {

struct Workload {
    QString name;
    QSize size;
    QString selection; // "object", "region" or "scratch"
};

QVector<Workload> allWorkloads()
{
    const QVector<QPair<QString, QSize>> sizes
        = { { "1MP", QSize(1224, 816) }, { "12MP", QSize(4240, 2832) }, { "24MP", QSize(6000, 4000) } };
    QVector<Workload> workloads;
    for (const auto& size : sizes) {
        for (const QString selection : { "object", "region", "scratch" })
            workloads.append({ size.first + "-" + selection, size.second, selection });
    }
    return workloads;
}

QImage tiledPhoto(const QSize& size)
{
    QImage tile(QStringLiteral(VELLIFY_FIXTURES "/cat_451x300_rgb8_no_exif.png"));
    tile = tile.convertToFormat(QImage::Format_RGB32)
               .scaled(tile.size() * 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QImage photo(size, QImage::Format_RGB32);
    QPainter painter(&photo);
    for (int row = 0; row * tile.height() < size.height(); ++row) {
        for (int column = 0; column * tile.width() < size.width(); ++column) {
            const QImage piece = tile.mirrored(column % 2 == 1, row % 2 == 1);
            painter.drawImage(column * tile.width(), row * tile.height(), piece);
        }
    }
    return photo;
}

// Marks the selected pixels of the workload and returns their bounding rectangle.
QRect paintSelection(QImage* mask, const QString& selection)
{
    const double w = mask->width();
    const double h = mask->height();
    auto selected = [&](int x, int y) {
        if (selection == "object") {
            // An ellipse covering 2 % of the photo.
            const double b = std::sqrt(0.02 * w * h / (1.25 * M_PI));
            const double a = 1.25 * b;
            const double dx = (x - 0.42 * w) / a;
            const double dy = (y - 0.58 * h) / b;
            return dx * dx + dy * dy <= 1.0;
        }
        if (selection == "region") {
            // A 4:3 rectangle covering 8 % of the photo.
            const double rh = std::sqrt(0.08 * w * h * 3.0 / 4.0);
            const double rw = rh * 4.0 / 3.0;
            return std::abs(x - 0.6 * w) <= rw / 2 && std::abs(y - 0.4 * h) <= rh / 2;
        }
        // A scratch 10 pixels wide from near one corner to near the other.
        const double x1 = 0.08 * w, y1 = 0.15 * h, x2 = 0.92 * w, y2 = 0.85 * h;
        const double length = std::hypot(x2 - x1, y2 - y1);
        const double along = ((x - x1) * (x2 - x1) + (y - y1) * (y2 - y1)) / length;
        const double across = std::abs((x - x1) * (y2 - y1) - (y - y1) * (x2 - x1)) / length;
        return along >= 0 && along <= length && across < 5.0;
    };
    mask->fill(0);
    QRect rect;
    for (int y = 0; y < mask->height(); ++y) {
        auto* word = reinterpret_cast<QRgb*>(mask->scanLine(y));
        int left = -1;
        int right = -1;
        for (int x = 0; x < mask->width(); ++x) {
            if (selected(x, y)) {
                word[x] = 0xFFFF0000;
                if (left < 0)
                    left = x;
                right = x;
            }
        }
        if (left >= 0)
            rect = rect.united(QRect(QPoint(left, y), QPoint(right, y)));
    }
    return rect;
}

QString checksumOf(const FillOutput& output)
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    const QRect& r = output.regionRect;
    hash.addData(QStringLiteral("%1,%2,%3,%4;").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toUtf8());
    for (int y = 0; y < output.region.height(); ++y)
        hash.addData(reinterpret_cast<const char*>(output.region.constScanLine(y)), output.region.width() * 4);
    return QString::fromLatin1(hash.result().toHex().left(16));
}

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

qint64 timeCommand(const QString& command, const QImage& photo, const QImage& mask, const QImage& donor)
{
    QTemporaryDir folder;
    const QString input = folder.filePath("input.png");
    const QString maskFile = folder.filePath("mask.png");
    const QString donorFile = folder.filePath("donor.png");
    if (!photo.save(input) || !mask.save(maskFile) || !donor.save(donorFile))
        return -1;
    QElapsedTimer timer;
    timer.start();
    QProcess process;
    process.start(command, { "--mask", maskFile, "--donor", donorFile, "--quiet", input, folder.filePath("out.png") });
    if (!process.waitForFinished(-1) || process.exitCode() != 0)
        return -1;
    return timer.elapsed();
}

// Child mode: runs one workload and prints one line of results.
int runWorkload(const Workload& workload, int runs, const QString& command)
{
    FillInput input;
    input.photo = tiledPhoto(workload.size);
    input.mask = QImage(workload.size, QImage::Format_ARGB32);
    input.maskRect = paintSelection(&input.mask, workload.selection);
    input.donor = QImage(workload.size, QImage::Format_ARGB32);
    paintDefaultDonor(&input.donor, input.mask, input.maskRect);
    input.levelCount = fillLevelCount(input.maskRect);

    const std::atomic<bool> cancel(false);
    std::atomic<int> levelsDone(0);
    std::atomic<int> levelProgress(0);
    qint64 best = -1;
    qint64 bestCpu = -1;
    qint64 peak = -1;
    qint64 before = -1;
    QString checksum;
    for (int run = 0; run < runs; ++run) {
        before = statusBytes("VmRSS:");
        const bool peakReset = resetPeakMemory();
        QElapsedTimer timer;
        timer.start();
        const std::clock_t cpuStart = std::clock();
        const FillOutput output = runFill(input, cancel, levelsDone, levelProgress);
        const qint64 elapsed = timer.elapsed();
        const qint64 cpu = qint64(std::clock() - cpuStart) * 1000 / CLOCKS_PER_SEC;
        bestCpu = bestCpu < 0 ? cpu : std::min(bestCpu, cpu);
        if (run == 0 && peakReset)
            peak = statusBytes("VmHWM:") - before;
        best = best < 0 ? elapsed : std::min(best, elapsed);
        if (output.status != FillStatus::Filled) {
            std::fprintf(stderr, "%s: the fill did not complete\n", qPrintable(workload.name));
            return 1;
        }
        checksum = checksumOf(output);
    }
    const qint64 commandTime = command.isEmpty() ? -1 : timeCommand(command, input.photo, input.mask, input.donor);
    std::printf("RESULT %s %d %lld %lld %lld %s %lld %lld\n", qPrintable(workload.name), input.levelCount, best, peak,
        before, qPrintable(checksum), commandTime, bestCpu);
    return 0;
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

    const QString child = option("--run-workload");
    if (!child.isEmpty()) {
        for (const Workload& workload : allWorkloads()) {
            if (workload.name == child)
                return runWorkload(workload, runs, command);
        }
        return 2;
    }

    const bool check = arguments.contains("--check");
    const bool update = arguments.contains("--update");
    const QString only = option("--only");
    QMap<QString, QString> stored = readChecksums();
    int mismatches = 0;

    std::printf("%-14s %6s %10s %10s %10s %10s %18s %8s %11s\n", "workload", "levels", "fill ms", "cpu ms", "peak MB",
        "B/pixel", "checksum", "check", "command ms");
    for (const Workload& workload : allWorkloads()) {
        if (!only.isEmpty() && !workload.name.contains(only))
            continue;
        QProcess process;
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QStringList childArguments = { "--run-workload", workload.name, "--runs", QString::number(runs) };
        if (!command.isEmpty())
            childArguments << "--fill-command" << command;
        process.start(app.applicationFilePath(), childArguments);
        process.waitForFinished(-1);
        const QList<QByteArray> fields = process.readAllStandardOutput().trimmed().split(' ');
        if (process.exitCode() != 0 || fields.size() != 9 || fields[0] != "RESULT") {
            std::printf("%-14s failed\n", qPrintable(workload.name));
            ++mismatches;
            continue;
        }
        const qint64 peak = fields[4].toLongLong();
        const double pixels = double(workload.size.width()) * workload.size.height();
        const QString checksum = QString::fromLatin1(fields[6]);
        QString verdict = "-";
        if (check) {
            verdict = stored.value(workload.name) == checksum ? "same" : "CHANGED";
            if (verdict != "same")
                ++mismatches;
        }
        if (update)
            stored.insert(workload.name, checksum);
        std::printf("%-14s %6s %10s %10s %10.1f %10.1f %18s %8s %11s\n", qPrintable(workload.name),
            fields[2].constData(), fields[3].constData(), fields[8].constData(), peak / 1048576.0, peak / pixels,
            qPrintable(checksum), qPrintable(verdict), fields[7] == "-1" ? "-" : fields[7].constData());
        std::fflush(stdout);
    }
    if (update && !writeChecksums(stored)) {
        std::fprintf(stderr, "cannot write %s\n", VELLIFY_BENCH_CHECKSUMS);
        return 1;
    }
    return mismatches == 0 ? 0 : 1;
}
