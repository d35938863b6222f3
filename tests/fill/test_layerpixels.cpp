// The layer pixel routines shared by the canvas, the default donor, the
// headless command and the tests: content rectangles, word search, filling
// and pasting, at the layer's edges included; a photo's pixels of any depth
// copied from the fill's sources. Links no widget library.

#include "fillimages.h"
#include "layerpixels.h"

#include <QtTest>

using testsupport::emptyLayer;

// The tests compare stored words or bytes rather than visible colours, because a pixel with zero
// alpha can still carry a colour that has to be kept or found.
class TestLayerPixels : public QObject {
    Q_OBJECT

private slots:
    void contentRect_Should_BoundEveryNonZeroWordInsideArea_data();
    void contentRect_Should_BoundEveryNonZeroWordInsideArea();
    void containsWord_Should_FindOnlyTheExactWord();
    void fillRect_Should_SetOnlyTheRectClippedToTheLayer_data();
    void fillRect_Should_SetOnlyTheRectClippedToTheLayer();
    void paste_Should_ClipToLayerAndPiece_data();
    void paste_Should_ClipToLayerAndPiece();
    void paste_Should_ConvertPieceWithoutWords();
    void asWords_Should_ShareWordImagesAndConvertOthers();
    void copyFromSources_Should_CopyWholePixelsOfAnyDepth_data();
    void copyFromSources_Should_CopyWholePixelsOfAnyDepth();
    void takeAlphaFromSources_Should_KeepTheColourItsWordsAllow_data();
    void takeAlphaFromSources_Should_KeepTheColourItsWordsAllow();
};

void TestLayerPixels::contentRect_Should_BoundEveryNonZeroWordInsideArea_data()
{
    QTest::addColumn<QVector<QPoint>>("pixels");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QRect>("expected");

    const QRect whole(0, 0, 20, 10);
    // QRect compares its stored corners, so the answer for an empty layer must be the null
    // rectangle itself and not just some rectangle without area.
    QTest::newRow("empty layer") << QVector<QPoint>() << whole << QRect();
    QTest::newRow("one pixel in the last row and column")
        << QVector<QPoint> { QPoint(19, 9) } << whole << QRect(19, 9, 1, 1);
    QTest::newRow("first pixel") << QVector<QPoint> { QPoint(0, 0) } << whole << QRect(0, 0, 1, 1);
    // The corners are inclusive: columns 3 to 12 and rows 2 to 7, each bound set by a different
    // pixel or side of one.
    QTest::newRow("spread pixels") << QVector<QPoint> { QPoint(3, 7), QPoint(12, 2), QPoint(5, 5) } << whole
                                   << QRect(QPoint(3, 2), QPoint(12, 7));
    // The area covers columns 5 to 9 and rows 5 to 7, so only (8, 6) counts. As the second pixel
    // it gets the word 0x00000001, whose alpha is zero.
    QTest::newRow("pixels outside the area are ignored")
        << QVector<QPoint> { QPoint(1, 1), QPoint(8, 6), QPoint(18, 9) } << QRect(5, 5, 5, 3) << QRect(8, 6, 1, 1);
}

void TestLayerPixels::contentRect_Should_BoundEveryNonZeroWordInsideArea()
{
    QFETCH(QVector<QPoint>, pixels);
    QFETCH(QRect, area);
    QFETCH(QRect, expected);
    QImage layer = emptyLayer(QSize(20, 10));
    // Any non-zero word counts, transparent ones and stray colours included.
    const QRgb words[] = { LayerPixels::MaskWord, 0x00000001, 0x80FF00FF };
    // The words are dealt out in turn, so rows with several pixels mix opaque, transparent and
    // half transparent ones.
    for (int i = 0; i < pixels.size(); ++i)
        layer.setPixel(pixels[i], words[i % 3]);

    QCOMPARE(LayerPixels::contentRect(layer, area), expected);
}

