// Zoom actions and their label, fitting, scrolling, and View Original.

#include "canvashelpers.h"
#include "draggablescrollarea.h"
#include "mainwindow.h"
#include "scribblearea.h"
#include "testenvironment.h"

#include <QAction>
#include <QClipboard>
#include <QColorSpace>
#include <QColorTransform>
#include <QLabel>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QUndoStack>
#include <QtTest>
#include <qtestspontaneevent.h>

#include <algorithm>

using testsupport::fixture;
using testsupport::plainPhoto;

namespace {

// Drives the zoom, scroll and view-original functions of MainWindow directly and reads the results
// from the canvas, the status label, the actions and the scroll bars. Zoom tests mostly install a
// plain grey photo and go to 100% first, so each expected factor has a known start. Tests that
// depend on layout, active shortcuts or scrolling show the window and wait for its events; the
// others keep it hidden. The view-original tests load a fixture, usually paint into the canvas
// image to stand for an edit, and check that this edited image survives while another is on
// display.
constexpr QRgb Grey = 0xff808080;

// A scroll area whose viewport is exactly viewport, on a window that is not
// shown, so no layout changes it afterwards.
void setViewport(MainWindow* window, QSize viewport)
{
    // Delivers layout requests still waiting from construction; handled later, they could undo the
    // resize.
    QCoreApplication::sendPostedEvents();
    // The frame takes its width on both sides. With a frame of 1 pixel, a viewport of 800 x 600
    // needs a scroll area of 802 x 602.
    const int frame = 2 * window->scrollArea->frameWidth();
    window->scrollArea->resize(viewport + QSize(frame, frame));
}

// Calls the given step count times and notes the label after each call, so a test sees the whole
// sequence and not only its end.
QStringList labelsAfter(MainWindow* window, void (MainWindow::*step)(), int count)
{
    QStringList labels;
    for (int i = 0; i < count; ++i) {
        (window->*step)();
        labels << window->statusLabel->text();
    }
    return labels;
}

// The photo as opened, changed where a fill would have written.
QImage editPhoto(MainWindow* window)
{
    // Writes 50 pixels of row 20 straight into the canvas image, past the undo stack. The photo
    // must be at least 60 pixels wide and 21 high.
    QImage* photo = window->canvas->image;
    for (int x = 10; x < 60; ++x)
        photo->setPixel(x, 20, 0xff00ff00);
    // The returned QImage shares its data until one side is written to, so it keeps these pixels
    // whatever happens to the canvas later.
    return *photo;
}

}

class TestZoom : public QObject {
    Q_OBJECT

private slots:
    void init();

    void zoomIn_Should_StepBy12Points();
    void zoomOut_Should_StepDownToTheLowerLimit();
    void zoomLimits_Should_EnableAndDisableActions();
    void zoomToFit_Should_FitPhotoIntoViewport_data();
    void zoomToFit_Should_FitPhotoIntoViewport();
    void zoomToFit_Should_DoNothing_When_NoPhoto();
    void zoomToFit_Should_FollowTheShownWindow_Until_UserZooms();
    void zoomInKeys_Should_ZoomIn_data();
    void zoomInKeys_Should_ZoomIn();
    void view_Should_CentreAndKeepPixelUnderPointer();
    void wheel_Should_KeepPixelUnderPointer_data();
    void wheel_Should_KeepPixelUnderPointer();

    void viewOriginal_Should_ShowPhotoAsOpened();
    void viewOriginal_Should_ShowTheColoursOfTheEditedPhoto();
    void photo_Should_BeShownFromItsProfile_When_QtCannotReadIt();
    void viewOriginal_Should_KeepEditedPhoto_When_CopyIsUnreadable();
    void viewOriginal_Should_KeepEditedPhoto_When_PressedTwice();
    void closeImage_Should_LeaveNothingBehind_When_ViewingOriginal();
    void saveAndCopy_Should_UseEditedPhoto_When_ViewingOriginal();

private:
    std::unique_ptr<testsupport::TemporarySettings> settings;
};

