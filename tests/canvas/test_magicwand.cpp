/*
 * Tests the magic wand on two levels. MagicWandTool::floodFill() is called directly on a photo and
 * a layer, and its result is compared with a slow, simple search or with rectangles worked out by
 * hand. The later tests click on a canvas and check what the fill does to the current layer, its
 * bounding rectangle and the undo stack. One test makes the fill run out of memory, and the last
 * follows the tolerance between settings, slider and tool.
 */
#include "canvashelpers.h"
#include "layerpixels.h"
#include "magicwandtool.h"
#include "mainwindow.h"
#include "maskchangecommand2.h"
#include "sliderspinbox.h"
#include "testenvironment.h"

#include <QRandomGenerator>
#include <QSlider>
#include <QUndoStack>
#include <QtTest>

#include <deque>

#if defined(Q_OS_LINUX) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
#include <sys/resource.h>
#include <unistd.h>
// Sanitizers reserve very large address ranges, which does not go together with a limit just above
// current use. The memory figure is read from /proc, hence Linux.
#define VELLIFY_CAN_LIMIT_MEMORY 1
#endif

using namespace testsupport;

namespace {

// Opaque colours as 0xAARRGGBB words, the form in which QImage::pixel() returns them.
constexpr QRgb White = 0xFFFFFFFF;
constexpr QRgb Black = 0xFF000000;

// The selection worked out the plain way: a breadth-first search over the four
// neighbours, then a 5 x 5 square stamped around every accepted pixel.
QImage referenceSelection(QImage layer, const QImage& photo, QPoint seed, int tolerance, QRgb value)
{
    // Colours are compared with the seed, not with the neighbour they were reached from, so a
    // gradient cannot carry the selection along. With a seed of 100 and tolerance 10, a 110 is
    // accepted and the 111 beside it is not.
    const QRgb seedColor = photo.pixel(seed);
    auto accepts = [&](QPoint p) {
        const QRgb c = photo.pixel(p);
        return qAbs(qRed(c) - qRed(seedColor)) <= tolerance && qAbs(qGreen(c) - qGreen(seedColor)) <= tolerance
            && qAbs(qBlue(c) - qBlue(seedColor)) <= tolerance;
    };
    // One flag per pixel, indexed row by row as y * width + x.
    QVector<bool> seen(photo.width() * photo.height());
    std::deque<QPoint> queue { seed };
    seen[seed.y() * photo.width() + seed.x()] = true;
    QVector<QPoint> accepted;
    while (!queue.empty()) {
        const QPoint p = queue.front();
        queue.pop_front();
        accepted << p;
        for (const QPoint step : { QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1) }) {
            const QPoint q = p + step;
            // The bounds test comes first because the index for `seen` is valid only inside the
            // photo.
            if (photo.rect().contains(q) && !seen[q.y() * photo.width() + q.x()] && accepts(q)) {
                // Marked when queued, not when taken out, so that a pixel reached from several
                // sides enters the queue once.
                seen[q.y() * photo.width() + q.x()] = true;
                queue.push_back(q);
            }
        }
    }
    // Stamping waits until the search is over and never feeds back into it: the two-pixel margin
    // is painted but not searched from.
    for (const QPoint& p : accepted) {
        for (int dy = -2; dy <= 2; ++dy) {
            for (int dx = -2; dx <= 2; ++dx) {
                if (layer.rect().contains(p + QPoint(dx, dy)))
                    layer.setPixel(p + QPoint(dx, dy), value);
            }
        }
    }
    // The layer was passed by value, so the caller's image is unchanged and can go through the
    // real fill afterwards.
    return layer;
}

QImage emptyLayer(QSize size)
{
    QImage layer(size, QImage::Format_ARGB32);
    // A new QImage has undefined contents, so it must be cleared before any comparison.
    layer.fill(0);
    return layer;
}

QImage loadFixture(const QString& name)
{
    QImage photo(testsupport::fixture(name));
    // The fill works on 32-bit photos, so other formats are converted here. A file that fails to
    // load stays a null image, which the test checks before use.
    return photo.convertToFormat(photo.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
}

// Two black squares on white that touch only at one corner.
QImage diagonalSquares()
{
    // The squares cover 2 to 4 and 5 to 7 on both axes, so (4, 4) and (5, 5) are diagonal
    // neighbours and no two black pixels of different squares share an edge.
    QImage photo = plainPhoto(12, 10, White);
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            photo.setPixel(2 + i, 2 + j, Black);
            photo.setPixel(5 + i, 5 + j, Black);
        }
    }
    return photo;
}