void TestLayerPixels::containsWord_Should_FindOnlyTheExactWord()
{
    QImage layer = emptyLayer(QSize(7, 5));
    // Both words must be told apart from MaskWord by an exact comparison; the first search below
    // has to fail with them present.
    layer.setPixel(2, 1, 0xFFFF0001);
    layer.setPixel(3, 3, 0x7FFF0000);

    QVERIFY(!LayerPixels::containsWord(layer, LayerPixels::MaskWord));

    // The last column of the last row, so a search that stops one pixel or one row early misses
    // it.
    layer.setPixel(6, 4, LayerPixels::MaskWord);

    QVERIFY(LayerPixels::containsWord(layer, LayerPixels::MaskWord));
    QVERIFY(!LayerPixels::containsWord(layer, LayerPixels::DonorWord));
}

void TestLayerPixels::fillRect_Should_SetOnlyTheRectClippedToTheLayer_data()
{
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<QRect>("filled");

    QTest::newRow("inside") << QRect(2, 1, 3, 2) << QRect(2, 1, 3, 2);
    QTest::newRow("one pixel") << QRect(9, 5, 1, 1) << QRect(9, 5, 1, 1);
    // Columns -3 to 1 and rows -2 to 1 are asked for; what remains on the layer is 0 to 1 both
    // ways, two by two pixels.
    QTest::newRow("over the top-left corner") << QRect(-3, -2, 5, 4) << QRect(0, 0, 2, 2);
    QTest::newRow("over the bottom-right corner") << QRect(8, 4, 10, 10) << QRect(8, 4, 2, 2);
    QTest::newRow("outside") << QRect(12, 0, 3, 3) << QRect();
    // A null rectangle is accepted and changes nothing.
    QTest::newRow("null") << QRect() << QRect();
}

void TestLayerPixels::fillRect_Should_SetOnlyTheRectClippedToTheLayer()
{
    QFETCH(QRect, rect);
    QFETCH(QRect, filled);
    QImage layer = emptyLayer(QSize(10, 6));

    LayerPixels::fillRect(&layer, rect, LayerPixels::DonorWord);

    // The whole layer is read, not only the rectangle, so a write outside the clipped part is
    // caught too.
    for (int y = 0; y < layer.height(); ++y)
        for (int x = 0; x < layer.width(); ++x)
            QCOMPARE(layer.pixel(x, y), filled.contains(x, y) ? LayerPixels::DonorWord : 0u);
}

void TestLayerPixels::paste_Should_ClipToLayerAndPiece_data()
{
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<QSize>("pieceSize");
    QTest::addColumn<QRect>("pasted");

    QTest::newRow("inside, piece as big as the rect") << QRect(2, 1, 4, 3) << QSize(4, 3) << QRect(2, 1, 4, 3);
    QTest::newRow("piece bigger: its top-left part") << QRect(2, 1, 4, 3) << QSize(9, 9) << QRect(2, 1, 4, 3);
    QTest::newRow("piece smaller: only what it holds") << QRect(2, 1, 4, 3) << QSize(2, 2) << QRect(2, 1, 2, 2);
    // Columns 7 to 9 and rows 4 to 5 are left of the 5 x 5 rectangle on a layer of 10 x 6.
    QTest::newRow("rect over the bottom-right edge") << QRect(7, 4, 5, 5) << QSize(5, 5) << QRect(7, 4, 3, 2);
    // The part cut off is skipped in the piece as well: layer pixel (0, 0) takes piece pixel (2,
    // 1), not the piece's first one.
    QTest::newRow("rect over the top-left edge") << QRect(-2, -1, 4, 3) << QSize(4, 3) << QRect(0, 0, 2, 2);
    QTest::newRow("rect outside") << QRect(20, 20, 3, 3) << QSize(3, 3) << QRect();
}

