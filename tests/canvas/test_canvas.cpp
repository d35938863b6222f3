// The canvas model: coordinate mappings, rectangles, content scans, layer
// routines, photo replacement, event routing, wheel zoom and painting.

#include "canvashelpers.h"
#include "layerpixels.h"
#include "maskchangecommand2.h"
#include "originalphotorows.h"
#include "scribblearea.h"
#include "testenvironment.h"

#include <QBuffer>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryFile>
#include <QUndoStack>
#include <QtTest>

#include <cstring>

using namespace testsupport;

// The tests reach into the canvas's own images and rectangles, so many of them write pixels
// directly and then call a single routine. init() gives each test row a fresh canvas with a tool
// that counts the events it receives.
class TestCanvas : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void widgetToImage_Should_TruncateAndClampIntoPhoto_data();
    void widgetToImage_Should_TruncateAndClampIntoPhoto();
    void imageToWidget_Should_AddTheCentringOffset();
    void mappings_Should_GiveOrigin_When_NoPhoto();

    void setMaskRect_Should_SignalValidity_data();
    void setMaskRect_Should_SignalValidity();
    void setLines_Should_Signal_When_ListIsTheSame();

    void layerContentRect_Should_BoundLayerWordsAndClearOthers_data();
    void layerContentRect_Should_BoundLayerWordsAndClearOthers();

    void updateDonorRect_Should_GrowAndClearUnderMask_When_Painting();
    void updateDonorRect_Should_ShrinkToContent_When_Erasing();
    void clearDonorUnderMask_Should_OnlyTouchExactMaskWordsInsideRect();
    void pasteImage_Should_CopyTopLeftOfPieceWordByWord();

    void rawImage_Should_RoundTrip();
    void readRawImage_Should_Fail_When_DataEndsEarly();
    void writeRawImage_Should_Fail_When_DeviceRefusesWrites();
    void originalPhotoRows_Should_GiveThePhotoAsOpened();
    void originalPhotoRows_Should_GiveNoRow_When_CopyIsMissing_data();
    void originalPhotoRows_Should_GiveNoRow_When_CopyIsMissing();

    void setImage_Should_ResetEverythingOfThePreviousPhoto();
    void setImage_Should_DropLayersAndRectangles_When_Null();

    void mouseEvents_Should_ReachTool_OnlyWithPhoto();
    void keyEvents_Should_ReachTool_WithoutPhoto();
    void stateSwitches_Should_UpdateTheCursor();

    void wheelNotch_Should_ZoomAndKeepPixelUnderPointer();

    void paint_Should_BlendLayersAtOpacity_data();
    void paint_Should_BlendLayersAtOpacity();

    void loadMaskImage_Should_ReplaceMaskAsOneStep();
    void loadMaskImage_Should_CoverStrayWords_When_FileHasOtherColours();
    void loadMaskImage_Should_DoNothing_When_NoMaskPixel();

private:
    ScribbleArea* area = nullptr;
    RecordingTool* tool = nullptr;
};

void TestCanvas::init()
{
    area = new ScribbleArea;
    tool = new RecordingTool(area);
    area->setTool(tool);
}

// Runs after each test row, also a failed one. The canvas goes first, so it never holds a pointer
// to a deleted tool. The canvas must not own the tool, or it would be deleted twice.
void TestCanvas::cleanup()
{
    delete area;
    delete tool;
}

