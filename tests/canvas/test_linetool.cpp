/*
 * Drives LineTool with simulated mouse events on a ScribbleArea that holds a plain 200 x 120
 * photo, then checks the line list, undo stack, cursor and rendered pixels. init() builds a new
 * canvas and tool for a test, and setUpCanvas() can replace both when a test needs another zoom.
 * Most tests place their lines with addLine(), a real drag, so every such line is already one undo
 * step before the action under test. The last test goes through MainWindow instead, to reach the
 * toolbar menu.
 */
#include "canvashelpers.h"
#include "lassotool.h"
#include "linetool.h"
#include "mainwindow.h"
#include "testenvironment.h"

#include <QMenu>
#include <QSignalSpy>
#include <QToolBar>
#include <QToolButton>
#include <QUndoStack>
#include <QtTest>

using namespace testsupport;

namespace {

// Dark blue blended at 0.6 opacity over black still passes, for example (0, 0, 77), because 77 > 0
// + 40. Greys, white and black fail, since their blue does not exceed their red.
bool isBlue(QRgb pixel)
{
    return qBlue(pixel) > qRed(pixel) + 40 && qRed(pixel) == qGreen(pixel);
}

// White at 0.6 opacity over black comes out near (153, 153, 153) and passes. Black fails on the
// lower bound of 100.
bool isLightGrey(QRgb pixel)
{
    return qRed(pixel) > 100 && qRed(pixel) == qGreen(pixel) && qGreen(pixel) == qBlue(pixel);
}

}

// Qt Test calls the private slots by itself and runs init() and cleanup() around a test, and
// around each row of a test that has a matching _data() slot.
class TestLineTool : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void click_Should_AddZeroLengthLine_And_SecondClickDeleteIt();
    void drag_Should_CreateLineFromPressToLastMove_AsOneUndoStep();
    void press_Should_DeleteLine_OnlyWithinMiddleHandle_data();
    void press_Should_DeleteLine_OnlyWithinMiddleHandle();
    void press_Should_PreferMiddleHandle_OverEndHandleOfEarlierLine();
    void press_Should_GrabEarlierLine_When_EndHandlesOverlap();
    void endDrag_Should_KeepZeroLengthLine_When_DraggedOntoOtherEnd();
    void endDrag_Should_IgnoreOtherButtons_And_StopWithoutLeftButton();
    void press_Should_DoNothing_When_NotLeftButton();
    void hover_Should_SetCursorByHandle_data();
    void hover_Should_SetCursorByHandle();
    void paint_Should_DrawLinesOnlyWhileToolIsCurrent();
    void clearLinesMenu_Should_RemoveAllLinesAsOneStep();

private:
    std::unique_ptr<ScribbleArea> canvas;
    std::unique_ptr<LineTool> tool;

    void setUpCanvas(float zoom = 1.0f);
    void addLine(QPoint from, QPoint to);
};

void TestLineTool::init()
{
    setUpCanvas();
}

void TestLineTool::cleanup()
{
    // The canvas goes first, so the tool that was handed to it as a raw pointer is still alive
    // while the canvas is destroyed.
    canvas.reset();
    tool.reset();
}

void TestLineTool::setUpCanvas(float zoom)
{
    // On a second call the old canvas is destroyed here, while the old tool still exists. The old
    // tool goes on the next line, which gives the same order as in cleanup().
    canvas = makeCanvas(plainPhoto(200, 120), zoom);
    tool = std::make_unique<LineTool>(canvas.get());
    canvas->setTool(tool.get());
}

// Adds a line only if `from` is clear of the handles of existing lines. Otherwise the press would
// grab an end or delete a line.
void TestLineTool::addLine(QPoint from, QPoint to)
{
    drag(canvas.get(), { from, to });
}