void TestZoom::init()
{
    settings = std::make_unique<testsupport::TemporarySettings>();
    // Stored here because the window reads its preferences while it is constructed, which each
    // test does after init().
    settings->set(QStringLiteral("Settings/ShowWelcomeScreen"), false);
}

void TestZoom::zoomIn_Should_StepBy12Points()
{
    MainWindow window;
    window.installImage(new QImage(plainPhoto(300, 200, Grey)));
    window.normalSize();
    QCOMPARE(window.statusLabel->text(), QStringLiteral("100%"));

    const QStringList labels = labelsAfter(&window, &MainWindow::zoomIn, 10);

    // The last label is 219%, not 220%: the factor is a float to which 0.12 is added ten times,
    // the sum ends just below 2.2, and the label cuts off the fraction.
    QCOMPARE(labels, QStringList({ "112%", "124%", "136%", "148%", "160%", "172%", "184%", "196%", "208%", "219%" }));
}

void TestZoom::zoomOut_Should_StepDownToTheLowerLimit()
{
    MainWindow window;
    window.installImage(new QImage(plainPhoto(300, 200, Grey)));
    window.normalSize();

    const QStringList labels = labelsAfter(&window, &MainWindow::zoomOut, 8);
    // Read before the ninth step, which is the one that reaches the limit and disables the action.
    const bool enabledAtFourPercent = window.zoomOutAct->isEnabled();
    window.zoomOut();

    // Eight steps of 12 points lead from 100 to 4, but rounding leaves the factor slightly below
    // 0.04, hence 3%. From the fifth step on the labels are one lower than the exact value, for
    // example 39% for 40.
    QCOMPARE(labels, QStringList({ "88%", "76%", "64%", "52%", "39%", "27%", "15%", "3%" }));
    QVERIFY(enabledAtFourPercent);
    QCOMPARE(window.statusLabel->text(), QStringLiteral("3%"));
    // A ninth full step would make the factor negative, so it stops at MinZoom. The label does not
    // show the difference, as both factors read 3%.
    QCOMPARE(window.canvas->zoomFactor, ImageViewer::MinZoom);
    QVERIFY(!window.zoomOutAct->isEnabled());
    QVERIFY(window.zoomInAct->isEnabled());
}

void TestZoom::zoomLimits_Should_EnableAndDisableActions()
{
    MainWindow window;
    window.installImage(new QImage(plainPhoto(300, 200, Grey)));

    window.normalSize();
    QVERIFY(!window.normalSizeAct->isEnabled());
    QVERIFY(window.zoomInAct->isEnabled());

    // Beyond the upper limit: 40 is cut to 32, which the label shows as 3200%.
    window.canvas->setZoomFactor(40.0f);
    QCOMPARE(window.statusLabel->text(), QStringLiteral("3200%"));
    QVERIFY(!window.zoomInAct->isEnabled());
    QVERIFY(window.normalSizeAct->isEnabled());
    QVERIFY(window.zoomOutAct->isEnabled());
}

void TestZoom::zoomToFit_Should_FitPhotoIntoViewport_data()
{
    QTest::addColumn<QSize>("photo");
    QTest::addColumn<float>("factor");
    QTest::addColumn<QString>("label");

    // The smaller of the two ratios counts: 800 / 3000 = 0.2667 against 600 / 2000 = 0.3. The
    // label cuts 26.67 down to 26%.
    QTest::newRow("3000 x 2000 shrinks") << QSize(3000, 2000) << 0.26666668f << "26%";
    // 800 / 200 = 4 and 600 / 100 = 6, so the width decides.
    QTest::newRow("200 x 100 grows") << QSize(200, 100) << 4.0f << "400%";
    // The ratios would be 800 and 600, far above the largest zoom.
    QTest::newRow("1 x 1 stops at 32") << QSize(1, 1) << 32.0f << "3200%";
}

