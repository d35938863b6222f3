// The healing brush on the real main window: a stroke is filled exactly as
// the same pixels selected and filled with Vellify are, as one undo step that
// leaves the selection, the donor area and the guide lines alone; strokes made
// while one heals wait and give the photo that one stroke at a time gives;
// Cancel changes nothing. And the pictures of a running fill: shown over the
// selection only, never written into the photo. Also run under
// ThreadSanitizer (scripts/test.sh --thread).

#include "canvashelpers.h"
#include "healtool.h"
#include "layerpixels.h"
#include "mainwindow.h"
#include "scribblearea.h"
#include "sliderspinbox.h"
#include "testenvironment.h"

#include <QAction>
#include <QProgressDialog>
#include <QPushButton>
#include <QSet>
#include <QSlider>
#include <QTimer>
#include <QToolBar>
#include <QUndoStack>
#include <QtTest>

#include <functional>
#include <memory>

// Drives a MainWindow with simulated mouse drags and triggered actions, then compares photos,
// masks and undo counts with copies taken earlier. A test opens a photo first, then calls heal(),
// which returns when the drag is over and not when the fill is, and waits before it reads the
// result. The end of a run is seen from the event loop, so statements that don't spin that loop
// act while the fill still counts as running. The tests that cancel poll from a timer, which also
// fires inside a dialog's own loop. The metatype declaration lets the fill method be a column of a
// data table.
Q_DECLARE_METATYPE(FillMethod)

namespace {

// The photo's size for a heal long enough to be cancelled.
constexpr int LargeWidth = 1800;
constexpr int LargeHeight = 1200;

// The aspect ratio is ignored so the result has exactly the asked size. At 1800 x 1200 it has
// 2,160,000 pixels, about 16 times the 135,300 of the default size.
QImage cat(int width = 451, int height = 300)
{
    return QImage(testsupport::fixture("cat_451x300_rgb8_no_exif.png"))
        .scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// Runs check every few milliseconds, from the event loop of whatever dialog
// runs, until it returns true or the returned timer is gone.
[[nodiscard]] std::unique_ptr<QTimer> pollUntil(std::function<bool()> check)
{
    auto timer = std::make_unique<QTimer>();
    // The lambda needs a plain pointer, because the unique_ptr itself moves out to the caller.
    QTimer* raw = timer.get();
    // With the timer as context object, the connection ends when the timer is deleted. The check
    // is copied into the lambda, but whatever it captured by reference must outlive the timer, so
    // callers declare those variables before the timer.
    QObject::connect(raw, &QTimer::timeout, raw, [raw, check]() {
        if (check())
            raw->stop();
    });
    timer->start(5);
    return timer;
}

void clickCancel(MainWindow* window)
{
    // QProgressDialog has no getter for its cancel button, so the button is looked up among the
    // dialog's children.
    for (auto* button : window->progressDialog->findChildren<QPushButton*>())
        button->click();
}

// The whole-photo selection picture of a stroke.
QImage maskOf(const HealTool::Stroke& stroke, const QSize& size)
{
    QImage mask(size, QImage::Format_ARGB32);
    // A new QImage has undefined contents. The zero fill is what lets the tests read a zero pixel
    // as not part of the stroke once the piece is pasted in.
    mask.fill(0);
    LayerPixels::paste(&mask, stroke.piece, stroke.rect);
    return mask;
}

}

// Qt Test runs the private slots as tests, with init() and cleanup() around each test function and
// each row of its data table. A slot ending in _data supplies the rows for the slot of the same
// name.
class TestHeal : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void brush_Should_BeATool_BesideTheMarker();
    void heal_Should_GiveTheFillsPixels_data();
    void heal_Should_GiveTheFillsPixels();
    void heal_Should_TakeTheSourcesAlpha_When_ThePhotoHasAlpha();
    void heal_Should_LeaveSelectionDonorAndGuidesAlone();
    void queuedStrokes_Should_GiveThePhotoOfOneStrokeAtATime();
    void tryAnotherFill_Should_ReplaceTheLastHeal();
    void cancel_Should_LeaveThePhotoExactAndPushNothing();
    void heal_Should_BeDropped_When_ThePhotoChangesWhileItRuns_data();
    void heal_Should_BeDropped_When_ThePhotoChangesWhileItRuns();
    void preview_Should_ShowTheSelectionOnly_And_CancelLeavesThePhotoIdentical();

private:
    void openPhoto(const QImage& photo);
    void heal(const QVector<QPoint>& path, int size);
    void waitForHeals();

