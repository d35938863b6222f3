#pragma once

// Shared by the tool tests: a canvas holding a photo, and real mouse and key
// events sent to it at photo pixel positions.

#include "abstracttool.h"
#include "scribblearea.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>

#include <memory>

namespace canvastesting {

// A canvas holding a copy of photo at the given zoom, sized to the scaled
// photo, so no margin lies around it.
inline std::unique_ptr<ScribbleArea> makeCanvas(const QImage& photo, float zoom = 1.0f)
{
    auto canvas = std::make_unique<ScribbleArea>();
    canvas->setImage(new QImage(photo.convertToFormat(QImage::Format_RGB32)));
    canvas->setZoomFactor(zoom);
    canvas->resize(int(float(photo.width()) * zoom), int(float(photo.height()) * zoom));
    return canvas;
}

inline QImage plainPhoto(int width, int height, QRgb color = 0xFF000000)
{
    QImage photo(width, height, QImage::Format_RGB32);
    photo.fill(color);
    return photo;
}

inline void sendMouse(
    ScribbleArea* canvas, QEvent::Type type, QPoint pixel, Qt::MouseButton button, Qt::MouseButtons held)
{
    const QPointF local = canvas->imageToWidget(pixel);
    QMouseEvent event(type, local, canvas->mapToGlobal(local.toPoint()), button, held, Qt::NoModifier);
    QApplication::sendEvent(canvas, &event);
}

inline void press(ScribbleArea* canvas, QPoint pixel, Qt::MouseButton button = Qt::LeftButton)
{
    sendMouse(canvas, QEvent::MouseButtonPress, pixel, button, button);
}

inline void move(ScribbleArea* canvas, QPoint pixel, Qt::MouseButtons held = Qt::LeftButton)
{
    sendMouse(canvas, QEvent::MouseMove, pixel, Qt::NoButton, held);
}

inline void release(ScribbleArea* canvas, QPoint pixel, Qt::MouseButton button = Qt::LeftButton)
{
    sendMouse(canvas, QEvent::MouseButtonRelease, pixel, button, Qt::NoButton);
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

}