void TestZoom::zoomToFit_Should_FitPhotoIntoViewport()
{
    QFETCH(QSize, photo);
    QFETCH(float, factor);
    QFETCH(QString, label);
    MainWindow window;
    window.installImage(new QImage(plainPhoto(photo.width(), photo.height(), Grey)));
    window.normalSize();
    setViewport(&window, QSize(800, 600));
    // maximumViewportSize() is the size without scroll bars. The viewport itself may be smaller at
    // this moment, because a large photo at 100% needs the bars.
    QCOMPARE(window.scrollArea->maximumViewportSize(), QSize(800, 600));

    window.zoomToFit();

    QCOMPARE(window.canvas->zoomFactor, factor);
    QCOMPARE(window.statusLabel->text(), label);
}

void TestZoom::zoomToFit_Should_DoNothing_When_NoPhoto()
{
    MainWindow window;
    window.zoomToFit();

    QCOMPARE(window.canvas->zoomFactor, 1.0f);
}

void TestZoom::zoomToFit_Should_FollowTheShownWindow_Until_UserZooms()
{
    MainWindow window;
    // Opened before the window is shown at its size, as from the command line
    // before the window manager has maximised the window.
    window.loadFile(fixture(QStringLiteral("cat_451x300_exif_orientation1.jpg")));
    // Calculates the expected factor anew at each call, since the viewport changes with the
    // window. 451 x 300 is the size of the fixture.
    const auto fitted = [&window]() {
        const QSize viewport = window.scrollArea->maximumViewportSize();
        return qMin(float(viewport.width()) / 451.0f, float(viewport.height()) / 300.0f);
    };

    window.resize(1500, 950);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // Resize events arrive some time after show(), so the comparison is repeated until the zoom
    // has caught up.
    QTRY_COMPARE(window.canvas->zoomFactor, fitted());
    // Needs a viewport of more than 1127 x 750 pixels, which rules out a fit to some smaller size
    // from before the window was shown.
    QVERIFY(window.canvas->zoomFactor > 2.5f);

    window.zoomOut();
    const float chosen = window.canvas->zoomFactor;
    window.resize(1000, 700);
    // Waits until the smaller size has reached the viewport. A fit would now give less than 2.0,
    // clearly different from the chosen factor, so an unchanged zoom means that fitting has
    // stopped.
    QTRY_VERIFY(fitted() < 2.0f);
    QCOMPARE(window.canvas->zoomFactor, chosen);
}

void TestZoom::zoomInKeys_Should_ZoomIn_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Ctrl++") << int(Qt::Key_Plus) << int(Qt::ControlModifier);
    // On keyboards where plus is the shifted equals key, pressing Ctrl and that key without Shift
    // sends Key_Equal.
    QTest::newRow("Ctrl+=") << int(Qt::Key_Equal) << int(Qt::ControlModifier);
}

void TestZoom::zoomInKeys_Should_ZoomIn()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    MainWindow window;
    window.show();
    window.activateWindow();
    // Shortcuts are only matched in the active window, so the key must not be sent earlier.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    window.installImage(new QImage(plainPhoto(300, 200, Grey)));
    window.normalSize();

    QTest::keyClick(window.canvas, Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    QCOMPARE(window.canvas->zoomFactor, 1.12f);
}

