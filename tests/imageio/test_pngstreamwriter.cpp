// The PNG writer that encodes a photo band by band while a fill runs: its file
// must hold exactly the photo's pixels and resolution, be the same file
// wherever the bands are cut and however the photo is saved, and it must leave
// to Qt every photo whose extras only Qt's writer keeps.

#include "photowriter.h"
#include "pngstreamwriter.h"

#include <QColorSpace>
#include <QImage>
#include <QtTest>

#include <cstring>

namespace {

// Texture with edges, smooth runs and noise.
QImage picture(QImage::Format format, int width, int height)
{
    QImage image(width, height, format);
    quint32 noise = 12345;
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            noise = noise * 1103515245u + 12345u;
            const int grain = int(noise >> 27);
            // Runs through all alpha values in ARGB32, zero included, so the colours of fully
            // transparent pixels are tested too. At x = 40, y = 10 the sum 290 gives 34.
            const int alpha = format == QImage::Format_ARGB32 ? (x * 7 + y) % 256 : 255;
            row[x] = qRgba((x * 255 / width + grain) % 256, (y < height / 2 ? 40 : 200), (x ^ y) % 256, alpha);
        }
    }
    return image;
}

// Feeds the photo to one writer in two calls, in the order start, writeRows, finish. The row
// passed to writeRows is where writing stops, counted from the top of the photo, so the second
// call takes what the first left. A firstBand of 0 leaves everything to the second call, and the
// image height leaves it nothing. If a step refuses, the result is an empty array.
QByteArray streamed(const QImage& image, int quality, int firstBand)
{
    PngStreamWriter writer;
    if (!writer.start(image, quality) || !writer.writeRows(image, firstBand)
        || !writer.writeRows(image, image.height()))
        return QByteArray();
    return writer.finish();
}

}

