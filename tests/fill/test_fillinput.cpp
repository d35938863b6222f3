/*
 * Runs makeFillInput on small plain layers and checks the FillInput it returns. Each row supplies
 * the guide lines and the variant, while the images, the method and the options stay the same.
 * Buffer addresses are compared for the photo, mask and donor, which shows that the images are
 * shared and not copied. With guide lines, the layer must equal what paintGuideImage paints from
 * the same rand seed.
 */
#include "fillinput.h"
#include "guideimage.h"

#include <QtTest>

#include <cstdlib>

// The program and the command build a run's input in one place: the guide
// colours painted for the run's variant, the variant, the method and the
// options carried over, and no guide layer touched or read without guide lines.
class TestFillInput : public QObject {
    Q_OBJECT

private slots:
    void makeFillInput_Should_PaintTheGuideForTheVariantAndCarryItOnce_data();
    void makeFillInput_Should_PaintTheGuideForTheVariantAndCarryItOnce();
};

namespace {

QImage layer(const QSize& size, QRgb word)
{
    // A new QImage holds undefined pixels, so the word must be written over all of it before any
    // comparison.
    QImage image(size, QImage::Format_ARGB32);
    image.fill(word);
    return image;
}

}

void TestFillInput::makeFillInput_Should_PaintTheGuideForTheVariantAndCarryItOnce_data()
{
    QTest::addColumn<QVector<QLine>>("lines");
    QTest::addColumn<int>("variant");

    const QVector<QLine> two { QLine(10, 10, 80, 40), QLine(50, 5, 20, 60) };
    QTest::newRow("no guide lines") << QVector<QLine>() << 0;
    QTest::newRow("no guide lines, variant 2") << QVector<QLine>() << 2;
    QTest::newRow("two lines, the usual fill") << two << 0;
    QTest::newRow("two lines, variant 3") << two << 3;
}

void TestFillInput::makeFillInput_Should_PaintTheGuideForTheVariantAndCarryItOnce()
{
    QFETCH(QVector<QLine>, lines);
    QFETCH(int, variant);
    const QSize size(100, 70);
    const QRect maskRect(30, 20, 10, 10);
    const QRect donorRect(0, 0, 100, 70);
    const QImage photo = layer(size, 0xFF336699);
    const QImage mask = layer(size, 0);
    const QImage donor = layer(size, 0);
    // Differs from the zero that an emptied layer holds, so clearing the guide in a run without
    // lines would show.
    const QRgb untouched = 0x12345678;
    QImage guide = layer(size, untouched);
    std::atomic<bool> free(false);
    FillRunOptions options;
    options.method = FillMethod::Detailed;
    options.debugTiming = true;
    options.secondThread = false;
    options.secondThreadFree = &free;

    // The same seed is set again before the reference painting, so whatever either painting draws
    // from rand is the same.
    std::srand(1);
    const FillInput input = makeFillInput(photo, { mask, donor, &guide, maskRect, donorRect }, lines, variant, options);

    QVERIFY(input.photo.constBits() == photo.constBits());
    QVERIFY(input.mask.constBits() == mask.constBits());
    QVERIFY(input.donor.constBits() == donor.constBits());
    QCOMPARE(input.maskRect, maskRect);
    QCOMPARE(input.variant, variant);
    QCOMPARE(input.method, FillMethod::Detailed);
    QCOMPARE(input.guideLineCount, lines.size());
    QCOMPARE(input.debugTiming, true);
    QCOMPARE(input.secondThread, false);
    QCOMPARE(input.secondThreadFree, &free);
    if (lines.isEmpty()) {
        QVERIFY(input.guide.isNull());
        QCOMPARE(guide, layer(size, untouched));
        return;
    }
    // Starts from zero while the guide started from 0x12345678: the two agree only if the old
    // words are cleared before the lines are painted.
    QImage expected = layer(size, 0);
    std::srand(1);
    paintGuideImage(&expected, lines, donorRect, variant);
    QCOMPARE(guide, expected);
    QVERIFY(input.guide.constBits() == guide.constBits());
}

QTEST_GUILESS_MAIN(TestFillInput)
#include "test_fillinput.moc"
