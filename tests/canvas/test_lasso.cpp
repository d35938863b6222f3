/*
 * Drives the free-hand and the polygonal lasso with simulated mouse and key events and checks the
 * command left on the undo stack, the pixels of the mask and donor layers, and their bounding
 * rectangles. Every test starts from a fresh canvas with both tools attached to it, and use()
 * picks the one that receives the events. outline() turns one list of corners into either a drag
 * or a series of clicks, so the same data can run through both tools. Positions are given in photo
 * pixels, also when the canvas is zoomed.
 */
#include "canvashelpers.h"
#include "lassocommand.h"
#include "lassotool.h"
#include "layerpixels.h"
#include "polygonallassotool.h"

#include <QUndoStack>
#include <QtMath>
#include <QtTest>

using namespace testsupport;

namespace {

// Picks the tool in the data rows, so one test body can serve both.
enum class Lasso { FreeHand, Polygonal };

// Rectangles of the layer holding anything else than 0, and whether every word
// is 0 or value.
QRect contentRect(const QImage& layer)
{
    // Uniting a null rectangle with another gives the other, so the first pixel found sets the
    // bounds and an empty layer returns QRect().
    QRect content;
    for (int y = 0; y < layer.height(); ++y) {
        for (int x = 0; x < layer.width(); ++x) {
            if (layer.pixel(x, y) != 0)
                content |= QRect(x, y, 1, 1);
        }
    }
    return content;
}

// Also true for an empty layer, so the tests pair it with a check of the content's bounds.
bool holdsOnly(const QImage& layer, QRgb value)
{
    for (int y = 0; y < layer.height(); ++y) {
        for (int x = 0; x < layer.width(); ++x) {
            if (layer.pixel(x, y) != 0 && layer.pixel(x, y) != value)
                return false;
        }
    }
    return true;
}

QPolygon polygonOf(std::initializer_list<QPoint> points)
{
    return QPolygon(QVector<QPoint>(points));
}

// Steps of 144 degrees, two fifths of a turn, skip a corner each time, which makes the edges
// cross. Since y grows downwards, -90 degrees is the top: around (60, 50) with radius 45 the
// corners begin with (60, 5) and (86, 86).
QPolygon star(QPoint centre, int radius)
{
    QPolygon corners;
    for (int k = 0; k < 5; ++k) {
        const double angle = qDegreesToRadians(-90.0 + 144.0 * k);
        corners << centre + QPoint(qRound(radius * qCos(angle)), qRound(radius * qSin(angle)));
    }
    return corners;
}

}

// Lets the enum be stored in a QVariant, as addColumn and QFETCH need. The macro specialises a Qt
// template and therefore has to stand outside the unnamed namespace, before its first use.
Q_DECLARE_METATYPE(Lasso)

class TestLasso : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void outline_Should_FillExactlyTheClosedPolygon_data();
    void outline_Should_FillExactlyTheClosedPolygon();
    void onePointOutline_Should_ChangeAtMostThatPixel_data();
    void onePointOutline_Should_ChangeAtMostThatPixel();
    void selfCrossingOutline_Should_FillOddEven_data();
    void selfCrossingOutline_Should_FillOddEven();
    void polygon_Should_CloseOnlyWithinTolerance_data();
    void polygon_Should_CloseOnlyWithinTolerance();
    void outline_Should_HideDonorOverlay_OnlyInMaskMode_data();
    void outline_Should_HideDonorOverlay_OnlyInMaskMode();
    void escape_Should_DiscardPolygon_And_ShowDonorOverlay_data();
    void escape_Should_DiscardPolygon_And_ShowDonorOverlay();
    void escape_Should_ShowDonorOverlay_When_ModeSwitchedWhilePolygonOpen();
    void outline_Should_ClampPointsIntoPhoto();
    void presses_Should_BeIgnored_When_NotLeftButton();
    void freeHandOutline_Should_End_When_AnyButtonReleased();
    void eraserOutline_Should_ClearLayer_And_UndoRestoreIt_data();
    void eraserOutline_Should_ClearLayer_And_UndoRestoreIt();
    void donorOutline_Should_PaintDonor_And_ClearItUnderMask();
    void undo_Should_RestoreEmptyLayer_And_RedoRepaint();
    void preview_Should_ShowWhileDrawing();

