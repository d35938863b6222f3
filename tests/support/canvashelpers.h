#pragma once

// Helpers shared by the canvas, command and marker tests: a canvas holding a
// plain photo, layer edits made the way the tools make them, mouse events sent
// straight to the canvas, and an abstract tool that records what reaches it.

#include "abstracttool.h"
#include "layerpixels.h"
#include "maskchangecommand.h"
#include "maskchangecommand2.h"
#include "scribblearea.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QTemporaryFile>
#include <QUndoStack>

namespace canvastest {

// A canvas with a white w x h RGB32 photo at zoom 1, its widget exactly as big.
inline void loadPhoto(ScribbleArea* area, int width, int height)
{
    auto* photo = new QImage(width, height, QImage::Format_RGB32);
    photo->fill(0xFFFFFFFF);
    area->setImage(photo);
    area->setZoomFactor(1.0f);
    area->resize(width, height);
}

inline void fillRect(QImage* layer, const QRect& r, QRgb word)
{
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            reinterpret_cast<QRgb*>(layer->scanLine(y))[x] = word;
}

// Fills r of a layer (or clears it with the canvas's eraser on) as one
// MaskChangeCommand, announcing the change first as the marker does.
inline void editLayer(ScribbleArea* area, int layer, const QRect& r,
    MaskChangeCommand::SnapshotMode mode = MaskChangeCommand::SnapshotMode::OnDemand)
{
    auto* command = new MaskChangeCommand(area, layer, mode);
    command->saveBeforeState(r);
    const QRgb word
        = area->eraser ? 0 : (layer == ScribbleArea::DonorMode ? LayerPixels::DonorWord : LayerPixels::MaskWord);
    fillRect(area->layerImage(layer), r, word);
    command->setChangedRect(r);
    area->undoStack->push(command);
}

// Selects r as the magic wand does: a MaskChangeCommand2, whose redo pastes the
// stored after-state.
inline void selectRect(ScribbleArea* area, const QRect& r)
{
    auto* command = new MaskChangeCommand2(area, ScribbleArea::MaskMode, MaskChangeCommand::SnapshotMode::OnDemand);
    command->saveBeforeState(r);
    fillRect(area->maskImage, r, LayerPixels::MaskWord);
    command->setChangedRect(r);
    area->undoStack->push(command);
}

// Bounding box of the non-zero words of a layer.
inline QRect contentBox(const QImage& layer)
{
    QRect box;
    for (int y = 0; y < layer.height(); ++y)
        for (int x = 0; x < layer.width(); ++x)
            if (layer.pixel(x, y) != 0)
                box = box.united(QRect(x, y, 1, 1));
    return box;
}

inline void sendMouse(QWidget* widget, QEvent::Type type, QPoint pos, Qt::MouseButton button,
    Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    if (type == QEvent::MouseMove)
        held = Qt::LeftButton;
    QMouseEvent event(type, QPointF(pos), QPointF(widget->mapToGlobal(pos)),
        type == QEvent::MouseMove ? Qt::NoButton : button, held, modifiers);
    QApplication::sendEvent(widget, &event);
}

// Points the temporary folder at a plain file while alive, so every new
// temporary file fails to open (a missing folder would not do: the file would
// then go to the root folder, which is writable for root).
class BrokenTemporaryFolder {
public:
    BrokenTemporaryFolder()
    {
        blocker.open();
        for (const char* name : { "TMPDIR", "TMP", "TEMP" }) {
            saved.append(qMakePair(QByteArray(name), qgetenv(name)));
            qputenv(name, QFile::encodeName(blocker.fileName()));
        }
    }
    ~BrokenTemporaryFolder()
    {
        for (const auto& variable : saved) {
            if (variable.second.isNull())
                qunsetenv(variable.first.constData());
            else
                qputenv(variable.first.constData(), variable.second);
        }
    }

private:
    QTemporaryFile blocker;
    QVector<QPair<QByteArray, QByteArray>> saved;
};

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
