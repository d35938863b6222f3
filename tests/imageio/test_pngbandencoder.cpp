// The PNG encoder whose row bands are compressed apart, some while a fill
// runs: its file must hold exactly the photo's pixels and resolution wherever
// the bands are cut and whenever each was encoded, refuse bands that do not
// make up the photo, keep the colour space, texts and offset as Qt's writer
// writes them, and leave photos in other formats to Qt.

#include "photowriter.h"
#include "pngbandencoder.h"

#include <QBuffer>
#include <QColorSpace>
#include <QImage>
#include <QImageWriter>
#include <QtTest>

#include <vector>

namespace {

using Band = PngBandEncoder::Band;

// Texture with edges, smooth runs and noise.
QImage picture(QImage::Format format, int width, int height)
{
    QImage image(width, height, format);
    // The fixed start and the wrap of quint32 at 32 bits give the same picture on each run.
    quint32 noise = 12345;
    for (int y = 0; y < height; ++y) {
        // Reading a row as QRgb needs 32 bits per pixel, so only formats such as RGB32 and ARGB32
        // may be asked for.
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            noise = noise * 1103515245u + 12345u;
            // The top five bits remain, a grain of 0 to 31.
            const int grain = int(noise >> 27);
            // ARGB32 runs through many alphas, 0 at the top left corner among them, so the colours
            // of fully transparent pixels must survive as well.
            const int alpha = format == QImage::Format_ARGB32 ? (x * 7 + y) % 256 : 255;
            // Red is a ramp with grain: at x = 86 of 173 it is 126 plus the grain, and near the
            // right edge it may wrap past 255. Green jumps from 40 to 200 at half height.
            row[x] = qRgba((x * 255 / width + grain) % 256, (y < height / 2 ? 40 : 200), (x ^ y) % 256, alpha);
        }
    }
    return image;
}

// Cuts are the rows where bands end, exclusive and in rising order, and the height is added as the
// last end. For 100 rows, { 40 } gives 0-40 and 40-100, while { 100 } gives 0-100 and an empty
// band 100-100.
std::vector<Band> bandsCutAt(const QImage& image, const QVector<int>& cuts, int quality)
{
    std::vector<Band> bands;
    int first = 0;
    for (int end : cuts + QVector<int> { image.height() }) {
        bands.push_back(PngBandEncoder::encode(image, first, end, quality));
        first = end;
    }
    return bands;
}

// A failed check leaves only this helper: the test counts as failed, but its caller goes on.
void verifyHoldsExactly(const QByteArray& file, const QImage& image)
{
    QVERIFY(!file.isEmpty());
    const QImage decoded = QImage::fromData(file, "PNG");
    QCOMPARE(decoded.size(), image.size());
    // Checked before the conversion below, which would hide an alpha channel lost or added.
    QCOMPARE(decoded.hasAlphaChannel(), image.hasAlphaChannel());
    QCOMPARE(decoded.convertToFormat(image.format()), image);
    QCOMPARE(decoded.dotsPerMeterX(), image.dotsPerMeterX());
    QCOMPARE(decoded.dotsPerMeterY(), image.dotsPerMeterY());
}

}