    // Lives as long as the test object, so successive tests overwrite the same photo.png in it.
    QTemporaryDir folder;
    std::unique_ptr<testsupport::TemporarySettings> settings;
    // Owned by the test: made in init() and deleted in cleanup(), while the temporary settings
    // still exist.
    MainWindow* window = nullptr;
};

void TestHeal::initTestCase()
{
    // Qt needs this explicit call when resources are linked in from a static library, where
    // nothing else would register them.
    Q_INIT_RESOURCE(vellify);
}

void TestHeal::init()
{
    // The settings are in place before the window is built, so its constructor already finds them.
    settings = std::make_unique<testsupport::TemporarySettings>();
    settings->set(QStringLiteral("Settings/ShowWelcomeScreen"), false);
    settings->set(QStringLiteral("Settings/AutoAdjustMarkerSize"), false);
    window = new MainWindow;
    // Closing the window must not delete it, since cleanup() does that.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->resize(1000, 800);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
}

void TestHeal::cleanup()
{
    // Waiting spins the event loop, which lets a fill left over from the test finish before its
    // window goes away.
    QTRY_VERIFY_WITH_TIMEOUT(!window->fillRunning(), 60000);
    delete window;
    settings.reset();
}

void TestHeal::openPhoto(const QImage& photo)
{
    const QString path = folder.filePath(QStringLiteral("photo.png"));
    // PNG is lossless, so saving and loading again does not alter the colours.
    QVERIFY(photo.save(path));
    window->loadFile(path);
    QVERIFY(window->canvas->image);
}

void TestHeal::heal(const QVector<QPoint>& path, int size)
{
    // The size is set before the drag, so the stroke is drawn with it. Returning without a wait is
    // what lets a test draw further strokes while the first still heals.
    window->markerSizeBox->slider->setValue(size);
    window->healAct->trigger();
    testsupport::drag(window->canvas, path);
}

void TestHeal::waitForHeals()
{
    // Both conditions count: strokes left in the queue mean more fills to come, even at a moment
    // when none is running.
    QTRY_VERIFY_WITH_TIMEOUT(!window->fillRunning() && window->healTool->queue.isEmpty(), 60000);
}

void TestHeal::brush_Should_BeATool_BesideTheMarker()
{
    openPhoto(cat());
    QCOMPARE(window->healAct->shortcut(), QKeySequence(Qt::Key_J));
    QVERIFY(window->healAct->isCheckable());
    QCOMPARE(window->healAct->actionGroup(), window->markerAct->actionGroup());
    const QList<QAction*> tools = window->toolsToolBar->actions();
    // The brush must come directly after the marker: with the marker at index 3, it has to be at
    // index 4.
    QCOMPARE(tools.indexOf(window->healAct), tools.indexOf(window->markerAct) + 1);

    QTest::keyClick(window, Qt::Key_J);

    // QCOMPARE wants both sides to have the same type, hence the cast to the base class.
    QCOMPARE(window->canvas->tool, static_cast<AbstractTool*>(window->healTool));
    QVERIFY(window->healAct->isChecked());
    QVERIFY(window->markerToolBar->isVisible());
    const int size = window->markerSizeBox->slider->value();
    QTest::keyClick(window, Qt::Key_BracketRight);
    // The bracket key has to change the size of both tools, though the healing brush is the active
    // one: from 20, both go to 30.
    QCOMPARE(window->healTool->markerSize, size + 10);
    QCOMPARE(window->markerTool->markerSize, size + 10);
}

// Two donor areas times two methods give four rows, so a difference between brush and fill shows
// up with the combination that causes it.
void TestHeal::heal_Should_GiveTheFillsPixels_data()
{
    QTest::addColumn<bool>("userDonor");
    QTest::addColumn<FillMethod>("method");
    QTest::newRow("default donor area, classic") << false << FillMethod::Classic;
    QTest::newRow("painted donor area, classic") << true << FillMethod::Classic;
    QTest::newRow("default donor area, detailed") << false << FillMethod::Detailed;
    QTest::newRow("painted donor area, detailed") << true << FillMethod::Detailed;
}