class TestPngStreamWriter : public QObject {
    Q_OBJECT

private slots:
    // The photo has 100 rows, so the first bands of 0, 1, 99 and 100 rows are the edge cases:
    // nothing, a single row, all but the last, and everything. The cut at 50 falls on the jump in
    // green.
    void keepsThePhotoWhereverTheBandsAreCut_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("dotsPerMeter");
        QTest::addColumn<int>("quality");
        QTest::addColumn<int>("firstBand");
        QTest::newRow("rgb default quality") << int(QImage::Format_RGB32) << 3780 << -1 << 40;
        QTest::newRow("rgb 85, the command's default") << int(QImage::Format_RGB32) << 3780 << 85 << 1;
        QTest::newRow("rgb 90, stored") << int(QImage::Format_RGB32) << 2835 << 90 << 0;
        QTest::newRow("rgb 0, strongest") << int(QImage::Format_RGB32) << 3780 << 0 << 99;
        QTest::newRow("rgb 40, no resolution") << int(QImage::Format_RGB32) << 0 << 40 << 50;
        QTest::newRow("argb 85") << int(QImage::Format_ARGB32) << 3780 << 85 << 37;
        QTest::newRow("argb 100") << int(QImage::Format_ARGB32) << 3780 << 100 << 100;
    }

    void keepsThePhotoWhereverTheBandsAreCut()
    {
        QFETCH(int, format);
        QFETCH(int, dotsPerMeter);
        QFETCH(int, quality);
        QFETCH(int, firstBand);
        QImage image = picture(QImage::Format(format), 173, 100);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        QVERIFY(PngStreamWriter::canEncode(image));

        const QByteArray file = streamed(image, quality, firstBand);
        // An empty file decodes to a null image, which cannot equal the photo, so a refusal by the
        // writer fails at the next check.
        const QImage decoded = QImage::fromData(file, "PNG");
        QCOMPARE(decoded.convertToFormat(image.format()), image);
        QCOMPARE(decoded.hasAlphaChannel(), image.hasAlphaChannel());
        QCOMPARE(decoded.dotsPerMeterX(), image.dotsPerMeterX());
        QCOMPARE(decoded.dotsPerMeterY(), image.dotsPerMeterY());
        // The second file is written with all rows in the first call. Equal bytes mean that a cut
        // leaves no trace in the compressed data, which is stricter than equal pixels.
        QCOMPARE(file, streamed(image, quality, image.height()));
        QCOMPARE(PhotoWriter::encode(image, "png", quality), file);
    }

    // The quality picks zlib's level as in Qt's writer: 100 stores the rows.
    void qualityPicksTheCompression()
    {
        const QImage image = picture(QImage::Format_RGB32, 173, 100);
        // With firstBand at 0 all three files take their rows in one call, so the quality is the
        // only thing that differs between them.
        const int stored = streamed(image, 100, 0).size();
        const int fast = streamed(image, 85, 0).size();
        const int strongest = streamed(image, 0, 0).size();
        QVERIFY2(stored > fast && fast >= strongest,
            qPrintable(QStringLiteral("sizes %1, %2, %3").arg(stored).arg(fast).arg(strongest)));
    }

    // Rows below those written may change between two bands: the file holds
    // the rows as they were when they were written.
    void readsEachRowWhenItIsWritten()
    {
        QImage image = picture(QImage::Format_RGB32, 64, 48);
        QImage changed = image.copy();
        // Turns the whole copy blue, then puts the first 20 rows back from the original. Both
        // pictures thus agree on rows 0 to 19 and differ below.
        changed.fill(Qt::blue);
        // The copy has the same width and format, so a line has the same number of bytes in both.
        for (int y = 0; y < 20; ++y)
            std::memcpy(changed.scanLine(y), image.constScanLine(y), size_t(image.bytesPerLine()));

        PngStreamWriter writer;
        QVERIFY(writer.start(image, 85));
        // Hands over the original, whose rows from 20 down are not the final ones. If the writer
        // took in any of them now, the file would differ from the one expected at the end.
        QVERIFY(writer.writeRows(image, 20));
        // Counts rows, not calls, and a caller can tell from it where the next band begins.
        QCOMPARE(writer.rowsWritten(), 20);
        QVERIFY(writer.writeRows(changed, changed.height()));
        // The expected file comes from a picture that had its final rows from the start, so the
        // late change must not show even in the bytes.
        QCOMPARE(writer.finish(), PhotoWriter::encode(changed, "png", 85));
    }

    void refusesAFileWithRowsMissing()
    {
        const QImage image = picture(QImage::Format_RGB32, 32, 32);
        PngStreamWriter writer;
        QVERIFY(writer.start(image, 85));
        // Stopping one row short is accepted here, since more rows could still follow; only finish
        // can tell that row 31 never came.
        QVERIFY(writer.writeRows(image, 31));
        QVERIFY(writer.finish().isEmpty());
    }

    // Photos with extras only Qt's writer keeps are left to it.
    void leavesOtherPhotosToQt_data()
    {
        QTest::addColumn<QImage>("image");
        // The base picture is one the writer would take if it had no extras, so each row below has
        // a single reason to be refused.
        const QImage rgb = picture(QImage::Format_RGB32, 16, 16);
        QImage withText = rgb.copy();
        withText.setText(QStringLiteral("Description"), QStringLiteral("a lake"));
        QImage withOffset = rgb.copy();
        withOffset.setOffset(QPoint(3, 4));
        QImage withColourSpace = rgb.copy();
        withColourSpace.setColorSpace(QColorSpace::DisplayP3);
        QTest::newRow("indexed") << rgb.convertToFormat(QImage::Format_Indexed8);
        QTest::newRow("grey") << rgb.convertToFormat(QImage::Format_Grayscale8);
        QTest::newRow("premultiplied") << rgb.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QTest::newRow("text") << withText;
        QTest::newRow("offset") << withOffset;
        QTest::newRow("colour space") << withColourSpace;
    }

    void leavesOtherPhotosToQt()
    {
        QFETCH(QImage, image);
        // Asks only whether the writer would take the photo; nothing is encoded here.
        QVERIFY(!PngStreamWriter::canEncode(image));
    }
};

QTEST_GUILESS_MAIN(TestPngStreamWriter)
#include "test_pngstreamwriter.moc"