private:
    // The canvas is given plain pointers to the tools, and the tools are built with a pointer to
    // the canvas; ownership of all three stays here.
    std::unique_ptr<ScribbleArea> canvas;
    std::unique_ptr<LassoTool> freeHand;
    std::unique_ptr<PolygonalLassoTool> polygonal;

    void setUpCanvas(float zoom = 1.0f);
    void use(Lasso lasso);
    void outline(Lasso lasso, const QPolygon& corners);
    const LassoCommand* lastCommand() const;
};

void TestLasso::init()
{
    setUpCanvas();
}

void TestLasso::cleanup()
{
    // The canvas goes before the tools, so that it never outlives the tool it was given.
    canvas.reset();
    freeHand.reset();
    polygonal.reset();
}

// Also called from inside a test to change the zoom. Assigning the canvas first destroys the old
// one while its tools still exist, and the new canvas gets its tool once that tool has been built.
void TestLasso::setUpCanvas(float zoom)
{
    canvas = makeCanvas(plainPhoto(120, 100), zoom);
    freeHand = std::make_unique<LassoTool>(canvas.get());
    polygonal = std::make_unique<PolygonalLassoTool>(canvas.get());
    canvas->setTool(freeHand.get());
}

void TestLasso::use(Lasso lasso)
{
    if (lasso == Lasso::FreeHand)
        canvas->setTool(freeHand.get());
    else
        canvas->setTool(polygonal.get());
}

// Draws corners with the chosen lasso: a drag through them, or a click on each
// and a closing click on the first.
void TestLasso::outline(Lasso lasso, const QPolygon& corners)
{
    use(lasso);
    if (lasso == Lasso::FreeHand) {
        drag(canvas.get(), corners);
        return;
    }
    // Each corner after the first must lie outside the closing distance, 16 pixels at zoom 1, or
    // its click would end the polygon early.
    for (const QPoint& corner : corners)
        click(canvas.get(), corner);
    click(canvas.get(), corners.first());
}

// Gives the newest command pushed, even if it has been undone, since count() includes undone ones.
// The result is null for an empty stack or a command of another type. The tests use it unchecked,
// so an outline must have been finished before.
const LassoCommand* TestLasso::lastCommand() const
{
    return dynamic_cast<const LassoCommand*>(canvas->undoStack->command(canvas->undoStack->count() - 1));
}

void TestLasso::outline_Should_FillExactlyTheClosedPolygon_data()
{
    QTest::addColumn<Lasso>("lasso");
    QTest::addColumn<QPolygon>("corners");
    QTest::addColumn<QRect>("filled");

    const QPolygon square = polygonOf({ QPoint(10, 10), QPoint(40, 10), QPoint(40, 30), QPoint(10, 30) });
    const QPolygon backwards = polygonOf({ QPoint(10, 30), QPoint(40, 30), QPoint(40, 10), QPoint(10, 10) });
    // Built from two corner points, both included: 31 by 21 pixels.
    const QRect rect(QPoint(10, 10), QPoint(40, 30));
    QTest::newRow("free-hand") << Lasso::FreeHand << square << rect;
    QTest::newRow("free-hand, other direction") << Lasso::FreeHand << backwards << rect;
    QTest::newRow("polygonal") << Lasso::Polygonal << square << rect;
    // The last column is 119 and the last row 99, so this outline has to reach every pixel of the
    // photo.
    QTest::newRow("photo borders") << Lasso::Polygonal
                                   << polygonOf({ QPoint(0, 0), QPoint(119, 0), QPoint(119, 99), QPoint(0, 99) })
                                   << QRect(0, 0, 120, 100);
}