// Black and white noise near the percolation threshold: clusters with many
// branches, holes and U-turns that a scan-line fill must follow up and down.
QImage noise()
{
    QImage photo = plainPhoto(64, 48, White);
    // The fixed seed gives the same picture in every run.
    QRandomGenerator random(42);
    for (int y = 0; y < photo.height(); ++y) {
        for (int x = 0; x < photo.width(); ++x) {
            if (random.bounded(100) < 60)
                photo.setPixel(x, y, Black);
        }
    }
    // The tests start the fill here, so this pixel is made black whatever the noise put there.
    photo.setPixel(32, 24, Black);
    return photo;
}

// Bounding box of the pixels equal to `value`, or a null rectangle if there are none. It says
// nothing about gaps inside the box.
QRect paintedRect(const QImage& layer, QRgb value)
{
    QRect painted;
    for (int y = 0; y < layer.height(); ++y) {
        for (int x = 0; x < layer.width(); ++x) {
            if (layer.pixel(x, y) == value)
                painted |= QRect(x, y, 1, 1);
        }
    }
    return painted;
}

}

// The floodFill tests need no canvas. The click tests create the canvas and then the tool as
// locals, so the tool is destroyed before the canvas it points to.
class TestMagicWand : public QObject {
    Q_OBJECT

private slots:
    void floodFill_Should_MatchPlainSearch_data();
    void floodFill_Should_MatchPlainSearch();
    void floodFill_Should_NotJoinDiagonalNeighbours_AtToleranceZero();
    void floodFill_Should_CompareLargestChannelDifference_data();
    void floodFill_Should_CompareLargestChannelDifference();
    void floodFill_Should_SelectWholePhoto_AtTolerance255();
    void floodFill_Should_PaintLonePixelAs5x5ClippedAtEdges_data();
    void floodFill_Should_PaintLonePixelAs5x5ClippedAtEdges();
    void floodFill_Should_Refuse_When_ImagesDoNotFit_data();
    void floodFill_Should_Refuse_When_ImagesDoNotFit();

    void click_Should_FillFromPressPosition_AsOneCommand();
    void click_Should_PaintCurrentLayer_data();
    void click_Should_PaintCurrentLayer();
    void undo_Should_RemoveExactlyPaintedPixels_And_RedoNotRepeatFill();
    void clicks_Should_BeIgnored_When_NotLeftButton();
    void release_Should_ChangeNothing_When_FillMemoryCannotBeAllocated();
    void toleranceControl_Should_FollowSettingAndSlider();
};

void TestMagicWand::floodFill_Should_MatchPlainSearch_data()
{
    QTest::addColumn<QImage>("photo");
    QTest::addColumn<QPoint>("seed");
    QTest::addColumn<int>("tolerance");

    const QImage cat = loadFixture(QStringLiteral("cat_451x300_rgb8_no_exif.png"));
    const QImage coffee = loadFixture(QStringLiteral("coffee_300x200_rgb24.bmp"));
    const QImage astronaut = loadFixture(QStringLiteral("astronaut_256x192_rgba8_alpha.png"));
    QTest::newRow("cat, tolerance 0") << cat << QPoint(200, 150) << 0;
    QTest::newRow("cat, tolerance 12") << cat << QPoint(200, 150) << 12;
    QTest::newRow("cat, tolerance 32, corner seed") << cat << QPoint(0, 0) << 32;
    // The last pixel of a 451 x 300 photo, where a step to the right or down leaves the image.
    QTest::newRow("cat, tolerance 60, bottom-right seed") << cat << QPoint(450, 299) << 60;
    QTest::newRow("coffee, tolerance 32") << coffee << QPoint(150, 100) << 32;
    QTest::newRow("coffee, tolerance 90") << coffee << QPoint(20, 20) << 90;
    QTest::newRow("astronaut with alpha, tolerance 40") << astronaut << QPoint(128, 96) << 40;
    QTest::newRow("diagonal squares, tolerance 0") << diagonalSquares() << QPoint(3, 3) << 0;
    QTest::newRow("noise, tolerance 0") << noise() << QPoint(32, 24) << 0;
}

