/*
 * Shows a photo centred in the widget, over a checkerboard where it is transparent and with a
 * frame where room is left. The zoom factor counts device pixels per photo pixel, so sizes and
 * offsets are worked out in device pixels and divided by the screen's ratio for the painter.
 * setImage() comes first: it clears the display profile and leaves the zoom alone, so
 * setDisplayProfile() and setZoomFactor() follow it. Painting takes its pixels from shownImage(),
 * which keeps an sRGB copy until the photo or the profile changes.
 */
#include "imageviewer.h"

#include "profileconversion.h"

#include <QColorSpace>
#include <QImage>
#include <QPainter>
#include <QStyleOption>

#include <cmath>
#include <new>

namespace {

constexpr int CheckerSquare = 8;

QBrush checkerboard()
{
    // Built on the first call, not at program start, because a QPixmap needs the running
    // application object.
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

// Widget pixels that cover the given device pixels on a screen of ratio.
int coveringWidgetPixels(float devicePixels, qreal ratio)
{
    // The fraction of a device pixel is dropped before rounding up: 1001.5 at ratio 2 gives 1001 /
    // 2 = 500.5, so 501.
    return int(std::ceil(double(int(devicePixels)) / ratio));
}

}

ImageViewer::ImageViewer()
    : QWidget(nullptr)
    , zoomFactor(1.0f)
    , image(nullptr)
    , convertedKey(0)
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
    // The old minimum would keep resize() from shrinking the widget to the viewport. The new
    // minimum below then enlarges it again if the photo needs more: 4000 photo pixels at zoom 0.5
    // and ratio 2 need 1000 widget pixels.
    setMinimumSize(0, 0);
    zoomFactor = qBound(MinZoom, factor, MaxZoom);
    if (QWidget* viewport = parentWidget())
        resize(viewport->width(), viewport->height());
    const float scaledWidth = float(image->width()) * zoomFactor;
    const float scaledHeight = float(image->height()) * zoomFactor;
    const qreal ratio = devicePixelRatioF();
    setMinimumSize(coveringWidgetPixels(scaledWidth, ratio), coveringWidgetPixels(scaledHeight, ratio));
    emit zoomFactorChanged(zoomFactor);
    update();
}

void ImageViewer::setImage(QImage* newImage)
{
    // The viewer owns its photo, so pointers to the former one are dangling from here on.
    delete image;
    image = newImage;
    setDisplayProfile(QByteArray());
    if (!image) {
        setMinimumSize(0, 0);
        resize(0, 0);
        unsetCursor();
    }
    update();
}

float ImageViewer::offsetX() const
{
    return deviceOffsetX() / float(devicePixelRatioF());
}

float ImageViewer::offsetY() const
{
    return deviceOffsetY() / float(devicePixelRatioF());
}

float ImageViewer::deviceOffsetX() const
{
    if (!image)
        return 0.0f;
    const float scaled = zoomFactor * float(image->width());
    const float available = float(width()) * float(devicePixelRatioF());
    // Half the spare room, or 0 when the photo is as wide as the widget or wider: 800 widget
    // pixels at ratio 2 are 1600, so a photo scaled to 1000 starts at 300.
    return available > scaled ? (available - scaled) * 0.5f : 0.0f;
}

float ImageViewer::deviceOffsetY() const
{
    if (!image)
        return 0.0f;
    const float scaled = zoomFactor * float(image->height());
    const float available = float(height()) * float(devicePixelRatioF());
    return available > scaled ? (available - scaled) * 0.5f : 0.0f;
}

void ImageViewer::mapToPhoto(QPainter* painter) const
{
    const qreal ratio = devicePixelRatioF();
    // The offset is cut to whole device pixels so that the photo starts on the pixel grid.
    // Translating comes before scaling, or the zoom would multiply the offset too.
    painter->translate(qreal(int(deviceOffsetX())) / ratio, qreal(int(deviceOffsetY())) / ratio);
    painter->scale(qreal(zoomFactor) / ratio, qreal(zoomFactor) / ratio);
}

