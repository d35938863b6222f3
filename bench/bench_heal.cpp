// The healing brush and the pictures of a running fill, in the program.
//
// Workloads, from the files bench_inputs writes into the photo cache
// (bench/benchsupport.sh fetches the photo and makes them when missing):
//   dragonfly24  the dragonfly camera photo scaled to 6000 x 4000 (24
//                megapixels), opened with MainWindow::loadFile in a window of
//                1600 x 1000 on the offscreen platform, photo fitted
//   dragonfly    the camera photo itself (4224 x 3168, 13.4 megapixels) with
//                the 8 % "region" selection loaded as Load Mask does
//
// Reported, as the median of the runs (milliseconds):
//   heal         on dragonfly24, a 40-pixel spot (a click with the brush at
//                size 40) and a 200 x 20 wire (a horizontal drag of 180 photo
//                pixels at size 20): from the release event until the heal is
//                on the undo stack and the view has painted it, next to the
//                engine's own time in that run (the "Debug" line), and the
//                rest (the stroke's layers made on the worker, the undo
//                step's regions, the worker's start and the repaint)
//   painting     a 300-pixel stroke, one move every 5 photo pixels, from the
//                press to the release event returning, with the brush and
//                with the marker (the brush's release only queues its heal,
//                whose fill is not counted; the marker's release pushes its
//                command)
//   first picture  on dragonfly, from triggering Vellify to the first level's
//                picture on the canvas, and the whole F5
//   picture cost  runFill of the program's FillInput for dragonfly's region,
//                without and with pictures taken by a second thread every
//                100 ms as the progress timer takes them, alternating run by
//                run; each run's output must equal the first's
// Between runs an undo restores the photo, so every run heals the same spot.
//
//   bench_heal [--runs N] [--method classic|detailed]    (default 5 runs, the
//                                                          program's default method)

#include "benchtiming.h"
#include "fillengine.h"
#include "fillinput.h"
#include "healtool.h"
#include "levelpreview.h"
#include "mainwindow.h"
#include "markertool.h"
#include "maskfile.h"
#include "scribblearea.h"
#include "sliderspinbox.h"
#include "startup.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QProcess>
#include <QSettings>
#include <QSlider>
#include <QTemporaryDir>
#include <QTimer>
#include <QUndoStack>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

using bench::median;
using bench::timed;

int runCount(const QStringList& arguments)
{
    const int at = arguments.indexOf(QStringLiteral("--runs"));
    return at >= 0 && at + 1 < arguments.size() ? qMax(1, arguments.at(at + 1).toInt()) : 5;
}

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

std::atomic<int> engineMilliseconds { -1 };

void catchEngineTime(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    const QString prefix = QStringLiteral("Vellify took:");
    if (type == QtDebugMsg && text.startsWith(prefix))
        engineMilliseconds.store(text.mid(prefix.size()).section(QLatin1Char(' '), 1, 1).toInt());
    else
        std::fprintf(stderr, "%s\n", qPrintable(text));
}

void send(ScribbleArea* canvas, QEvent::Type type, QPoint photoPoint)
{
    const QPointF at = canvas->imageToWidget(photoPoint);
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, canvas->mapToGlobal(at.toPoint()), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(canvas, &event);
}

// Press, a move every 5 photo pixels along x, no release.
void pressAndMove(ScribbleArea* canvas, QPoint from, int length)
{
    send(canvas, QEvent::MouseButtonPress, from);
    for (int x = 5; x <= length; x += 5)
        send(canvas, QEvent::MouseMove, from + QPoint(x, 0));
}

void waitForHeals(MainWindow* window)
{
    while (window->fillRunning() || !window->healTool->queue.isEmpty())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QApplication::processEvents();
}

struct HealFigures {
    std::vector<double> total, engine, rest;
};

// One heal per run; false when a run's result differs from the first's.
bool timeHeals(MainWindow* window, QPoint from, int length, int size, int runs, HealFigures* figures)
{
    ScribbleArea* canvas = window->canvas;
    window->markerSizeBox->slider->setValue(size);
    window->healAct->trigger();
    QImage first;
    for (int run = 0; run < runs; ++run) {
        const int steps = canvas->undoStack->index();
        pressAndMove(canvas, from, length);
        engineMilliseconds.store(-1);
        const double total = timed([&] {
            send(canvas, QEvent::MouseButtonRelease, from + QPoint(length, 0));
            waitForHeals(window);
        });
        if (canvas->undoStack->index() != steps + 1) {
            std::fprintf(stderr, "run %d: no heal was pushed\n", run + 1);
            return false;
        }
        const QImage healed = canvas->image->copy(window->lastHeal.rect);
        if (first.isNull())
            first = healed;
        else if (healed != first) {
            std::fprintf(stderr, "run %d: the heal differs from the first run's\n", run + 1);
            return false;
        }
        figures->total.push_back(total);
        figures->engine.push_back(engineMilliseconds.load());
        figures->rest.push_back(total - engineMilliseconds.load());
        canvas->undoStack->undo();
    }
    return true;
}

std::vector<double> timePainting(MainWindow* window, QAction* tool, int runs)
{
    ScribbleArea* canvas = window->canvas;
    window->markerSizeBox->slider->setValue(30);
    tool->trigger();
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        const QPoint from(2000, 1000 + 100 * run);
        times.push_back(timed([&] {
            pressAndMove(canvas, from, 300);
            send(canvas, QEvent::MouseButtonRelease, from + QPoint(300, 0));
        }));
        waitForHeals(window);
    }
    return times;
}

void report(const char* name, const std::vector<double>& values)
{
    std::printf("  %-28s %8.1f ms  (first run %.1f)\n", name, median(values), values.front());
}

