// The canvas on a high-density screen: registered once for each of the
// screen scale factors 1, 1.0417 (a 100 dpi screen), 1.5 and 2 (the first
// argument), set before the application object exists as the program sets
// it. At every factor a photo pixel at zoom 100 % covers exactly one device
// pixel, Fit fits in device pixels, the zoom label counts photo pixels per
// device pixel, a mouse event lands on the photo pixel under it, and the
// window keeps its minimum size in screen pixels.

#include "canvashelpers.h"
#include "draggablescrollarea.h"
#include "layerpixels.h"
#include "magicwandtool.h"
#include "mainwindow.h"
#include "scribblearea.h"
#include "sliderspinbox.h"
#include "startup.h"
#include "testenvironment.h"

#include <QAction>
#include <QLabel>
#include <QMouseEvent>
#include <QSlider>
#include <QtTest>

#include <cmath>
#include <memory>

using namespace testsupport;

namespace {

// Every pixel its own colour, so any resampling or shift shows.
QImage distinctPhoto(int width, int height)
{
    QImage photo(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            photo.setPixel(x, y, qRgb((x * 37) % 256, (y * 59) % 256, ((x + y) * 11 + (x & 1) * 128) % 256));
    return photo;
}

// The device pixel where photo pixel p's top-left corner is painted.
QPoint deviceCorner(ScribbleArea* canvas, QPoint p)
{
    return QPoint(int(canvas->deviceOffsetX()) + int(float(p.x()) * canvas->zoomFactor),
        int(canvas->deviceOffsetY()) + int(float(p.y()) * canvas->zoomFactor));
}

}

class TestHighDpi : public QObject {
    Q_OBJECT

public:
    explicit TestHighDpi(double factor)
        : factor(factor)
    {
    }

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void canvas_Should_BeOnAScreenOfTheRequestedRatio();
    void normalSize_Should_PaintOnePhotoPixelPerDevicePixel();
    void mouse_Should_LandOnThePhotoPixelUnderIt_data();
    void mouse_Should_LandOnThePhotoPixelUnderIt();
    void zoomToFit_Should_FitThePhotoInDevicePixels();
    void markerCursor_Should_OutlineTheStrokeInDevicePixels();
    void window_Should_KeepAMinimumOf900x600ScreenPixels();

private:
    void openPhoto(const QImage& photo);

