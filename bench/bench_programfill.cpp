// The program's fill as the user waits for it: from F5 to the filled photo on
// screen, next to the fill engine's own time for the same fill.
//
// Workload: "dragonfly-object" of the real-photo workloads (benchworkloads.h),
// the dragonfly camera photo (4224 x 3168, 13.4 megapixels) with the 2 %
// object and the default donor area, read from the files bench_inputs writes
// into the photo cache (bench/benchsupport.sh fetches the photo and makes them
// when missing). The photo is opened with MainWindow::loadFile and the
// selection loaded from the mask file as Load Mask does (MaskFile::read and
// ScribbleArea::loadMaskImage, which also computes the default donor area).
// The window is shown at 1600 x 1000 on the offscreen platform, photo fitted.
//
// Reported, as the median of the runs (milliseconds):
//   F5 to screen  from triggering the Vellify action (what F5 does) until the
//                 view has painted the result: the input made, the undo
//                 step's before-region saved, the worker's run behind the
//                 progress dialog, the result pasted into the photo, the undo
//                 step pushed (after-region saved, selection cleared), the
//                 dialog closed, and then the events processed once, which
//                 paints what changed and flushes it to the offscreen screen
//                 (the canvas is repainted over the fill's rectangle if that
//                 did not paint it)
//   engine        runFill on the FillInput the program builds, called
//                 directly on the GUI thread between two F5 runs
//   in F5         the engine's own timer within the F5 run (the line of the
//                 "Debug" setting, whole milliseconds)
//   outside engine  F5 to screen less in F5, run by run
//   F5 / engine   the first two's ratio, and F5 / in F5 (the steadier one
//                 on a busy machine: both from the same runs)
// and, timed one by one after the runs, the GUI-side steps of the F5 path:
// the input (with the guide layer, if any), the before-region, the after-region, the clearing of the
// selection and a repaint of the fill's rectangle.
//
// Between runs one undo restores the photo and the selection, so every run
// fills the same selection on the same photo; every result (the photo's words
// in the selection's rectangle) must equal the first, and the engine's direct
// output the program's, or the benchmark fails. The first run, which also
// touches the guide layer's memory and polishes the progress dialog, is shown
// apart and counted in the median.
//
//   bench_programfill [--runs N]    (default 5)

#include "benchtiming.h"
#include "fillengine.h"
#include "fillinput.h"
#include "imagechangecommand.h"
#include "mainwindow.h"
#include "maskfile.h"
#include "scribblearea.h"
#include "startup.h"

#include <QAction>
#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QPaintEvent>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QUndoStack>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using bench::median;
using bench::timed;

int runCount(const QStringList& arguments)
{
    const int at = arguments.indexOf(QStringLiteral("--runs"));
    return at >= 0 && at + 1 < arguments.size() ? qMax(1, arguments.at(at + 1).toInt()) : 5;
}

// The folder of the workloads' input files, made as the shell benchmarks make
// it; empty when that failed.
QString inputsFolder()
{
    QProcess shell;
    shell.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    shell.start(QStringLiteral("bash"),
        { QStringLiteral("-c"), QStringLiteral("source \"$0/benchsupport.sh\" && bench_inputs_folder \"$1\""),
            QStringLiteral(VELLIFY_BENCH_DIR), QStringLiteral(VELLIFY_BUILD_DIR) });
    if (!shell.waitForFinished(-1) || shell.exitCode() != 0)
        return QString();
    return QString::fromLocal8Bit(shell.readAllStandardOutput()).trimmed();
}

QByteArray checksum(const QImage& image, const QRect& r)
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (int y = r.top(); y <= r.bottom(); ++y)
        hash.addData(reinterpret_cast<const char*>(image.constScanLine(y)) + r.left() * 4, r.width() * 4);
    return hash.result();
}

// The "Debug" setting's line gives the engine's time within a program's run.
std::atomic<int> engineMilliseconds { -1 };

void catchEngineTime(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    const QString prefix = QStringLiteral("Vellify took:");
    if (type == QtDebugMsg && text.startsWith(prefix))
        engineMilliseconds.store(text.mid(prefix.size()).section(QLatin1Char(' '), 1, 1).toInt());
    else
        std::fprintf(stderr, "%s\n", qPrintable(text));
}

// Counts the paints of a widget that cover a given rectangle.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget* widget)
        : widget(widget)
    {
        widget->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == widget && event->type() == QEvent::Paint
            && static_cast<QPaintEvent*>(event)->region().intersects(area))
            ++paints;
        return false;
    }

    QWidget* widget;
    QRect area;
    int paints = 0;
};

// The FillInput MainWindow::startFill() builds for the usual fill.
FillInput programsFillInput(ScribbleArea* canvas)
{
    return makeFillInput(*canvas->image,
        { *canvas->maskImage, *canvas->donorImage, canvas->guideImage, canvas->maskRect, canvas->donorRect },
        canvas->lines, 0, FillRunOptions());
}

void report(const char* name, const std::vector<double>& values)
{
    std::printf("  %-16s %8.1f ms  (first run %.1f)\n", name, median(values), values.front());
}

