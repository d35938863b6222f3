// The marker tool and its command: strokes painted live and repeated by redo,
// the Shift constraint, the eraser, donor mode, the donor overlay during a
// stroke, and the outline cursor.

#include "canvashelpers.h"
#include "layerpixels.h"
#include "mainwindow.h"
#include "markercommand.h"
#include "markertool.h"
#include "scribblearea.h"
#include "sliderspinbox.h"
#include "testenvironment.h"

#include <QAction>
#include <QSlider>
#include <QUndoStack>
#include <QtTest>

using namespace testsupport;

// Every test starts with a new ScribbleArea, its MarkerTool and a 200 x 150 photo. The fixture
// owns both raw pointers, created in init() and deleted in cleanup(). Strokes are judged by the
// points kept in the MarkerCommand and by the layer pixels.
class TestMarker : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void cursor_Should_FollowDiameterOnScreen_data();
    void cursor_Should_FollowDiameterOnScreen();
    void cursor_Should_ShowModeAndEraser_data();
    void cursor_Should_ShowModeAndEraser();
    void cursor_Should_BeArrow_When_NoPhoto();

    void click_Should_PaintDotOfMarkerDiameter();
    void move_Should_PaintSegmentIntoLayerAtOnce();
    void shift_Should_ConstrainToAxis_data();
    void shift_Should_ConstrainToAxis();
    void stroke_Should_UndoExactlyAndRedo();
    void eraser_Should_ClearCoveredPixels();
    void donorMode_Should_PaintDonorLayer();
    void maskStroke_Should_HideDonorOverlayUntilRelease_data();
    void maskStroke_Should_HideDonorOverlayUntilRelease();
    void stroke_Should_FollowPhotoEdge_When_DraggedOutside();
    void sizeChangeDuringStroke_Should_StillUndoExactly();
    void otherButtons_Should_BeIgnored();
    void photoReplacedMidStroke_Should_LeaveNoPendingStroke();

    void mainWindow_Should_DriveMarkerSizeAndEraser();

private:
    void stroke(const QVector<QPoint>& path, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    const MarkerCommand* lastCommand() const;

    ScribbleArea* area = nullptr;
    MarkerTool* marker = nullptr;
};

void TestMarker::init()
{
    area = new ScribbleArea;
    marker = new MarkerTool(area);
    area->setTool(marker);
    loadPhoto(area, 200, 150);
}

void TestMarker::cleanup()
{
    // The area goes first, so the tool it was given still exists while it is destroyed.
    delete area;
    delete marker;
}

void TestMarker::stroke(const QVector<QPoint>& path, Qt::KeyboardModifiers modifiers)
{
    // The path must not be empty. The press carries no modifiers; they apply to the moves and the
    // release.
    press(area, path.first());
    // The last point is left out because the release delivers it and the marker records it. A path
    // of two points therefore sends no move at all.
    for (int i = 1; i < path.size() - 1; ++i)
        move(area, path[i], Qt::LeftButton, modifiers);
    release(area, path.last(), Qt::LeftButton, modifiers);
}

const MarkerCommand* TestMarker::lastCommand() const
{
    // The cast is unchecked, so the newest command must come from a marker stroke. Commands pushed
    // by selectRect() lie below it.
    return static_cast<const MarkerCommand*>(area->undoStack->command(area->undoStack->count() - 1));
}

void TestMarker::cursor_Should_FollowDiameterOnScreen_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<float>("zoom");
    QTest::addColumn<int>("pixmapSize");
    // 0: the normal arrow. The diameter on screen is size x zoom + 0.5.
    QTest::newRow("10 at 0.5 is 5.5: arrow") << 10 << 0.5f << 0;
    // The pixmap side is the diameter with its fraction dropped, so 30 x 1 + 0.5 gives 30. Between
    // 7.5 and 8.5 the cursor changes from the arrow to the outline.
    QTest::newRow("30 at 1 is 30.5") << 30 << 1.0f << 30;
    QTest::newRow("7 at 1 is 7.5: arrow") << 7 << 1.0f << 0;
    QTest::newRow("8 at 1 is 8.5") << 8 << 1.0f << 8;
    QTest::newRow("100 at 0.25 is 25.5") << 100 << 0.25f << 25;
    QTest::newRow("25 at 2 is 50.5") << 25 << 2.0f << 50;
}