void TestMagicWand::floodFill_Should_MatchPlainSearch()
{
    QFETCH(QImage, photo);
    QFETCH(QPoint, seed);
    QFETCH(int, tolerance);
    QVERIFY2(!photo.isNull(), "fixture did not load");
    QImage layer = emptyLayer(photo.size());
    // A pixel that is already in the layer must keep its value unless the fill covers it. The
    // reference starts from the same layer, so both cases compare correctly.
    layer.setPixel(photo.width() - 1, 0, LayerPixels::DonorWord);
    // Must be worked out before floodFill(), which writes into the layer itself.
    const QImage expected = referenceSelection(layer, photo, seed, tolerance, LayerPixels::MaskWord);

    const auto accepted
        = MagicWandTool::floodFill(photo, &layer, seed, photo.pixel(seed), tolerance, LayerPixels::MaskWord);

    QVERIFY(accepted.has_value());
    QCOMPARE(layer, expected);
    // The returned rectangle bounds the accepted pixels without their margin. Grown by 2 on each
    // side and cut to the photo, it must match what was painted.
    QCOMPARE(accepted->adjusted(-2, -2, 2, 2) & photo.rect(), paintedRect(layer, LayerPixels::MaskWord));
}

void TestMagicWand::floodFill_Should_NotJoinDiagonalNeighbours_AtToleranceZero()
{
    const QImage photo = diagonalSquares();
    QImage layer = emptyLayer(photo.size());

    const auto accepted = MagicWandTool::floodFill(photo, &layer, QPoint(3, 3), Black, 0, LayerPixels::MaskWord);

    // The selection is the first square alone, 2 to 4. Its margin widens that to 0 to 6, a 7 x 7
    // area that overlaps the second square without selecting it.
    QCOMPARE(*accepted, QRect(2, 2, 3, 3));
    QCOMPARE(paintedRect(layer, LayerPixels::MaskWord), QRect(0, 0, 7, 7));
    // (7, 7) is the far corner of the second square and would be painted if the fill had crossed
    // the diagonal.
    QCOMPARE(layer.pixel(7, 7), 0u);
}

void TestMagicWand::floodFill_Should_CompareLargestChannelDifference_data()
{
    QTest::addColumn<QRgb>("neighbour");
    QTest::addColumn<int>("tolerance");
    QTest::addColumn<bool>("joined");

    // The seed colour is (100, 100, 100).
    QTest::newRow("red at tolerance") << qRgb(130, 100, 100) << 30 << true;
    QTest::newRow("red beyond") << qRgb(131, 100, 100) << 30 << false;
    QTest::newRow("green below, at tolerance") << qRgb(100, 70, 100) << 30 << true;
    QTest::newRow("green below, beyond") << qRgb(100, 69, 100) << 30 << false;
    QTest::newRow("blue beyond") << qRgb(100, 100, 131) << 30 << false;
    // Every channel is off by 30, a sum of 90, and still joins: the channels are judged one by
    // one, not added up.
    QTest::newRow("all channels at tolerance") << qRgb(130, 70, 130) << 30 << true;
    QTest::newRow("alpha ignored") << qRgba(100, 100, 100, 0) << 0 << true;
    QTest::newRow("tolerance 0, one step off") << qRgb(100, 100, 101) << 0 << false;
}

void TestMagicWand::floodFill_Should_CompareLargestChannelDifference()
{
    QFETCH(QRgb, neighbour);
    QFETCH(int, tolerance);
    QFETCH(bool, joined);
    // A single row with ten seed-coloured pixels followed by ten of the neighbour colour, so the
    // width of the result, 20 or 10, tells whether they joined. The format keeps alpha, which the
    // transparent row needs.
    QImage photo(20, 1, QImage::Format_ARGB32);
    photo.fill(qRgb(100, 100, 100));
    for (int x = 10; x < 20; ++x)
        photo.setPixel(x, 0, neighbour);
    QImage layer = emptyLayer(photo.size());

    const auto accepted
        = MagicWandTool::floodFill(photo, &layer, QPoint(0, 0), qRgb(100, 100, 100), tolerance, LayerPixels::MaskWord);

    QCOMPARE(*accepted, joined ? QRect(0, 0, 20, 1) : QRect(0, 0, 10, 1));
}