void TestLineTool::click_Should_AddZeroLengthLine_And_SecondClickDeleteIt()
{
    QSignalSpy linesChanged(canvas.get(), &ScribbleArea::linesChanged);

    click(canvas.get(), QPoint(40, 30));

    QCOMPARE(canvas->lines, QVector<QLine>({ QLine(40, 30, 40, 30) }));
    QCOMPARE(canvas->undoStack->count(), 1);
    // The signal's argument tells whether any lines are left. takeLast() looks at the latest
    // emission, so the check does not depend on how many were sent.
    QCOMPARE(linesChanged.takeLast().at(0).toBool(), true);

    // Both ends and the middle of a zero-length line lie on (40, 30). This click is off by (2,
    // -2), inside all three handles, and the middle one wins, so the line is deleted.
    click(canvas.get(), QPoint(42, 28));

    QVERIFY(canvas->lines.isEmpty());
    QCOMPARE(canvas->undoStack->count(), 2);
    QCOMPARE(linesChanged.takeLast().at(0).toBool(), false);
    // The press that deletes a line must not also start a new one.
    QVERIFY(!tool->creating);

    canvas->undoStack->undo();
    QCOMPARE(canvas->lines, QVector<QLine>({ QLine(40, 30, 40, 30) }));
}

void TestLineTool::drag_Should_CreateLineFromPressToLastMove_AsOneUndoStep()
{
    addLine(QPoint(10, 10), QPoint(50, 10));

    press(canvas.get(), QPoint(100, 100));
    move(canvas.get(), QPoint(120, 90));
    QCOMPARE(canvas->lines.last(), QLine(100, 100, 120, 90));
    // Still the step of the first line: the dragged line is in the list already, but its undo step
    // comes with the release.
    QCOMPARE(canvas->undoStack->count(), 1);
    move(canvas.get(), QPoint(150, 20));
    // The release position is not taken, and the list is edited while dragging.
    release(canvas.get(), QPoint(160, 30));

    const QVector<QLine> both { QLine(10, 10, 50, 10), QLine(100, 100, 150, 20) };
    QCOMPARE(canvas->lines, both);
    QCOMPARE(canvas->undoStack->count(), 2);

    canvas->undoStack->undo();
    QCOMPARE(canvas->lines, QVector<QLine>({ QLine(10, 10, 50, 10) }));
    canvas->undoStack->redo();
    QCOMPARE(canvas->lines, both);
}

void TestLineTool::press_Should_DeleteLine_OnlyWithinMiddleHandle_data()
{
    QTest::addColumn<float>("zoom");
    // The offset is counted from the middle of the line, (60, 60), in photo pixels.
    QTest::addColumn<QPoint>("offset");
    QTest::addColumn<bool>("deleted");

    // Handle half sizes: 5 at zoom 1, 2 at zoom 2, 10 at zoom 0.5.
    QTest::newRow("zoom 1, corner of handle") << 1.0f << QPoint(5, 5) << true;
    QTest::newRow("zoom 1, other corner") << 1.0f << QPoint(-5, -5) << true;
    QTest::newRow("zoom 1, one pixel right of it") << 1.0f << QPoint(6, 0) << false;
    QTest::newRow("zoom 1, one pixel above it") << 1.0f << QPoint(0, -6) << false;
    QTest::newRow("zoom 2, corner of handle") << 2.0f << QPoint(2, -2) << true;
    QTest::newRow("zoom 2, outside") << 2.0f << QPoint(3, 0) << false;
    QTest::newRow("zoom 0.5, corner of handle") << 0.5f << QPoint(10, 10) << true;
    // At zoom 0.5 one screen pixel spans two photo pixels, so the next even offset beyond 10 is
    // used, not 11.
    QTest::newRow("zoom 0.5, outside") << 0.5f << QPoint(12, 0) << false;
}

void TestLineTool::press_Should_DeleteLine_OnlyWithinMiddleHandle()
{
    QFETCH(float, zoom);
    QFETCH(QPoint, offset);
    QFETCH(bool, deleted);
    // Replaces the zoom 1 canvas that init() made for this row.
    setUpCanvas(zoom);
    addLine(QPoint(20, 60), QPoint(100, 60));

    click(canvas.get(), QPoint(60, 60) + offset);

    if (deleted) {
        QVERIFY(canvas->lines.isEmpty());
    } else {
        // A click that misses the handle counts as a click on empty space and adds a zero-length
        // line, hence two lines and not one.
        QCOMPARE(canvas->lines.size(), 2);
        QCOMPARE(canvas->lines.first(), QLine(20, 60, 100, 60));
    }
}

void TestLineTool::press_Should_PreferMiddleHandle_OverEndHandleOfEarlierLine()
{
    // The second line has its middle at (50, 50). The click at (52, 52) is 2 pixels from it on
    // each axis but only 1 from the first line's end at (53, 53), so neither list order nor
    // distance may decide here.
    addLine(QPoint(53, 53), QPoint(53, 110));
    addLine(QPoint(10, 50), QPoint(90, 50));

    click(canvas.get(), QPoint(52, 52));

    QCOMPARE(canvas->lines, QVector<QLine>({ QLine(53, 53, 53, 110) }));
}