void TestCanvas::widgetToImage_Should_TruncateAndClampIntoPhoto_data()
{
    QTest::addColumn<QSize>("widget");
    QTest::addColumn<float>("zoom");
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<QPoint>("expected");

    // Photo 100 x 50. At zoom 1 in a 300 x 250 widget the offsets are 100, 100;
    // at zoom 2 in a 301 x 250 widget they are 50.5, 75.
    QTest::newRow("inside") << QSize(300, 250) << 1.0f << QPoint(150, 120) << QPoint(50, 20);
    // 10 - 100 gives column -90, which is clamped to 0, while the row stays 120 - 100 = 20.
    QTest::newRow("left margin maps to column 0") << QSize(300, 250) << 1.0f << QPoint(10, 120) << QPoint(0, 20);
    // 240 - 100 is row 140, past the end of the photo, and is clamped to 49.
    QTest::newRow("below maps to row h - 1") << QSize(300, 250) << 1.0f << QPoint(150, 240) << QPoint(50, 49);
    QTest::newRow("outside the widget") << QSize(300, 250) << 1.0f << QPoint(-40, 900) << QPoint(0, 49);
    QTest::newRow("half offset, first pixel") << QSize(301, 250) << 2.0f << QPoint(51, 75) << QPoint(0, 0);
    // The far edge at zoom 2: (174 - 75) / 2 = 49.5 is cut to 49, and the column must not go past
    // 99.
    QTest::newRow("half offset, last pixel") << QSize(301, 250) << 2.0f << QPoint(250, 174) << QPoint(99, 49);
    // The photo is painted from the whole pixel 50: pixel 50 covers 150 and 151.
    QTest::newRow("half offset, as painted") << QSize(301, 250) << 2.0f << QPoint(150, 100) << QPoint(50, 12);
    // The photo is 200 x 100 on screen and the widget only 60 x 40, so the offset is 0 and not
    // negative: 7 / 2 and 9 / 2 are cut to 3 and 4.
    QTest::newRow("larger than widget, no offset") << QSize(60, 40) << 2.0f << QPoint(7, 9) << QPoint(3, 4);
}

void TestCanvas::widgetToImage_Should_TruncateAndClampIntoPhoto()
{
    QFETCH(QSize, widget);
    QFETCH(float, zoom);
    QFETCH(QPoint, pos);
    QFETCH(QPoint, expected);
    area->setImage(new QImage(100, 50, QImage::Format_RGB32));
    area->setZoomFactor(zoom);
    // Comes last because setImage() can change the widget's size, and the offsets in the table
    // hold only for the row's own size.
    area->resize(widget);

    QCOMPARE(area->widgetToImage(pos), expected);
}

void TestCanvas::imageToWidget_Should_AddTheCentringOffset()
{
    area->setImage(new QImage(100, 50, QImage::Format_RGB32));
    area->setZoomFactor(2.0f);
    area->resize(301, 250);

    // The offset 50.5 is cut to 50, in step with where the photo is painted. Photo point 10 then
    // lands at 10 * 2 + 50 = 70 across and 10 * 2 + 75 = 95 down.
    QCOMPARE(area->imageToWidget(QPoint(0, 0)), QPoint(50, 75));
    QCOMPARE(area->imageToWidget(QPoint(10, 10)), QPoint(70, 95));
}

void TestCanvas::mappings_Should_GiveOrigin_When_NoPhoto()
{
    area->resize(300, 200);

    QCOMPARE(area->widgetToImage(QPoint(120, 80)), QPoint(0, 0));
    QCOMPARE(area->imageToWidget(QPoint(12, 8)), QPoint(0, 0));
}

void TestCanvas::setMaskRect_Should_SignalValidity_data()
{
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<bool>("expected");
    QTest::newRow("null") << QRect() << false;
    QTest::newRow("one pixel") << QRect(3, 4, 1, 1) << true;
    // The right edge 4 lies left of the left edge 5, so QRect counts it as invalid although it is
    // not the null rectangle.
    QTest::newRow("inverted") << QRect(QPoint(5, 5), QPoint(4, 9)) << false;
}

void TestCanvas::setMaskRect_Should_SignalValidity()
{
    QFETCH(QRect, rect);
    QFETCH(bool, expected);
    QSignalSpy spy(area, &ScribbleArea::maskChanged);

    area->setMaskRect(rect);
    // The same rectangle again must still signal, so listeners cannot rely on the signal meaning a
    // new value. The rectangle is stored as given, even when invalid.
    area->setMaskRect(rect);

    QCOMPARE(area->maskRect, rect);
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(0).at(0).toBool(), expected);
    QCOMPARE(spy.at(1).at(0).toBool(), expected);
}

