// Grow Selection and Shrink Selection: the selection widened or narrowed with
// a round element, checked against a Euclidean distance worked out pixel by
// pixel; one undo step that restores the exact layer; the window's actions,
// their dialog and the remembered number of pixels.

#include "canvashelpers.h"
#include "layerpixels.h"
#include "mainwindow.h"
#include "modaldialogs.h"
#include "scribblearea.h"
#include "testenvironment.h"

#include <QAction>
#include <QInputDialog>
#include <QSettings>
#include <QUndoStack>
#include <QtTest>

#include <memory>

using namespace testsupport;

namespace {

using Points = QVector<QPoint>;

// Pixels not listed stay 0, and a point listed twice does no harm.
QImage layerWith(QSize size, const Points& selected)
{
    QImage layer(size, QImage::Format_ARGB32);
    // QImage leaves the pixels of a new image uninitialised, so without this fill stray words
    // would count as selected.
    layer.fill(0);
    for (const QPoint& p : selected)
        layer.setPixel(p, LayerPixels::MaskWord);
    return layer;
}

QImage filledLayer(QSize size, const QRect& r)
{
    QImage layer(size, QImage::Format_ARGB32);
    layer.fill(0);
    LayerPixels::fillRect(&layer, r, LayerPixels::MaskWord);
    return layer;
}

// Compares squares, which keeps the test in whole numbers, and counts the rim as inside. For
// radius 3, (2, 2) gives 8 and is within, (3, 0) gives 9 and is within, (3, 1) gives 10 and is
// not.
bool within(QPoint a, QPoint b, int radius)
{
    const int dx = a.x() - b.x();
    const int dy = a.y() - b.y();
    return dx * dx + dy * dy <= radius * radius;
}

// Every pixel within radius of a selected one, tried against every selected
// pixel.
QImage referenceGrown(const QImage& layer, int radius)
{
    // Starts as a copy, so pixels already selected keep their own word. Distances are measured to
    // layer, not to grown; otherwise pixels just added would spread the selection further.
    QImage grown = layer;
    for (int y = 0; y < layer.height(); ++y)
        for (int x = 0; x < layer.width(); ++x)
            for (int v = 0; v < layer.height() && grown.pixel(x, y) == 0; ++v)
                for (int u = 0; u < layer.width(); ++u)
                    if (layer.pixel(u, v) != 0 && within({ x, y }, { u, v }, radius)) {
                        grown.setPixel(x, y, LayerPixels::MaskWord);
                        // Leaves the loop over u alone. The loop over v then ends because its
                        // condition sees the word just set.
                        break;
                    }
    return grown;
}

// Only the selected pixels whose every neighbour within radius, inside the
// photo, is selected.
QImage referenceShrunk(const QImage& layer, int radius)
{
    // Neighbours are read from the untouched layer; reading them from shrunk would let each
    // cleared pixel wear away the next.
    QImage shrunk = layer;
    // The square of radius around a pixel holds its whole disc, and within() drops the corners of
    // that square. Coordinates outside the layer are skipped before pixel() is called, so they
    // never count as unselected. Pixels that are 0 from the start don't enter the inner loops.
    for (int y = 0; y < layer.height(); ++y)
        for (int x = 0; x < layer.width(); ++x)
            for (int v = y - radius; v <= y + radius && shrunk.pixel(x, y) != 0; ++v)
                for (int u = x - radius; u <= x + radius; ++u)
                    if (layer.rect().contains(u, v) && layer.pixel(u, v) == 0 && within({ x, y }, { u, v }, radius)) {
                        shrunk.setPixel(x, y, 0);
                        break;
                    }
    return shrunk;
}

// Hands over a local copy, because loadMaskImage takes a pointer to a non-const image and the
// tests still compare against layer afterwards. The load takes an undo step of its own.
void select(ScribbleArea* canvas, const QImage& layer)
{
    QImage copy = layer;
    canvas->loadMaskImage(&copy);
}

// Counts every word other than 0, not just the mask word; each comparison adds 0 or 1.
int selectedCount(const QImage& layer)
{
    int count = 0;
    for (int y = 0; y < layer.height(); ++y)
        for (int x = 0; x < layer.width(); ++x)
            count += layer.pixel(x, y) != 0;
    return count;
}

}

