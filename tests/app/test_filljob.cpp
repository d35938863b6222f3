// The fill job on the real main window: a painted object is removed as one
// undo step that changes only the selected pixels, a cancelled run changes
// nothing, and the program and the headless command give the same pixels.
// Also run under ThreadSanitizer (scripts/test.sh --thread).

#include "canvashelpers.h"
#include "mainwindow.h"
#include "markertool.h"
#include "scribblearea.h"
#include "sliderspinbox.h"
#include "testenvironment.h"

#include <QAction>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QSet>
#include <QSlider>
#include <QTimer>
#include <QUndoStack>
#include <QtTest>

#include <memory>

// Qt Test stores the cells of a table as QVariant values, so these types have to be declared to
// the meta-type system before addColumn() and QFETCH can use them. The macro has to stand outside
// any namespace.
Q_DECLARE_METATYPE(QVector<QLine>)
Q_DECLARE_METATYPE(FillMethod)

namespace {

// Photo words that the selection picture leaves alone must be unchanged.
int changedOutside(const QImage& before, const QImage& after, const QImage& mask)
{
    // A mask word of 0 means not selected. QImage::pixel() returns an ARGB word whatever the
    // format, so images of different formats can be compared and a change in alpha alone counts.
    // All three images must have the same size, since the loops run over that of before.
    int changed = 0;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x)
            if (mask.pixel(x, y) == 0 && before.pixel(x, y) != after.pixel(x, y))
                ++changed;
    return changed;
}

int changedInside(const QImage& before, const QImage& after, const QImage& mask)
{
    // Counts only selected pixels whose word differs. A filled pixel may happen to get its old
    // colour back, so callers ask for more than 0 and not for the size of the selection.
    int changed = 0;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x)
            if (mask.pixel(x, y) != 0 && before.pixel(x, y) != after.pixel(x, y))
                ++changed;
    return changed;
}

// Clicks Cancel in the progress dialog delayMs from now, unless the returned
// timer is gone by then: a fill faster than the delay must not leave a click
// behind for the next one.
[[nodiscard]] std::unique_ptr<QTimer> clickCancelWhenShown(MainWindow* window, int delayMs)
{
    auto timer = std::make_unique<QTimer>();
    timer->setSingleShot(true);
    // The window is the connection's context object, so the connection ends with it and the lambda
    // cannot run on a deleted window.
    QObject::connect(timer.get(), &QTimer::timeout, window, [window]() {
        for (auto* button : window->progressDialog->findChildren<QPushButton*>())
            button->click();
    });
    // The timeout is delivered only while events are processed, either during the fill or while a
    // test waits after it. A delay of 0 therefore means the first chance the event loop gets, not
    // an immediate click.
    timer->start(delayMs);
    return timer;
}

}

class TestFillJob : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void paintedObject_Should_BeRemovedAsOneUndoStep();
    void cancel_Should_LeavePhotoAndHistoryUntouched();
    void runsAndCancels_Should_WorkRepeatedly();
    void lateCancelClick_Should_NotCancelTheNextFill();
    void program_Should_GiveTheHeadlessCommandsPixels_data();
    void program_Should_GiveTheHeadlessCommandsPixels();
    void fillOverTransparency_Should_TakeTheSourcesAlpha_data();
    void fillOverTransparency_Should_TakeTheSourcesAlpha();
    void tryAnotherFill_Should_ReplaceTheFillByTheNextVariant();
    void tryAnotherFill_Should_BeEnabledOnlyRightAfterAFill();
    void cancelledVariant_Should_LeaveTheFillItWasToReplace();
    void fill_Should_UseTheEditedPhoto_When_ViewOriginalIsHeld();
    void keyboard_Should_ReachTheWindow_When_AShortFillEnds();

private:
    void openPhoto(const QImage& photo);
    void paintStroke(const QVector<QPoint>& path, int markerSize);

    QTemporaryDir folder;
    std::unique_ptr<testsupport::TemporarySettings> settings;
    // Made in init() and deleted in cleanup(), so each test and each data row works on a window of
    // its own.
    MainWindow* window = nullptr;
};