// The input MainWindow::startFill() makes, with the window's fill method.
FillInput programsFillInput(MainWindow* window)
{
    ScribbleArea* canvas = window->canvas;
    FillRunOptions options;
    options.method = window->fillMethod;
    return makeFillInput(*canvas->image,
        { *canvas->maskImage, *canvas->donorImage, canvas->guideImage, canvas->maskRect, canvas->donorRect },
        canvas->lines, 0, options);
}

// runFill with or without a second thread taking its pictures every 100 ms.
double timedFill(const FillInput& base, bool withPictures, FillOutput* output, int* pictures)
{
    FillInput input = base;
    LevelPreview preview;
    if (withPictures)
        input.preview = &preview;
    std::atomic<bool> cancel { false }, done { false };
    std::atomic<int> levelsDone { 0 }, levelProgress { 0 };
    *pictures = 0;
    std::thread taker([&] {
        LevelPreview::Picture picture;
        while (!done.load(std::memory_order_acquire)) {
            if (withPictures && preview.take(&picture))
                ++*pictures;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    });
    const double time = timed([&] { *output = runFill(input, cancel, levelsDone, levelProgress); });
    done.store(true, std::memory_order_release);
    taker.join();
    return time;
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
    application.setStyleSheet(startup::styleSheetText());
    const int runs = runCount(QApplication::arguments());

    const QString inputs = inputsFolder();
    if (inputs.isEmpty()) {
        std::fprintf(stderr, "cannot make the workloads' input files\n");
        return 1;
    }
    QTemporaryDir folder;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
    QSettings().setValue(QStringLiteral("Settings/ShowWelcomeScreen"), false);
    QSettings().setValue(QStringLiteral("Settings/AutoAdjustMarkerSize"), false);
    const int methodAt = QApplication::arguments().indexOf(QStringLiteral("--method"));
    if (methodAt >= 0 && methodAt + 1 < QApplication::arguments().size())
        QSettings().setValue(QStringLiteral("Settings/FillMethod"), QApplication::arguments().at(methodAt + 1));
    qInstallMessageHandler(catchEngineTime);

    MainWindow window;
    window.resize(1600, 1000);
    window.show();
    window.debugTiming = true;
    ScribbleArea* canvas = window.canvas;

    window.loadFile(QDir(inputs).filePath(QStringLiteral("dragonfly24.jpg")));
    if (!canvas->image) {
        std::fprintf(stderr, "cannot open dragonfly24.jpg\n");
        return 1;
    }
    QApplication::processEvents();
    std::printf("%d x %d photo, fill method %s, median of %d runs\n", canvas->image->width(), canvas->image->height(),
        qPrintable(fillMethodName(window.fillMethod)), runs);
    HealFigures spot, wire;
    if (!timeHeals(&window, QPoint(3000, 2000), 0, 40, runs, &spot)
        || !timeHeals(&window, QPoint(1500, 1200), 180, 20, runs, &wire)) {
        std::fprintf(stderr, "a heal was not pushed, or differs from the first run's\n");
        return 1;
    }
    std::printf("heal, release to screen\n");
    report("40-pixel spot", spot.total);
    report("  engine", spot.engine);
    report("  outside the engine", spot.rest);
    report("200 x 20 wire", wire.total);
    report("  engine", wire.engine);
    report("  outside the engine", wire.rest);
    std::printf("painting a 300-pixel stroke, press to release\n");
    report("brush", timePainting(&window, window.healAct, runs));
    report("marker", timePainting(&window, window.markerAct, runs));

    // The heals left the photo modified; opening the next one must not ask.
    window.setWindowModified(false);
    window.loadFile(QDir(inputs).filePath(QStringLiteral("dragonfly.jpg")));
    QImage mask = canvas->image
        ? MaskFile::read(QDir(inputs).filePath(QStringLiteral("dragonfly-region.mask.png")), canvas->image->size())
        : QImage();
    if (mask.isNull()) {
        std::fprintf(stderr, "cannot open dragonfly.jpg with its region mask\n");
        return 1;
    }
    canvas->loadMaskImage(&mask);
    QApplication::processEvents();
    std::printf("%d x %d photo, selection %d x %d, %d levels\n", canvas->image->width(), canvas->image->height(),
        canvas->maskRect.width(), canvas->maskRect.height(), fillLevelCount(canvas->maskRect));

    std::vector<double> firstPicture, whole;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer clock;
        double seen = -1;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (seen < 0 && !canvas->fillPreview.isNull())
                seen = double(clock.nsecsElapsed()) / 1e6;
        });
        watch.start(1);
        clock.start();
        window.vellifyAct->trigger();
        QApplication::processEvents();
        whole.push_back(double(clock.nsecsElapsed()) / 1e6);
        firstPicture.push_back(seen);
        canvas->undoStack->undo();
    }
    std::printf("pictures of a running fill\n");
    report("F5 to the first picture", firstPicture);
    report("F5 to the result", whole);

    std::vector<double> plain, watched;
    FillOutput reference;
    int pictures = 0;
    {
        const FillInput input = programsFillInput(&window);
        for (int run = 0; run < runs; ++run) {
            for (const bool withPictures : { false, true }) {
                FillOutput output;
                const double time = timedFill(input, withPictures, &output, &pictures);
                if (reference.region.isNull())
                    reference = output;
                else if (output.region != reference.region) {
                    std::fprintf(stderr, "a fill with pictures differs from one without\n");
                    return 1;
                }
                (withPictures ? watched : plain).push_back(time);
            }
        }
    }
    report("engine without pictures", plain);
    report("engine with pictures", watched);
    std::printf(
        "  with / without = %.3f (%d pictures taken in the last run)\n", median(watched) / median(plain), pictures);
    return 0;
}