void TestMarker::cursor_Should_FollowDiameterOnScreen()
{
    QFETCH(int, size);
    QFETCH(float, zoom);
    QFETCH(int, pixmapSize);
    area->setZoomFactor(zoom);
    // Starts from a large outline, at least 50.5 on screen in these rows, so the expected cursor
    // must come from the second call and cannot be left over.
    marker->setMarkerSize(200);

    marker->setMarkerSize(size);

    if (pixmapSize == 0) {
        QCOMPARE(area->cursor().shape(), Qt::ArrowCursor);
    } else {
        QCOMPARE(area->cursor().shape(), Qt::BitmapCursor);
        QCOMPARE(area->cursor().pixmap().size(), QSize(pixmapSize, pixmapSize));
        // The hot spot is the centre in whole pixels, for example 12 for a pixmap of 25.
        QCOMPARE(area->cursor().hotSpot(), QPoint(pixmapSize / 2, pixmapSize / 2));
    }
}

void TestMarker::cursor_Should_ShowModeAndEraser_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("eraser");
    QTest::addColumn<QColor>("fill");
    QTest::newRow("mask") << int(ScribbleArea::MaskMode) << false << QColor(Qt::red);
    QTest::newRow("donor") << int(ScribbleArea::DonorMode) << false << QColor(Qt::green);
    QTest::newRow("eraser") << int(ScribbleArea::MaskMode) << true << QColor(Qt::white);
}

void TestMarker::cursor_Should_ShowModeAndEraser()
{
    QFETCH(int, mode);
    QFETCH(bool, eraser);
    QFETCH(QColor, fill);
    marker->setMarkerSize(30);

    // The size is not set again after this, so changing the mode or the eraser must redraw the
    // cursor by itself.
    area->setMode(mode);
    area->setEraser(eraser);

    // (10, 10) lies inside the circle and off the cross.
    const QColor shown = area->cursor().pixmap().toImage().pixelColor(10, 10);
    // rgb() leaves out the alpha, so colour and opacity are checked separately.
    QCOMPARE(shown.rgb(), fill.rgb());
    // 102 is 0.4 of 255. The margin of 2 allows for rounding in the pixmap.
    QVERIFY(qAbs(shown.alpha() - 102) <= 2);
}

void TestMarker::cursor_Should_BeArrow_When_NoPhoto()
{
    marker->setMarkerSize(100);
    QCOMPARE(area->cursor().shape(), Qt::BitmapCursor);

    area->setImage(nullptr);
    // Setting a size without a photo must not bring the outline back.
    marker->setMarkerSize(100);

    QCOMPARE(area->cursor().shape(), Qt::ArrowCursor);
}

void TestMarker::click_Should_PaintDotOfMarkerDiameter()
{
    marker->setMarkerSize(20);

    stroke({ QPoint(100, 75), QPoint(100, 75) });

    QCOMPARE(area->undoStack->count(), 1);
    // Press and release are both recorded, even at the same position.
    QCOMPARE(lastCommand()->points, QVector<QPoint>({ QPoint(100, 75), QPoint(100, 75) }));
    const QRect dot = contentBox(*area->maskImage);
    // One pixel of slack on each axis for how the round pen is rasterised.
    QVERIFY2(qAbs(dot.width() - 20) <= 1 && qAbs(dot.height() - 20) <= 1, qPrintable(QString::number(dot.width())));
    QVERIFY(dot.contains(QPoint(100, 75)));
    // The rectangle has to enclose the painted pixels but may be larger.
    QVERIFY(area->maskRect.contains(dot));

    area->undoStack->undo();
    QCOMPARE(contentBox(*area->maskImage), QRect());
    area->undoStack->redo();
    QCOMPARE(contentBox(*area->maskImage), dot);
}