void TestHeal::heal_Should_GiveTheFillsPixels()
{
    QFETCH(bool, userDonor);
    QFETCH(FillMethod, method);
    openPhoto(cat());
    window->fillMethod = method;
    if (userDonor) {
        // The donor area is painted before the copies below are taken, so both fills work with it.
        // The switch back to the mask ends donor painting.
        window->donorAct->trigger();
        window->markerSizeBox->slider->setValue(60);
        testsupport::drag(window->canvas, { { 60, 200 }, { 400, 220 } });
        window->maskAct->trigger();
    }
    const QImage before = window->canvas->image->copy();
    const QImage donor = window->canvas->donorImage->copy();

    heal({ { 150, 190 }, { 260, 215 }, { 330, 205 } }, 24);
    waitForHeals();

    const QImage healed = window->canvas->image->copy();
    QVERIFY(healed != before);
    // Kept by value before the undo and the second fill, so nothing they do to the window's last
    // heal can change the stroke used for the comparison.
    const HealTool::Stroke stroke = window->lastHeal;
    QVERIFY(!stroke.piece.isNull());
    window->canvas->undoStack->undo();
    // The second fill must start from the same photo and donor area as the heal did, or equal
    // results would prove nothing.
    QCOMPARE(*window->canvas->image, before);
    QCOMPARE(*window->canvas->donorImage, donor);

    // The same pixels selected, with the same donor area, and filled by the
    // same method.
    QImage mask = maskOf(stroke, before.size());
    window->canvas->loadMaskImage(&mask);
    // The selection's bounds must come out equal to the stroke's rectangle, so both fills cover
    // the same region.
    QCOMPARE(window->canvas->maskRect, stroke.rect);
    window->vellify();

    // Compared without a wait, so the test counts on vellify() returning after the fill is done.
    QCOMPARE(*window->canvas->image, healed);
}

// Over the astronaut's translucent corner the healed pixels are copies of
// the photo's, alpha included, not an opaque patch.
void TestHeal::heal_Should_TakeTheSourcesAlpha_When_ThePhotoHasAlpha()
{
    openPhoto(QImage(testsupport::fixture("astronaut_256x192_rgba8_alpha.png")));
    const QImage before = window->canvas->image->copy();

    heal({ { 12, 14 }, { 50, 20 }, { 70, 40 } }, 16);
    waitForHeals();

    const QImage healed = window->canvas->image->copy();
    const QImage mask = maskOf(window->lastHeal, before.size());
    // Holds each colour, alpha included, found outside the stroke. A healed pixel that is a true
    // copy must be in this set, whereas a blended or opaque one would as a rule be missing.
    QSet<QRgb> outsideWords;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x)
            if (mask.pixel(x, y) == 0)
                outsideWords.insert(before.pixel(x, y));
    int changed = 0;
    int translucent = 0;
    for (int y = 0; y < before.height(); ++y) {
        for (int x = 0; x < before.width(); ++x) {
            if (mask.pixel(x, y) == 0) {
                QCOMPARE(healed.pixel(x, y), before.pixel(x, y));
                continue;
            }
            QVERIFY(outsideWords.contains(healed.pixel(x, y)));
            changed += healed.pixel(x, y) != before.pixel(x, y) ? 1 : 0;
            // Counts translucent pixels over the whole stroke, whether or not the heal changed
            // them.
            translucent += qAlpha(healed.pixel(x, y)) < 255 ? 1 : 0;
        }
    }
    // More than 100 changed pixels shows that the heal did something. With 400 changed, more than
    // 100 healed pixels must then be translucent.
    QVERIFY(changed > 100);
    QVERIFY2(translucent > changed / 4, "the heal came out opaque");
}

void TestHeal::heal_Should_LeaveSelectionDonorAndGuidesAlone()
{
    openPhoto(cat());
    window->markerSizeBox->slider->setValue(20);
    testsupport::drag(window->canvas, { { 40, 40 }, { 90, 60 } });
    window->canvas->setLines({ QLine(10, 280, 440, 250) });
    // The state is recorded after the selection and the guide line are set up, so any undo steps
    // those made are already in the count.
    const QImage before = window->canvas->image->copy();
    const QImage mask = window->canvas->maskImage->copy();
    const QImage donor = window->canvas->donorImage->copy();
    const QImage guide = window->canvas->guideImage->copy();
    const QRect maskRect = window->canvas->maskRect;
    const QRect donorRect = window->canvas->donorRect;
    const int steps = window->canvas->undoStack->count();

    heal({ { 250, 150 }, { 330, 170 } }, 20);
    waitForHeals();

    const QImage healed = window->canvas->image->copy();
    const QRect strokeRect = window->lastHeal.rect;
    QCOMPARE(window->canvas->undoStack->count(), steps + 1);
    QCOMPARE(window->canvas->undoStack->undoText(), QStringLiteral("Heal"));
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x)
            if (!strokeRect.contains(x, y))
                QCOMPARE(healed.pixel(x, y), before.pixel(x, y));
    // The loop above looks only outside the stroke's rectangle, so this shows that something
    // inside it did change.
    QVERIFY(healed != before);
    QCOMPARE(*window->canvas->maskImage, mask);
    QCOMPARE(*window->canvas->donorImage, donor);
    QCOMPARE(*window->canvas->guideImage, guide);
    QCOMPARE(window->canvas->maskRect, maskRect);
    QCOMPARE(window->canvas->donorRect, donorRect);
    QCOMPARE(window->canvas->lines.size(), 1);
    QVERIFY(window->isWindowModified());

    window->canvas->undoStack->undo();
    QCOMPARE(*window->canvas->image, before);
    QCOMPARE(*window->canvas->maskImage, mask);
    QCOMPARE(window->canvas->maskRect, maskRect);

    // Redo has to bring back the very pixels of the first run.
    window->canvas->undoStack->redo();
    QCOMPARE(*window->canvas->image, healed);
}

