// Magic wand benchmark.
//
// One click of the magic wand, driven through real mouse events on a canvas
// holding the photo (offscreen), timed from the release to the command on the
// undo stack; the press (which copies the whole layer as the command's
// before-state) is timed apart. The same steps are then run one by one to show
// where the time goes: the layer snapshot, the flood fill, setChangedRect (the
// PNG of the changed rectangle's after-state) and the push (bounding
// rectangle, and the default donor area recomputed around the new mask).
//
// Workloads: the rocket and cat fixtures as they are, and the rocket scaled to
// 6000 x 4000 (24 megapixels, real photo content), clicked in the sky at
// tolerance 32; and the 24-megapixel photo at tolerance 255, which selects the
// whole photo.
//
//   bench_magicwand [--runs N]
//
// Reported: the median of N runs (default 7) in milliseconds. Run it from a
// Release build.

#include "defaultdonor.h"
#include "layerpixels.h"
#include "magicwandtool.h"
#include "maskchangecommand2.h"
#include "scribblearea.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QMouseEvent>
#include <QUndoStack>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

struct Workload {
    const char* name;
    QImage photo;
    QPoint seed;
    int tolerance;
};

class Timings {
public:
    void add(const char* phase, double ms)
    {
        for (auto& entry : entries) {
            if (entry.first == phase) {
                entry.second.push_back(ms);
                return;
            }
        }
        entries.push_back({ phase, { ms } });
    }

    void print() const
    {
        for (const auto& entry : entries) {
            std::vector<double> values = entry.second;
            std::sort(values.begin(), values.end());
            std::printf("    %-44s %9.1f ms  (min %.1f, max %.1f)\n", entry.first, values[values.size() / 2],
                values.front(), values.back());
        }
    }

private:
    std::vector<std::pair<const char*, std::vector<double>>> entries;
};

double millisecondsOf(const std::function<void()>& step)
{
    QElapsedTimer timer;
    timer.start();
    step();
    return double(timer.nsecsElapsed()) / 1e6;
}

void sendMouse(ScribbleArea* canvas, QEvent::Type type, QPoint pixel)
{
    const QPointF local = canvas->imageToWidget(pixel);
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    QMouseEvent event(type, local, local, Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(canvas, &event);
}

void resetSelection(ScribbleArea* canvas)
{
    canvas->undoStack->clear();
    canvas->maskImage->fill(0);
    canvas->donorImage->fill(0);
    canvas->setMaskRect(QRect());
    canvas->donorRect = QRect();
    canvas->defaultDonor = true;
}

void timeClick(ScribbleArea* canvas, const Workload& workload, Timings* timings)
{
    resetSelection(canvas);
    timings->add(
        "press (layer snapshot)", millisecondsOf([&] { sendMouse(canvas, QEvent::MouseButtonPress, workload.seed); }));
    timings->add("release to command on the stack",
        millisecondsOf([&] { sendMouse(canvas, QEvent::MouseButtonRelease, workload.seed); }));
    if (canvas->undoStack->count() != 1)
        std::printf("    (no command pushed)\n");
}

void timeSteps(ScribbleArea* canvas, const Workload& workload, Timings* timings)
{
    resetSelection(canvas);
    MaskChangeCommand2* command = nullptr;
    timings->add("  step: snapshot of the layer",
        millisecondsOf([&] { command = new MaskChangeCommand2(canvas, ScribbleArea::MaskMode); }));
    QRect accepted;
    timings->add("  step: flood fill and painting", millisecondsOf([&] {
        accepted = *MagicWandTool::floodFill(*canvas->image, canvas->maskImage, workload.seed,
            canvas->image->pixel(workload.seed), workload.tolerance, LayerPixels::MaskWord);
    }));
    const QRect changed = accepted.adjusted(-2, -2, 2, 2) & canvas->image->rect();
    timings->add("  step: setChangedRect (after-state PNG)", millisecondsOf([&] { command->setChangedRect(changed); }));
    timings->add("  step: push (rectangle, default donor)", millisecondsOf([&] { canvas->undoStack->push(command); }));

    QImage donor(canvas->image->size(), QImage::Format_ARGB32);
    donor.fill(0);
    timings->add("    of which: default donor computation",
        millisecondsOf([&] { paintDefaultDonor(&donor, *canvas->maskImage, canvas->maskRect); }));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    timings->add("    of which: PNG encoding of the rectangle",
        millisecondsOf([&] { canvas->maskImage->copy(changed).save(&buffer, "PNG", -1); }));
}

void runWorkload(const Workload& workload, int runs)
{
    ScribbleArea canvas;
    canvas.setImage(new QImage(workload.photo.convertToFormat(QImage::Format_RGB32)));
    canvas.setZoomFactor(1.0f);
    canvas.resize(workload.photo.size());
    MagicWandTool tool(&canvas);
    tool.setTolerance(workload.tolerance);
    canvas.setTool(&tool);

    Timings timings;
    for (int run = 0; run < runs; ++run)
        timeClick(&canvas, workload, &timings);
    for (int run = 0; run < runs; ++run)
        timeSteps(&canvas, workload, &timings);
    const QRect changed = tool.fillRect.adjusted(-2, -2, 2, 2) & canvas.image->rect();
    std::printf("%s: %d x %d, seed (%d, %d), tolerance %d, changed rectangle %d x %d\n", workload.name,
        workload.photo.width(), workload.photo.height(), workload.seed.x(), workload.seed.y(), workload.tolerance,
        changed.width(), changed.height());
    timings.print();
    std::fflush(stdout);
}

}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int runs = 7;
    const QStringList arguments = app.arguments();
    const int runsAt = arguments.indexOf(QStringLiteral("--runs"));
    if (runsAt >= 0 && runsAt + 1 < arguments.size())
        runs = qMax(1, arguments.at(runsAt + 1).toInt());

    const QImage rocket(QStringLiteral(VELLIFY_FIXTURES "/rocket_640x427_exif_iptc_xmp_icc.jpg"));
    const QImage cat(QStringLiteral(VELLIFY_FIXTURES "/cat_451x300_rgb8_no_exif.png"));
    if (rocket.isNull() || cat.isNull()) {
        std::fprintf(stderr, "Could not load the fixtures from %s\n", VELLIFY_FIXTURES);
        return 1;
    }
    const QImage bigRocket = rocket.scaled(6000, 4000, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);

    const Workload workloads[] = {
        { "rocket, sky", rocket, QPoint(250, 60), 32 },
        { "cat, fur", cat, QPoint(200, 150), 32 },
        { "rocket 24 MP, sky", bigRocket, QPoint(2344, 562), 32 },
        { "rocket 24 MP, whole photo", bigRocket, QPoint(2344, 562), 255 },
    };
    for (const Workload& workload : workloads)
        runWorkload(workload, runs);
    return 0;
}