void TestLineTool::press_Should_GrabEarlierLine_When_EndHandlesOverlap()
{
    addLine(QPoint(10, 20), QPoint(50, 50));
    addLine(QPoint(120, 100), QPoint(53, 50));
    QCOMPARE(canvas->lines.size(), 2);

    // The press is 2 pixels from the first line's end at (50, 50) and 1 from the second line's end
    // at (53, 50). The earlier line wins although its end is farther away.
    drag(canvas.get(), { QPoint(52, 50), QPoint(60, 70), QPoint(70, 80) });

    const QVector<QLine> expected { QLine(10, 20, 70, 80), QLine(120, 100, 53, 50) };
    QCOMPARE(canvas->lines, expected);
    // Two steps for adding the lines and one for the whole drag, despite its several moves.
    QCOMPARE(canvas->undoStack->count(), 3);
    canvas->undoStack->undo();
    QCOMPARE(canvas->lines.first(), QLine(10, 20, 50, 50));
}

void TestLineTool::endDrag_Should_KeepZeroLengthLine_When_DraggedOntoOtherEnd()
{
    addLine(QPoint(10, 10), QPoint(80, 40));

    // One pixel off the end at (80, 40). That offset is not carried along: the end later lands
    // exactly on the move position.
    press(canvas.get(), QPoint(81, 41));
    QCOMPARE(tool->selectedLine, 0);
    QCOMPARE(tool->selectedEnd, 1);
    QCOMPARE(canvas->cursor().shape(), Qt::SizeAllCursor);
    move(canvas.get(), QPoint(10, 10));
    release(canvas.get(), QPoint(10, 10));

    QCOMPARE(canvas->lines, QVector<QLine>({ QLine(10, 10, 10, 10) }));
    // -1 means that no line is held.
    QCOMPARE(tool->selectedLine, -1);
    QCOMPARE(canvas->cursor().shape(), Qt::ArrowCursor);
    QCOMPARE(canvas->undoStack->count(), 2);
}

void TestLineTool::endDrag_Should_IgnoreOtherButtons_And_StopWithoutLeftButton()
{
    addLine(QPoint(10, 10), QPoint(80, 40));

    press(canvas.get(), QPoint(10, 10));
    // Releasing another button must leave the drag running, so the next move still shifts the
    // first end.
    release(canvas.get(), QPoint(10, 10), Qt::RightButton);
    move(canvas.get(), QPoint(30, 90));
    QCOMPARE(canvas->lines.first(), QLine(30, 90, 80, 40));
    QCOMPARE(canvas->undoStack->count(), 1);

    // A move without the left button held leaves the end at its last position, (30, 90).
    move(canvas.get(), QPoint(150, 100), Qt::NoButton);
    QCOMPARE(canvas->lines.first(), QLine(30, 90, 80, 40));

    // The left release still closes the drag as one step, and undoing it goes back to the position
    // before the press.
    release(canvas.get(), QPoint(150, 100));
    QCOMPARE(canvas->undoStack->count(), 2);
    canvas->undoStack->undo();
    QCOMPARE(canvas->lines.first(), QLine(10, 10, 80, 40));
}

void TestLineTool::press_Should_DoNothing_When_NotLeftButton()
{
    addLine(QPoint(10, 10), QPoint(80, 40));

    for (Qt::MouseButton button : { Qt::RightButton, Qt::MiddleButton }) {
        // The three presses hit the middle handle, an end handle and empty space, which with the
        // left button would delete, grab and create.
        press(canvas.get(), QPoint(45, 25), button);
        press(canvas.get(), QPoint(10, 10), button);
        press(canvas.get(), QPoint(150, 100), button);
        release(canvas.get(), QPoint(150, 100), button);
    }

    QCOMPARE(canvas->lines, QVector<QLine>({ QLine(10, 10, 80, 40) }));
    QCOMPARE(canvas->undoStack->count(), 1);
    QVERIFY(!tool->creating);
}