void TestHeal::queuedStrokes_Should_GiveThePhotoOfOneStrokeAtATime()
{
    // Overlapping strokes, so each one's fill reads what the one before wrote.
    const QVector<QVector<QPoint>> strokes
        = { { { 100, 100 }, { 250, 130 } }, { { 200, 110 }, { 220, 220 } }, { { 150, 200 }, { 350, 180 } } };
    openPhoto(cat());
    const int steps = window->canvas->undoStack->count();
    for (const QVector<QPoint>& stroke : strokes)
        heal(stroke, 26);
    // Shows that the strokes really overlapped in time: a fill is still running after the third
    // was drawn.
    QVERIFY(window->fillRunning());
    waitForHeals();
    const QImage queued = window->canvas->image->copy();
    // Each stroke is an undo step of its own, so three strokes add three.
    QCOMPARE(window->canvas->undoStack->count(), steps + strokes.size());

    // Undoing all three goes back to the opened photo, the same start the queued run had.
    for (int i = 0; i < strokes.size(); ++i)
        window->canvas->undoStack->undo();
    for (const QVector<QPoint>& stroke : strokes) {
        heal(stroke, 26);
        waitForHeals();
    }

    QCOMPARE(*window->canvas->image, queued);
}

void TestHeal::tryAnotherFill_Should_ReplaceTheLastHeal()
{
    openPhoto(cat());
    const QImage before = window->canvas->image->copy();
    heal({ { 150, 150 }, { 300, 170 } }, 30);
    waitForHeals();
    const QImage first = window->canvas->image->copy();
    const int steps = window->canvas->undoStack->count();
    QVERIFY(window->tryAnotherFillAct->isEnabled());

    window->tryAnotherFill();
    waitForHeals();

    // The variant takes the place of the heal's step: a count of 1 stays 1 rather than becoming 2.
    QCOMPARE(window->canvas->undoStack->count(), steps);
    QCOMPARE(window->canvas->undoStack->undoText(), QStringLiteral("Heal (variant 1)"));
    QVERIFY(*window->canvas->image != first);
    // The stroke that is filled again must not be left behind as a selection.
    QVERIFY(!window->canvas->maskRect.isValid());
    // A single undo has to skip past both the variant and the first heal to the untouched photo.
    window->canvas->undoStack->undo();
    QCOMPARE(*window->canvas->image, before);
}

void TestHeal::cancel_Should_LeaveThePhotoExactAndPushNothing()
{
    openPhoto(cat(LargeWidth, LargeHeight));
    const QImage before = window->canvas->image->copy();
    const int steps = window->canvas->undoStack->count();
    bool clicked = false;
    // The returned timer must be kept in a variable, because dropping it would end the polling at
    // once.
    const auto canceller = pollUntil([&]() {
        if (!window->progressDialog->isVisible())
            return false;
        clickCancel(window);
        clicked = true;
        return true;
    });

    heal({ { 300, 300 }, { 1500, 400 }, { 1500, 900 }, { 300, 1000 } }, 300);
    // Waits for the run alone, so that the queue can be checked separately below.
    QTRY_VERIFY_WITH_TIMEOUT(!window->fillRunning(), 60000);

    // On a fast machine the heal may finish before the dialog appears. Nothing was cancelled then,
    // so the test is skipped rather than failed.
    if (!clicked)
        QSKIP("the heal ended before its progress dialog showed");
    QVERIFY(window->isEnabled());
    QCOMPARE(*window->canvas->image, before);
    QCOMPARE(window->canvas->undoStack->count(), steps);
    QVERIFY(window->healTool->queue.isEmpty());
    QVERIFY(window->canvas->fillPreview.isNull());
}

void TestHeal::heal_Should_BeDropped_When_ThePhotoChangesWhileItRuns_data()
{
    QTest::addColumn<bool>("newPhoto");
    QTest::newRow("an earlier heal undone") << false;
    QTest::newRow("another photo opened") << true;
}