void TestMagicWand::floodFill_Should_SelectWholePhoto_AtTolerance255()
{
    const QImage photo = loadFixture(QStringLiteral("cat_451x300_rgb8_no_exif.png"));
    QImage layer = emptyLayer(photo.size());

    // Two 8-bit channels differ by at most 255, so this tolerance accepts every colour.
    const auto accepted
        = MagicWandTool::floodFill(photo, &layer, QPoint(100, 100), photo.pixel(100, 100), 255, LayerPixels::DonorWord);

    QCOMPARE(*accepted, photo.rect());
    QImage expected = emptyLayer(photo.size());
    expected.fill(LayerPixels::DonorWord);
    QCOMPARE(layer, expected);
}

void TestMagicWand::floodFill_Should_PaintLonePixelAs5x5ClippedAtEdges_data()
{
    QTest::addColumn<QPoint>("dot");
    QTest::addColumn<QRect>("painted");

    QTest::newRow("inside") << QPoint(10, 8) << QRect(8, 6, 5, 5);
    QTest::newRow("top-left corner") << QPoint(0, 0) << QRect(0, 0, 3, 3);
    // Columns 16 to 20 are cut at 19, which leaves 4, while rows 3 to 7 fit whole.
    QTest::newRow("next to the right edge") << QPoint(18, 5) << QRect(16, 3, 4, 5);
    QTest::newRow("bottom row") << QPoint(7, 14) << QRect(5, 12, 5, 3);
}

void TestMagicWand::floodFill_Should_PaintLonePixelAs5x5ClippedAtEdges()
{
    QFETCH(QPoint, dot);
    QFETCH(QRect, painted);
    QImage photo = plainPhoto(20, 15, White);
    photo.setPixel(dot, qRgb(200, 0, 0));
    QImage layer = emptyLayer(photo.size());
    // The layer starts fully painted and the fill writes 0, so this covers erasing as well.
    layer.fill(LayerPixels::MaskWord);

    const auto accepted = MagicWandTool::floodFill(photo, &layer, dot, qRgb(200, 0, 0), 10, 0);

    // The dot is accepted alone, because white differs from it by 255 in green and blue.
    QCOMPARE(*accepted, QRect(dot, dot));
    QCOMPARE(paintedRect(layer, 0), painted);
    // The hole is at most 5 x 5 in a 20 x 15 layer, so the remaining mask still reaches all four
    // edges.
    QCOMPARE(paintedRect(layer, LayerPixels::MaskWord), photo.rect());
}

void TestMagicWand::floodFill_Should_Refuse_When_ImagesDoNotFit_data()
{
    QTest::addColumn<QImage>("photo");
    QTest::addColumn<QSize>("layerSize");
    QTest::addColumn<QPoint>("seed");

    QTest::newRow("8-bit photo") << plainPhoto(10, 10).convertToFormat(QImage::Format_Grayscale8) << QSize(10, 10)
                                 << QPoint(1, 1);
    QTest::newRow("layer of another size") << plainPhoto(10, 10) << QSize(10, 9) << QPoint(1, 1);
    // Columns run from 0 to 9, so x = 10 is the first one outside.
    QTest::newRow("seed outside") << plainPhoto(10, 10) << QSize(10, 10) << QPoint(10, 3);
}

void TestMagicWand::floodFill_Should_Refuse_When_ImagesDoNotFit()
{
    QFETCH(QImage, photo);
    QFETCH(QSize, layerSize);
    QFETCH(QPoint, seed);
    QImage layer = emptyLayer(layerSize);

    // With tolerance 255 a fill that ran would paint, so an unchanged layer confirms that it was
    // refused before writing.
    QVERIFY(!MagicWandTool::floodFill(photo, &layer, seed, Black, 255, LayerPixels::MaskWord));
    QCOMPARE(layer, emptyLayer(layerSize));
}

void TestMagicWand::click_Should_FillFromPressPosition_AsOneCommand()
{
    const QImage photo = diagonalSquares();
    auto canvas = makeCanvas(photo);
    MagicWandTool tool(canvas.get());
    canvas->setTool(&tool);
    tool.setTolerance(0);

    // The press is in the second square and the release on white. Only the press position may
    // choose the region.
    press(canvas.get(), QPoint(6, 6));
    move(canvas.get(), QPoint(1, 1));
    release(canvas.get(), QPoint(1, 1));

    QCOMPARE(canvas->undoStack->count(), 1);
    const auto* command = dynamic_cast<const MaskChangeCommand2*>(canvas->undoStack->command(0));
    QVERIFY(command);
    // fillRect holds the accepted pixels, 5 to 7, while changedRect and maskRect include the
    // two-pixel margin, 3 to 9.
    QCOMPARE(tool.fillRect, QRect(5, 5, 3, 3));
    QCOMPARE(command->changedRect, QRect(QPoint(3, 3), QPoint(9, 9)));
    QCOMPARE(canvas->maskRect, QRect(QPoint(3, 3), QPoint(9, 9)));
    QCOMPARE(*canvas->maskImage, referenceSelection(emptyLayer(photo.size()), photo, QPoint(6, 6), 0, 0xFFFF0000));
    // The tool holds a command between press and release; after the push it must keep none.
    QVERIFY(!tool.command);
}