void TestLasso::outline_Should_FillExactlyTheClosedPolygon()
{
    QFETCH(Lasso, lasso);
    QFETCH(QPolygon, corners);
    QFETCH(QRect, filled);

    outline(lasso, corners);

    // The whole outline is one undo step, however many clicks or moves it took.
    QCOMPARE(canvas->undoStack->count(), 1);
    // The closing click is not stored as another corner.
    QCOMPARE(lastCommand()->polygon, corners);
    QCOMPARE(lastCommand()->changedRect, filled);
    QCOMPARE(contentRect(*canvas->maskImage), filled);
    QVERIFY(holdsOnly(*canvas->maskImage, LayerPixels::MaskWord));
    // holdsOnly() lets zeros pass, so this loop is what proves that the fill has no gaps and
    // includes its border.
    for (int y = filled.top(); y <= filled.bottom(); ++y) {
        for (int x = filled.left(); x <= filled.right(); ++x)
            QCOMPARE(canvas->maskImage->pixel(x, y), LayerPixels::MaskWord);
    }
    QCOMPARE(canvas->maskRect, filled);
}

void TestLasso::onePointOutline_Should_ChangeAtMostThatPixel_data()
{
    QTest::addColumn<Lasso>("lasso");

    QTest::newRow("free-hand press and release") << Lasso::FreeHand;
    QTest::newRow("polygon closed at once") << Lasso::Polygonal;
}

// For the free-hand lasso, press and release on one spot finish the outline. For the polygon the
// second click is 5 across and 3 down from the first, near enough to close it with a single
// corner.
void TestLasso::onePointOutline_Should_ChangeAtMostThatPixel()
{
    QFETCH(Lasso, lasso);
    use(lasso);

    click(canvas.get(), QPoint(25, 17));
    if (lasso == Lasso::Polygonal)
        click(canvas.get(), QPoint(30, 20));

    QCOMPARE(canvas->undoStack->count(), 1);
    QCOMPARE(lastCommand()->polygon, polygonOf({ QPoint(25, 17) }));
    QCOMPARE(lastCommand()->changedRect, QRect(25, 17, 1, 1));
    const QRect content = contentRect(*canvas->maskImage);
    // Whether a lone point paints its pixel is left open; it must not touch any other. The changed
    // rectangle, in contrast, is fixed to that pixel.
    QVERIFY(content.isNull() || content == QRect(25, 17, 1, 1));
}

void TestLasso::selfCrossingOutline_Should_FillOddEven_data()
{
    QTest::addColumn<Lasso>("lasso");
    QTest::addColumn<QPolygon>("corners");
    QTest::addColumn<QPolygon>("filled");
    QTest::addColumn<QPolygon>("empty");

    // A bow tie: two loops meeting at (30, 30).
    const QPolygon bowTie = polygonOf({ QPoint(10, 10), QPoint(50, 50), QPoint(50, 10), QPoint(10, 50) });
    const QPolygon inLoops = polygonOf({ QPoint(15, 30), QPoint(45, 30) });
    // Above and below the crossing point, between the loops and so outside both.
    const QPolygon outsideLoops = polygonOf({ QPoint(30, 15), QPoint(30, 45) });
    QTest::newRow("figure-eight, free-hand") << Lasso::FreeHand << bowTie << inLoops << outsideLoops;
    QTest::newRow("figure-eight, polygonal") << Lasso::Polygonal << bowTie << inLoops << outsideLoops;

    // A five-pointed star drawn in one stroke winds twice around its centre.
    const QPolygon pentagram = star(QPoint(60, 50), 45);
    // Each of these points lies inside one of the star's tips, which the outline goes round once.
    const QPolygon tips = polygonOf({ QPoint(60, 15), QPoint(24, 37), QPoint(96, 37) });
    // Two turns make an even count, so these pixels stay empty; a fill by non-zero winding would
    // paint them.
    const QPolygon centre = polygonOf({ QPoint(60, 50), QPoint(60, 58) });
    QTest::newRow("star, free-hand") << Lasso::FreeHand << pentagram << tips << centre;
    QTest::newRow("star, polygonal") << Lasso::Polygonal << pentagram << tips << centre;
}