void ImageViewer::setDisplayProfile(const QByteArray& profile)
{
    displayProfile = profile;
    // convertedKey follows the photo only, so a new profile has to drop the copy itself.
    converted = QImage();
    convertedKey = 0;
    update();
}

// Needs a photo. Its own valid colour space wins over displayProfile, which serves only photos
// without one. Altering the photo changes its cacheKey(), which brings a new conversion at the
// next paint; if that fails, the photo is shown unconverted.
const QImage& ImageViewer::shownImage()
{
    const QColorSpace space = image->colorSpace();
    const bool fromProfile = !space.isValid() && !displayProfile.isEmpty();
    if (!fromProfile && (!space.isValid() || space == QColorSpace(QColorSpace::SRgb))) {
        converted = QImage();
        convertedKey = 0;
        return *image;
    }
    // A failed conversion is not tried again on every paint either.
    if (convertedKey != image->cacheKey()) {
        try {
            converted = fromProfile ? ProfileConversion::toSrgb(*image, displayProfile)
                                    : image->convertedToColorSpace(QColorSpace::SRgb);
        } catch (const std::bad_alloc&) {
            converted = QImage();
        }
        convertedKey = image->cacheKey();
    }
    return converted.isNull() ? *image : converted;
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
    // A QWidget subclass with its own paintEvent() must draw its style sheet background itself.
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    if (!image)
        return;

    // Transparent pixels show a checkerboard, not the background behind the
    // photo, which they would be mistaken for. Its squares keep their screen
    // size at every zoom and move with the photo.
    if (image->hasAlphaChannel()) {
        const qreal ratio = devicePixelRatioF();
        // The same truncated origin as in mapToPhoto(), so that the checkerboard lies exactly
        // under the photo.
        const QRectF photo(qreal(int(deviceOffsetX())) / ratio, qreal(int(deviceOffsetY())) / ratio,
            qreal(image->width()) * qreal(zoomFactor) / ratio, qreal(image->height()) * qreal(zoomFactor) / ratio);
        painter.setBrushOrigin(photo.topLeft());
        painter.fillRect(photo, checkerboard());
    }

    painter.save();
    mapToPhoto(&painter);
    painter.drawImage(0, 0, shownImage());
    painter.restore();

    const float deviceWidth = float(image->width()) * zoomFactor;
    const float deviceHeight = float(image->height()) * zoomFactor;
    const qreal ratio = devicePixelRatioF();
    // Without spare room in either direction the frame would fall outside the widget.
    if (float(width()) * float(ratio) > deviceWidth || float(height()) * float(ratio) > deviceHeight)
        drawFrame(&painter, QRect(int(deviceOffsetX()), int(deviceOffsetY()), int(deviceWidth), int(deviceHeight)));
}

// A black line of one widget pixel around the photo, on whole device pixels.
void ImageViewer::drawFrame(QPainter* painter, const QRect& photo) const
{
    const qreal ratio = devicePixelRatioF();
    const int t = qMax(1, int(ratio));
    painter->save();
    painter->scale(1.0 / ratio, 1.0 / ratio);
    const QRect outer = photo.adjusted(-t, -t, t, t);
    painter->fillRect(QRect(outer.left(), outer.top(), outer.width(), t), Qt::black);
    // QRect's bottom() is the last row inside: top 10 and height 100 give 109, so the line starts
    // at 110. right() works alike.
    painter->fillRect(QRect(outer.left(), photo.bottom() + 1, outer.width(), t), Qt::black);
    painter->fillRect(QRect(outer.left(), photo.top(), t, photo.height()), Qt::black);
    painter->fillRect(QRect(photo.right() + 1, photo.top(), t, photo.height()), Qt::black);
    painter->restore();
}

void ImageViewer::resizeEvent(QResizeEvent*)
{
    // WA_StaticContents limits a resize's repaint to newly exposed parts, but centring moves the
    // whole photo.
    update();
}