void reportStep(const char* name, const std::vector<double>& values)
{
    std::printf("    %-14s %8.1f ms\n", name, median(values));
}

}

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Q_INIT_RESOURCE(vellify);
    startup::enableHighDpiScaling();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VellifyBench"));
    QApplication::setOrganizationName(QStringLiteral("Kestrom"));
    // The program's look: the progress dialog and the tool bars are painted as in the program.
    application.setStyleSheet(startup::styleSheetText());
    const int runs = runCount(QApplication::arguments());

    const QString inputs = inputsFolder();
    if (inputs.isEmpty()) {
        std::fprintf(stderr, "cannot make the workloads' input files\n");
        return 1;
    }
    const QString photoPath = QDir(inputs).filePath(QStringLiteral("dragonfly.jpg"));
    const QString maskPath = QDir(inputs).filePath(QStringLiteral("dragonfly-object.mask.png"));

    QTemporaryDir folder;
    // A settings store of its own: no welcome dialog, and the recent files
    // list is written at every open.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
    QSettings().setValue(QStringLiteral("Settings/ShowWelcomeScreen"), false);
    qInstallMessageHandler(catchEngineTime);

    MainWindow window;
    window.resize(1600, 1000);
    window.show();
    window.loadFile(photoPath);
    ScribbleArea* canvas = window.canvas;
    QImage mask = canvas->image ? MaskFile::read(maskPath, canvas->image->size()) : QImage();
    if (mask.isNull()) {
        std::fprintf(stderr, "cannot open %s with the mask %s\n", qPrintable(photoPath), qPrintable(maskPath));
        return 1;
    }
    canvas->loadMaskImage(&mask);
    window.debugTiming = true;
    QApplication::processEvents();

    const QRect fillRect = canvas->maskRect;
    const QByteArray photoBefore = checksum(*canvas->image, fillRect);
    const QImage layerBefore = canvas->maskImage->copy(fillRect);
    std::printf("%d x %d photo, selection %d x %d at (%d, %d), %d levels, median of %d runs\n", canvas->image->width(),
        canvas->image->height(), fillRect.width(), fillRect.height(), fillRect.x(), fillRect.y(),
        fillLevelCount(fillRect), runs);

    PaintWatch watch(canvas);
    watch.area = QRect(canvas->imageToWidget(fillRect.topLeft()), canvas->imageToWidget(fillRect.bottomRight()));
    std::vector<double> toScreen, engine, inRun;
    QByteArray result;
    int repaintsForced = 0;
    for (int run = 0; run < runs; ++run) {
        FillOutput direct;
        {
            // Released before the F5 run: the photo and layers it shares would
            // otherwise be copied when the program writes them.
            const FillInput input = programsFillInput(canvas);
            std::atomic<bool> cancel { false };
            std::atomic<int> levelsDone { 0 }, levelProgress { 0 };
            engine.push_back(timed([&] { direct = runFill(input, cancel, levelsDone, levelProgress); }));
        }

        engineMilliseconds.store(-1);
        watch.paints = 0;
        toScreen.push_back(timed([&] {
            window.vellifyAct->trigger();
            QApplication::processEvents();
            if (watch.paints == 0) {
                canvas->repaint(watch.area);
                ++repaintsForced;
            }
        }));
        inRun.push_back(engineMilliseconds.load());

        const QByteArray filled = checksum(*canvas->image, fillRect);
        if (result.isEmpty())
            result = filled;
        if (direct.status != FillStatus::Filled || filled != result || filled == photoBefore
            || direct.region != canvas->image->copy(direct.regionRect) || canvas->maskRect.isValid()) {
            std::fprintf(stderr, "run %d: the fill differs from the first run's or the engine's\n", run + 1);
            return 1;
        }
        canvas->undoStack->undo();
        if (checksum(*canvas->image, fillRect) != photoBefore || canvas->maskImage->copy(fillRect) != layerBefore) {
            std::fprintf(stderr, "run %d: undo did not restore the photo and the selection\n", run + 1);
            return 1;
        }
    }

    std::vector<double> inputTimes, beforeRegion, afterRegion, clear, paint;
    for (int run = 0; run < runs; ++run) {
        inputTimes.push_back(timed([&] { programsFillInput(canvas); }));
        ImageChangeCommand* change = nullptr;
        beforeRegion.push_back(timed([&] { change = new ImageChangeCommand(canvas); }));
        afterRegion.push_back(timed([&] { change->storeResult(); }));
        delete change;
        clear.push_back(timed([&] { canvas->clearMask(); }));
        canvas->undoStack->undo();
        paint.push_back(timed([&] { canvas->repaint(watch.area); }));
    }

    std::printf("fill\n");
    report("F5 to screen", toScreen);
    report("engine", engine);
    report("in F5 (engine)", inRun);
    std::vector<double> outside;
    for (size_t run = 0; run < toScreen.size(); ++run)
        outside.push_back(toScreen[run] - inRun[run]);
    report("outside engine", outside);
    std::printf("  F5 / engine = %.2f, F5 / in F5 = %.2f\n", median(toScreen) / median(engine),
        median(toScreen) / median(inRun));
    std::printf("  steps of the F5 path besides the engine, one by one\n");
    reportStep("fill input", inputTimes);
    reportStep("before-region", beforeRegion);
    reportStep("after-region", afterRegion);
    reportStep("clear", clear);
    reportStep("repaint", paint);
    if (repaintsForced > 0)
        std::printf("  (%d of %d runs painted only by the forced repaint)\n", repaintsForced, runs);
    return 0;
}