void TestMarker::move_Should_PaintSegmentIntoLayerAtOnce()
{
    marker->setMarkerSize(6);
    area->setMode(ScribbleArea::DonorMode);

    press(area, QPoint(20, 30));
    // The press alone paints nothing; the first segment appears with the move.
    QCOMPARE(contentBox(*area->donorImage), QRect());
    move(area, QPoint(80, 30));

    const QRect segment = contentBox(*area->donorImage);
    QVERIFY(segment.contains(QRect(QPoint(20, 29), QPoint(80, 31))));
    // A pen 6 wide reaches about 3 pixels around the line, so this box leaves a little room while
    // still catching a pen that is far too wide.
    QVERIFY(QRect(QPoint(15, 25), QPoint(85, 35)).contains(segment));
    // The pixels are in the layer already, but the undo step is pushed by the release.
    QCOMPARE(area->undoStack->count(), 0);
    release(area, QPoint(80, 30));
    QCOMPARE(area->undoStack->count(), 1);
}

void TestMarker::shift_Should_ConstrainToAxis_data()
{
    QTest::addColumn<QVector<QPoint>>("path");
    QTest::addColumn<QVector<bool>>("shift");
    QTest::addColumn<QVector<QPoint>>("expected");

    // path[0] is the press; shift[i] is for path[i + 1].
    QTest::newRow("first Shift event keeps the vertical axis of a fresh tool") << QVector<QPoint> { { 10, 10 },
        { 30, 12 } } << QVector<bool> { true } << QVector<QPoint> { { 10, 10 }, { 10, 12 } };
    // The first Shift event holds x, so (30, 12) becomes (10, 12). The pointer then moves 10
    // across and 3 down, which selects the horizontal axis: y stays 12 for (40, 15) and also for
    // (50, 40).
    QTest::newRow("second Shift event decides horizontal")
        << QVector<QPoint> { { 10, 10 }, { 30, 12 }, { 40, 15 }, { 50, 40 } } << QVector<bool> { true, true, true }
        << QVector<QPoint> { { 10, 10 }, { 10, 12 }, { 40, 12 }, { 50, 12 } };
    // After the free point (45, 40), the next Shift event still uses the horizontal axis from
    // before and gives (47, 40). The one after it moves 3 across and 30 down, so the axis turns
    // vertical and x stays 47.
    QTest::newRow("one event without Shift restarts the count")
        << QVector<QPoint> { { 10, 10 }, { 30, 12 }, { 40, 15 }, { 45, 40 }, { 47, 60 }, { 50, 90 } }
        << QVector<bool> { true, true, false, true, true }
        << QVector<QPoint> { { 10, 10 }, { 10, 12 }, { 40, 12 }, { 45, 40 }, { 47, 40 }, { 47, 90 } };
    QTest::newRow("no Shift") << QVector<QPoint> { { 10, 10 }, { 30, 12 }, { 40, 15 } }
                              << QVector<bool> { false, false }
                              << QVector<QPoint> { { 10, 10 }, { 30, 12 }, { 40, 15 } };
}

void TestMarker::shift_Should_ConstrainToAxis()
{
    QFETCH(QVector<QPoint>, path);
    QFETCH(QVector<bool>, shift);
    QFETCH(QVector<QPoint>, expected);

    press(area, path.first());
    // stroke() applies one set of modifiers to all events, so the events are sent one by one here.
    // The last point goes with the release, which is constrained like a move.
    for (int i = 1; i < path.size(); ++i) {
        const Qt::KeyboardModifiers modifiers = shift[i - 1] ? Qt::ShiftModifier : Qt::NoModifier;
        const bool last = i == path.size() - 1;
        if (last)
            release(area, path[i], Qt::LeftButton, modifiers);
        else
            move(area, path[i], Qt::LeftButton, modifiers);
    }

    QCOMPARE(lastCommand()->points, expected);
}

