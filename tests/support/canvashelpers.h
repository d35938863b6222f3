#pragma once

// A canvas holding a photo, layer edits made the way the tools make them, real
// mouse and key events sent to the canvas at photo pixel positions, and an
// abstract tool that records what reaches it.

#include "abstracttool.h"
#include "layerpixels.h"
#include "maskchangecommand.h"
#include "maskchangecommand2.h"
#include "scribblearea.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QUndoStack>

#include <memory>

namespace testsupport {

inline QImage plainPhoto(int width, int height, QRgb color = 0xFF000000)
{
    QImage photo(width, height, QImage::Format_RGB32);
    photo.fill(color);
    return photo;
}

// Gives the canvas a copy of photo at the given zoom and makes the widget as
// big as the scaled photo, so no margin lies around it.
inline void loadPhoto(ScribbleArea* canvas, const QImage& photo, float zoom = 1.0f)
{
    canvas->setImage(new QImage(photo.convertToFormat(QImage::Format_RGB32)));
    canvas->setZoomFactor(zoom);
    canvas->resize(int(float(photo.width()) * zoom), int(float(photo.height()) * zoom));
}

// A white width x height photo at zoom 1.
inline void loadPhoto(ScribbleArea* canvas, int width, int height)
{
    loadPhoto(canvas, plainPhoto(width, height, 0xFFFFFFFF));
}

inline std::unique_ptr<ScribbleArea> makeCanvas(const QImage& photo, float zoom = 1.0f)
{
    auto canvas = std::make_unique<ScribbleArea>();
    loadPhoto(canvas.get(), photo, zoom);
    return canvas;
}

// Fills r of a layer (or clears it with the canvas's eraser on) as one
// MaskChangeCommand, announcing the change first as the marker does.
inline void editLayer(ScribbleArea* canvas, int layer, const QRect& r,
    MaskChangeCommand::SnapshotMode mode = MaskChangeCommand::SnapshotMode::OnDemand)
{
    auto* command = new MaskChangeCommand(canvas, layer, mode);
    command->saveBeforeState(r);
    const QRgb word
        = canvas->eraser ? 0 : (layer == ScribbleArea::DonorMode ? LayerPixels::DonorWord : LayerPixels::MaskWord);
    LayerPixels::fillRect(canvas->layerImage(layer), r, word);
    command->setChangedRect(r);
    canvas->undoStack->push(command);
}

// Selects r as the magic wand does: a MaskChangeCommand2, whose redo pastes the
// stored after-state.
inline void selectRect(ScribbleArea* canvas, const QRect& r)
{
    auto* command = new MaskChangeCommand2(canvas, ScribbleArea::MaskMode, MaskChangeCommand::SnapshotMode::OnDemand);
    command->saveBeforeState(r);
    LayerPixels::fillRect(canvas->maskImage, r, LayerPixels::MaskWord);
    command->setChangedRect(r);
    canvas->undoStack->push(command);
}

// Bounding box of the non-zero words of a layer, found pixel by pixel: an
// oracle kept apart from the routines under test.
inline QRect contentBox(const QImage& layer)
{
    QRect box;
    for (int y = 0; y < layer.height(); ++y)
        for (int x = 0; x < layer.width(); ++x)
            if (layer.pixel(x, y) != 0)
                box = box.united(QRect(x, y, 1, 1));
    return box;
}

inline void sendMouse(ScribbleArea* canvas, QEvent::Type type, QPoint pixel, Qt::MouseButton button,
    Qt::MouseButtons held, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    const QPointF local = canvas->imageToWidget(pixel);
    QMouseEvent event(type, local, canvas->mapToGlobal(local.toPoint()), button, held, modifiers);
    QApplication::sendEvent(canvas, &event);
}

inline void press(ScribbleArea* canvas, QPoint pixel, Qt::MouseButton button = Qt::LeftButton,
    Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    sendMouse(canvas, QEvent::MouseButtonPress, pixel, button, button, modifiers);
}

inline void move(ScribbleArea* canvas, QPoint pixel, Qt::MouseButtons held = Qt::LeftButton,
    Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    sendMouse(canvas, QEvent::MouseMove, pixel, Qt::NoButton, held, modifiers);
}

inline void release(ScribbleArea* canvas, QPoint pixel, Qt::MouseButton button = Qt::LeftButton,
    Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    sendMouse(canvas, QEvent::MouseButtonRelease, pixel, button, Qt::NoButton, modifiers);
}

inline void click(ScribbleArea* canvas, QPoint pixel)
{
    press(canvas, pixel);
    release(canvas, pixel);
}

inline void drag(ScribbleArea* canvas, const QVector<QPoint>& path)
{
    press(canvas, path.first());
    for (int i = 1; i < path.size(); ++i)
        move(canvas, path.at(i));
    release(canvas, path.last());
}

inline void pressKey(ScribbleArea* canvas, int key)
{
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(canvas, &event);
}

// Canvas pixels as painted on screen (photo, layers at 0.6 opacity, tool).
inline QImage rendered(ScribbleArea* canvas)
{
    return canvas->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

class RecordingTool : public AbstractTool {
public:
    explicit RecordingTool(ScribbleArea* area)
        : AbstractTool(area)
    {
    }

    void mousePressEvent(QMouseEvent*) override
    {
        ++presses;
    }
    void mouseMoveEvent(QMouseEvent*) override
    {
        ++moves;
    }
    void mouseReleaseEvent(QMouseEvent*) override
    {
        ++releases;
    }
    void paint(QPainter*) override
    {
        ++paints;
    }
    void keyPressEvent(QKeyEvent*) override
    {
        ++keys;
    }
    void updateCursor() override
    {
        ++cursorUpdates;
    }

    int presses = 0;
    int moves = 0;
    int releases = 0;
    int paints = 0;
    int keys = 0;
    int cursorUpdates = 0;
};

}