void TestCanvas::setLines_Should_Signal_When_ListIsTheSame()
{
    QSignalSpy spy(area, &ScribbleArea::linesChanged);
    const QVector<QLine> lines { QLine(1, 2, 3, 4) };

    area->setLines(lines);
    // Passes the canvas its own list, so the setter must not empty its member before it has read
    // the argument.
    area->setLines(area->lines);
    area->setLines(QVector<QLine>());

    QCOMPARE(spy.count(), 3);
    QCOMPARE(spy.at(0).at(0).toBool(), true);
    QCOMPARE(spy.at(1).at(0).toBool(), true);
    QCOMPARE(spy.at(2).at(0).toBool(), false);
    QVERIFY(area->lines.isEmpty());
}

void TestCanvas::layerContentRect_Should_BoundLayerWordsAndClearOthers_data()
{
    QTest::addColumn<QVector<QPoint>>("pixels");
    QTest::addColumn<QVector<QRgb>>("words");
    QTest::addColumn<QRect>("expected");

    // The scanned area is (10, 10) to (19, 19).
    QTest::newRow("bottom-right corner only")
        << QVector<QPoint> { QPoint(19, 19) } << QVector<QRgb> { LayerPixels::MaskWord } << QRect(19, 19, 1, 1);
    QTest::newRow("nothing") << QVector<QPoint>() << QVector<QRgb>() << QRect();
    // Half-transparent red and opaque white are not exact layer words, so they do not count as
    // content and are cleared to 0.
    QTest::newRow("stray values only") << QVector<QPoint> { QPoint(12, 12), QPoint(15, 17) }
                                       << QVector<QRgb> { 0x80FF0000, 0xFFFFFFFF } << QRect();
    // The stray value sits at (10, 10), outside the box of the two real words. If it counted, the
    // expected rectangle would start there. It differs from opaque green by one step of blue, so
    // the comparison must be exact.
    QTest::newRow("both colours and a stray value")
        << QVector<QPoint> { QPoint(11, 13), QPoint(16, 18), QPoint(10, 10) }
        << QVector<QRgb> { LayerPixels::DonorWord, LayerPixels::MaskWord, 0xFF00FF01 }
        << QRect(QPoint(11, 13), QPoint(16, 18));
    QTest::newRow("outside the area is ignored")
        << QVector<QPoint> { QPoint(25, 25), QPoint(14, 14) }
        << QVector<QRgb> { LayerPixels::MaskWord, LayerPixels::MaskWord } << QRect(14, 14, 1, 1);
}