void TestMarker::stroke_Should_UndoExactlyAndRedo()
{
    // The stroke crosses this rectangle, so undo has to restore old mask pixels and not merely
    // clear the new ones.
    selectRect(area, QRect(40, 40, 50, 50));
    const QImage before = *area->maskImage;
    const QRect beforeRect = area->maskRect;
    marker->setMarkerSize(15);

    stroke({ QPoint(20, 20), QPoint(60, 50), QPoint(120, 60), QPoint(150, 120) });
    const QImage painted = *area->maskImage;
    QVERIFY(painted != before);
    QVERIFY(area->maskRect.contains(contentBox(painted)));
    QVERIFY(lastCommand()->undoFile);
    QCOMPARE(lastCommand()->penWidth, 15);
    QCOMPARE(lastCommand()->color, LayerPixels::MaskWord);

    area->undoStack->undo();
    QCOMPARE(*area->maskImage, before);
    QCOMPARE(area->maskRect, beforeRect);

    area->undoStack->redo();
    QVERIFY(area->maskRect.contains(contentBox(*area->maskImage)));
    // A corner and the end of the path, both outside the earlier rectangle, so only the repeated
    // stroke can have painted them.
    QCOMPARE(area->maskImage->pixel(120, 60), LayerPixels::MaskWord);
    QCOMPARE(area->maskImage->pixel(150, 120), LayerPixels::MaskWord);
}

void TestMarker::eraser_Should_ClearCoveredPixels()
{
    selectRect(area, QRect(40, 40, 50, 50));
    marker->setMarkerSize(10);
    area->setEraser(true);

    stroke({ QPoint(30, 65), QPoint(100, 65) });

    // The rectangle spans columns 40 to 89, and the stroke at row 65 runs past it on both sides.
    for (int x = 40; x < 90; ++x)
        QCOMPARE(area->maskImage->pixel(x, 65), 0u);
    // Row 45 is 20 pixels above the stroke, far beyond half the pen width of 10.
    QCOMPARE(area->maskImage->pixel(60, 45), LayerPixels::MaskWord);
    // After erasing, the rectangle must fit the remaining pixels exactly. The strip cuts through
    // the middle, so the outer bounds stay as they were.
    QCOMPARE(area->maskRect, contentBox(*area->maskImage));
    QCOMPARE(lastCommand()->eraser, 1);
}

void TestMarker::donorMode_Should_PaintDonorLayer()
{
    area->setMode(ScribbleArea::DonorMode);
    marker->setMarkerSize(10);

    stroke({ QPoint(30, 30), QPoint(80, 30) });

    QCOMPARE(area->donorImage->pixel(50, 30), LayerPixels::DonorWord);
    QCOMPARE(contentBox(*area->maskImage), QRect());
    QVERIFY(area->donorRect.contains(contentBox(*area->donorImage)));
    // Once the user paints a donor, it no longer counts as the default one.
    QVERIFY(!area->defaultDonor);
    QCOMPARE(lastCommand()->color, LayerPixels::DonorWord);
    QCOMPARE(lastCommand()->layer, int(ScribbleArea::DonorMode));
}

void TestMarker::maskStroke_Should_HideDonorOverlayUntilRelease_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("visibleWhilePainting");
    QTest::newRow("mask") << int(ScribbleArea::MaskMode) << false;
    QTest::newRow("donor") << int(ScribbleArea::DonorMode) << true;
}

void TestMarker::maskStroke_Should_HideDonorOverlayUntilRelease()
{
    QFETCH(int, mode);
    QFETCH(bool, visibleWhilePainting);
    area->setMode(mode);

    press(area, QPoint(50, 50));
    // The overlay is hidden from the press on, before anything is painted.
    QCOMPARE(area->donorVisible, visibleWhilePainting);
    move(area, QPoint(60, 50));
    QCOMPARE(area->donorVisible, visibleWhilePainting);
    release(area, QPoint(70, 50));

    QVERIFY(area->donorVisible);
}