class TestPngBandEncoder : public QObject {
    Q_OBJECT

private slots:
    void keepsThePhotoWhereverTheBandsAreCut_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("dotsPerMeter");
        QTest::addColumn<int>("quality");
        QTest::addColumn<QVector<int>>("cuts");
        QTest::newRow("rgb default quality, one band") << int(QImage::Format_RGB32) << 3780 << -1 << QVector<int> {};
        QTest::newRow("rgb 85, the command's default") << int(QImage::Format_RGB32) << 3780 << 85 << QVector<int> { 1 };
        // The bands are 0-0, 0-50 and 50-100: the first holds no row, yet the file must still
        // begin properly.
        QTest::newRow("rgb 90, stored, first band empty")
            << int(QImage::Format_RGB32) << 2835 << 90 << QVector<int> { 0, 50 };
        QTest::newRow("rgb 0, strongest") << int(QImage::Format_RGB32) << 3780 << 0 << QVector<int> { 40 };
        // The last band is 100-100, so the stream has to be ended although no row is left to end
        // it with.
        QTest::newRow("rgb 0, strongest, last band empty")
            << int(QImage::Format_RGB32) << 3780 << 0 << QVector<int> { 40, 100 };
        QTest::newRow("rgb 85, last band empty") << int(QImage::Format_RGB32) << 3780 << 85 << QVector<int> { 100 };
        // Rows 49, 50 and 99 are bands of their own, so a band's first row is also its last.
        QTest::newRow("rgb 40, no resolution, one-row bands")
            << int(QImage::Format_RGB32) << 0 << 40 << QVector<int> { 49, 50, 51, 99 };
        QTest::newRow("argb 85") << int(QImage::Format_ARGB32) << 3780 << 85 << QVector<int> { 37, 38 };
        QTest::newRow("argb 100") << int(QImage::Format_ARGB32) << 3780 << 100 << QVector<int> { 10, 20, 30 };
    }

    void keepsThePhotoWhereverTheBandsAreCut()
    {
        QFETCH(int, format);
        QFETCH(int, dotsPerMeter);
        QFETCH(int, quality);
        QFETCH(QVector<int>, cuts);
        QImage image = picture(QImage::Format(format), 173, 100);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        QVERIFY(PngBandEncoder::canEncode(image));

        // The quality given to assemble is the one the bands were encoded with.
        verifyHoldsExactly(PngBandEncoder::assemble(image, quality, bandsCutAt(image, cuts, quality)), image);
    }

    // Large enough for two threads, and stored so that the rows need many
    // IDAT chunks; the program's saves go this way.
    void encodesALargePhotoWhole_data()
    {
        QTest::addColumn<int>("quality");
        QTest::newRow("stored") << 100;
        QTest::newRow("fastest") << 90;
    }

    void encodesALargePhotoWhole()
    {
        QFETCH(int, quality);
        // Filtered, the rows take 900 * (1 + 1280 * 3) = 3456900 bytes. The resolutions set below
        // differ, so swapped axes would show.
        QImage image = picture(QImage::Format_RGB32, 1280, 900);
        image.setDotsPerMeterX(3780);
        image.setDotsPerMeterY(2835);
        verifyHoldsExactly(PngBandEncoder::encodeWhole(image, quality), image);
        // Compares the bytes of two separate encodings, so the result must not depend on how
        // threads happen to run.
        QCOMPARE(PhotoWriter::encode(image, "png", quality), PngBandEncoder::encodeWhole(image, quality));
    }

    // A fill changes the rows between two bands encoded beforehand: each
    // band holds its rows as they were when it was encoded, and the Up
    // filter of the first row below reads the changed row above it.
    void encodesEachBandWhenAsked()
    {
        const QImage before = picture(QImage::Format_RGB32, 64, 48);
        QImage after = before.copy();
        // Paints columns 5 to 34 of rows 20 to 29; row 30 is the first one below that stays the
        // same.
        for (int y = 20; y < 30; ++y)
            std::fill_n(reinterpret_cast<QRgb*>(after.scanLine(y)) + 5, 30, qRgb(0, 0, 255));

        std::vector<Band> bands;
        bands.push_back(PngBandEncoder::encode(before, 0, 20, 85));
        // Starts at 31 and not at 30, because the Up filter of a band's first row reads the row
        // above. Row 31 reads row 30, which the fill leaves alone; a band from 30 would hold
        // differences to the old row 29 and decode to wrong pixels.
        const Band below = PngBandEncoder::encode(before, 31, 48, 85);
        // Takes in row 30 besides the changed rows, so that its difference is to the new row 29.
        // The row above this band, 19, is the same in both images.
        bands.push_back(PngBandEncoder::encode(after, 20, 31, 85));
        // Encoded before the middle band but added after it: bands are handed over in the order of
        // their rows, not of their encoding.
        bands.push_back(below);
        verifyHoldsExactly(PngBandEncoder::assemble(after, 85, bands), after);
    }

    void refusesBandsThatDoNotMakeUpThePhoto_data()
    {
        QTest::addColumn<QVector<int>>("firsts");
        QTest::addColumn<QVector<int>>("ends");
        QTest::addColumn<bool>("lastNotEncoded");
        // Row 20 is in no band; in the next case row 19 is in two, and after that row 31 is
        // missing.
        QTest::newRow("gap") << QVector<int> { 0, 21 } << QVector<int> { 20, 32 } << false;
        QTest::newRow("overlap") << QVector<int> { 0, 19 } << QVector<int> { 20, 32 } << false;
        QTest::newRow("bottom rows missing") << QVector<int> { 0, 20 } << QVector<int> { 20, 31 } << false;
        // Together the two bands cover the photo exactly, so only their order is wrong.
        QTest::newRow("out of order") << QVector<int> { 20, 0 } << QVector<int> { 32, 20 } << false;
        QTest::newRow("a band not encoded") << QVector<int> { 0, 20 } << QVector<int> { 20, 32 } << true;
        QTest::newRow("no band") << QVector<int> {} << QVector<int> {} << false;
    }

    void refusesBandsThatDoNotMakeUpThePhoto()
    {
        QFETCH(QVector<int>, firsts);
        QFETCH(QVector<int>, ends);
        QFETCH(bool, lastNotEncoded);
        const QImage image = picture(QImage::Format_RGB32, 32, 32);
        std::vector<Band> bands;
        // Each band is encoded from valid rows of the photo itself, so a refusal must come from
        // how the bands fit together.
        for (int i = 0; i < firsts.size(); ++i)
            bands.push_back(PngBandEncoder::encode(image, firsts[i], ends[i], 85));
        if (lastNotEncoded)
            bands.back().encoded = false;
        QVERIFY(PngBandEncoder::assemble(image, 85, bands).isEmpty());
    }

    // The quality picks zlib's level as in Qt's writer: 100 stores the rows.
    void qualityPicksTheCompression()
    {
        const QImage image = picture(QImage::Format_RGB32, 173, 100);
        const int stored = PngBandEncoder::encodeWhole(image, 100).size();
        const int fast = PngBandEncoder::encodeWhole(image, 85).size();
        const int strongest = PngBandEncoder::encodeWhole(image, 0).size();
        // Equal sizes are allowed between the last two, as a stronger level need not find anything
        // more to save; storing must be strictly larger.
        QVERIFY2(stored > fast && fast >= strongest,
            qPrintable(QStringLiteral("sizes %1, %2, %3").arg(stored).arg(fast).arg(strongest)));
    }

    // The colour space, texts and offset are written as Qt's writer writes
    // them: read back, they are what Qt's own file gives.
    void keepsTheAttributesQtWrites_data()
    {
        QTest::addColumn<QImage>("image");
        const QImage rgb = picture(QImage::Format_RGB32, 16, 16);
        // Each copy gets one kind of attribute, so a failing case names the kind at fault; the
        // last image joins them all.
        QImage withText = rgb.copy();
        withText.setText(QStringLiteral("Description"), QStringLiteral("a lake"));
        withText.setText(QStringLiteral("Comment"), QString(3000, QLatin1Char('x')));
        QImage withOffset = rgb.copy();
        withOffset.setOffset(QPoint(3, 4));
        QImage withColourSpace = rgb.copy();
        withColourSpace.setColorSpace(QColorSpace::DisplayP3);
        QImage withEverything = picture(QImage::Format_ARGB32, 16, 16);
        withEverything.setColorSpace(QColorSpace(QColorSpace::Primaries::AdobeRgb, 2.2f));
        // The accented letter lies outside ASCII, so the text's encoding counts too.
        withEverything.setText(QStringLiteral("Title"), QStringLiteral("caf\u00e9"));
        // A negative x checks that the offset is written as a signed number.
        withEverything.setOffset(QPoint(-2, 9));
        QTest::newRow("text") << withText;
        QTest::newRow("offset") << withOffset;
        QTest::newRow("colour space") << withColourSpace;
        QTest::newRow("RGBA with all three") << withEverything;
    }

    void keepsTheAttributesQtWrites()
    {
        QFETCH(QImage, image);
        QVERIFY(PngBandEncoder::canEncode(image));
        const QByteArray file = PngBandEncoder::encodeWhole(image, 85);
        verifyHoldsExactly(file, image);
        QByteArray byQt;
        QBuffer device(&byQt);
        device.open(QIODevice::WriteOnly);
        QVERIFY(QImageWriter(&device, "png").write(image));
        const QImage decoded = QImage::fromData(file, "PNG");
        // Expected values come from Qt's own file and not from the image, since PNG keeps gamma
        // and chromaticities as rounded integers and may not give back exactly what was set.
        const QImage expected = QImage::fromData(byQt, "PNG");
        QCOMPARE(decoded.colorSpace(), expected.colorSpace());
        QCOMPARE(decoded.offset(), expected.offset());
        QCOMPARE(decoded.textKeys(), expected.textKeys());
        for (const QString& key : expected.textKeys())
            QCOMPARE(decoded.text(key), expected.text(key));
    }

    // Photos in other formats are left to Qt's writer.
    void leavesOtherPhotosToQt_data()
    {
        QTest::addColumn<QImage>("image");
        const QImage rgb = picture(QImage::Format_RGB32, 16, 16);
        // Reducing to a palette may lose colours, but the test compares with this reduced image
        // and not with the original.
        QTest::newRow("indexed") << rgb.convertToFormat(QImage::Format_Indexed8);
        QTest::newRow("grey") << rgb.convertToFormat(QImage::Format_Grayscale8);
        // The source is opaque, so premultiplying changes no colour and the way back to ARGB32 is
        // exact.
        QTest::newRow("premultiplied") << rgb.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }

    void leavesOtherPhotosToQt()
    {
        QFETCH(QImage, image);
        QVERIFY(!PngBandEncoder::canEncode(image));
        const QImage decoded = QImage::fromData(PhotoWriter::encode(image, "png", 85), "PNG");
        // The decoded image may come in another format than the one written, so both are brought
        // to ARGB32 first.
        QCOMPARE(decoded.convertToFormat(QImage::Format_ARGB32), image.convertToFormat(QImage::Format_ARGB32));
    }
};

QTEST_GUILESS_MAIN(TestPngBandEncoder)
#include "test_pngbandencoder.moc"