void TestCanvas::layerContentRect_Should_BoundLayerWordsAndClearOthers()
{
    QFETCH(QVector<QPoint>, pixels);
    QFETCH(QVector<QRgb>, words);
    QFETCH(QRect, expected);
    QImage layer(30, 30, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, and leftover values could look like content.
    layer.fill(0);
    for (int i = 0; i < pixels.size(); ++i)
        layer.setPixel(pixels[i], words[i]);
    const QRect scanned(10, 10, 10, 10);

    QCOMPARE(area->layerContentRect(&layer, scanned), expected);

    for (int i = 0; i < pixels.size(); ++i) {
        // A word survives if it is exactly one of the two layer words or lies outside the scanned
        // area. Anything else inside must have been cleared, so the scan also changes the layer.
        const bool kept
            = words[i] == LayerPixels::MaskWord || words[i] == LayerPixels::DonorWord || !scanned.contains(pixels[i]);
        QCOMPARE(layer.pixel(pixels[i]), kept ? words[i] : 0u);
    }
}

void TestCanvas::updateDonorRect_Should_GrowAndClearUnderMask_When_Painting()
{
    loadPhoto(area, 60, 40);
    LayerPixels::fillRect(area->donorImage, QRect(5, 5, 10, 10), LayerPixels::DonorWord);
    // Set by hand because fillRect() writes only the pixels; the canvas does not learn of them.
    area->donorRect = QRect(5, 5, 10, 10);
    // Mask under the new donor and under the old one.
    LayerPixels::fillRect(area->maskImage, QRect(30, 10, 2, 2), LayerPixels::MaskWord);
    LayerPixels::fillRect(area->maskImage, QRect(6, 6, 2, 2), LayerPixels::MaskWord);
    LayerPixels::fillRect(area->donorImage, QRect(25, 8, 10, 10), LayerPixels::DonorWord);

    // The second argument is false for painting: the rectangle just grows to take in the edit,
    // without a new scan for content.
    area->updateDonorRect(QRect(25, 8, 10, 10), false);

    QCOMPARE(area->defaultDonor, false);
    // The union of (5, 5) to (14, 14) and (25, 8) to (34, 17), including the empty gap between
    // them.
    QCOMPARE(area->donorRect, QRect(QPoint(5, 5), QPoint(34, 17)));
    // Masked, inside the latest edit, and therefore cleared. Its neighbour at x = 29 has no mask
    // and keeps the donor word.
    QCOMPARE(area->donorImage->pixel(30, 10), 0u);
    QCOMPARE(area->donorImage->pixel(29, 10), LayerPixels::DonorWord);
    // Old donor pixels under the mask stay: only the latest edit is cleaned.
    QCOMPARE(area->donorImage->pixel(6, 6), LayerPixels::DonorWord);
}

void TestCanvas::updateDonorRect_Should_ShrinkToContent_When_Erasing()
{
    loadPhoto(area, 60, 40);
    LayerPixels::fillRect(area->donorImage, QRect(5, 5, 10, 10), LayerPixels::DonorWord);
    area->donorRect = QRect(5, 5, 10, 10);
    // Erases the upper six rows, 5 to 10, and leaves rows 11 to 14.
    LayerPixels::fillRect(area->donorImage, QRect(5, 5, 10, 6), 0);

    area->updateDonorRect(QRect(5, 5, 10, 6), true);

    // Erasing must measure the remaining content. A union with the edit would have kept the full
    // 10 x 10.
    QCOMPARE(area->donorRect, QRect(5, 11, 10, 4));
    QCOMPARE(area->defaultDonor, false);
}

void TestCanvas::clearDonorUnderMask_Should_OnlyTouchExactMaskWordsInsideRect()
{
    loadPhoto(area, 20, 20);
    area->donorImage->fill(LayerPixels::DonorWord);
    area->maskImage->setPixel(2, 2, LayerPixels::MaskWord);
    // One step of blue away from the mask word, so it does not count as mask and the donor below
    // it stays.
    area->maskImage->setPixel(3, 3, 0xFFFF0001);
    area->maskImage->setPixel(15, 15, LayerPixels::MaskWord);

    // Covers pixels 0 to 9 only. The mask word at (15, 15) is exact but lies outside, so its donor
    // pixel stays too.
    area->clearDonorUnderMask(QRect(0, 0, 10, 10));

    QCOMPARE(area->donorImage->pixel(2, 2), 0u);
    QCOMPARE(area->donorImage->pixel(3, 3), LayerPixels::DonorWord);
    QCOMPARE(area->donorImage->pixel(15, 15), LayerPixels::DonorWord);
}

void TestCanvas::pasteImage_Should_CopyTopLeftOfPieceWordByWord()
{
    QImage layer(10, 10, QImage::Format_ARGB32);
    layer.fill(0);
    QImage piece(6, 6, QImage::Format_ARGB32);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            piece.setPixel(x, y, qRgba(x * 40, y * 40, 7, x == y ? 0 : 128));

    // The piece is 6 x 6 but the target only 4 x 2, so its top-left corner is copied and the rest
    // ignored. On its diagonal the piece has colour with alpha 0; blending would lose those words,
    // so a plain copy is required.
    ScribbleArea::pasteImage(&layer, piece, QRect(3, 4, 4, 2));

    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            const bool inside = QRect(3, 4, 4, 2).contains(x, y);
            // Layer pixel (3, 4) takes piece pixel (0, 0), and (6, 5) takes (3, 1). Outside the
            // target the layer must still be 0.
            QCOMPARE(layer.pixel(x, y), inside ? piece.pixel(x - 3, y - 4) : 0u);
        }
    }
}

void TestCanvas::rawImage_Should_RoundTrip()
{
    const QImage photo
        = QImage(testsupport::fixture("cat_451x300_rgb8_no_exif.png")).convertToFormat(QImage::Format_RGB32);
    QVERIFY(!photo.isNull());
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);

    QVERIFY(ScribbleArea::writeRawImage(photo, &buffer));
    // Pixels only, with no header: 451 x 300 x 4 = 541,200 bytes.
    QCOMPARE(buffer.size(), qint64(photo.sizeInBytes()));
    buffer.reset();
    // The data carries neither size nor format, so the caller must provide an image that already
    // has both.
    QImage copy(photo.size(), photo.format());
    QVERIFY(ScribbleArea::readRawImage(&copy, &buffer));

    QCOMPARE(copy, photo);
}