// Qt Test runs each private slot as a test, once for every row of the slot of the same name ending
// in _data. The tests share no fields: each builds its own canvas or window, so none depends on
// what another left behind.
class TestGrowShrink : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void onePixel_Should_GrowToTheDiscOfItsRadius();
    void grow_Should_SelectEveryPixelWithinTheRadius_data();
    void grow_Should_SelectEveryPixelWithinTheRadius();
    void shrink_Should_KeepOnlyPixelsFarFromTheEdge_data();
    void shrink_Should_KeepOnlyPixelsFarFromTheEdge();
    void undo_Should_RestoreTheExactLayerAndRectangle();
    void redo_Should_GiveTheSameLayerAgain();
    void overShrinking_Should_EmptyTheSelectionAndDisableTheFill();
    void actions_Should_FollowTheSelectionAndRememberThePixels();
    void cancelledDialog_Should_ChangeNothing();
};

void TestGrowShrink::initTestCase()
{
    // Qt needs this explicit call when resources are linked in from a static library. initTestCase
    // runs once before the first test, and so before any MainWindow is built.
    Q_INIT_RESOURCE(vellify);
}

void TestGrowShrink::onePixel_Should_GrowToTheDiscOfItsRadius()
{
    auto canvas = makeCanvas(plainPhoto(21, 21));
    select(canvas.get(), layerWith({ 21, 21 }, { { 10, 10 } }));

    QVERIFY(canvas->growMask(3));

    // Written out row by row: the digital disc of radius 3, 29 pixels.
    const char* disc[] = { "...X...", ".XXXXX.", ".XXXXX.", "XXXXXXX", ".XXXXX.", ".XXXXX.", "...X..." };
    for (int y = 0; y < 21; ++y) {
        for (int x = 0; x < 21; ++x) {
            // Moves photo coordinates into the 7 by 7 drawing, whose centre is at index 3: x = 7
            // becomes 0, x = 10 becomes 3 and x = 13 becomes 6.
            const int dx = x - 10 + 3;
            const int dy = y - 10 + 3;
            // The range checks come first so that disc is never read outside its rows and columns.
            const bool inDisc = dx >= 0 && dx < 7 && dy >= 0 && dy < 7 && disc[dy][dx] == 'X';
            QCOMPARE(canvas->maskImage->pixel(x, y), inDisc ? LayerPixels::MaskWord : 0u);
        }
    }
    // The disc starts at 10 - 3 = 7 and is 2 * 3 + 1 = 7 pixels wide and high.
    QCOMPARE(canvas->maskRect, QRect(7, 7, 7, 7));
    // One step for loading the selection and one for growing it.
    QCOMPARE(canvas->undoStack->count(), 2);
}

void TestGrowShrink::grow_Should_SelectEveryPixelWithinTheRadius_data()
{
    QTest::addColumn<Points>("selected");
    QTest::addColumn<int>("radius");

    QTest::newRow("one pixel by 1") << Points { { 15, 12 } } << 1;
    QTest::newRow("one pixel by 5") << Points { { 15, 12 } } << 5;
    // The two pixels are more than 13 apart, so their discs of radius 4 stay separate and maskRect
    // has to span both.
    QTest::newRow("two apart") << Points { { 8, 8 }, { 20, 14 } } << 4;
    QTest::newRow("at the corner, clipped") << Points { { 0, 0 }, { 1, 0 } } << 6;
    QTest::newRow("at the far edge, clipped") << Points { { 29, 23 }, { 29, 20 } } << 3;
    // The farthest corner, (0, 0), is at a squared distance of 15 * 15 + 12 * 12 = 369, far below
    // 100 * 100, so the whole photo ends up selected.
    QTest::newRow("beyond the photo") << Points { { 15, 12 } } << 100;
}

void TestGrowShrink::grow_Should_SelectEveryPixelWithinTheRadius()
{
    QFETCH(Points, selected);
    QFETCH(int, radius);
    const QImage before = layerWith({ 30, 24 }, selected);
    auto canvas = makeCanvas(plainPhoto(30, 24));
    select(canvas.get(), before);

    QVERIFY(canvas->growMask(radius));

    const QImage expected = referenceGrown(before, radius);
    QCOMPARE(*canvas->maskImage, expected);
    QCOMPARE(canvas->maskRect, contentBox(expected));
}