void TestZoom::view_Should_CentreAndKeepPixelUnderPointer()
{
    MainWindow window;
    window.resize(1000, 700);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.installImage(new QImage(plainPhoto(3000, 2000, Grey)));
    QScrollBar* horizontal = window.scrollArea->horizontalScrollBar();
    QScrollBar* vertical = window.scrollArea->verticalScrollBar();
    const QWidget* viewport = window.scrollArea->viewport();

    window.normalSize();
    // The scroll bars get their new range when the layout has run, so this waits before positions
    // are compared.
    QTRY_COMPARE(horizontal->maximum(), window.canvas->width() - viewport->width());

    // The middle pixel of the canvas lies in the middle of the viewport. A canvas 3000 wide in a
    // viewport 800 wide would give 1499 - 400 = 1099.
    QCOMPARE(horizontal->value(), (window.canvas->width() - 1) / 2 - viewport->width() / 2);
    QCOMPARE(vertical->value(), (window.canvas->height() - 1) / 2 - viewport->height() / 2);
    // Asks for canvas point (900, 700) to lie under viewport point (100, 50), so the bars must
    // stand at 900 - 100 = 800 and 700 - 50 = 650.
    window.ensureVisible(QPoint(900, 700), viewport->mapToGlobal(QPoint(100, 50)));
    QCOMPARE(horizontal->value(), 800);
    QCOMPARE(vertical->value(), 650);
}

void TestZoom::wheel_Should_KeepPixelUnderPointer_data()
{
    QTest::addColumn<QSize>("photo");
    QTest::addColumn<int>("zoomSteps");
    QTest::addColumn<QPoint>("pointer");
    // The sign gives the direction: positive notches zoom in, negative ones out.
    QTest::addColumn<int>("notches");

    QTest::newRow("in at 124%") << QSize(3000, 2000) << 2 << QPoint(400, 300) << 5;
    QTest::newRow("out at 124%") << QSize(3000, 2000) << 2 << QPoint(600, 150) << -3;
    QTest::newRow("in near the corner") << QSize(3000, 2000) << 0 << QPoint(20, 15) << 4;
    QTest::newRow("in far from the centre") << QSize(3000, 2000) << 6 << QPoint(900, 580) << 3;
    // Here the photo starts out smaller than the window, and centring margins can give way to
    // scrolling as it grows. The pixel must stay put across that change too.
    QTest::newRow("photo outgrows the viewport") << QSize(1000, 700) << 0 << QPoint(480, 330) << 4;
}