void TestCanvas::readRawImage_Should_Fail_When_DataEndsEarly()
{
    QImage photo(40, 30, QImage::Format_RGB32);
    photo.fill(0xFF123456);
    QByteArray bytes;
    QBuffer writer(&bytes);
    writer.open(QIODevice::WriteOnly);
    ScribbleArea::writeRawImage(photo, &writer);
    // A row is 160 bytes and the whole photo 4800. Dropping 161 loses the last row and one byte of
    // the row before, so the reader meets a partial row.
    bytes.chop(photo.bytesPerLine() + 1);
    QBuffer reader(&bytes);
    reader.open(QIODevice::ReadOnly);

    QImage copy(photo.size(), photo.format());
    QVERIFY(!ScribbleArea::readRawImage(&copy, &reader));
}

void TestCanvas::writeRawImage_Should_Fail_When_DeviceRefusesWrites()
{
    QImage photo(4, 3, QImage::Format_RGB32);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    // Qt prints this warning for the refused write. Announcing it keeps the log quiet, and the
    // test fails if the warning does not come.
    QTest::ignoreMessage(QtWarningMsg, "QIODevice::write (QBuffer): ReadOnly device");

    QVERIFY(!ScribbleArea::writeRawImage(photo, &buffer));
}

void TestCanvas::originalPhotoRows_Should_GiveThePhotoAsOpened()
{
    QImage photo(37, 23, QImage::Format_RGB32);
    // No channel overflows: the largest values are 36 * 7 = 252 and 22 * 11 = 242. Green differs
    // from row to row, so a row taken from the wrong place is noticed.
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x)
            photo.setPixel(x, y, qRgb(x * 7, y * 11, x ^ y));
    loadPhoto(area, photo);
    // Overwrites the photo on the canvas, so rows taken from it instead of the kept copy would not
    // match.
    area->image->fill(Qt::red);
    const auto sameRow = [&photo](const QRgb* row, int y) {
        return row && std::memcmp(row, photo.constScanLine(y), size_t(photo.bytesPerLine())) == 0;
    };

    OriginalPhotoRows rows(area);

    for (int y = 0; y < photo.height(); ++y)
        QVERIFY2(sameRow(rows.row(y), y), qPrintable(QString::number(y)));
    // After the last row the reader has to go back, first to 5 and then to 2. Reading on from the
    // current place in the file would fail here.
    QVERIFY(sameRow(rows.row(5), 5));
    QVERIFY(sameRow(rows.row(2), 2));
    QVERIFY(!rows.row(-1));
    QVERIFY(!rows.row(photo.height()));
}

void TestCanvas::originalPhotoRows_Should_GiveNoRow_When_CopyIsMissing_data()
{
    QTest::addColumn<QString>("how");

    QTest::newRow("no photo") << "no photo";
    QTest::newRow("no copy") << "no copy";
    QTest::newRow("copy cut short") << "cut short";
}

void TestCanvas::originalPhotoRows_Should_GiveNoRow_When_CopyIsMissing()
{
    QFETCH(QString, how);
    if (how != QLatin1String("no photo"))
        loadPhoto(area, 20, 10);
    if (how == QLatin1String("no copy")) {
        delete area->originalFile;
        // Cleared as well as deleted, so that neither the canvas nor the rows use the deleted file
        // later.
        area->originalFile = nullptr;
    } else if (how == QLatin1String("cut short")) {
        // Leaves 799 of 800 bytes. Row 0 is still complete in the file, yet no row may be given,
        // so the copy counts as a whole or not at all.
        QVERIFY(area->originalFile->resize(area->originalFile->size() - 1));
    }

    OriginalPhotoRows rows(area);

    QVERIFY(!rows.row(0));
}