void TestLayerPixels::paste_Should_ClipToLayerAndPiece()
{
    QFETCH(QRect, rect);
    QFETCH(QSize, pieceSize);
    QFETCH(QRect, pasted);
    QImage layer = emptyLayer(QSize(10, 6));
    QImage piece(pieceSize, QImage::Format_ARGB32);
    // Red and green carry the column and row, so a pixel taken from the wrong offset shows. On the
    // diagonal alpha is zero but the colour is not, so blending or skipping transparent pixels
    // would fail the comparison.
    for (int y = 0; y < piece.height(); ++y)
        for (int x = 0; x < piece.width(); ++x)
            piece.setPixel(x, y, qRgba(10 + x, 20 + y, 30, x == y ? 0 : 200));

    LayerPixels::paste(&layer, piece, rect);

    // Each pasted pixel comes from the same offset into the piece as into the rect.
    for (int y = 0; y < layer.height(); ++y) {
        for (int x = 0; x < layer.width(); ++x) {
            const QRgb expected = pasted.contains(x, y) ? piece.pixel(x - rect.left(), y - rect.top()) : 0u;
            QCOMPARE(layer.pixel(x, y), expected);
        }
    }
}

void TestLayerPixels::paste_Should_ConvertPieceWithoutWords()
{
    QImage layer = emptyLayer(QSize(4, 3));
    QImage piece(2, 2, QImage::Format_Indexed8);
    // An indexed piece stores one byte per pixel, a number into this table. Copying its bytes as
    // they are would put indexes on the layer instead of colours.
    piece.setColorTable({ 0u, LayerPixels::MaskWord });
    piece.fill(1);
    // For an indexed image the last argument is an index, so this pixel becomes the table's zero
    // word. It lands at (1, 2) on the layer, where 0 is expected.
    piece.setPixel(0, 1, 0);

    LayerPixels::paste(&layer, piece, QRect(1, 1, 2, 2));

    QCOMPARE(layer.pixel(1, 1), LayerPixels::MaskWord);
    QCOMPARE(layer.pixel(2, 2), LayerPixels::MaskWord);
    QCOMPARE(layer.pixel(1, 2), 0u);
    QCOMPARE(layer.pixel(0, 0), 0u);
}

void TestLayerPixels::asWords_Should_ShareWordImagesAndConvertOthers()
{
    QImage rgb(3, 2, QImage::Format_RGB32);
    rgb.fill(0xFF102030);
    QImage grey(3, 2, QImage::Format_Grayscale8);
    grey.fill(255);

    // Equal addresses mean that no pixels were copied: RGB32 already stores 32-bit words, so the
    // image can be used directly.
    QCOMPARE(LayerPixels::asWords(rgb).constBits(), rgb.constBits());
    const QImage converted = LayerPixels::asWords(grey);
    QCOMPARE(converted.format(), QImage::Format_ARGB32);
    // Grey 255 becomes opaque white: the conversion has to fill in the alpha that the grey format
    // lacks.
    QCOMPARE(converted.pixel(2, 1), 0xFFFFFFFFu);
}

void TestLayerPixels::copyFromSources_Should_CopyWholePixelsOfAnyDepth_data()
{
    QTest::addColumn<QImage::Format>("format");
    QTest::newRow("16-bit RGBA") << QImage::Format_RGBA64;
    QTest::newRow("16-bit RGB") << QImage::Format_RGBX64;
    QTest::newRow("16-bit grey") << QImage::Format_Grayscale16;
    QTest::newRow("32-bit words") << QImage::Format_ARGB32;
}