void TestFillJob::initTestCase()
{
    Q_INIT_RESOURCE(vellify);
}

void TestFillJob::init()
{
    // The temporary settings are in place and filled in before the window is constructed, so the
    // window finds them from its first moment.
    settings = std::make_unique<testsupport::TemporarySettings>();
    settings->set(QStringLiteral("Settings/ShowWelcomeScreen"), false);
    settings->set(QStringLiteral("Settings/AutoAdjustMarkerSize"), false);
    window = new MainWindow;
    // cleanup() deletes the window itself. Were the window to delete itself on closing, the
    // pointer would dangle and the delete would hit freed memory.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->resize(1000, 800);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
}

void TestFillJob::cleanup()
{
    // A test that fails returns at once and may leave a fill running, so its end is awaited before
    // the window is deleted. The settings go last because the window may still use them while it
    // is being destroyed.
    QTRY_VERIFY(!window->fillRunning());
    delete window;
    settings.reset();
}

void TestFillJob::openPhoto(const QImage& photo)
{
    // The photo goes through a file and loadFile(), the way a user's photo does. PNG is lossless,
    // so the pixels survive the detour.
    const QString path = folder.filePath(QStringLiteral("photo.png"));
    QVERIFY(photo.save(path));
    window->loadFile(path);
    QVERIFY(window->canvas->image);
}

void TestFillJob::paintStroke(const QVector<QPoint>& path, int markerSize)
{
    // The size has to be set before the drag, which paints with the marker as it is at that
    // moment.
    window->markerSizeBox->slider->setValue(markerSize);
    testsupport::drag(window->canvas, path);
}

void TestFillJob::paintedObject_Should_BeRemovedAsOneUndoStep()
{
    // The astronaut has transparent corners: their exact words must survive.
    openPhoto(QImage(testsupport::fixture("astronaut_256x192_rgba8_alpha.png")));
    paintStroke({ { 60, 60 }, { 120, 80 }, { 180, 90 } }, 14);
    // copy() makes a deep copy, so changes to the canvas's own images cannot reach these
    // snapshots. They are taken after the stroke, as is the step count, so what follows measures
    // the fill alone.
    const QImage before = window->canvas->image->copy();
    const QImage mask = window->canvas->maskImage->copy();
    const QRect maskRect = window->canvas->maskRect;
    const int steps = window->canvas->undoStack->count();
    QVERIFY(maskRect.isValid());

    window->vellifyAct->trigger();

    // The result is read straight after trigger(), which relies on an uncancelled fill being
    // finished when the call returns.
    const QImage filled = window->canvas->image->copy();
    QCOMPARE(changedOutside(before, filled, mask), 0);
    QVERIFY(changedInside(before, filled, mask) > 0);
    // Filled pixels are copies of the photo's, alpha included.
    QSet<QRgb> outsideWords;
    // Collects the distinct words of unselected pixels. Each filled pixel has to be one of them,
    // so a blended colour or an altered alpha would fail unless that very word also occurs outside
    // the selection.
    for (int y = 0; y < mask.height(); ++y)
        for (int x = 0; x < mask.width(); ++x)
            if (mask.pixel(x, y) == 0)
                outsideWords.insert(before.pixel(x, y));
    for (int y = 0; y < mask.height(); ++y)
        for (int x = 0; x < mask.width(); ++x)
            if (mask.pixel(x, y) != 0)
                QVERIFY(outsideWords.contains(filled.pixel(x, y)));
    // The fill adds exactly one step, although it changes the photo and also clears the selection.
    QCOMPARE(window->canvas->undoStack->count(), steps + 1);
    QVERIFY(!window->canvas->maskRect.isValid());
    QVERIFY(window->isWindowModified());
    QVERIFY(!window->vellifyAct->isEnabled());

    // That one step has to bring back photo, mask picture and mask rectangle together, and with
    // the selection the fill action becomes available again.
    window->canvas->undoStack->undo();
    QCOMPARE(*window->canvas->image, before);
    QCOMPARE(*window->canvas->maskImage, mask);
    QCOMPARE(window->canvas->maskRect, maskRect);
    QVERIFY(window->vellifyAct->isEnabled());

    window->canvas->undoStack->redo();
    QCOMPARE(*window->canvas->image, filled);
    QVERIFY(!window->canvas->maskRect.isValid());
}