void TestCanvas::setImage_Should_ResetEverythingOfThePreviousPhoto()
{
    loadPhoto(area, 40, 30);
    editLayer(area, ScribbleArea::MaskMode, QRect(2, 2, 5, 5));
    area->lines = { QLine(1, 1, 9, 9) };
    auto* photo = new QImage(64, 48, QImage::Format_RGB32);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            photo->setPixel(x, y, qRgb(x * 3, y * 5, 77));
    // Copied before setImage() takes the pointer; from then on the canvas may do with the image
    // what it likes.
    const QImage expected = *photo;

    area->setImage(photo);

    QVERIFY(!area->undoStack->canUndo());
    // canUndo() alone would not notice steps left over for redo.
    QCOMPARE(area->undoStack->count(), 0);
    QCOMPARE(area->maskRect, QRect());
    QCOMPARE(area->donorRect, QRect());
    // Back to the state of a fresh photo; updateDonorRect() had to turn this off in the tests
    // above.
    QVERIFY(area->defaultDonor);
    QVERIFY(area->lines.isEmpty());
    for (QImage* layer : { area->maskImage, area->donorImage, area->guideImage }) {
        QCOMPARE(layer->size(), QSize(64, 48));
        QCOMPARE(layer->format(), QImage::Format_ARGB32);
    }
    QCOMPARE(contentBox(*area->maskImage), QRect());
    QCOMPARE(contentBox(*area->donorImage), QRect());
    QVERIFY(area->originalFile);
    // The file is left at its start, so readRawImage() can read it below without a seek.
    QCOMPARE(area->originalFile->pos(), qint64(0));
    QImage original(expected.size(), expected.format());
    QVERIFY(ScribbleArea::readRawImage(&original, area->originalFile));
    QCOMPARE(original, expected);
}

void TestCanvas::setImage_Should_DropLayersAndRectangles_When_Null()
{
    loadPhoto(area, 40, 30);
    editLayer(area, ScribbleArea::MaskMode, QRect(2, 2, 5, 5));
    editLayer(area, ScribbleArea::DonorMode, QRect(20, 2, 5, 5));

    area->setImage(nullptr);

    QVERIFY(!area->image);
    QVERIFY(!area->maskImage);
    QVERIFY(!area->donorImage);
    QVERIFY(!area->guideImage);
    QVERIFY(!area->originalFile);
    QCOMPARE(area->maskRect, QRect());
    QCOMPARE(area->donorRect, QRect());
    QCOMPARE(area->undoStack->count(), 0);
    // Without a photo the widget shrinks to nothing instead of keeping the old photo's size.
    QCOMPARE(area->size(), QSize(0, 0));
}

void TestCanvas::mouseEvents_Should_ReachTool_OnlyWithPhoto()
{
    area->resize(100, 100);
    press(area, QPoint(10, 10));
    move(area, QPoint(10, 10));
    release(area, QPoint(10, 10));
    QWheelEvent wheel(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
        Qt::NoScrollPhase, false);
    QApplication::sendEvent(area, &wheel);
    // The counters only go up, so a sum of 0 means none of the three handlers reached the tool.
    QCOMPARE(tool->presses + tool->moves + tool->releases, 0);
    // The canvas handles the wheel itself, so the missing tool call would not show whether it
    // zoomed; the factor does.
    QCOMPARE(area->zoomFactor, 1.0f);

    loadPhoto(area, 50, 50);
    press(area, QPoint(10, 10));
    move(area, QPoint(10, 10));
    release(area, QPoint(10, 10));
    QCOMPARE(tool->presses, 1);
    QCOMPARE(tool->moves, 1);
    QCOMPARE(tool->releases, 1);
}

void TestCanvas::keyEvents_Should_ReachTool_WithoutPhoto()
{
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);

    QApplication::sendEvent(area, &key);

    // Unlike the mouse, keys are passed on with no photo loaded.
    QCOMPARE(tool->keys, 1);
}

void TestCanvas::stateSwitches_Should_UpdateTheCursor()
{
    QVector<AbstractTool*> announced;
    connect(area, &ScribbleArea::toolChanged, this, [&announced](AbstractTool* t) { announced.append(t); });
    RecordingTool other(area);

    area->setTool(&other);
    area->setMode(ScribbleArea::DonorMode);
    QCOMPARE(area->penColor, LayerPixels::DonorWord);
    area->setEraser(true);
    // Compared with the number 1, so eraser is expected to hold a plain integer and not some other
    // non-zero value.
    QCOMPARE(area->eraser, 1);
    area->setMode(ScribbleArea::MaskMode);
    QCOMPARE(area->penColor, LayerPixels::MaskWord);

    // Changing mode or eraser refreshes the cursor but must not announce a tool.
    QCOMPARE(announced, QVector<AbstractTool*> { &other });
    // One update each for setTool(), setMode(), setEraser() and the second setMode().
    QCOMPARE(other.cursorUpdates, 4);
    // The other tool is a local variable and ends with this function, so the canvas gets back the
    // one that cleanup() expects.
    area->setTool(tool);
}

