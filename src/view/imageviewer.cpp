#include "imageviewer.h"

#include <QImage>
#include <QPainter>
#include <QStyleOption>

namespace {

constexpr int CheckerSquare = 8;

QBrush checkerboard()
{
    static const QPixmap tile = [] {
        QPixmap pixmap(2 * CheckerSquare, 2 * CheckerSquare);
        pixmap.fill(ImageViewer::CheckerLight);
        QPainter painter(&pixmap);
        painter.fillRect(0, 0, CheckerSquare, CheckerSquare, ImageViewer::CheckerDark);
        painter.fillRect(CheckerSquare, CheckerSquare, CheckerSquare, CheckerSquare, ImageViewer::CheckerDark);
        return pixmap;
    }();
    return QBrush(tile);
}

}

ImageViewer::ImageViewer()
    : QWidget(nullptr)
    , zoomFactor(1.0f)
    , image(nullptr)
{
    setAttribute(Qt::WA_StaticContents);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

ImageViewer::~ImageViewer()
{
    delete image;
}

void ImageViewer::setZoomFactor(float factor)
{
    if (!image)
        return;
    setMinimumSize(0, 0);
    zoomFactor = qBound(MinZoom, factor, MaxZoom);
    if (QWidget* viewport = parentWidget())
        resize(viewport->width(), viewport->height());
    const float scaledWidth = float(image->width()) * zoomFactor;
    const float scaledHeight = float(image->height()) * zoomFactor;
    setMinimumSize(int(scaledWidth), int(scaledHeight));
    emit zoomFactorChanged(zoomFactor);
    update();
}

void ImageViewer::setImage(QImage* newImage)
{
    delete image;
    image = newImage;
    if (!image) {
        setMinimumSize(0, 0);
        resize(0, 0);
        unsetCursor();
    }
    update();
}

float ImageViewer::offsetX() const
{
    if (!image)
        return 0.0f;
    const float scaled = zoomFactor * float(image->width());
    return float(width()) > scaled ? (float(width()) - scaled) * 0.5f : 0.0f;
}

float ImageViewer::offsetY() const
{
    if (!image)
        return 0.0f;
    const float scaled = zoomFactor * float(image->height());
    return float(height()) > scaled ? (float(height()) - scaled) * 0.5f : 0.0f;
}

void ImageViewer::enterEvent(QEvent*)
{
    setFocus(Qt::OtherFocusReason);
}

void ImageViewer::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    if (!image)
        return;

    const float scaledWidth = float(image->width()) * zoomFactor;
    const float scaledHeight = float(image->height()) * zoomFactor;
    const bool centredX = float(width()) > scaledWidth;
    const bool centredY = float(height()) > scaledHeight;
    const int offX = int(offsetX());
    const int offY = int(offsetY());

    // Transparent pixels show a checkerboard, not the background behind the
    // photo, which they would be mistaken for. Its squares keep their screen
    // size at every zoom and move with the photo.
    if (image->hasAlphaChannel()) {
        painter.setBrushOrigin(offX, offY);
        painter.fillRect(QRectF(offX, offY, scaledWidth, scaledHeight), checkerboard());
    }

    painter.save();
    painter.translate(offX, offY);
    painter.scale(zoomFactor, zoomFactor);
    painter.drawImage(0, 0, *image);
    painter.restore();

    if (centredX || centredY) {
        painter.setPen(QPen(Qt::black));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRect(offX - 1, offY - 1, int(scaledWidth + 1.0f), int(scaledHeight + 1.0f)));
    }
}

void ImageViewer::resizeEvent(QResizeEvent*)
{
    update();
}
