// The image view's zoom clamping and geometry, centring with its one-pixel
// frame, the photo shown in sRGB whatever colour space it carries, and
// panning with the middle button or Space + left button.

#include "canvashelpers.h"
#include "draggablescrollarea.h"
#include "photometadata.h"
#include "scribblearea.h"
#include "testenvironment.h"

#include <QColorSpace>
#include <QColorTransform>
#include <QScrollBar>
#include <QtTest>

namespace {

// Returns a heap image for setImage. The tests that call this hand the pointer over and do not
// delete it themselves.
QImage* filledPhoto(int width, int height, QRgb colour)
{
    return new QImage(testsupport::plainPhoto(width, height, colour));
}

// Takes a global position and derives the local one from it, because the canvas moves under the
// pointer while the area scrolls: a fixed global point then maps to a new local one. button is the
// button that changed, so Qt::NoButton for a move, and held is the state after the event.
// sendEvent delivers at once and passes through the event filters, so a test can check the result
// on the next line.
void sendMouse(QWidget* target, QEvent::Type type, QPoint global, Qt::MouseButton button, Qt::MouseButtons held)
{
    QMouseEvent event(
        type, QPointF(target->mapFromGlobal(global)), QPointF(global), QPointF(global), button, held, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

}

// QtTest calls init before and cleanup after each test function, and for data-driven ones around
// each row, so zoom, cursor, scroll position and tool counters start fresh every time.
class TestImageView : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void zoom_Should_BeClampedAndAlwaysAnnounced_data();
    void zoom_Should_BeClampedAndAlwaysAnnounced();
    void zoom_Should_DoNothing_When_NoPhoto();
    void smallPhoto_Should_BeCentredInAFrame();
    void largePhoto_Should_FillCanvasFromTopLeftWithoutFrame();
    void transparentPixels_Should_ShowACheckerboard_data();
    void transparentPixels_Should_ShowACheckerboard();
    void taggedPhoto_Should_BeShownInSrgb_data();
    void taggedPhoto_Should_BeShownInSrgb();
    void shownPhoto_Should_BeConvertedOnlyWhenThePhotoChanges();
    void displayProfile_Should_ConvertAPhotoWithoutColourSpace();
    void spaceAndLeftDrag_Should_ScrollWithoutReachingTheTool();
    void middleDrag_Should_ScrollAndRestoreCursor();
    void focusLoss_Should_EndPanMode();

private:
    DraggableScrollArea* area = nullptr;
    ScribbleArea* canvas = nullptr;
    testsupport::RecordingTool* tool = nullptr;
};

void TestImageView::init()
{
    area = new DraggableScrollArea;
    canvas = new ScribbleArea;
    // With an ignored size policy the canvas's size hint plays no part in the resizable scroll
    // area: the canvas takes the viewport's size unless its explicit minimum size is larger. The
    // size checks below rest on this.
    canvas->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    area->setWidget(canvas);
    area->setWidgetResizable(true);
    // The filter lets the area see the canvas's key, mouse and focus events before the canvas
    // does. The panning tests depend on it, as they send their events to the canvas and then look
    // at the area.
    canvas->installEventFilter(area);
    tool = new testsupport::RecordingTool(canvas);
    canvas->setTool(tool);
    area->resize(402, 302);
    area->show();
    QVERIFY(QTest::qWaitForWindowExposed(area));
}

// Deleting the area destroys the canvas too, since setWidget made it the area's child. Only the
// tool needs a delete of its own.
void TestImageView::cleanup()
{
    delete area;
    delete tool;
}

void TestImageView::zoom_Should_BeClampedAndAlwaysAnnounced_data()
{
    QTest::addColumn<float>("requested");
    QTest::addColumn<float>("stored");

    QTest::newRow("below") << 0.001f << 0.03125f;
    QTest::newRow("lower bound") << 0.03125f << 0.03125f;
    QTest::newRow("inside") << 2.5f << 2.5f;
    QTest::newRow("upper bound") << 32.0f << 32.0f;
    QTest::newRow("above") << 100.0f << 32.0f;
}

void TestImageView::zoom_Should_BeClampedAndAlwaysAnnounced()
{
    QFETCH(float, requested);
    QFETCH(float, stored);
    canvas->setImage(filledPhoto(10, 10, 0xFF336699));
    // The spy starts after setImage, so only signals from the two zoom calls are counted.
    QSignalSpy announced(canvas, &ImageViewer::zoomFactorChanged);

    canvas->setZoomFactor(requested);
    // The second call changes nothing, yet it must be announced as well. For a request of 100 both
    // signals are expected, and the second must carry the clamped 32, not the requested value.
    canvas->setZoomFactor(requested);

    QCOMPARE(canvas->zoomFactor, stored);
    QCOMPARE(announced.count(), 2);
    QCOMPARE(announced.at(1).at(0).toFloat(), stored);
}

void TestImageView::zoom_Should_DoNothing_When_NoPhoto()
{
    QSignalSpy announced(canvas, &ImageViewer::zoomFactorChanged);

    canvas->setZoomFactor(3.0f);

    QCOMPARE(canvas->zoomFactor, 1.0f);
    QCOMPARE(announced.count(), 0);
}

void TestImageView::smallPhoto_Should_BeCentredInAFrame()
{
    canvas->setImage(filledPhoto(200, 100, 0xFFFF8000));
    canvas->setZoomFactor(1.0f);
    const QSize viewport = area->viewport()->size();

    // At 100% the photo is smaller than the viewport, so the canvas fills the viewport while its
    // minimum size stays at the scaled photo, 200 x 100.
    QCOMPARE(canvas->size(), viewport);
    QCOMPARE(canvas->minimumSize(), QSize(200, 100));
    const QImage shown = canvas->grab().toImage();
    // The cast drops a half pixel when the spare space is odd. In a viewport 400 wide the photo
    // would start at (400 - 200) / 2 = 100 and cover columns 100 to 299, with the frame in columns
    // 99 and 300.
    const int offX = int((viewport.width() - 200) * 0.5f);
    const int offY = int((viewport.height() - 100) * 0.5f);
    QCOMPARE(shown.pixel(offX, offY), 0xFFFF8000u);
    QCOMPARE(shown.pixel(offX + 199, offY + 99), 0xFFFF8000u);
    QCOMPARE(shown.pixel(offX - 1, offY + 50), 0xFF000000u);
    QCOMPARE(shown.pixel(offX + 200, offY + 50), 0xFF000000u);
    QCOMPARE(shown.pixel(offX + 100, offY - 1), 0xFF000000u);
    QCOMPARE(shown.pixel(offX + 100, offY + 100), 0xFF000000u);
    // Two pixels out the black must have ended, which proves the frame is one pixel wide and not a
    // black background.
    QVERIFY(shown.pixel(offX - 2, offY + 50) != 0xFF000000u);
}

void TestImageView::largePhoto_Should_FillCanvasFromTopLeftWithoutFrame()
{
    canvas->setImage(filledPhoto(1000, 800, 0xFF00A0FF));
    // A quarter of 1000 x 800 is 250 x 200, which fits the viewport, so the next zoom step has to
    // grow a canvas that had only the viewport's size.
    canvas->setZoomFactor(0.25f);
    QCOMPARE(canvas->size(), area->viewport()->size());

    canvas->setZoomFactor(2.0f);

    QCOMPARE(canvas->size(), QSize(2000, 1600));
    const QImage shown = canvas->grab().toImage();
    QCOMPARE(shown.pixel(0, 0), 0xFF00A0FFu);
    QCOMPARE(shown.pixel(1999, 1599), 0xFF00A0FFu);
}

void TestImageView::transparentPixels_Should_ShowACheckerboard_data()
{
    QTest::addColumn<float>("zoom");
    QTest::newRow("at 100%") << 1.0f;
    QTest::newRow("at 400%") << 4.0f;
}

void TestImageView::transparentPixels_Should_ShowACheckerboard()
{
    QFETCH(float, zoom);
    // Left half transparent, right half opaque blue.
    auto* photo = new QImage(64, 40, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so the transparent half has to be cleared explicitly.
    photo->fill(0);
    for (int y = 0; y < 40; ++y)
        for (int x = 32; x < 64; ++x)
            photo->setPixel(x, y, 0xFF0000FF);
    const QImage kept = *photo;
    canvas->setImage(photo);
    canvas->setZoomFactor(zoom);

    const QImage shown = canvas->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const int offX = int(canvas->offsetX());
    const int offY = int(canvas->offsetY());

    // Squares of 8 screen pixels, starting dark at the photo's corner.
    const QRgb dark = ImageViewer::CheckerDark;
    const QRgb light = ImageViewer::CheckerLight;
    // Offsets 1 and 9 lie in neighbouring 8-pixel squares. One step across or down changes the
    // shade and both together change it back. The same offsets serve both zooms because the
    // squares do not scale with the photo.
    QCOMPARE(shown.pixel(offX + 1, offY + 1), dark);
    QCOMPARE(shown.pixel(offX + 9, offY + 1), light);
    QCOMPARE(shown.pixel(offX + 9, offY + 9), dark);
    QCOMPARE(shown.pixel(offX + 1, offY + 9), light);
    // Photo column 40 lies in the opaque half, which starts at 32. At 400% it is found 160 screen
    // pixels from the photo's left edge.
    QCOMPARE(shown.pixel(offX + int(40 * zoom), offY + 2), 0xFF0000FFu);
    QCOMPARE(*canvas->image, kept);
}

void TestImageView::taggedPhoto_Should_BeShownInSrgb_data()
{
    QTest::addColumn<QColorSpace>("space");
    QTest::addColumn<bool>("converted");
    QTest::newRow("untagged") << QColorSpace() << false;
    QTest::newRow("sRGB") << QColorSpace(QColorSpace::SRgb) << false;
    QTest::newRow("Adobe RGB") << QColorSpace(QColorSpace::AdobeRgb) << true;
    QTest::newRow("Display P3") << QColorSpace(QColorSpace::DisplayP3) << true;
    QTest::newRow("ProPhoto RGB") << QColorSpace(QColorSpace::ProPhotoRgb) << true;
}

void TestImageView::taggedPhoto_Should_BeShownInSrgb()
{
    QFETCH(QColorSpace, space);
    QFETCH(bool, converted);
    const QRgb stored = 0xFF3C8C28;
    QImage* photo = filledPhoto(200, 100, stored);
    // This only tags the photo and leaves its pixel values as they are, so any change of colour on
    // screen comes from the display conversion.
    photo->setColorSpace(space);
    const QImage kept = *photo;
    canvas->setImage(photo);
    canvas->setZoomFactor(1.0f);

    const QImage shown = canvas->grab().toImage();

    const QRgb expected = converted ? space.transformationToColorSpace(QColorSpace::SRgb).map(stored) : stored;
    QCOMPARE(shown.pixel(int(canvas->offsetX()) + 50, int(canvas->offsetY()) + 50), expected);
    // Guards the test data: if the transform left this colour unchanged, a row marked as converted
    // would pass even with no conversion at all.
    QCOMPARE(expected != stored, converted);
    QCOMPARE(*canvas->image, kept);
    QCOMPARE(canvas->image->colorSpace(), space);
}

void TestImageView::shownPhoto_Should_BeConvertedOnlyWhenThePhotoChanges()
{
    QImage* photo = filledPhoto(200, 100, 0xFF3C8C28);
    photo->setColorSpace(QColorSpace::AdobeRgb);
    canvas->setImage(photo);
    canvas->setZoomFactor(1.0f);
    canvas->grab();
    const qint64 first = canvas->shownImage().cacheKey();
    canvas->grab();
    // An equal cache key means the second paint used the same converted image instead of making a
    // new one.
    QCOMPARE(canvas->shownImage().cacheKey(), first);

    // The pixel is written straight into the canvas's image, without another setImage, so the
    // canvas has to notice the change by itself.
    canvas->image->setPixel(50, 50, 0xFF808080);
    const QImage shown = canvas->grab().toImage();

    QVERIFY(canvas->shownImage().cacheKey() != first);
    const QRgb expected
        = QColorSpace(QColorSpace::AdobeRgb).transformationToColorSpace(QColorSpace::SRgb).map(QRgb(0xFF808080));
    QCOMPARE(shown.pixel(int(canvas->offsetX()) + 50, int(canvas->offsetY()) + 50), expected);
}

// The fixture's profile is a lookup table that Qt cannot read, sampled from
// Adobe RGB with a gamma of 2.2: Little CMS must show what Qt's own Adobe RGB
// would, up to the table's interpolation; alpha stays.
void TestImageView::displayProfile_Should_ConvertAPhotoWithoutColourSpace()
{
    PhotoMetadata metadata;
    QVERIFY(metadata.read(testsupport::fixture("cat_113x75_rgb8_lut_profile.png")));
    const QByteArray profile = metadata.iccProfile();
    QVERIFY(!profile.isEmpty());
    // Makes sure Qt really cannot read this profile. Otherwise the test would not show that the
    // conversion works without Qt's colour space support.
    QVERIFY(!QColorSpace::fromIccProfile(profile).isValid());
    const QRgb stored = 0x803C8C28;
    auto* photo = new QImage(64, 40, QImage::Format_ARGB32);
    photo->fill(stored);
    canvas->setImage(photo);
    canvas->setDisplayProfile(profile);

    const QImage shown = canvas->shownImage();

    // The expected colour is computed as opaque, and the half-transparent alpha of the stored
    // pixel is checked separately below.
    const QRgb expected = QColorSpace(QColorSpace::Primaries::AdobeRgb, 2.2f)
                              .transformationToColorSpace(QColorSpace::SRgb)
                              .map(QRgb(stored | 0xFF000000));
    const QRgb got = shown.pixel(10, 10);
    QVERIFY2(qAbs(qRed(got) - qRed(expected)) <= 3 && qAbs(qGreen(got) - qGreen(expected)) <= 3
            && qAbs(qBlue(got) - qBlue(expected)) <= 3,
        qPrintable(QStringLiteral("%1 against %2").arg(got, 8, 16).arg(expected, 8, 16)));
    QCOMPARE(qAlpha(got), qAlpha(stored));
    QCOMPARE(canvas->image->pixel(10, 10), stored);

    // A photo set afterwards must appear unconverted: the display profile belongs to the previous
    // photo and must not carry over.
    canvas->setImage(filledPhoto(64, 40, stored | 0xFF000000));
    QCOMPARE(canvas->shownImage().pixel(10, 10), stored | 0xFF000000);
}

void TestImageView::spaceAndLeftDrag_Should_ScrollWithoutReachingTheTool()
{
    canvas->setImage(filledPhoto(1000, 800, 0xFF808080));
    canvas->setZoomFactor(1.0f);
    canvas->setCursor(Qt::CrossCursor);
    area->horizontalScrollBar()->setValue(300);
    area->verticalScrollBar()->setValue(300);
    // Taken after the scroll bars are set, since scrolling moves the canvas and with it the global
    // position of pixel (500, 500).
    const QPoint start = canvas->mapToGlobal(QPoint(500, 500));

    QTest::keyPress(canvas, Qt::Key_Space);
    QCOMPARE(canvas->cursor().shape(), Qt::OpenHandCursor);
    sendMouse(canvas, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    sendMouse(canvas, QEvent::MouseMove, start + QPoint(-40, 25), Qt::NoButton, Qt::LeftButton);
    sendMouse(canvas, QEvent::MouseButtonRelease, start + QPoint(-40, 25), Qt::LeftButton, Qt::NoButton);

    // The photo follows the pointer, so the scroll bars move against it: 40 to the left gives 300
    // + 40 = 340, and 25 down gives 300 - 25 = 275.
    QCOMPARE(area->horizontalScrollBar()->value(), 340);
    QCOMPARE(area->verticalScrollBar()->value(), 275);
    QCOMPARE(tool->presses + tool->moves + tool->releases, 0);
    // Space is still down after the button is released, so the open hand stays until the key goes
    // up too.
    QCOMPARE(canvas->cursor().shape(), Qt::OpenHandCursor);

    QTest::keyRelease(canvas, Qt::Key_Space);
    QCOMPARE(canvas->cursor().shape(), Qt::CrossCursor);
    QVERIFY(!area->spaceHeld);
}

void TestImageView::middleDrag_Should_ScrollAndRestoreCursor()
{
    canvas->setImage(filledPhoto(1000, 800, 0xFF808080));
    canvas->setZoomFactor(1.0f);
    canvas->setCursor(Qt::CrossCursor);
    area->horizontalScrollBar()->setValue(100);
    const QPoint start = canvas->mapToGlobal(QPoint(300, 300));

    sendMouse(canvas, QEvent::MouseButtonPress, start, Qt::MiddleButton, Qt::MiddleButton);
    QCOMPARE(canvas->cursor().shape(), Qt::OpenHandCursor);
    sendMouse(canvas, QEvent::MouseMove, start + QPoint(-30, 0), Qt::NoButton, Qt::MiddleButton);
    sendMouse(canvas, QEvent::MouseButtonRelease, start + QPoint(-30, 0), Qt::MiddleButton, Qt::NoButton);

    QCOMPARE(area->horizontalScrollBar()->value(), 130);
    // Without Space nothing keeps the pan mode on, so releasing the button alone brings back the
    // cursor set before the drag.
    QCOMPARE(canvas->cursor().shape(), Qt::CrossCursor);
    QVERIFY(!area->dragging);
}

void TestImageView::focusLoss_Should_EndPanMode()
{
    canvas->setImage(filledPhoto(100, 100, 0xFF808080));
    canvas->setCursor(Qt::CrossCursor);
    QTest::keyPress(canvas, Qt::Key_Space);
    QVERIFY(area->spaceHeld);

    // Once the focus is elsewhere, the release of Space goes to another widget, so the loss of
    // focus itself has to end the pan mode. The event is sent directly, which spares the test from
    // depending on the window system to move the focus.
    QFocusEvent focusOut(QEvent::FocusOut);
    QApplication::sendEvent(canvas, &focusOut);

    QVERIFY(!area->spaceHeld);
    QCOMPARE(canvas->cursor().shape(), Qt::CrossCursor);
}

// Supplies main with the application object the widgets need. The moc file is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestImageView)
#include "test_imageview.moc"
