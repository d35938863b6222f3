/*
 * Checks the donor area painted by default around selected objects: a grown rectangle for each,
 * clamped to the photo, with the selection left out. The data slot lists objects and the
 * rectangles they should get. The test slot draws the objects into a mask, has a donor layer with
 * old content painted, and compares the returned rectangle and every pixel. The variant for clear
 * layers must then give the same result from the same mask.
 */
#include "defaultdonor.h"
#include "fillimages.h"

#include <QtTest>

using namespace testsupport;

class TestDefaultDonor : public QObject {
    Q_OBJECT

private slots:
    void paintDefaultDonor_Should_MarkGrownObjectRectsOutsideSelection_data();
    void paintDefaultDonor_Should_MarkGrownObjectRectsOutsideSelection();
};

void TestDefaultDonor::paintDefaultDonor_Should_MarkGrownObjectRectsOutsideSelection_data()
{
    // Objects are rectangles selected in a 100 x 60 photo; the donor rectangles
    // are what each object should get.
    QTest::addColumn<QVector<QRect>>("objects");
    QTest::addColumn<QVector<QRect>>("donorRects");

    // The growth in these rows is a third of the longer side, rounded down but at least 3. An
    // object 30 wide covers x 40 to 69 and grows by 10 to cover 30 to 79; one 8 wide would get 2
    // and so takes 3.
    QTest::newRow("30 x 12 object grows by 10 on every side")
        << QVector<QRect> { QRect(40, 20, 30, 12) } << QVector<QRect> { QRect(QPoint(30, 10), QPoint(79, 41)) };
    QTest::newRow("object at the border is clamped")
        << QVector<QRect> { QRect(0, 48, 30, 12) } << QVector<QRect> { QRect(QPoint(0, 38), QPoint(39, 59)) };
    QTest::newRow("object at the right edge is clamped")
        << QVector<QRect> { QRect(85, 0, 15, 9) } << QVector<QRect> { QRect(QPoint(80, 0), QPoint(99, 13)) };
    QTest::newRow("two far objects, two rectangles")
        << QVector<QRect> { QRect(5, 5, 9, 9), QRect(80, 40, 12, 6) }
        << QVector<QRect> { QRect(QPoint(2, 2), QPoint(16, 16)), QRect(QPoint(76, 36), QPoint(95, 49)) };
    QTest::newRow("2 x 2 speck grows by the minimum 3")
        << QVector<QRect> { QRect(50, 30, 2, 2) } << QVector<QRect> { QRect(QPoint(47, 27), QPoint(54, 34)) };
    QTest::newRow("1 x 1 speck at the border is clamped")
        << QVector<QRect> { QRect(99, 0, 1, 1) } << QVector<QRect> { QRect(QPoint(96, 0), QPoint(99, 3)) };
    QTest::newRow("8 x 2 object grows by 3, not its third 2")
        << QVector<QRect> { QRect(20, 40, 8, 2) } << QVector<QRect> { QRect(QPoint(17, 37), QPoint(30, 44)) };
    QTest::newRow("no object") << QVector<QRect>() << QVector<QRect>();
}

void TestDefaultDonor::paintDefaultDonor_Should_MarkGrownObjectRectsOutsideSelection()
{
    QFETCH(QVector<QRect>, objects);
    QFETCH(QVector<QRect>, donorRects);
    QImage mask = emptyLayer(QSize(100, 60));
    QRect maskRect = select(&mask, [&](int x, int y) {
        for (const QRect& object : objects) {
            if (object.contains(x, y))
                return true;
        }
        return false;
    });
    if (objects.isEmpty())
        maskRect = QRect(10, 10, 20, 20); // a rectangle left over after erasing everything
    QImage donor = emptyLayer(mask.size());
    donor.fill(0x12345678); // whatever was there before goes

    const QRect united = ::paintDefaultDonor(&donor, mask, maskRect);

    // Uniting a null rectangle with another gives the other. With no objects it stays null, and
    // the returned rectangle must then be null as well.
    QRect expectedUnion;
    for (const QRect& r : donorRects)
        expectedUnion = expectedUnion.united(r);
    QCOMPARE(united, expectedUnion);
    for (int y = 0; y < donor.height(); ++y) {
        for (int x = 0; x < donor.width(); ++x) {
            bool inDonorRect = false;
            for (const QRect& r : donorRects)
                inDonorRect = inDonorRect || r.contains(x, y);
            // Selected pixels stay 0 even inside a donor rectangle, so the donor area never
            // overlaps the selection.
            const QRgb expected = inDonorRect && mask.pixel(x, y) != LayerPixels::MaskWord ? LayerPixels::DonorWord : 0;
            QVERIFY2(donor.pixel(x, y) == expected, qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
        }
    }

    // A layer known to be clear gets the same donor area without the clearing pass.
    QImage clearDonor = emptyLayer(mask.size());
    // clearDonor starts out empty, as this variant requires.
    QCOMPARE(::paintDefaultDonorOnClearLayer(&clearDonor, mask, maskRect), united);
    QCOMPARE(clearDonor, donor);
}

// Only images are painted, no widgets, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestDefaultDonor)
#include "test_defaultdonor.moc"