void TestLineTool::hover_Should_SetCursorByHandle_data()
{
    QTest::addColumn<QPoint>("position");
    QTest::addColumn<int>("cursor");

    const int unset = int(Qt::ArrowCursor);
    QTest::newRow("first end") << QPoint(14, 6) << int(Qt::SizeAllCursor);
    QTest::newRow("second end") << QPoint(100, 64) << int(Qt::SizeAllCursor);
    QTest::newRow("middle") << QPoint(55, 35) << int(Qt::CrossCursor);
    // The line passes about one pixel from (30, 20), yet the nearest handle is 20 pixels away, so
    // being near the line alone must not change the cursor.
    QTest::newRow("on the line, away from handles") << QPoint(30, 20) << unset;
    QTest::newRow("empty space") << QPoint(150, 100) << unset;
}

void TestLineTool::hover_Should_SetCursorByHandle()
{
    QFETCH(QPoint, position);
    QFETCH(int, cursor);
    addLine(QPoint(10, 10), QPoint(100, 60));
    // Starting from a cursor that no row expects shows that the hover itself set the result,
    // including the plain arrow.
    canvas->setCursor(Qt::WaitCursor);

    move(canvas.get(), position, Qt::NoButton);

    QCOMPARE(int(canvas->cursor().shape()), cursor);
}

void TestLineTool::paint_Should_DrawLinesOnlyWhileToolIsCurrent()
{
    addLine(QPoint(20, 50), QPoint(120, 50));

    // At zoom 1 the dark blue line covers rows 49 and 50 and its white border
    // one more row on each side, all at the canvas's 0.6 opacity over black.
    const QImage withTool = rendered(canvas.get());
    QVERIFY(isBlue(withTool.pixel(40, 49)));
    QVERIFY(isBlue(withTool.pixel(40, 50)));
    QVERIFY(isLightGrey(withTool.pixel(40, 48)));
    QVERIFY(isLightGrey(withTool.pixel(40, 51)));
    QCOMPARE(withTool.pixel(40, 60), qRgb(0, 0, 0));
    // The middle handle: a black disc, darkening the line under it, with a dark
    // blue rim.
    QVERIFY(qBlue(withTool.pixel(70, 50)) < qBlue(withTool.pixel(40, 50)) / 2);
    QVERIFY(isBlue(withTool.pixel(70, 45)));

    LassoTool other(canvas.get());
    // The lines stay in the canvas while another tool is current; they are just not drawn.
    canvas->setTool(&other);
    const QImage withoutTool = rendered(canvas.get());
    QCOMPARE(withoutTool.pixel(40, 49), qRgb(0, 0, 0));
    QCOMPARE(withoutTool.pixel(40, 48), qRgb(0, 0, 0));
    QCOMPARE(withoutTool.pixel(70, 45), qRgb(0, 0, 0));

    // Takes `other` off the canvas before it goes out of scope. The identical picture shows that
    // the lines survived the switch.
    canvas->setTool(tool.get());
    QCOMPARE(rendered(canvas.get()), withTool);
}

void TestLineTool::clearLinesMenu_Should_RemoveAllLinesAsOneStep()
{
    testsupport::TemporarySettings settings;
    settings.set(QStringLiteral("Settings/ShowWelcomeScreen"), false);
    MainWindow window;
    window.installImage(new QImage(plainPhoto(200, 120)));
    window.setLine();
    ScribbleArea* area = window.canvas;
    drag(area, { QPoint(10, 10), QPoint(50, 10) });
    drag(area, { QPoint(10, 100), QPoint(50, 60) });
    drag(area, { QPoint(150, 10), QPoint(150, 110) });
    const QVector<QLine> three = area->lines;
    QCOMPARE(three.size(), 3);

    auto* button = qobject_cast<QToolButton*>(window.toolsToolBar->widgetForAction(window.lineAct));
    QVERIFY(button);
    QCOMPARE(button->popupMode(), QToolButton::MenuButtonPopup);
    QVERIFY(button->menu());
    QVERIFY(button->menu()->actions().contains(window.clearLinesAct));
    // Clearing must work while another tool is current, so the line tool is left first.
    window.setMarker();
    QVERIFY(window.clearLinesAct->isEnabled());
    window.clearLinesAct->trigger();

    QVERIFY(area->lines.isEmpty());
    // Three added lines plus one step for the clearing. A single undo must bring back all three in
    // their old order.
    QCOMPARE(area->undoStack->count(), 4);
    area->undoStack->undo();
    QCOMPARE(area->lines, three);
}

QTEST_MAIN(TestLineTool)
#include "test_linetool.moc"