void TestHeal::heal_Should_BeDropped_When_ThePhotoChangesWhileItRuns()
{
    QFETCH(bool, newPhoto);
    // The run's end is seen only from the event loop, so the photo always
    // changes before the heal is applied, however fast it is.
    openPhoto(cat(902, 600));
    const QImage before = window->canvas->image->copy();
    // This finished heal gives the first row something to undo while the next strokes are under
    // way.
    heal({ { 100, 100 }, { 200, 120 } }, 30);
    waitForHeals();
    const int steps = window->canvas->undoStack->count();

    heal({ { 300, 300 }, { 500, 350 } }, 40);
    // Drawn while the stroke before it still runs, so the change of photo must drop a waiting
    // stroke as well as the running one.
    heal({ { 600, 200 }, { 700, 250 } }, 30);
    QVERIFY(window->fillRunning());
    if (newPhoto)
        window->installImage(new QImage(cat()));
    else
        window->canvas->undoStack->undo();
    waitForHeals();

    if (newPhoto) {
        // QImage treats images of different formats as unequal, so the expected photo is converted
        // to the canvas's format first.
        QCOMPARE(*window->canvas->image, cat().convertToFormat(window->canvas->image->format()));
        QCOMPARE(window->canvas->undoStack->count(), 0);
    } else {
        QCOMPARE(*window->canvas->image, before);
        QCOMPARE(window->canvas->undoStack->count(), steps);
        // The count alone could miss one wrongly applied heal, since a push discards undone steps.
        // With steps at 1, the undo leaves count 1 and index 0; a push would give count 1 again
        // but index 1.
        QCOMPARE(window->canvas->undoStack->index(), steps - 1);
    }
    QVERIFY(window->canvas->fillPreview.isNull());
}

void TestHeal::preview_Should_ShowTheSelectionOnly_And_CancelLeavesThePhotoIdentical()
{
    openPhoto(cat(LargeWidth, LargeHeight));
    window->markerSizeBox->slider->setValue(300);
    testsupport::drag(window->canvas, { { 300, 300 }, { 1500, 400 }, { 1500, 900 }, { 300, 1000 } });
    const QImage before = window->canvas->image->copy();
    const QImage mask = window->canvas->maskImage->copy();
    const QImage donor = window->canvas->donorImage->copy();
    const QRect maskRect = window->canvas->maskRect;
    const int steps = window->canvas->undoStack->count();
    // Filled in by the poll during the run and checked after it, when the canvas has already
    // dropped its preview.
    QImage preview;
    QPoint previewAt;
    QImage photoDuringPreview;
    const auto canceller = pollUntil([&]() {
        if (window->canvas->fillPreview.isNull())
            return false;
        preview = window->canvas->fillPreview;
        previewAt = window->canvas->fillPreviewAt;
        // Copied while the preview is up, to show that its pixels are not in the photo itself.
        photoDuringPreview = window->canvas->image->copy();
        clickCancel(window);
        return true;
    });

    window->vellify();
    QTRY_VERIFY_WITH_TIMEOUT(!window->fillRunning(), 60000);

    if (preview.isNull())
        QSKIP("the fill ended before its first level was shown");
    QCOMPARE(previewAt, maskRect.topLeft());
    QCOMPARE(preview.size(), maskRect.size());
    int shown = 0;
    for (int y = 0; y < preview.height(); ++y) {
        for (int x = 0; x < preview.width(); ++x) {
            // Preview pixels count from the selection's top-left corner: with that at (150, 150),
            // preview pixel (10, 20) lies over photo pixel (160, 170).
            const QPoint p = previewAt + QPoint(x, y);
            // Selected pixels that are also donor area are not part of the hole, so the preview
            // must be fully transparent there and opaque in the rest of the selection.
            const bool hole = mask.pixel(p) != 0 && donor.pixel(p) == 0;
            QCOMPARE(qAlpha(preview.pixel(x, y)), hole ? 255 : 0);
            shown += hole;
        }
    }
    // Without this, a preview with no hole pixels at all could pass the loop.
    QVERIFY(shown > 0);
    QCOMPARE(photoDuringPreview, before);
    QCOMPARE(*window->canvas->image, before);
    QCOMPARE(*window->canvas->maskImage, mask);
    QCOMPARE(window->canvas->undoStack->count(), steps);
    QVERIFY(window->canvas->fillPreview.isNull());
}

// The moc file is included below because the Q_OBJECT class is defined in this source file and not
// in a header.
QTEST_MAIN(TestHeal)
#include "test_heal.moc"