void TestZoom::wheel_Should_KeepPixelUnderPointer()
{
    QFETCH(QSize, photo);
    QFETCH(int, zoomSteps);
    QFETCH(QPoint, pointer);
    QFETCH(int, notches);
    MainWindow window;
    window.resize(1100, 800);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.installImage(new QImage(plainPhoto(photo.width(), photo.height(), Grey)));
    window.normalSize();
    for (int i = 0; i < zoomSteps; ++i)
        window.zoomIn();
    // Lets the layout and the scroll bars settle, so that the first measurement does not start
    // from an outdated position.
    QCoreApplication::processEvents();
    QWidget* viewport = window.scrollArea->viewport();
    QVERIFY(viewport->rect().contains(pointer));
    // The photo point under the pointer, in photo pixels with their fractions.
    const auto photoPointUnderPointer = [&]() {
        // Goes from viewport to canvas coordinates, takes off the margin around the photo and
        // divides by the zoom. Canvas x 520 with a margin of 20 at zoom 1.25 is photo x 400.
        const QPoint local = window.canvas->mapFrom(viewport, pointer);
        const float zoom = window.canvas->zoomFactor;
        return QPointF((local.x() - window.canvas->offsetX()) / zoom, (local.y() - window.canvas->offsetY()) / zoom);
    };

    for (int i = 0; i < qAbs(notches); ++i) {
        // Measured again for each notch, so the permitted rounding of one step does not add up
        // over several.
        const QPointF point = photoPointUnderPointer();
        const QPointF local = window.canvas->mapFrom(viewport, pointer);
        // Qt counts wheel movement in eighths of a degree, and 120 is one notch of a common mouse.
        // The position is in canvas coordinates because the canvas receives the event.
        QWheelEvent wheel(local, viewport->mapToGlobal(pointer), QPoint(), QPoint(0, notches > 0 ? 120 : -120),
            Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        // Delivered as the window system delivers it (sendEvent() would make
        // it synthetic): what the canvas leaves unaccepted goes on to the
        // scroll area.
        QSpontaneKeyEvent::setSpontaneous(&wheel);
        qApp->notify(window.canvas, &wheel);
        QCoreApplication::processEvents();
        // Scrolling moves by whole screen pixels: the point may move by one.
        const QPointF moved = (photoPointUnderPointer() - point) * window.canvas->zoomFactor;
        QVERIFY2(qAbs(moved.x()) <= 1.0 && qAbs(moved.y()) <= 1.0,
            qPrintable(QStringLiteral("notch %1 moved the photo by %2, %3 screen pixels")
                           .arg(i + 1)
                           .arg(moved.x())
                           .arg(moved.y())));
    }
}

void TestZoom::viewOriginal_Should_ShowPhotoAsOpened()
{
    MainWindow window;
    // This fixture carries an EXIF rotation, so the photo as opened must be turned in the same way
    // when it is shown again.
    window.loadFile(fixture(QStringLiteral("cat_451x300_exif_orientation6.jpg")));
    const QImage opened = *window.canvas->image;
    const QImage edited = editPhoto(&window);
    // The pointer is kept as well as the pixels: hiding the original must bring back the same
    // object, not a copy of it.
    QImage* editedPhoto = window.canvas->image;
    const int undoSteps = window.canvas->undoStack->count();

    window.viewOriginal();

    QCOMPARE(*window.canvas->image, opened);
    QCOMPARE(window.canvas->hiddenImage, editedPhoto);
    QVERIFY(window.canvas->viewingOriginal);
    QVERIFY(!window.canvas->donorVisible);

    window.hideOriginal();

    QCOMPARE(window.canvas->image, editedPhoto);
    QCOMPARE(*window.canvas->image, edited);
    QVERIFY(!window.canvas->hiddenImage);
    QVERIFY(!window.canvas->viewingOriginal);
    QVERIFY(window.canvas->donorVisible);
    // Looking at the original is no edit and must not add an undo step.
    QCOMPARE(window.canvas->undoStack->count(), undoSteps);
}

// A photo in another colour space than sRGB is shown converted; the photo as
// opened must be shown the same way.
void TestZoom::viewOriginal_Should_ShowTheColoursOfTheEditedPhoto()
{
    MainWindow window;
    window.loadFile(fixture(QStringLiteral("cat_451x300_rgb8_no_exif.png")));
    // Only labels the pixels with another colour space and leaves their values alone. The file
    // knows nothing of this label, so the reopened photo has to take it over from the edited one.
    window.canvas->image->setColorSpace(QColorSpace::AdobeRgb);
    // A deep copy, independent of whatever the canvas does with its shown image afterwards.
    const QImage shownEdited = window.canvas->shownImage().copy();

    window.viewOriginal();

    QCOMPARE(window.canvas->image->colorSpace(), QColorSpace(QColorSpace::AdobeRgb));
    QCOMPARE(window.canvas->shownImage(), shownEdited);
    window.hideOriginal();
}

// The fixture embeds a lookup-table profile (Adobe RGB with a gamma of 2.2)
// that Qt's colour spaces cannot read.
void TestZoom::photo_Should_BeShownFromItsProfile_When_QtCannotReadIt()
{
    MainWindow window;
    window.loadFile(fixture(QStringLiteral("cat_113x75_rgb8_lut_profile.png")));
    QVERIFY(window.canvas->image);
    // Makes sure that the fixture tests what it should: with a valid colour space Qt could do the
    // conversion itself.
    QVERIFY(!window.canvas->image->colorSpace().isValid());

    const QImage shown = window.canvas->shownImage();

    // Qt can describe the same colours by primaries and gamma, which gives expected values that do
    // not depend on the lookup table.
    const QColorTransform toSrgb
        = QColorSpace(QColorSpace::Primaries::AdobeRgb, 2.2f).transformationToColorSpace(QColorSpace::SRgb);
    // The table's 17 steps a channel give a few levels of interpolation
    // error in the darkest colours.
    int largest = 0;
    // Every seventh pixel in both directions is enough of a sample and keeps the loop short.
    for (int y = 0; y < shown.height(); y += 7) {
        for (int x = 0; x < shown.width(); x += 7) {
            const QRgb expected = toSrgb.map(window.canvas->image->pixel(x, y));
            const QRgb got = shown.pixel(x, y);
            largest = std::max({ largest, qAbs(qRed(got) - qRed(expected)), qAbs(qGreen(got) - qGreen(expected)),
                qAbs(qBlue(got) - qBlue(expected)) });
        }
    }
    QVERIFY2(largest <= 6, qPrintable(QString::number(largest)));
    // The tolerance alone could let a photo with little difference pass unconverted, so some
    // change is required as well.
    QVERIFY(shown != *window.canvas->image);
}

void TestZoom::viewOriginal_Should_KeepEditedPhoto_When_CopyIsUnreadable()
{
    MainWindow window;
    window.loadFile(fixture(QStringLiteral("cat_451x300_exif_orientation1.jpg")));
    const QImage edited = editPhoto(&window);
    // Cuts the kept copy of the opened file to 100 bytes, too few to decode a photo from.
    QVERIFY(window.canvas->originalFile->resize(100));

    window.viewOriginal();

    QCOMPARE(*window.canvas->image, edited);
    // With no original to show, nothing is swapped out, yet viewingOriginal is set. hideOriginal()
    // must therefore cope with an empty hiddenImage and still reset the flag.
    QVERIFY(!window.canvas->hiddenImage);
    QVERIFY(window.canvas->viewingOriginal);
    window.hideOriginal();
    QCOMPARE(*window.canvas->image, edited);
    QVERIFY(!window.canvas->viewingOriginal);
}

void TestZoom::viewOriginal_Should_KeepEditedPhoto_When_PressedTwice()
{
    MainWindow window;
    window.loadFile(fixture(QStringLiteral("cat_451x300_exif_orientation1.jpg")));
    const QImage edited = editPhoto(&window);

    window.viewOriginal();
    // If the second call swapped again, the original would be stored as the hidden image and the
    // edited photo lost. One hideOriginal() must be enough afterwards.
    window.viewOriginal();
    window.hideOriginal();

    QCOMPARE(*window.canvas->image, edited);
    QVERIFY(!window.canvas->hiddenImage);
}

void TestZoom::closeImage_Should_LeaveNothingBehind_When_ViewingOriginal()
{
    MainWindow window;
    window.loadFile(fixture(QStringLiteral("cat_451x300_exif_orientation1.jpg")));
    editPhoto(&window);
    window.viewOriginal();

    QVERIFY(window.closeImage());
    // Hiding after the photo was closed must not bring the edited image back.
    window.hideOriginal();

    QVERIFY(!window.canvas->image);
    QVERIFY(!window.canvas->hiddenImage);
    QVERIFY(!window.canvas->viewingOriginal);
    window.canvas->repaint();
}

void TestZoom::saveAndCopy_Should_UseEditedPhoto_When_ViewingOriginal()
{
    QTemporaryDir folder;
    MainWindow window;
    window.loadFile(fixture(QStringLiteral("cat_451x300_rgb8_no_exif.png")));
    const QImage edited = editPhoto(&window);
    window.viewOriginal();
    const QString path = folder.filePath(QStringLiteral("saved.png"));

    // PNG keeps the pixels exactly, so the saved file can be compared for equality.
    QVERIFY(window.saveFile(path, -1));
    window.copyToClipboard();

    // QImage compares formats too, so the reloaded photo is first converted to the format expected
    // of the edited one.
    QCOMPARE(QImage(path).convertToFormat(QImage::Format_RGB32), edited);
    QCOMPARE(QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), edited);
    window.hideOriginal();
    // Saving and copying must not disturb the swap: the edited photo still returns afterwards.
    QCOMPARE(*window.canvas->image, edited);
}

QTEST_MAIN(TestZoom)
#include "test_zoom.moc"