void TestMagicWand::click_Should_PaintCurrentLayer_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("eraser");
    QTest::addColumn<QRgb>("value");

    QTest::newRow("mask") << int(ScribbleArea::MaskMode) << false << LayerPixels::MaskWord;
    QTest::newRow("donor") << int(ScribbleArea::DonorMode) << false << LayerPixels::DonorWord;
    QTest::newRow("mask eraser") << int(ScribbleArea::MaskMode) << true << QRgb(0);
    QTest::newRow("donor eraser") << int(ScribbleArea::DonorMode) << true << QRgb(0);
}

void TestMagicWand::click_Should_PaintCurrentLayer()
{
    QFETCH(int, mode);
    QFETCH(bool, eraser);
    QFETCH(QRgb, value);
    QImage photo = plainPhoto(40, 30, White);
    photo.fill(White);
    // The black column at x = 20 splits the photo, so a click at x = 5 accepts columns 0 to 19 and
    // paints 0 to 21.
    for (int y = 0; y < 30; ++y)
        photo.setPixel(20, y, Black);
    auto canvas = makeCanvas(photo);
    MagicWandTool tool(canvas.get());
    canvas->setTool(&tool);
    tool.setTolerance(10);
    canvas->setMode(mode);
    QImage* layer = canvas->layerImage(mode);
    // Relies on the two modes having the values 0 and 1.
    QImage* otherLayer = canvas->layerImage(1 - mode);
    if (eraser) {
        // The eraser needs something to remove. The two fills paint columns 0 to 21 and 19 to 39,
        // which together cover the photo including the black column.
        click(canvas.get(), QPoint(5, 5));
        click(canvas.get(), QPoint(35, 5));
        QCOMPARE(paintedRect(*layer, canvas->penColor), photo.rect());
        canvas->setEraser(true);
    }
    // Deep copies, taken after the preparing clicks, so that only the last click is compared.
    const QImage before = layer->copy();
    const QImage otherBefore = otherLayer->copy();

    click(canvas.get(), QPoint(5, 5));

    const QImage expected = referenceSelection(before, photo, QPoint(5, 5), 10, value);
    QCOMPARE(*layer, expected);
    // A mask edit recomputes the default donor; a donor edit leaves the mask.
    if (mode == ScribbleArea::DonorMode)
        QCOMPARE(*otherLayer, otherBefore);
    const QRect bounds = mode == ScribbleArea::MaskMode ? canvas->maskRect : canvas->donorRect;
    // Erasing columns 0 to 21 leaves 22 to 39, so the bounds must shrink. Painting gives exactly 0
    // to 21.
    QCOMPARE(bounds, eraser ? QRect(QPoint(22, 0), QPoint(39, 29)) : QRect(QPoint(0, 0), QPoint(21, 29)));
}

void TestMagicWand::undo_Should_RemoveExactlyPaintedPixels_And_RedoNotRepeatFill()
{
    QImage photo = plainPhoto(40, 30, White);
    for (int x = 0; x < 40; ++x)
        photo.setPixel(x, 15, Black);
    auto canvas = makeCanvas(photo);
    MagicWandTool tool(canvas.get());
    canvas->setTool(&tool);
    tool.setTolerance(0);
    // The black row 15 splits the photo. This fill paints rows 14 to 29 and the next one rows 0 to
    // 16, so rows 14 to 16 are covered by both and undoing the second must leave them painted.
    click(canvas.get(), QPoint(3, 25));
    const QImage beforeSecond = canvas->maskImage->copy();
    const QRect rectBeforeSecond = canvas->maskRect;

    click(canvas.get(), QPoint(3, 3));
    const QImage afterSecond = canvas->maskImage->copy();
    QVERIFY(afterSecond != beforeSecond);

    canvas->undoStack->undo();
    QCOMPARE(*canvas->maskImage, beforeSecond);
    QCOMPARE(canvas->maskRect, rectBeforeSecond);

    // A repeated fill would now select the whole photo.
    canvas->image->fill(White);
    canvas->undoStack->redo();
    QCOMPARE(*canvas->maskImage, afterSecond);
}