void TestCanvas::wheelNotch_Should_ZoomAndKeepPixelUnderPointer()
{
    area->setImage(new QImage(100, 50, QImage::Format_RGB32));
    area->setZoomFactor(1.0f);
    area->resize(300, 250);
    QSignalSpy spy(area, &ScribbleArea::ensureVisible);
    // Setting the photo and the zoom may already have refreshed the cursor, so only the difference
    // counts.
    const int cursorUpdates = tool->cursorUpdates;
    // Offsets 100, 100 before: (150.4, 119.6) is the photo point (50.4, 19.6).
    // After zooming to 1.12 the photo is 112 x 56, offsets 94 and 97: the point
    // is at (150.45, 118.95).
    QWheelEvent wheel(QPointF(150.4, 119.6), QPointF(1150, 720), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
        Qt::NoScrollPhase, false);

    QApplication::sendEvent(area, &wheel);

    QCOMPARE(area->zoomFactor, float(1.0 + 0.12));
    QCOMPARE(tool->cursorUpdates, cursorUpdates + 1);
    QCOMPARE(spy.count(), 1);
    // Rounded to the nearest pixel: 118.95 becomes 119, where cutting would give 118 and let the
    // photo creep at each notch.
    QCOMPARE(spy.at(0).at(0).toPoint(), QPoint(150, 119));
    // The global position is passed through untouched, because the receiver needs it to place the
    // point under the pointer.
    QCOMPARE(spy.at(0).at(1).toPoint(), QPoint(1150, 720));
}

void TestCanvas::paint_Should_BlendLayersAtOpacity_data()
{
    QTest::addColumn<bool>("donorVisible");
    QTest::addColumn<bool>("viewingOriginal");
    QTest::addColumn<QRgb>("maskPixel");
    QTest::addColumn<QRgb>("donorPixel");
    QTest::addColumn<QRgb>("bothPixel");

    // White photo; red and green drawn over it at 0.6.
    const QRgb white = 0xFFFFFFFF;
    // Over white, red at 0.6 leaves the other channels 255 * 0.4 = 102, and its own stays at 255.
    const QRgb red = qRgb(255, 102, 102);
    const QRgb green = qRgb(102, 255, 102);
    // The donor is painted over the mask. Green at 0.6 over (255, 102, 102) gives 255 * 0.4 = 102,
    // 102 * 0.4 + 153 = 194 and 102 * 0.4 = 41. The other order would swap red and green.
    QTest::newRow("layers") << true << false << red << green << qRgb(102, 194, 41);
    QTest::newRow("donor hidden") << false << false << red << white << red;
    QTest::newRow("viewing original") << true << true << white << white << white;
}

void TestCanvas::paint_Should_BlendLayersAtOpacity()
{
    QFETCH(bool, donorVisible);
    QFETCH(bool, viewingOriginal);
    QFETCH(QRgb, maskPixel);
    QFETCH(QRgb, donorPixel);
    QFETCH(QRgb, bothPixel);
    loadPhoto(area, 40, 20);
    area->resize(60, 20);
    // The mask covers columns 0 to 19 and the donor 10 to 39, so both lie on 10 to 19.
    LayerPixels::fillRect(area->maskImage, QRect(0, 0, 20, 20), LayerPixels::MaskWord);
    LayerPixels::fillRect(area->donorImage, QRect(10, 0, 30, 20), LayerPixels::DonorWord);
    area->setDonorVisible(donorVisible);
    area->viewingOriginal = viewingOriginal;

    // Renders the widget into a pixmap without showing it.
    const QImage shown = area->grab().toImage();

    // The photo starts at x = 10 in the 60 pixel wide widget.
    auto near = [](QRgb a, QRgb b) {
        // Two steps per channel are allowed, since blending rounds.
        return qAbs(qRed(a) - qRed(b)) <= 2 && qAbs(qGreen(a) - qGreen(b)) <= 2 && qAbs(qBlue(a) - qBlue(b)) <= 2;
    };
    // Widget columns 15, 45 and 25 are photo columns 5, 35 and 15: mask alone, donor alone, and
    // both.
    QVERIFY2(near(shown.pixel(15, 10), maskPixel), qPrintable(QString::number(shown.pixel(15, 10), 16)));
    QVERIFY2(near(shown.pixel(45, 10), donorPixel), qPrintable(QString::number(shown.pixel(45, 10), 16)));
    QVERIFY2(near(shown.pixel(25, 10), bothPixel), qPrintable(QString::number(shown.pixel(25, 10), 16)));
}