void TestLasso::selfCrossingOutline_Should_FillOddEven()
{
    QFETCH(Lasso, lasso);
    QFETCH(QPolygon, corners);
    QFETCH(QPolygon, filled);
    QFETCH(QPolygon, empty);

    outline(lasso, corners);

    // Samples chosen points rather than whole areas, which keeps the check clear of how slanted
    // edges are rounded.
    for (const QPoint& p : filled)
        QCOMPARE(canvas->maskImage->pixel(p), LayerPixels::MaskWord);
    for (const QPoint& p : empty)
        QCOMPARE(canvas->maskImage->pixel(p), 0u);
}

void TestLasso::polygon_Should_CloseOnlyWithinTolerance_data()
{
    QTest::addColumn<float>("zoom");
    QTest::addColumn<QPoint>("offset");
    QTest::addColumn<bool>("closes");

    // The closing distance is twice the first-corner radius: 16 image pixels at
    // zoom 1, 8 at zoom 2, 32 at zoom 0.5; a click closes when it is nearer.
    QTest::newRow("zoom 1, 15 right") << 1.0f << QPoint(15, 0) << true;
    QTest::newRow("zoom 1, 16 right") << 1.0f << QPoint(16, 0) << false;
    // In a straight line this click is about 21 pixels away, yet it closes: the distance is taken
    // per axis, and both are 15.
    QTest::newRow("zoom 1, 15 left and up") << 1.0f << QPoint(-15, -15) << true;
    QTest::newRow("zoom 1, 16 down") << 1.0f << QPoint(3, 16) << false;
    QTest::newRow("zoom 2, 7 right") << 2.0f << QPoint(7, 0) << true;
    // Exactly 8 is not nearer than 8, so the boundary itself leaves the polygon open.
    QTest::newRow("zoom 2, 8 right") << 2.0f << QPoint(8, 0) << false;
    QTest::newRow("zoom 0.5, 30 right") << 0.5f << QPoint(30, 0) << true;
    QTest::newRow("zoom 0.5, 32 right") << 0.5f << QPoint(32, 0) << false;
}

void TestLasso::polygon_Should_CloseOnlyWithinTolerance()
{
    QFETCH(float, zoom);
    QFETCH(QPoint, offset);
    QFETCH(bool, closes);
    // Replaces the canvas from init(), which has zoom 1.
    setUpCanvas(zoom);
    use(Lasso::Polygonal);
    const QPolygon corners = polygonOf({ QPoint(40, 40), QPoint(110, 40), QPoint(110, 90) });
    for (const QPoint& corner : corners)
        click(canvas.get(), corner);

    click(canvas.get(), corners.first() + offset);

    if (closes) {
        QVERIFY(!polygonal->drawing);
        QCOMPARE(canvas->undoStack->count(), 1);
        // The closing click is dropped even when it misses the first corner by some pixels: the
        // polygon keeps its three corners unchanged.
        QCOMPARE(lastCommand()->polygon, corners);
    } else {
        QVERIFY(polygonal->drawing);
        // Three corners and the click that was too far away to close and became the fourth.
        QCOMPARE(polygonal->points.size(), 4);
        QCOMPARE(canvas->undoStack->count(), 0);
    }
}

