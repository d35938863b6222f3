// Marker benchmark: one 300-pixel stroke on a 24-megapixel photo.
//
// Workload: the cat photo of the test fixtures tiled up to 6000 x 4000 pixels,
// shown at zoom 1 in a canvas as large as the photo, so widget and photo
// coordinates agree. Before the measured strokes a selection is painted that
// every stroke crosses, so each stroke stores a before-state PNG and its
// default donor is rebuilt from a real selection:
//   object  a 200 x 200 blob, the usual size of an object to remove
//   band    a band 40 pixels wide and 3000 tall: the default donor, a third of
//           the selection's size around it, then covers about 40 % of the photo
// Real QMouseEvents go to the canvas: a press, one move every 5 pixels, a
// release. No event loop runs in between, so repaints are requested but not
// painted; the figures are the canvas's and the commands' own work.
//
// Reported, as the median of the runs (each stroke on its own row):
//   press     the press event (the command is created)
//   move      the median and the largest single move event of a stroke
//   release   from the release event to the command being on the undo stack,
//             its first redo and default donor child included
//   undo      QUndoStack::undo() of that stroke
//   redo      QUndoStack::redo() of that stroke
// for a marker stroke and for an eraser stroke.
//
//   bench_marker [--runs N]    (default 9)

#include "layerpixels.h"
#include "markertool.h"
#include "scribblearea.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QUndoStack>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int PhotoWidth = 6000;
constexpr int PhotoHeight = 4000;
constexpr int StrokeLength = 300;
constexpr int MoveStep = 5;
constexpr int MarkerSize = 30;

struct Figures {
    std::vector<double> press, moveMedian, moveMax, release, undo, redo;
};

double milliseconds(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

const QImage* tiledPhoto()
{
    const QImage tile = QImage(QStringLiteral(VELLIFY_FIXTURES "/cat_451x300_rgb8_no_exif.png"));
    if (tile.isNull())
        return nullptr;
    auto* photo = new QImage(PhotoWidth, PhotoHeight, QImage::Format_RGB32);
    QPainter painter(photo);
    painter.drawTiledPixmap(photo->rect(), QPixmap::fromImage(tile));
    return photo;
}

void send(ScribbleArea* area, QEvent::Type type, QPoint pos)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(pos), QPointF(pos), button, held, Qt::NoModifier);
    QApplication::sendEvent(area, &event);
}

void measureStroke(ScribbleArea* area, QPoint start, Figures* figures)
{
    QElapsedTimer timer;
    timer.start();
    send(area, QEvent::MouseButtonPress, start);
    figures->press.push_back(milliseconds(timer));

    std::vector<double> moves;
    for (int x = MoveStep; x < StrokeLength; x += MoveStep) {
        timer.restart();
        send(area, QEvent::MouseMove, start + QPoint(x, 0));
        moves.push_back(milliseconds(timer));
    }
    figures->moveMedian.push_back(median(moves));
    figures->moveMax.push_back(*std::max_element(moves.begin(), moves.end()));

    const int before = area->undoStack->count();
    timer.restart();
    send(area, QEvent::MouseButtonRelease, start + QPoint(StrokeLength, 0));
    figures->release.push_back(milliseconds(timer));
    if (area->undoStack->count() != before + 1)
        std::fprintf(stderr, "the stroke pushed no command\n");

    timer.restart();
    area->undoStack->undo();
    figures->undo.push_back(milliseconds(timer));
    timer.restart();
    area->undoStack->redo();
    figures->redo.push_back(milliseconds(timer));

    const QRgb expected = area->eraser ? 0 : LayerPixels::MaskWord;
    if (area->maskImage->pixel(start + QPoint(StrokeLength / 2, 0)) != expected)
        std::fprintf(stderr, "the stroke left the wrong pixels\n");
}

void report(const char* name, const Figures& figures)
{
    std::printf("  %-7s press %7.2f  move %6.3f (max %6.3f)  release->pushed %7.2f  undo %7.2f  redo %7.2f ms\n", name,
        median(figures.press), median(figures.moveMedian), median(figures.moveMax), median(figures.release),
        median(figures.undo), median(figures.redo));
}

}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int runs = 9;
    const QStringList arguments = app.arguments();
    const int runsAt = arguments.indexOf(QStringLiteral("--runs"));
    if (runsAt > 0 && runsAt + 1 < arguments.size())
        runs = qMax(1, arguments.at(runsAt + 1).toInt());

    const QImage* photo = tiledPhoto();
    if (!photo) {
        std::fprintf(stderr, "cannot read the fixture photo\n");
        return 1;
    }
    std::printf("photo %d x %d, stroke %d pixels, marker %d, %d runs, medians\n", PhotoWidth, PhotoHeight, StrokeLength,
        MarkerSize, runs);

    struct Selection {
        const char* name;
        int size;
        QPoint from;
        QPoint to;
        int top;
        int height;
    };
    const Selection selections[] = {
        { "object", 200, QPoint(3000, 2000), QPoint(3000, 2000), 1920, 160 },
        { "band", 40, QPoint(3000, 500), QPoint(3000, 3500), 700, 2600 },
    };
    for (const Selection& selection : selections) {
        ScribbleArea area;
        MarkerTool marker(&area);
        area.setTool(&marker);
        area.setImage(new QImage(*photo));
        area.setZoomFactor(1.0f);
        area.resize(PhotoWidth, PhotoHeight);

        marker.setMarkerSize(selection.size);
        send(&area, QEvent::MouseButtonPress, selection.from);
        send(&area, QEvent::MouseButtonRelease, selection.to);
        marker.setMarkerSize(MarkerSize);

        Figures marking;
        Figures erasing;
        for (int run = 0; run < runs; ++run) {
            const int y = selection.top + run * selection.height / runs;
            area.setEraser(false);
            measureStroke(&area, QPoint(3000 - StrokeLength / 2, y), &marking);
            area.setEraser(true);
            measureStroke(&area, QPoint(3000 - StrokeLength / 2, y + selection.height / runs / 2), &erasing);
        }
        std::printf("%s selection\n", selection.name);
        report("marker", marking);
        report("eraser", erasing);
    }
    delete photo;
    return 0;
}