void TestCanvas::loadMaskImage_Should_ReplaceMaskAsOneStep()
{
    loadPhoto(area, 50, 40);
    editLayer(area, ScribbleArea::MaskMode, QRect(2, 2, 6, 6));
    const QImage before = *area->maskImage;
    // The file must go into the mask layer even while the donor is being edited.
    area->setMode(ScribbleArea::DonorMode);
    QImage file(50, 40, QImage::Format_ARGB32);
    file.fill(0);
    LayerPixels::fillRect(&file, QRect(20, 10, 8, 5), LayerPixels::MaskWord);
    QSignalSpy spy(area, &ScribbleArea::maskChanged);

    area->loadMaskImage(&file);

    // One step from editLayer() and a single one for the load, although the load both removes the
    // old mask and adds the new one.
    QCOMPARE(area->undoStack->count(), 2);
    QCOMPARE(*area->maskImage, file);
    // Spans the old mask, (2, 2) to (7, 7), and the new one, (20, 10) to (27, 14), although the
    // old pixels are gone.
    QCOMPARE(area->maskRect, QRect(QPoint(2, 2), QPoint(27, 14)));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toBool(), true);

    area->undoStack->undo();
    QCOMPARE(*area->maskImage, before);
    QCOMPARE(area->maskRect, QRect(2, 2, 6, 6));

    area->undoStack->redo();
    QCOMPARE(*area->maskImage, file);
}

void TestCanvas::loadMaskImage_Should_CoverStrayWords_When_FileHasOtherColours()
{
    loadPhoto(area, 50, 40);
    QImage file(50, 40, QImage::Format_ARGB32);
    file.fill(0);
    file.setPixel(10, 10, LayerPixels::MaskWord);
    file.setPixel(45, 35, 0xFFFFFFFF);

    area->loadMaskImage(&file);

    // The white pixel is no mask word but is copied with the rest, so the rectangle has to reach
    // it; otherwise undo could leave it behind.
    QCOMPARE(area->maskRect, QRect(QPoint(10, 10), QPoint(45, 35)));
    QCOMPARE(area->maskImage->pixel(45, 35), 0xFFFFFFFFu);
    area->undoStack->undo();
    QCOMPARE(contentBox(*area->maskImage), QRect());
}

void TestCanvas::loadMaskImage_Should_DoNothing_When_NoMaskPixel()
{
    loadPhoto(area, 50, 40);
    QImage file(50, 40, QImage::Format_ARGB32);
    // Half-transparent red on each pixel: close to the mask colour but not the exact word, so the
    // file counts as having no mask.
    file.fill(0x80FF0000);
    // Width and height are swapped, so the number of pixels is the same 2000. A check of the count
    // alone would let it through.
    QImage wrongSize(40, 50, QImage::Format_ARGB32);
    wrongSize.fill(LayerPixels::MaskWord);
    QSignalSpy spy(area, &ScribbleArea::maskChanged);

    area->loadMaskImage(&file);
    area->loadMaskImage(&wrongSize);
    area->loadMaskImage(nullptr);

    // Refused files must not leave an empty undo step either, nor send a signal.
    QCOMPARE(area->undoStack->count(), 0);
    QCOMPARE(contentBox(*area->maskImage), QRect());
    QCOMPARE(spy.count(), 0);
}

QTEST_MAIN(TestCanvas)
#include "test_canvas.moc"