void TestMarker::stroke_Should_FollowPhotoEdge_When_DraggedOutside()
{
    marker->setMarkerSize(4);

    // The last column is 199, and x and y are limited separately: (400, 120) becomes (199, 120)
    // and (100, -40) becomes (100, 0).
    stroke({ QPoint(150, 75), QPoint(400, 75), QPoint(400, 120), QPoint(100, -40) });

    QCOMPARE(
        lastCommand()->points, QVector<QPoint>({ QPoint(150, 75), QPoint(199, 75), QPoint(199, 120), QPoint(100, 0) }));
    QCOMPARE(area->maskImage->pixel(199, 100), LayerPixels::MaskWord);
    // The points span 100 to 199 and 0 to 120. Widened by the pen width of 4 and cut to the photo,
    // that gives 96 to 199 and 0 to 124.
    QCOMPARE(lastCommand()->changedRect, QRect(QPoint(96, 0), QPoint(199, 124)));
}

void TestMarker::sizeChangeDuringStroke_Should_StillUndoExactly()
{
    selectRect(area, QRect(0, 0, 20, 20));
    const QImage before = *area->maskImage;
    marker->setMarkerSize(60);

    press(area, QPoint(100, 40));
    move(area, QPoint(100, 90));
    // The first segment is in the layer at width 60 while the rest of the stroke has width 2. Undo
    // must restore the whole wide area, not just a narrow band along the points.
    marker->setMarkerSize(2);
    move(area, QPoint(110, 90));
    release(area, QPoint(120, 90));
    // The wide segment painted live lies inside the mask rectangle too.
    QVERIFY(area->maskRect.contains(contentBox(*area->maskImage)));

    area->undoStack->undo();

    QCOMPARE(*area->maskImage, before);
    // The rectangle must also return to the earlier selection, which lies away from the stroke.
    QCOMPARE(area->maskRect, QRect(0, 0, 20, 20));
}

void TestMarker::otherButtons_Should_BeIgnored()
{
    press(area, QPoint(50, 50), Qt::RightButton);
    // No left press came before this move, so it must not start a stroke.
    move(area, QPoint(60, 50));
    release(area, QPoint(60, 50), Qt::RightButton);

    QVERIFY(!marker->drawing);
    QCOMPARE(area->undoStack->count(), 0);
    QCOMPARE(contentBox(*area->maskImage), QRect());
}

void TestMarker::photoReplacedMidStroke_Should_LeaveNoPendingStroke()
{
    press(area, QPoint(50, 50));
    move(area, QPoint(90, 60));

    loadPhoto(area, 120, 90);
    // The position lies inside the new 120 x 90 photo, so a stroke that had survived the change
    // would paint here.
    move(area, QPoint(100, 70));
    release(area, QPoint(100, 70));

    QVERIFY(!marker->drawing);
    QCOMPARE(area->undoStack->count(), 0);
    QCOMPARE(contentBox(*area->maskImage), QRect());
    QVERIFY(!area->maskRect.isValid());
}

void TestMarker::mainWindow_Should_DriveMarkerSizeAndEraser()
{
    testsupport::TemporarySettings settings;
    MainWindow window;
    loadPhoto(window.canvas, 120, 80);
    // Moving the slider must reach the tool, which the window shares with its canvas.
    window.markerSizeBox->slider->setValue(12);
    QCOMPARE(window.markerTool->markerSize, 12);
    selectRect(window.canvas, QRect(10, 10, 60, 40));

    window.eraserAct->trigger();
    // The eraser action also makes the marker the current tool, since erasing is done with marker
    // strokes.
    QCOMPARE(window.canvas->tool, window.markerTool);
    QCOMPARE(window.canvas->eraser, 1);
    press(window.canvas, QPoint(40, 30));
    release(window.canvas, QPoint(40, 30));

    QCOMPARE(window.canvas->maskImage->pixel(40, 30), 0u);
    // The dot of diameter 12 around row 30 reaches up to about row 24, so row 15 keeps its mask.
    QCOMPARE(window.canvas->maskImage->pixel(40, 15), LayerPixels::MaskWord);
}

QTEST_MAIN(TestMarker)
#include "test_marker.moc"