void TestFillJob::cancel_Should_LeavePhotoAndHistoryUntouched()
{
    // The photo is enlarged to 1800 x 1200 and the stroke is 300 wide, so that the fill lasts long
    // enough for a click after 30 ms to reach it.
    openPhoto(QImage(testsupport::fixture("cat_451x300_rgb8_no_exif.png"))
                  .scaled(1800, 1200, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    paintStroke({ { 300, 300 }, { 1500, 400 }, { 1500, 900 }, { 300, 1000 } }, 300);
    const QImage before = window->canvas->image->copy();
    const QImage mask = window->canvas->maskImage->copy();
    const int steps = window->canvas->undoStack->count();
    // The timer lives as long as this variable. It has to be started before vellify(), since the
    // click is meant to come during that call.
    const auto canceller = clickCancelWhenShown(window, 30);

    window->vellify();

    // After Cancel, vellify() may return while the run is still winding down. In that state the
    // window has to be disabled, and triggering the action again must not start a second fill. The
    // condition is there because the run may also be over already.
    if (window->fillRunning()) {
        QVERIFY(!window->isEnabled());
        window->vellifyAct->trigger();
    }
    QTRY_VERIFY_WITH_TIMEOUT(!window->fillRunning(), 60000);
    QVERIFY(window->isEnabled());
    QCOMPARE(*window->canvas->image, before);
    QCOMPARE(*window->canvas->maskImage, mask);
    QCOMPARE(window->canvas->undoStack->count(), steps);
    QVERIFY(!window->progressDialog->isVisible());
    // Nothing changed, so closing must not ask to save.
    QVERIFY(!window->isWindowModified());
}

void TestFillJob::runsAndCancels_Should_WorkRepeatedly()
{
    openPhoto(QImage(testsupport::fixture("cat_451x300_rgb8_no_exif.png")));
    // The delays make Cancel hit different stages of the run, and -1 means no Cancel. That round
    // comes last, so it also shows that a complete fill still works after the others.
    for (const int delay : { 0, 5, 20, 60, -1 }) {
        paintStroke({ { 150, 150 }, { 300, 170 } }, 40);
        const int steps = window->canvas->undoStack->count();
        // Declared inside the loop, so a timer that has not fired is destroyed at the end of its
        // round and cannot cancel the next one.
        std::unique_ptr<QTimer> canceller;
        if (delay >= 0)
            canceller = clickCancelWhenShown(window, delay);

        window->vellify();

        QTRY_VERIFY_WITH_TIMEOUT(!window->fillRunning(), 60000);
        QVERIFY(window->isEnabled());
        // Without Cancel exactly one step is added. With it the fill may have finished before the
        // click, so either no new step or one is accepted.
        if (delay < 0)
            QCOMPARE(window->canvas->undoStack->count(), steps + 1);
        else
            QVERIFY(window->canvas->undoStack->count() <= steps + 1);
    }
}

void TestFillJob::lateCancelClick_Should_NotCancelTheNextFill()
{
    openPhoto(QImage(testsupport::fixture("cat_451x300_rgb8_no_exif.png")));
    paintStroke({ { 150, 150 }, { 300, 170 } }, 40);
    window->vellify();
    QTRY_VERIFY_WITH_TIMEOUT(!window->fillRunning(), 60000);
    // Cancel pressed as the run ended: the click reaches the dialog after it closed.
    for (auto* button : window->progressDialog->findChildren<QPushButton*>())
        button->click();
    // The first fill used up its selection, so a new stroke is needed. The step count is taken
    // after it, and the next fill then has to add its one step in spite of the late click.
    paintStroke({ { 100, 60 }, { 200, 70 } }, 30);
    const int steps = window->canvas->undoStack->count();

    window->vellify();

    QTRY_VERIFY_WITH_TIMEOUT(!window->fillRunning(), 60000);
    QCOMPARE(window->canvas->undoStack->count(), steps + 1);
}

void TestFillJob::program_Should_GiveTheHeadlessCommandsPixels_data()
{
    QTest::addColumn<FillMethod>("method");
    QTest::addColumn<int>("variant");
    QTest::addColumn<QVector<QLine>>("guides");

    // Two methods with four cases each make eight rows. Three of the four go without guides.
    for (const FillMethod method : { FillMethod::Classic, FillMethod::Detailed }) {
        const QByteArray name = fillMethodName(method).toLatin1();
        QTest::addRow("%s, the usual fill", name.constData()) << method << 0 << QVector<QLine>();
        QTest::addRow("%s, first other fill", name.constData()) << method << 1 << QVector<QLine>();
        QTest::addRow("%s, second other fill", name.constData()) << method << 2 << QVector<QLine>();
        // Variant 0's guide colours come from a rand() that the program never
        // seeds, so only a fresh process would match it.
        QTest::addRow("%s, third other fill, guided", name.constData())
            << method << 3 << QVector<QLine> { QLine(150, 40, 330, 260) };
    }
}

// Vellify and Try Another Fill fill with the method of the preferences, as
// the command does with that --method.
void TestFillJob::program_Should_GiveTheHeadlessCommandsPixels()
{
    QFETCH(FillMethod, method);
    QFETCH(int, variant);
    QFETCH(QVector<QLine>, guides);
    const QString photo = testsupport::fixture("cat_451x300_rgb8_no_exif.png");
    const QString mask = testsupport::fixture("mask_cat_451x300_rgba_red.png");
    const QString output = folder.filePath(QStringLiteral("headless.png"));
    // The method's name is the third entry, and the second run below replaces it by its index 2,
    // so options added later have to go behind it.
    QStringList arguments { QStringLiteral("--quiet"), QStringLiteral("--method"), fillMethodName(method),
        QStringLiteral("--mask"), mask };
    // Variant 0 is the usual fill and is asked for by leaving the option out.
    if (variant > 0)
        arguments << QStringLiteral("--variant") << QString::number(variant);
    for (const QLine& line : guides)
        arguments << QStringLiteral("--guide")
                  << QStringLiteral("%1,%2,%3,%4").arg(line.x1()).arg(line.y1()).arg(line.x2()).arg(line.y2());
    QProcess command;
    // The << operator appends to arguments itself, so photo and output stay in the list for the
    // second run, where last() is the output path.
    command.start(QStringLiteral(VELLIFY_FILL_COMMAND), arguments << photo << output);
    QVERIFY(command.waitForFinished(120000));
    QCOMPARE(command.exitCode(), 0);
    // The other method fills this case otherwise, so a window that filled
    // with it would show.
    const QString otherOutput = folder.filePath(QStringLiteral("other-method.png"));
    arguments[2] = fillMethodName(method == FillMethod::Classic ? FillMethod::Detailed : FillMethod::Classic);
    arguments.last() = otherOutput;
    command.start(QStringLiteral(VELLIFY_FILL_COMMAND), arguments);
    QVERIFY(command.waitForFinished(120000));
    QCOMPARE(command.exitCode(), 0);
    // QImage's comparison takes images of different formats as unequal, so both are brought to
    // Format_RGB32 first. Otherwise this check could succeed without any difference in the pixels.
    QVERIFY(QImage(otherOutput).convertToFormat(QImage::Format_RGB32)
        != QImage(output).convertToFormat(QImage::Format_RGB32));

    window->fillMethod = method;
    window->loadFile(photo);
    QImage selection(mask);
    // The selection and the guides belong to the open photo, so they are given to the canvas after
    // loadFile().
    window->canvas->loadMaskImage(&selection);
    window->canvas->setLines(guides);
    // This gives variant 0, and each trigger in the loop moves on by one. For variant 3 that makes
    // one usual fill and three further ones, the last of which is compared with the command's
    // single run.
    window->vellify();
    for (int i = 0; i < variant; ++i)
        window->tryAnotherFillAct->trigger();

    QCOMPARE(window->canvas->image->convertToFormat(QImage::Format_RGB32),
        QImage(output).convertToFormat(QImage::Format_RGB32));
}

void TestFillJob::fillOverTransparency_Should_TakeTheSourcesAlpha_data()
{
    QTest::addColumn<FillMethod>("method");
    QTest::addColumn<QRect>("selection");
    QTest::newRow("classic, corner") << FillMethod::Classic << QRect(4, 4, 40, 30);
    QTest::newRow("classic, edge of the disc") << FillMethod::Classic << QRect(200, 60, 40, 70);
    QTest::newRow("detailed, corner") << FillMethod::Detailed << QRect(4, 4, 40, 30);
}

// The command's filled pixels take their sources' alpha (its own test shows
// it); the window's must be the very same words, alpha included.
void TestFillJob::fillOverTransparency_Should_TakeTheSourcesAlpha()
{
    QFETCH(FillMethod, method);
    QFETCH(QRect, selection);
    const QString photo = testsupport::fixture("astronaut_256x192_rgba8_alpha.png");
    QImage mask(QImage(photo).size(), QImage::Format_ARGB32);
    mask.fill(Qt::transparent);
    // QRect's bottom() and right() are the last row and column inside the rectangle, hence the <=.
    // For QRect(4, 4, 40, 30) the loops cover x from 4 to 43 and y from 4 to 33.
    for (int y = selection.top(); y <= selection.bottom(); ++y)
        for (int x = selection.left(); x <= selection.right(); ++x)
            mask.setPixel(x, y, 0xFFFF0000);
    const QString maskPath = folder.filePath(QStringLiteral("mask.png"));
    QVERIFY(mask.save(maskPath));
    const QString output = folder.filePath(QStringLiteral("headless.png"));
    QProcess command;
    command.start(QStringLiteral(VELLIFY_FILL_COMMAND),
        { QStringLiteral("--quiet"), QStringLiteral("--method"), fillMethodName(method), QStringLiteral("--mask"),
            maskPath, photo, output });
    QVERIFY(command.waitForFinished(120000));
    QCOMPARE(command.exitCode(), 0);

    window->fillMethod = method;
    window->loadFile(photo);
    const QImage before = window->canvas->image->copy();
    window->canvas->loadMaskImage(&mask);
    window->vellify();

    // Both sides are converted to Format_ARGB32, which keeps alpha in the comparison.
    // Format_RGB32, as used in the test above, would drop it.
    const QImage filled = window->canvas->image->convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(filled, QImage(output).convertToFormat(QImage::Format_ARGB32));
    QCOMPARE(changedOutside(before, filled, mask), 0);
    int translucent = 0;
    for (int y = selection.top(); y <= selection.bottom(); ++y)
        for (int x = selection.left(); x <= selection.right(); ++x)
            translucent += qAlpha(filled.pixel(x, y)) < 255 ? 1 : 0;
    // More than a quarter of the selection has to be translucent: over 300 of the 1200 pixels in a
    // corner, over 700 of the 2800 at the edge of the disc. This catches the case where window and
    // command agree but both lost the alpha.
    QVERIFY2(translucent > selection.width() * selection.height() / 4, "the fill came out opaque");
}

void TestFillJob::tryAnotherFill_Should_ReplaceTheFillByTheNextVariant()
{
    openPhoto(QImage(testsupport::fixture("cat_451x300_rgb8_no_exif.png")));
    paintStroke({ { 150, 150 }, { 300, 170 } }, 40);
    const QImage before = window->canvas->image->copy();
    const QImage mask = window->canvas->maskImage->copy();
    const QImage donor = window->canvas->donorImage->copy();
    const QRect maskRect = window->canvas->maskRect;
    const int steps = window->canvas->undoStack->count();
    window->vellifyAct->trigger();
    // The usual fill starts the list, so every variant is compared with it and with the variants
    // before it.
    QVector<QImage> results { window->canvas->image->copy() };

    for (int variant = 1; variant <= 2; ++variant) {
        window->tryAnotherFillAct->trigger();

        const QImage result = window->canvas->image->copy();
        // The count stays at one step above the start, so a variant takes the place of the fill
        // before it instead of adding to the history. Its pixels are likewise checked against the
        // photo before the series, not against the previous result.
        QCOMPARE(window->canvas->undoStack->count(), steps + 1);
        QCOMPARE(window->canvas->undoStack->undoText(), QStringLiteral("Fill (variant %1)").arg(variant));
        QCOMPARE(changedOutside(before, result, mask), 0);
        for (const QImage& earlier : results)
            QVERIFY(changedInside(earlier, result, mask) > 0);
        QVERIFY(!window->canvas->maskRect.isValid());
        QVERIFY(window->tryAnotherFillAct->isEnabled());
        results << result;
    }

    // One step back to where the series started.
    window->canvas->undoStack->undo();
    QCOMPARE(*window->canvas->image, before);
    QCOMPARE(*window->canvas->maskImage, mask);
    QCOMPARE(*window->canvas->donorImage, donor);
    QCOMPARE(window->canvas->maskRect, maskRect);
    // Undoing does not remove a step from the stack, it only moves the index back, so the count is
    // still one higher and the redo below has something to restore.
    QCOMPARE(window->canvas->undoStack->count(), steps + 1);
    QVERIFY(!window->tryAnotherFillAct->isEnabled());

    // Redo brings back the last variant, not the usual fill that began the series, and the series
    // can go on from there.
    window->canvas->undoStack->redo();
    QCOMPARE(*window->canvas->image, results.last());
    QVERIFY(window->tryAnotherFillAct->isEnabled());
}

void TestFillJob::tryAnotherFill_Should_BeEnabledOnlyRightAfterAFill()
{
    QVERIFY(!window->tryAnotherFillAct->isEnabled());
    openPhoto(QImage(testsupport::fixture("cat_451x300_rgb8_no_exif.png")));
    QVERIFY(!window->tryAnotherFillAct->isEnabled());
    QCOMPARE(window->tryAnotherFillAct->shortcut(), QKeySequence(QStringLiteral("Shift+F5")));
    paintStroke({ { 150, 150 }, { 300, 170 } }, 40);
    QVERIFY(!window->tryAnotherFillAct->isEnabled());

    window->vellify();
    QVERIFY(window->tryAnotherFillAct->isEnabled());

    // A new stroke is now the latest step, so the fill is no longer the last thing done and the
    // action has to switch off.
    paintStroke({ { 50, 50 }, { 80, 60 } }, 20);
    QVERIFY(!window->tryAnotherFillAct->isEnabled());
    const QImage marked = window->canvas->maskImage->copy();
    // Calls the function directly, past the disabled action. It has to do nothing by itself, and
    // the untouched mask shows that it neither undid the stroke nor filled.
    window->tryAnotherFill();
    QCOMPARE(*window->canvas->maskImage, marked);

    // With the stroke undone the fill is the latest step again, which is enough to enable the
    // action.
    window->canvas->undoStack->undo();
    QVERIFY(window->tryAnotherFillAct->isEnabled());
    // The progress dialog took the activation along when it closed; a window
    // manager would give it back.
    QApplication::setActiveWindow(window);
    QTest::keyClick(window, Qt::Key_F5, Qt::ShiftModifier);
    QCOMPARE(window->canvas->undoStack->undoText(), QStringLiteral("Fill (variant 1)"));

    // Installing a photo ends the series, even when its pixels are the same as those on the
    // canvas.
    window->installImage(new QImage(*window->canvas->image));
    QVERIFY(!window->tryAnotherFillAct->isEnabled());
}

void TestFillJob::cancelledVariant_Should_LeaveTheFillItWasToReplace()
{
    openPhoto(QImage(testsupport::fixture("cat_451x300_rgb8_no_exif.png"))
                  .scaled(1350, 900, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    paintStroke({ { 300, 300 }, { 1000, 400 }, { 1000, 600 } }, 160);
    window->vellify();
    const QImage filled = window->canvas->image->copy();
    const int steps = window->canvas->undoStack->count();
    const auto canceller = clickCancelWhenShown(window, 20);

    window->tryAnotherFill();

    QTRY_VERIFY_WITH_TIMEOUT(!window->fillRunning(), 60000);
    // The usual fill leaves the undo text empty, while a finished variant sets one. Text here
    // means that the variant completed before the click, and there is no cancelled run to examine.
    if (!window->canvas->undoStack->undoText().isEmpty())
        QSKIP("the run ended before Cancel was clicked");
    QCOMPARE(*window->canvas->image, filled);
    QCOMPARE(window->canvas->undoStack->count(), steps);
    // The index equals the count, so the earlier fill is in force and not left behind as an undone
    // step.
    QCOMPARE(window->canvas->undoStack->index(), steps);
    QVERIFY(!window->canvas->maskRect.isValid());
    QVERIFY(window->tryAnotherFillAct->isEnabled());

    window->tryAnotherFill();
    // The cancelled run does not use up its number, so the next one is variant 1 again and not 2.
    QCOMPARE(window->canvas->undoStack->undoText(), QStringLiteral("Fill (variant 1)"));
}

void TestFillJob::fill_Should_UseTheEditedPhoto_When_ViewOriginalIsHeld()
{
    openPhoto(QImage(testsupport::fixture("cat_451x300_rgb8_no_exif.png")));
    paintStroke({ { 100, 100 }, { 200, 120 } }, 30);
    window->vellify();
    const QImage firstResult = window->canvas->image->copy();
    paintStroke({ { 300, 200 }, { 360, 220 } }, 30);

    // The second fill is started while the original is being shown. It still has to work on the
    // edited photo, where the first fill is present.
    window->viewOriginal();
    window->vellify();
    window->hideOriginal();

    QVERIFY(!window->canvas->viewingOriginal);
    // Counts the pixels around the first stroke that still equal the first result. The second
    // stroke lies well away, so all 40 x 120 = 4800 must match. A fill based on the original would
    // bring the removed part back.
    int keptFromFirstFill = 0;
    for (int y = 90; y < 130; ++y)
        for (int x = 90; x < 210; ++x)
            keptFromFirstFill += window->canvas->image->pixel(x, y) == firstResult.pixel(x, y);
    QCOMPARE(keptFromFirstFill, 40 * 120);
}

// A fill of a small photo may end before the window manager has even
// activated the progress dialog; the keys must still reach the window once
// the dialog is gone (Ctrl+Z here).
void TestFillJob::keyboard_Should_ReachTheWindow_When_AShortFillEnds()
{
    openPhoto(QImage(testsupport::fixture("astronaut_256x192_rgba8_alpha.png")));
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    // Whether the dialog gets activated before it closes is a matter of timing, so the case is
    // repeated several times.
    for (int run = 0; run < 6; ++run) {
        paintStroke({ { 60, 60 }, { 120, 80 } }, 10);
        // Takes the index and not the count, since an undo lowers only the index. The fill moves
        // it to steps + 1 and Ctrl+Z has to bring it back. If the key went astray it would stay
        // one too high.
        const int steps = window->canvas->undoStack->index();

        window->vellifyAct->trigger();

        QTRY_VERIFY(window->isActiveWindow());
        QVERIFY(QApplication::focusWidget());
        QCOMPARE(QApplication::focusWidget()->window(), window);
        // The key goes to whichever widget has the focus, as a real key press would. Sending it to
        // the window directly would hide a focus that was lost.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(window->canvas->undoStack->index(), steps);
    }
}

QTEST_MAIN(TestFillJob)
#include "test_filljob.moc"