void TestGrowShrink::shrink_Should_KeepOnlyPixelsFarFromTheEdge_data()
{
    QTest::addColumn<QImage>("before");
    QTest::addColumn<int>("radius");

    const QSize size(30, 24);
    // Two overlapping rectangles with a 2 by 2 hole: inner corners, outer corners and the rim of a
    // hole all in one shape.
    QImage blob = filledLayer(size, QRect(5, 4, 15, 12));
    LayerPixels::fillRect(&blob, QRect(18, 10, 8, 9), LayerPixels::MaskWord);
    LayerPixels::fillRect(&blob, QRect(9, 8, 2, 2), 0);
    QTest::newRow("rectangle by 1") << filledLayer(size, QRect(5, 4, 11, 9)) << 1;
    // The height of 11 is 2 * 5 + 1, so a single row survives: y = 9, from x = 10 to 14.
    QTest::newRow("rectangle to its middle line") << filledLayer(size, QRect(5, 4, 15, 11)) << 5;
    QTest::newRow("blob with a hole by 2") << blob << 2;
    QTest::newRow("blob with a hole by 4") << blob << 4;
    // The frame is no edge of the selection.
    QTest::newRow("cut by the frame") << filledLayer(size, QRect(0, 0, 12, 24)) << 3;
    // With no unselected pixel anywhere the layer stays as it is, and shrinkMask is still expected
    // to return true.
    QTest::newRow("the whole photo") << filledLayer(size, QRect(0, 0, 30, 24)) << 7;
}

void TestGrowShrink::shrink_Should_KeepOnlyPixelsFarFromTheEdge()
{
    QFETCH(QImage, before);
    QFETCH(int, radius);
    auto canvas = makeCanvas(plainPhoto(30, 24));
    select(canvas.get(), before);

    QVERIFY(canvas->shrinkMask(radius));

    const QImage expected = referenceShrunk(before, radius);
    // Keeps the rows meaningful: a radius that empties the selection belongs in the over-shrinking
    // test.
    QVERIFY(selectedCount(expected) > 0);
    QCOMPARE(*canvas->maskImage, expected);
    QCOMPARE(canvas->maskRect, contentBox(expected));
}

void TestGrowShrink::undo_Should_RestoreTheExactLayerAndRectangle()
{
    auto canvas = makeCanvas(plainPhoto(40, 30));
    // Words other than the mask word count as selected and must come back as they were.
    QImage before = filledLayer({ 40, 30 }, QRect(10, 8, 12, 10));
    // The first odd word lies inside the rectangle. The second stands alone at (30, 25), so
    // shrinking removes it and undo has to bring back its exact value.
    before.setPixel(12, 9, 0xFF123456);
    before.setPixel(30, 25, 0x80FF0000);
    select(canvas.get(), before);
    const QRect rectBefore = canvas->maskRect;
    const int steps = canvas->undoStack->count();

    // The second pass starts from the undone state. Pushing the shrink drops the undone grow from
    // the stack, which is why the count is steps + 1 both times.
    for (const bool grow : { true, false }) {
        QVERIFY(grow ? canvas->growMask(4) : canvas->shrinkMask(2));
        QCOMPARE(canvas->undoStack->count(), steps + 1);
        QVERIFY(*canvas->maskImage != before);

        canvas->undoStack->undo();

        QCOMPARE(*canvas->maskImage, before);
        QCOMPARE(canvas->maskRect, rectBefore);
    }
}

void TestGrowShrink::redo_Should_GiveTheSameLayerAgain()
{
    auto canvas = makeCanvas(plainPhoto(40, 30));
    select(canvas.get(), filledLayer({ 40, 30 }, QRect(10, 8, 12, 10)));
    QVERIFY(canvas->growMask(3));
    const QImage grown = *canvas->maskImage;
    const QImage donor = *canvas->donorImage;

    canvas->undoStack->undo();
    canvas->undoStack->redo();

    QCOMPARE(*canvas->maskImage, grown);
    // The default donor area follows the grown selection, as after any mask edit.
    QCOMPARE(*canvas->donorImage, donor);
    // (9, 8) is just left of the rectangle and so belongs to the grown selection, where the donor
    // must be empty. The next check makes sure the donor layers compared were not simply blank.
    QCOMPARE(canvas->donorImage->pixel(9, 8), 0u);
    QVERIFY(LayerPixels::containsWord(*canvas->donorImage, LayerPixels::DonorWord));
}