void TestLasso::outline_Should_HideDonorOverlay_OnlyInMaskMode_data()
{
    QTest::addColumn<Lasso>("lasso");
    // The mode travels as an int, which Qt's meta-types already know, so the enum needs no
    // declaration of its own.
    QTest::addColumn<int>("mode");

    QTest::newRow("free-hand, mask") << Lasso::FreeHand << int(ScribbleArea::MaskMode);
    QTest::newRow("free-hand, donor") << Lasso::FreeHand << int(ScribbleArea::DonorMode);
    QTest::newRow("polygonal, mask") << Lasso::Polygonal << int(ScribbleArea::MaskMode);
    QTest::newRow("polygonal, donor") << Lasso::Polygonal << int(ScribbleArea::DonorMode);
}

void TestLasso::outline_Should_HideDonorOverlay_OnlyInMaskMode()
{
    QFETCH(Lasso, lasso);
    QFETCH(int, mode);
    use(lasso);
    canvas->setMode(mode);

    if (lasso == Lasso::FreeHand) {
        press(canvas.get(), QPoint(10, 10));
        move(canvas.get(), QPoint(50, 10));
    } else {
        click(canvas.get(), QPoint(10, 10));
        click(canvas.get(), QPoint(50, 10));
    }
    // One comparison covers both modes: while drawing, the overlay is hidden in mask mode and
    // stays visible in donor mode.
    QCOMPARE(canvas->donorVisible, mode == ScribbleArea::DonorMode);

    if (lasso == Lasso::FreeHand)
        release(canvas.get(), QPoint(50, 50));
    else
        click(canvas.get(), QPoint(12, 12));
    // Finishing the outline brings the overlay back. The polygon ends here because (12, 12) is 2
    // pixels from its first corner on each axis.
    QVERIFY(canvas->donorVisible);
    QCOMPARE(canvas->undoStack->count(), 1);
}

void TestLasso::escape_Should_DiscardPolygon_And_ShowDonorOverlay_data()
{
    QTest::addColumn<int>("mode");

    QTest::newRow("mask") << int(ScribbleArea::MaskMode);
    QTest::newRow("donor") << int(ScribbleArea::DonorMode);
}

void TestLasso::escape_Should_DiscardPolygon_And_ShowDonorOverlay()
{
    QFETCH(int, mode);
    use(Lasso::Polygonal);
    canvas->setMode(mode);
    click(canvas.get(), QPoint(10, 10));
    click(canvas.get(), QPoint(60, 10));
    click(canvas.get(), QPoint(60, 60));

    // Another key must leave the open polygon alone.
    pressKey(canvas.get(), Qt::Key_A);
    QVERIFY(polygonal->drawing);
    pressKey(canvas.get(), Qt::Key_Escape);

    QVERIFY(!polygonal->drawing);
    QVERIFY(polygonal->points.isEmpty());
    QVERIFY(canvas->donorVisible);
    QCOMPARE(canvas->undoStack->count(), 0);
    // Nothing may have reached the layer, since corners are kept in the tool until the polygon
    // closes.
    QCOMPARE(contentRect(*canvas->layerImage(mode)), QRect());

    // The next click starts a new polygon instead of closing the old one.
    click(canvas.get(), QPoint(12, 12));
    QVERIFY(polygonal->drawing);
    QCOMPARE(polygonal->points, polygonOf({ QPoint(12, 12) }));
}

void TestLasso::escape_Should_ShowDonorOverlay_When_ModeSwitchedWhilePolygonOpen()
{
    use(Lasso::Polygonal);
    click(canvas.get(), QPoint(10, 10));
    QVERIFY(!canvas->donorVisible);

    // The overlay was hidden under mask mode. If Escape looked at the current mode to decide
    // whether to show it again, it would stay hidden after this switch.
    canvas->setMode(ScribbleArea::DonorMode);
    pressKey(canvas.get(), Qt::Key_Escape);

    QVERIFY(canvas->donorVisible);
}