void TestMagicWand::clicks_Should_BeIgnored_When_NotLeftButton()
{
    auto canvas = makeCanvas(plainPhoto(20, 20));
    MagicWandTool tool(canvas.get());
    canvas->setTool(&tool);

    for (Qt::MouseButton button : { Qt::RightButton, Qt::MiddleButton }) {
        press(canvas.get(), QPoint(5, 5), button);
        release(canvas.get(), QPoint(5, 5), button);
    }
    // A right release must not finish a fill begun with the left button. The command stays pending
    // until the left release below completes it.
    press(canvas.get(), QPoint(5, 5));
    release(canvas.get(), QPoint(5, 5), Qt::RightButton);

    QCOMPARE(canvas->undoStack->count(), 0);
    QCOMPARE(*canvas->maskImage, emptyLayer(QSize(20, 20)));
    release(canvas.get(), QPoint(5, 5));
    QCOMPARE(canvas->undoStack->count(), 1);
}

void TestMagicWand::release_Should_ChangeNothing_When_FillMemoryCannotBeAllocated()
{
#ifdef VELLIFY_CAN_LIMIT_MEMORY
    auto canvas = makeCanvas(plainPhoto(4000, 3000));
    MagicWandTool tool(canvas.get());
    canvas->setTool(&tool);
    tool.setTolerance(255);
    press(canvas.get(), QPoint(5, 5));
    // The command exists before the limit is set, so what runs under the limit is the release with
    // its fill.
    QVERIFY(tool.command);

    // Leave room for small allocations only: the fill needs 12 MB.
    rlimit before {};
    QCOMPARE(getrlimit(RLIMIT_AS, &before), 0);
    QFile status(QStringLiteral("/proc/self/statm"));
    QVERIFY(status.open(QIODevice::ReadOnly));
    // The first field of statm is the total program size in pages, so it is multiplied by the page
    // size to get bytes.
    const rlim_t used = status.readAll().split(' ').first().toULongLong() * rlim_t(sysconf(_SC_PAGESIZE));
    rlimit tight = before;
    // The extra 4 MB stay below the 12 MB for the fill, one byte for each of the 4000 x 3000
    // pixels.
    tight.rlim_cur = used + 4 * 1024 * 1024;
    QCOMPARE(setrlimit(RLIMIT_AS, &tight), 0);
    release(canvas.get(), QPoint(5, 5));
    // Restored before the checks, so that the test framework can allocate normally.
    setrlimit(RLIMIT_AS, &before);

    QCOMPARE(canvas->undoStack->count(), 0);
    QVERIFY(!tool.command);
    QCOMPARE(canvas->maskRect, QRect());
    QCOMPARE(paintedRect(*canvas->maskImage, 0), canvas->maskImage->rect());

    // The same click works once memory is available, so the failed attempt left the tool usable.
    press(canvas.get(), QPoint(5, 5));
    release(canvas.get(), QPoint(5, 5));
    QCOMPARE(canvas->undoStack->count(), 1);
    QCOMPARE(canvas->maskRect, canvas->maskImage->rect());
#else
    QSKIP("The address space can be limited only on Linux without sanitizers");
#endif
}

void TestMagicWand::toleranceControl_Should_FollowSettingAndSlider()
{
    testsupport::TemporarySettings settings;
    settings.set(QStringLiteral("Settings/ShowWelcomeScreen"), false);
    // Stored before the window is built, because its tool and slider must start with this value.
    settings.set(QStringLiteral("Settings/MagicWandTolerance"), 77);
    {
        // The inner scope destroys the window before the stored value is read back.
        MainWindow window;
        QCOMPARE(window.magicWandTool->tolerance, 77);
        QCOMPARE(window.toleranceBox->slider->value(), 77);

        window.toleranceBox->slider->setValue(5);
        QCOMPARE(window.magicWandTool->tolerance, 5);
        window.writeSettings();
    }
    QCOMPARE(QSettings().value(QStringLiteral("Settings/MagicWandTolerance")).toInt(), 5);
}

QTEST_MAIN(TestMagicWand)
#include "test_magicwand.moc"