void TestGrowShrink::overShrinking_Should_EmptyTheSelectionAndDisableTheFill()
{
    TemporarySettings settings;
    settings.set(QStringLiteral("Settings/ShowWelcomeScreen"), false);
    MainWindow window;
    // The window lives on the stack, so Qt must not delete it when it closes.
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.installImage(new QImage(plainPhoto(60, 40)));
    // 11 pixels wide: a half width of 5.
    select(window.canvas, filledLayer({ 60, 40 }, QRect(20, 10, 11, 20)));
    QVERIFY(window.vellifyAct->isEnabled());

    // The middle column, x = 25, is 6 away from the unselected columns 19 and 31. A radius of 5
    // would leave it, 6 clears it. Emptying the selection still counts as a change, hence the true
    // result.
    QVERIFY(window.canvas->shrinkMask(6));

    QCOMPARE(selectedCount(*window.canvas->maskImage), 0);
    QVERIFY(!window.canvas->maskRect.isValid());
    for (QAction* action :
        { window.vellifyAct, window.clearSelectionAct, window.growSelectionAct, window.shrinkSelectionAct })
        QVERIFY2(!action->isEnabled(), qPrintable(action->text()));

    window.canvas->undoStack->undo();
    QVERIFY(window.vellifyAct->isEnabled());
    QVERIFY(window.shrinkSelectionAct->isEnabled());
}

void TestGrowShrink::actions_Should_FollowTheSelectionAndRememberThePixels()
{
    TemporarySettings settings;
    settings.set(QStringLiteral("Settings/ShowWelcomeScreen"), false);
    settings.set(QStringLiteral("Settings/SelectionPixels"), 250);
    auto window = std::make_unique<MainWindow>();
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->installImage(new QImage(plainPhoto(60, 40)));
    QVERIFY(!window->growSelectionAct->isEnabled());
    const QImage before = layerWith({ 60, 40 }, { { 30, 20 } });
    select(window->canvas, before);
    QVERIFY(window->growSelectionAct->isEnabled());

    // Starts at a value neither check expects, so a handler that never ran would show up in the
    // first comparison.
    int offered = 0;
    // Set up before trigger(), because the handler has to answer the dialog that trigger() opens.
    whenShown<QInputDialog>(window.get(), [&offered](QInputDialog* dialog) {
        offered = dialog->intValue();
        dialog->setIntValue(4);
        dialog->accept();
    });
    window->growSelectionAct->trigger();

    // A stored value out of range is offered clamped.
    QCOMPARE(offered, 100);
    QCOMPARE(*window->canvas->maskImage, referenceGrown(before, 4));
    // Saved explicitly, since the next window is constructed before the assignment to the pointer
    // destroys this one.
    window->writeSettings();
    QCOMPARE(QSettings().value(QStringLiteral("Settings/SelectionPixels")).toInt(), 4);

    window = std::make_unique<MainWindow>();
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->installImage(new QImage(plainPhoto(60, 40)));
    select(window->canvas, filledLayer({ 60, 40 }, QRect(20, 10, 20, 20)));
    whenShown<QInputDialog>(window.get(), [&offered](QInputDialog* dialog) {
        offered = dialog->intValue();
        // Accepted without touching the number, so the shrink has to use the remembered 4: columns
        // 20 to 39 become 24 to 35, rows 10 to 29 become 14 to 25.
        dialog->accept();
    });
    window->shrinkSelectionAct->trigger();
    QCOMPARE(offered, 4);
    QCOMPARE(window->canvas->maskRect, QRect(24, 14, 12, 12));
}

void TestGrowShrink::cancelledDialog_Should_ChangeNothing()
{
    TemporarySettings settings;
    settings.set(QStringLiteral("Settings/ShowWelcomeScreen"), false);
    MainWindow window;
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.installImage(new QImage(plainPhoto(60, 40)));
    select(window.canvas, filledLayer({ 60, 40 }, QRect(20, 10, 20, 20)));
    const QImage before = *window.canvas->maskImage;
    const int steps = window.canvas->undoStack->count();

    whenShown<QInputDialog>(&window, [](QInputDialog* dialog) {
        // A new number is entered before the dialog is rejected, so the final check can tell
        // whether a cancelled value was kept: it must still be 5, not 9.
        dialog->setIntValue(9);
        dialog->reject();
    });
    window.growSelectionAct->trigger();

    QCOMPARE(*window.canvas->maskImage, before);
    QCOMPARE(window.canvas->undoStack->count(), steps);
    QCOMPARE(window.selectionPixels, 5);
}

// Supplies main() with the application object that widgets need. The moc file is included below
// because the Q_OBJECT class is defined in a source file, not in a header.
QTEST_MAIN(TestGrowShrink)
#include "test_growshrink.moc"
