#pragma once

#include <QByteArray>
#include <QImage>
#include <QRgb>
#include <QWidget>

class QPainter;

// Zoomable photo view. Owns the photo and the zoom factor; sizes itself to the
// scaled photo (at least the viewport's size) and paints the photo centred,
// transparent pixels over a checkerboard. A photo that carries a colour space
// other than sRGB is shown converted to sRGB, the screen's assumed space, and
// so is one whose file embeds a profile Qt cannot read (see
// setDisplayProfile()); its pixels are never changed. An untagged photo is
// shown as sRGB. The zoom factor counts device pixels per photo pixel,
// so at 1 the photo is painted dot for dot on a screen of any density; widget coordinates are the screen's logical
// pixels, devicePixelRatioF() device pixels each.
class ImageViewer : public QWidget {
    Q_OBJECT

public:
    static constexpr float MinZoom = 0.03125f;
    static constexpr float MaxZoom = 32.0f;
    // The two colours of the checkerboard behind transparent photo pixels.
    static constexpr QRgb CheckerLight = 0xFFFFFFFF;
    static constexpr QRgb CheckerDark = 0xFFCCCCCC;

    ImageViewer();
    ~ImageViewer() override;

    // Clamps factor to MinZoom..MaxZoom and resizes the widget; does nothing
    // without a photo.
    void setZoomFactor(float factor);

    // Takes ownership of image (or of none) and deletes the previous photo;
    // the display profile goes with it.
    virtual void setImage(QImage* image);

    // The ICC profile the photo's file embeds, for a photo whose colour space
    // Qt could not read (its QImage carries none): the photo is then shown
    // converted from it by ProfileConversion. Empty: none.
    void setDisplayProfile(const QByteArray& profile);

    // Offsets of the centred photo inside the widget, in single precision: in
    // widget pixels, and in device pixels.
    float offsetX() const;
    float offsetY() const;
    float deviceOffsetX() const;
    float deviceOffsetY() const;

    // Sets painter's transformation so that it draws in photo pixels, photo
    // pixel (0, 0) starting on a whole device pixel.
    void mapToPhoto(QPainter* painter) const;

    // The photo as the screen shows it: *image itself when it is untagged or
    // sRGB, else its conversion to sRGB (from its colour space, or from the
    // display profile when it has none), made again only once the photo has
    // changed (its cache key) and not on every paint. *image itself also
    // when the conversion fails or memory for it is short.
    const QImage& shownImage();

    float zoomFactor;
    QImage* image;

signals:
    void zoomFactorChanged(float zoomFactor);

protected:
    void enterEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void drawFrame(QPainter* painter, const QRect& photo) const;

    QByteArray displayProfile;
    QImage converted;
    qint64 convertedKey;
};
