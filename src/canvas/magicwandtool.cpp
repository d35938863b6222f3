#include "magicwandtool.h"

#include "layerpixels.h"
#include "maskchangecommand2.h"
#include "scribblearea.h"

#include <QMouseEvent>
#include <QUndoStack>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace {

// What the fill knows about each photo pixel.
enum PixelState : quint8 { Untested = 0, Rejected = 1, Accepted = 2 };

// A run of accepted pixels on row y whose neighbours above and below are
// still to be scanned.
struct Segment {
    int left;
    int right;
    int y;
};

int channelDistance(QRgb a, QRgb b)
{
    return std::max({ std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b)) });
}

// Scan-line fill over the photo that only records pixel states; the layer is
// painted afterwards, so a failed allocation leaves it untouched.
class ScanLineFill {
public:
    ScanLineFill(const QImage& photo, quint8* states, QRgb seedColor, int tolerance)
        : width(photo.width())
        , height(photo.height())
        , pixels(photo.constBits())
        , bytesPerLine(photo.bytesPerLine())
        , states(states)
        , seedColor(seedColor)
        , tolerance(tolerance)
    {
    }

    // Throws std::bad_alloc when the segment stack cannot grow.
    void run(QPoint seed)
    {
        scanSegment(seed.x(), seed.y());
        while (!segments.empty()) {
            const Segment segment = segments.back();
            segments.pop_back();
            scanNeighbourRow(segment.left, segment.right, segment.y - 1);
            scanNeighbourRow(segment.left, segment.right, segment.y + 1);
        }
    }

    QRect acceptedRect;

private:
    quint8& state(int x, int y) const
    {
        return states[size_t(y) * size_t(width) + size_t(x)];
    }

    // Each pixel is compared once; a rejected pixel stays rejected.
    bool testPixel(int x, int y)
    {
        quint8& pixelState = state(x, y);
        if (pixelState != Untested)
            return false;
        const auto* row = reinterpret_cast<const QRgb*>(pixels + qsizetype(y) * bytesPerLine);
        const bool accepted = channelDistance(row[x], seedColor) <= tolerance;
        pixelState = accepted ? Accepted : Rejected;
        return accepted;
    }

    // Scans the pixels of row y from left to right that are not tested yet. A
    // segment found there is skipped as a whole.
    void scanNeighbourRow(int left, int right, int y)
    {
        if (y < 0 || y >= height)
            return;
        const quint8* rowStates = &state(0, y);
        for (int x = left; x <= right; ++x) {
            if (rowStates[x] == Untested)
                x = scanSegment(x, y);
        }
    }

    // Grows the run of accepted pixels through (x, y) to the left and right and
    // stacks it. Returns the run's right end, or x when (x, y) is rejected.
    int scanSegment(int x, int y)
    {
        if (!testPixel(x, y))
            return x;
        int left = x;
        while (left - 1 >= 0 && testPixel(left - 1, y))
            --left;
        int right = x;
        while (right + 1 < width && testPixel(right + 1, y))
            ++right;
        segments.push_back({ left, right, y });
        acceptedRect |= QRect(QPoint(left, y), QPoint(right, y));
        return right;
    }

    const int width;
    const int height;
    const uchar* const pixels;
    const qsizetype bytesPerLine;
    quint8* const states;
    const QRgb seedColor;
    const int tolerance;
    std::vector<Segment> segments;
};

QRgb paintValue(const MaskChangeCommand& command)
{
    if (command.eraser)
        return 0;
    return command.layer == ScribbleArea::DonorMode ? LayerPixels::DonorWord : LayerPixels::MaskWord;
}

// Sets the layer words within two pixels of every accepted pixel to value. A
// horizontal run of accepted pixels covers a rectangle of five rows.
void paintGrownRuns(QImage* layer, const quint8* states, const QRect& acceptedRect, QRgb value)
{
    const int width = layer->width();
    const int height = layer->height();
    for (int y = acceptedRect.top(); y <= acceptedRect.bottom(); ++y) {
        const quint8* rowStates = states + size_t(y) * size_t(width);
        int x = acceptedRect.left();
        while (x <= acceptedRect.right()) {
            if (rowStates[x] != Accepted) {
                ++x;
                continue;
            }
            const int runStart = x;
            while (x <= acceptedRect.right() && rowStates[x] == Accepted)
                ++x;
            const int left = std::max(runStart - 2, 0);
            const int right = std::min(x - 1 + 2, width - 1);
            for (int paintY = std::max(y - 2, 0); paintY <= std::min(y + 2, height - 1); ++paintY) {
                auto* row = reinterpret_cast<QRgb*>(layer->scanLine(paintY));
                std::fill(row + left, row + right + 1, value);
            }
        }
    }
}

}

MagicWandTool::MagicWandTool(ScribbleArea* area)
    : AbstractTool(area)
    , command(nullptr)
    , seedColor(0)
    , layerWidth(0)
    , layerHeight(0)
    , tolerance(0)
{
}

MagicWandTool::~MagicWandTool()
{
    delete command;
}

void MagicWandTool::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    seed = imagePosition(event);
    fillRect = QRect(seed, seed);
    seedColor = area->image->pixel(seed);
    delete command;
    command = new MaskChangeCommand2(area, area->mode);
    if (command->snapshot.isNull()) {
        // No memory for the layer's before-state: this click selects nothing.
        delete command;
        command = nullptr;
    }
}

void MagicWandTool::mouseMoveEvent(QMouseEvent*)
{
}

void MagicWandTool::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !command)
        return;
    std::unique_ptr<MaskChangeCommand2> pending(std::exchange(command, nullptr));
    // The layer and paint value recorded by the command, so that its
    // before-state and the painted layer always belong together.
    QImage* layer = area->layerImage(pending->layer);
    if (!layer || pending->snapshot.size() != layer->size())
        return;
    layerWidth = layer->width();
    layerHeight = layer->height();
    const std::optional<QRect> accepted
        = floodFill(*area->image, layer, seed, seedColor, tolerance, paintValue(*pending));
    if (!accepted || accepted->isNull())
        return;
    fillRect = *accepted;
    pending->setChangedRect(fillRect.adjusted(-2, -2, 2, 2));
    area->undoStack->push(pending.release());
}

void MagicWandTool::paint(QPainter*)
{
}

void MagicWandTool::updateCursor()
{
    area->setCursor(Qt::CrossCursor);
}

void MagicWandTool::setTolerance(int value)
{
    tolerance = value;
}

std::optional<QRect> MagicWandTool::floodFill(
    const QImage& photo, QImage* layer, QPoint seed, QRgb seedColor, int tolerance, QRgb value)
{
    if (photo.depth() != 32 || layer->depth() != 32 || photo.size() != layer->size() || !photo.rect().contains(seed))
        return std::nullopt;
    // Painting into a layer shared with another image would copy it at the
    // first write; copy it here instead, where a failure still changes nothing.
    if (!layer->isDetached()) {
        const QImage own = layer->copy();
        if (own.isNull())
            return std::nullopt;
        *layer = own;
    }
    const size_t pixelCount = size_t(photo.width()) * size_t(photo.height());
    std::unique_ptr<quint8[]> states(new (std::nothrow) quint8[pixelCount]());
    if (!states)
        return std::nullopt;

    ScanLineFill fill(photo, states.get(), seedColor, tolerance);
    try {
        fill.run(seed);
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
    paintGrownRuns(layer, states.get(), fill.acceptedRect, value);
    return fill.acceptedRect;
}