// Each coordinate is clamped by itself: in the 120 by 100 photo (500, 80) becomes (119, 80) and
// (500, -40) becomes (119, 0). The release at the starting point adds no further corner.
void TestLasso::outline_Should_ClampPointsIntoPhoto()
{
    use(Lasso::FreeHand);
    press(canvas.get(), QPoint(100, 80));
    move(canvas.get(), QPoint(500, 80));
    move(canvas.get(), QPoint(500, -40));
    release(canvas.get(), QPoint(100, 80));

    QCOMPARE(lastCommand()->polygon, polygonOf({ QPoint(100, 80), QPoint(119, 80), QPoint(119, 0) }));
    QCOMPARE(lastCommand()->changedRect, QRect(QPoint(100, 0), QPoint(119, 80)));
}

void TestLasso::presses_Should_BeIgnored_When_NotLeftButton()
{
    for (Lasso lasso : { Lasso::FreeHand, Lasso::Polygonal }) {
        use(lasso);
        press(canvas.get(), QPoint(10, 10), Qt::RightButton);
        move(canvas.get(), QPoint(50, 50), Qt::RightButton);
        release(canvas.get(), QPoint(50, 50), Qt::RightButton);
        // Both tools are checked on each pass, so a press reaching the tool not in use would be
        // noticed too.
        QVERIFY(!freeHand->drawing);
        QVERIFY(!polygonal->drawing);
    }
    QVERIFY(canvas->donorVisible);
    QCOMPARE(canvas->undoStack->count(), 0);
}

void TestLasso::freeHandOutline_Should_End_When_AnyButtonReleased()
{
    use(Lasso::FreeHand);
    press(canvas.get(), QPoint(10, 10));
    move(canvas.get(), QPoint(50, 10), Qt::LeftButton | Qt::RightButton);
    // A move without any button held still adds its point, because the outline runs until a
    // release arrives.
    move(canvas.get(), QPoint(50, 50), Qt::NoButton);
    release(canvas.get(), QPoint(10, 50), Qt::RightButton);

    QVERIFY(!freeHand->drawing);
    // The release position (10, 50) is missing from the polygon: a release ends the outline
    // without adding a point.
    QCOMPARE(lastCommand()->polygon, polygonOf({ QPoint(10, 10), QPoint(50, 10), QPoint(50, 50) }));
}

void TestLasso::eraserOutline_Should_ClearLayer_And_UndoRestoreIt_data()
{
    QTest::addColumn<int>("mode");

    QTest::newRow("mask") << int(ScribbleArea::MaskMode);
    QTest::newRow("donor") << int(ScribbleArea::DonorMode);
}

void TestLasso::eraserOutline_Should_ClearLayer_And_UndoRestoreIt()
{
    QFETCH(int, mode);
    canvas->setMode(mode);
    // Read after setMode(), so that it is the colour that goes with the layer being painted.
    const QRgb color = canvas->penColor;
    outline(Lasso::Polygonal, polygonOf({ QPoint(10, 10), QPoint(80, 10), QPoint(80, 60), QPoint(10, 60) }));
    // A deep copy, as the eraser is about to change the layer behind this pointer.
    const QImage before = canvas->layerImage(mode)->copy();

    canvas->setEraser(true);
    // Covers every row from column 30 to the right edge, so of the painted columns 10 to 80 those
    // from 10 to 29 remain.
    outline(Lasso::FreeHand, polygonOf({ QPoint(30, 0), QPoint(119, 0), QPoint(119, 99), QPoint(30, 99) }));

    QImage* layer = canvas->layerImage(mode);
    QCOMPARE(contentRect(*layer), QRect(QPoint(10, 10), QPoint(29, 60)));
    QVERIFY(holdsOnly(*layer, color));
    // The bounds kept by the canvas have to shrink with the erased layer, not just grow when
    // something is painted.
    const QRect bounds = mode == ScribbleArea::MaskMode ? canvas->maskRect : canvas->donorRect;
    QCOMPARE(bounds, QRect(QPoint(10, 10), QPoint(29, 60)));

    canvas->undoStack->undo();
    QCOMPARE(*canvas->layerImage(mode), before);
    canvas->undoStack->redo();
    QCOMPARE(contentRect(*canvas->layerImage(mode)), QRect(QPoint(10, 10), QPoint(29, 60)));
}