// Three of the six pixels get a source and three do not; two of them share the same source.
// Everything without a source, inside the rectangle or outside it, must keep its bytes.
void TestLayerPixels::copyFromSources_Should_CopyWholePixelsOfAnyDepth()
{
    QFETCH(QImage::Format, format);
    QImage photo(9, 7, format);
    for (int y = 0; y < photo.height(); ++y) {
        uchar* row = photo.scanLine(y);
        // Each byte depends on its row and its place in the row, so a copy of only part of a
        // pixel, or from a neighbour, leaves different bytes.
        for (int i = 0; i < photo.bytesPerLine(); ++i)
            row[i] = uchar(y * 37 + i * 11 + 5);
    }
    // Taken before the call, because the call changes the photo in place and the expected pixels
    // must come from the old state.
    const QImage before = photo.copy();
    const QRect r(2, 3, 3, 2);
    // One entry per pixel of the rectangle, row by row, holding a position in the photo; (-1, -1)
    // marks a pixel without a source. Index 4 is row 1, column 1 of the 3 x 2 rectangle, which is
    // (3, 4) in the photo.
    std::vector<QPoint> sources(6, QPoint(-1, -1));
    sources[0] = QPoint(8, 0); // (2, 3)
    sources[4] = QPoint(0, 6); // (3, 4)
    sources[5] = QPoint(8, 0); // (4, 4)

    LayerPixels::copyFromSources(&photo, r, sources);

    const int bytes = photo.depth() / 8;
    // Compares raw bytes, since QImage::pixel returns 8 bits per channel and would hide a loss in
    // the 16-bit formats. The size follows the depth: 8 bytes for RGBA64, 2 for Grayscale16.
    const auto pixel = [bytes](const QImage& image, int x, int y) {
        return QByteArray(reinterpret_cast<const char*>(image.constScanLine(y)) + x * bytes, bytes);
    };
    for (int y = 0; y < photo.height(); ++y) {
        for (int x = 0; x < photo.width(); ++x) {
            QPoint from(x, y);
            if (QPoint(x, y) == QPoint(2, 3) || QPoint(x, y) == QPoint(4, 4))
                from = QPoint(8, 0);
            else if (QPoint(x, y) == QPoint(3, 4))
                from = QPoint(0, 6);
            QCOMPARE(pixel(photo, x, y), pixel(before, from.x(), from.y()));
        }
    }
}

// The tests are found through the class's meta-object, so those defined below this line run as
// well.
QTEST_GUILESS_MAIN(TestLayerPixels)
void TestLayerPixels::takeAlphaFromSources_Should_KeepTheColourItsWordsAllow_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QRgb>("expected"); // the filled word of colour 0x40A0F0 over a source of alpha 0x80
    QTest::newRow("straight: the colour as it is") << int(QImage::Format_ARGB32) << QRgb(0x8040A0F0);
    // The channels are capped at the alpha, not scaled by it: 0x40 stays, while 0xA0 and 0xF0 both
    // become 0x80. A premultiplied word may hold no channel greater than its alpha.
    QTest::newRow("premultiplied: no channel above the alpha")
        << int(QImage::Format_ARGB32_Premultiplied) << QRgb(0x80408080);
}

void TestLayerPixels::takeAlphaFromSources_Should_KeepTheColourItsWordsAllow()
{
    QFETCH(int, format);
    QFETCH(QRgb, expected);
    QImage photo(3, 1, QImage::Format(format));
    // The words are written directly, as setPixel would convert the colour for the premultiplied
    // format.
    auto* words = reinterpret_cast<QRgb*>(photo.scanLine(0));
    words[0] = 0x80102030; // the source
    words[1] = 0xFF40A0F0; // filled, opaque as the fill gives it
    words[2] = 0x00000000; // not filled
    // The region is a copy of the photo's last two pixels. Its sources are still given as
    // positions in the photo, so pixel 0 of the region points to photo pixel (0, 0).
    QImage region = photo.copy(1, 0, 2, 1);

    LayerPixels::takeAlphaFromSources(&region, photo, QRect(1, 0, 2, 1), { QPoint(0, 0), QPoint(-1, -1) });

    // Read as raw words for the same reason: QImage::pixel would undo the premultiplication and
    // hide the capped channels.
    const auto* result = reinterpret_cast<const QRgb*>(region.constScanLine(0));
    QCOMPARE(result[0], expected);
    // The entry (-1, -1) means there is no source, so the unfilled pixel keeps its zero word.
    QCOMPARE(result[1], QRgb(0));
}

#include "test_layerpixels.moc"