    const double factor;
    std::unique_ptr<TemporarySettings> settings;
    MainWindow* window = nullptr;
};

void TestHighDpi::initTestCase()
{
    Q_INIT_RESOURCE(vellify);
}

void TestHighDpi::init()
{
    settings = std::make_unique<TemporarySettings>();
    settings->set(QStringLiteral("Settings/ShowWelcomeScreen"), false);
    settings->set(QStringLiteral("Settings/AutoAdjustMarkerSize"), false);
    window = new MainWindow;
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->resize(1000, 700);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
}

void TestHighDpi::cleanup()
{
    delete window;
    settings.reset();
}

void TestHighDpi::openPhoto(const QImage& photo)
{
    window->installImage(new QImage(photo));
    QVERIFY(window->canvas->image);
    QCoreApplication::processEvents();
}

// The platform may add its own factor for its screen's density (the
// offscreen one reports 100 dpi: 1.04).
void TestHighDpi::canvas_Should_BeOnAScreenOfTheRequestedRatio()
{
    const qreal ratio = window->canvas->devicePixelRatioF();
    QVERIFY2(ratio >= factor && ratio < factor * 1.1, qPrintable(QString::number(ratio)));
}

void TestHighDpi::normalSize_Should_PaintOnePhotoPixelPerDevicePixel()
{
    const QImage photo = distinctPhoto(150, 100);
    openPhoto(photo);
    window->normalSize();
    QCOMPARE(window->statusLabel->text(), QStringLiteral("100%"));
    // One selected pixel: its tint covers exactly one device pixel.
    window->canvas->maskImage->setPixel(40, 30, LayerPixels::MaskWord);

    const QImage shown = window->canvas->grab().toImage().convertToFormat(QImage::Format_RGB32);

    const QPoint corner = deviceCorner(window->canvas, QPoint(0, 0));
    QCOMPARE(shown.devicePixelRatio(), window->canvas->devicePixelRatioF());
    for (int y = 0; y < photo.height(); ++y) {
        for (int x = 0; x < photo.width(); ++x) {
            if (x == 40 && y == 30)
                QVERIFY(shown.pixel(corner + QPoint(x, y)) != photo.pixel(x, y));
            else
                QCOMPARE(shown.pixel(corner + QPoint(x, y)), photo.pixel(x, y));
        }
    }
}

void TestHighDpi::mouse_Should_LandOnThePhotoPixelUnderIt_data()
{
    QTest::addColumn<float>("zoom");
    QTest::addColumn<QPoint>("within");

    // The pointer on each device pixel of a photo pixel; at 50 % a device
    // pixel stands for two photo pixels, the even one first.
    QTest::newRow("zoom 1") << 1.0f << QPoint(0, 0);
    QTest::newRow("zoom 2, first device pixel") << 2.0f << QPoint(0, 0);
    QTest::newRow("zoom 2, last device pixel") << 2.0f << QPoint(1, 1);
    QTest::newRow("zoom 3, middle and last") << 3.0f << QPoint(1, 2);
    QTest::newRow("zoom 0.5") << 0.5f << QPoint(0, 0);
}

void TestHighDpi::mouse_Should_LandOnThePhotoPixelUnderIt()
{
    QFETCH(float, zoom);
    QFETCH(QPoint, within);
    openPhoto(distinctPhoto(90, 60));
    window->canvas->setZoomFactor(zoom);
    window->magicWandAct->trigger();
    window->magicWandTool->setTolerance(0);
    ScribbleArea* canvas = window->canvas;
    const qreal ratio = canvas->devicePixelRatioF();

    for (const QPoint pixel : { QPoint(2, 2), QPoint(37, 21), QPoint(87, 57) }) {
        canvas->maskImage->fill(0);
        // A pointer on device pixel d comes as d / ratio widget pixels.
        const QPointF local = QPointF(deviceCorner(canvas, pixel) + within) / ratio;
        for (const QEvent::Type type : { QEvent::MouseButtonPress, QEvent::MouseButtonRelease }) {
            QMouseEvent event(type, local, QPointF(canvas->mapToGlobal(QPoint(0, 0))) + local, Qt::LeftButton,
                type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(canvas, &event);
        }

        // Every photo pixel has its own colour: the wand takes only the one
        // clicked, grown by 2.
        const QPoint shown = zoom < 1.0f ? QPoint(pixel.x() / 2 * 2, pixel.y() / 2 * 2) : pixel;
        const QRect expected = QRect(shown - QPoint(2, 2), QSize(5, 5)).intersected(canvas->image->rect());
        QCOMPARE(contentBox(*canvas->maskImage), expected);
    }
}

void TestHighDpi::zoomToFit_Should_FitThePhotoInDevicePixels()
{
    // Twice as wide as the viewport in device pixels at the factor, half as
    // high: fitting halves it, on every screen.
    // The status bar's zoom label appears with the first photo.
    openPhoto(plainPhoto(1, 1));
    const QSize viewport = window->scrollArea->maximumViewportSize();
    const qreal ratio = window->canvas->devicePixelRatioF();
    const QSizeF deviceViewport = QSizeF(viewport) * ratio;
    const QSize photo(int(deviceViewport.width()) * 2, int(deviceViewport.height()));
    openPhoto(plainPhoto(photo.width(), photo.height()));

    window->zoomToFit();

    QCOMPARE(window->canvas->zoomFactor, float(deviceViewport.width()) / float(photo.width()));
    QCOMPARE(window->statusLabel->text(), QStringLiteral("50%"));
    const QSizeF shown = QSizeF(window->canvas->minimumSize()) * ratio;
    QVERIFY2(std::abs(shown.width() - deviceViewport.width()) <= ratio, qPrintable(QString::number(shown.width())));
    QVERIFY(shown.height() <= deviceViewport.height() / 2 + ratio);
}

void TestHighDpi::markerCursor_Should_OutlineTheStrokeInDevicePixels()
{
    openPhoto(distinctPhoto(150, 100));
    window->normalSize();
    window->markerAct->trigger();
    window->markerSizeBox->slider->setValue(30);

    // 30 photo pixels at 100 %: 30 device pixels, drawn at the screen's density.
    const QPixmap cursor = window->canvas->cursor().pixmap();
    QCOMPARE(cursor.width(), 30);
    QCOMPARE(cursor.devicePixelRatio(), window->canvas->devicePixelRatioF());
}

// 900 x 600 pixels of the screen, whatever the factor, unless the window's
// contents need more (the tool bars at a factor of 2).
void TestHighDpi::window_Should_KeepAMinimumOf900x600ScreenPixels()
{
    window->installImage(new QImage(distinctPhoto(64, 48)));
    window->hide();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const qreal ratio = window->devicePixelRatioF();
    const QSize contents = window->minimumSizeHint();

    window->resize(100, 100);

    const QSize pixels = (QSizeF(window->size()) * ratio).toSize();
    QVERIFY2(qAbs(pixels.width() - qMax(900, qRound(contents.width() * ratio))) <= 1,
        qPrintable(QString::number(pixels.width())));
    QVERIFY2(qAbs(pixels.height() - qMax(600, qRound(contents.height() * ratio))) <= 1,
        qPrintable(QString::number(pixels.height())));
}

int main(int argc, char* argv[])
{
    // The scale factor comes first, before any argument for the test runner.
    const QByteArray factor = argc > 1 ? QByteArray(argv[1]) : QByteArray("1");
    qputenv("QT_SCALE_FACTOR", factor);
    startup::enableHighDpiScaling();
    int applicationArgc = 1;
    QApplication application(applicationArgc, argv);
    QStringList arguments { QString::fromLocal8Bit(argv[0]) };
    for (int i = 2; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    TestHighDpi test(factor.toDouble());
    return QTest::qExec(&test, arguments);
}

#include "test_highdpi.moc"