void TestLasso::donorOutline_Should_PaintDonor_And_ClearItUnderMask()
{
    // The mask square is painted first and lies wholly inside the donor outline that follows.
    outline(Lasso::Polygonal, polygonOf({ QPoint(40, 40), QPoint(60, 40), QPoint(60, 60), QPoint(40, 60) }));
    canvas->setMode(ScribbleArea::DonorMode);

    outline(Lasso::FreeHand, polygonOf({ QPoint(20, 20), QPoint(100, 20), QPoint(100, 80), QPoint(20, 80) }));

    QCOMPARE(lastCommand()->color, LayerPixels::DonorWord);
    QCOMPARE(canvas->donorImage->pixel(25, 25), LayerPixels::DonorWord);
    QCOMPARE(canvas->donorImage->pixel(100, 80), LayerPixels::DonorWord);
    // Where the two overlap the mask wins: the donor stays empty there and the mask pixel is kept.
    // The donor's bounds still span the full outline, since the gap is in its interior.
    QCOMPARE(canvas->donorImage->pixel(50, 50), 0u);
    QCOMPARE(canvas->maskImage->pixel(50, 50), LayerPixels::MaskWord);
    QCOMPARE(canvas->donorRect, QRect(QPoint(20, 20), QPoint(100, 80)));
    QVERIFY(!canvas->defaultDonor);
}

void TestLasso::undo_Should_RestoreEmptyLayer_And_RedoRepaint()
{
    outline(Lasso::FreeHand, polygonOf({ QPoint(10, 10), QPoint(40, 10), QPoint(40, 30) }));
    const QImage painted = canvas->maskImage->copy();

    canvas->undoStack->undo();
    QCOMPARE(contentRect(*canvas->maskImage), QRect());
    // Compared with a null rectangle, so the bounds must be reset completely and not merely left
    // invalid.
    QCOMPARE(canvas->maskRect, QRect());

    canvas->undoStack->redo();
    QCOMPARE(*canvas->maskImage, painted);
    QCOMPARE(canvas->maskRect, QRect(QPoint(10, 10), QPoint(40, 30)));
}

void TestLasso::preview_Should_ShowWhileDrawing()
{
    // A white photo in place of the one from init(). No tool is set here, so the blank picture is
    // taken before use() chooses one.
    canvas = makeCanvas(plainPhoto(120, 100, 0xFFFFFFFF));
    freeHand = std::make_unique<LassoTool>(canvas.get());
    polygonal = std::make_unique<PolygonalLassoTool>(canvas.get());
    const QImage blank = rendered(canvas.get());

    use(Lasso::FreeHand);
    press(canvas.get(), QPoint(10, 50));
    move(canvas.get(), QPoint(110, 50));
    QVERIFY(rendered(canvas.get()) != blank);
    // Escape does not stop a free-hand outline.
    pressKey(canvas.get(), Qt::Key_Escape);
    QVERIFY(freeHand->drawing);
    release(canvas.get(), QPoint(110, 50));
    // The release has pushed a command, so it must be undone before the picture can match the
    // blank one. The match also shows that no preview line was left behind.
    canvas->undoStack->undo();
    QCOMPARE(rendered(canvas.get()), blank);

    use(Lasso::Polygonal);
    click(canvas.get(), QPoint(60, 20));
    // A single click must already be visible, before there is any edge to draw.
    const QImage open = rendered(canvas.get());
    QVERIFY(open != blank);
    pressKey(canvas.get(), Qt::Key_Escape);
    QCOMPARE(rendered(canvas.get()), blank);
}

QTEST_MAIN(TestLasso)
#include "test_lasso.moc"
