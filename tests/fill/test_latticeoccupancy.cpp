#include "latticeoccupancy.h"

#include <QtTest>

#include <vector>

// The occupancy bits are read 64 at a time, so the faults to catch are at the
// words' edges: a run that starts, ends or crosses there.
class TestLatticeOccupancy : public QObject {
    Q_OBJECT

private slots:
    void allSetInRow_Should_AgreeWithEveryPosition_data();
    void allSetInRow_Should_AgreeWithEveryPosition();
    void scans_Should_VisitTheSetPositionsInDirection_data();
    void scans_Should_VisitTheSetPositionsInDirection();
};

void TestLatticeOccupancy::allSetInRow_Should_AgreeWithEveryPosition_data()
{
    QTest::addColumn<int>("cleared"); // the one position cleared in the row, -1 for none
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<bool>("expected");

    QTest::newRow("whole row set") << -1 << 0 << 199 << true;
    QTest::newRow("one position") << 63 << 63 << 63 << false;
    QTest::newRow("cleared just before the run") << 63 << 64 << 70 << true;
    QTest::newRow("cleared just after the run") << 64 << 57 << 63 << true;
    QTest::newRow("cleared at the run's first position, a word's last") << 63 << 63 << 69 << false;
    QTest::newRow("cleared at the run's last position, a word's first") << 128 << 122 << 128 << false;
    QTest::newRow("cleared inside a run over three words") << 100 << 60 << 130 << false;
    QTest::newRow("run over three words around a cleared outside") << 131 << 60 << 130 << true;
    QTest::newRow("last position of the row") << 199 << 193 << 199 << false;
}

void TestLatticeOccupancy::allSetInRow_Should_AgreeWithEveryPosition()
{
    QFETCH(int, cleared);
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(bool, expected);

    LatticeOccupancy occupancy;
    occupancy.reset(200, 3, true);
    if (cleared >= 0)
        occupancy.clear(cleared, 1);
    QCOMPARE(occupancy.allSetInRow(1, first, last), expected);
    // The other rows keep every bit.
    QVERIFY(occupancy.allSetInRow(0, first, last));
    QVERIFY(occupancy.allSetInRow(2, first, last));
}

void TestLatticeOccupancy::scans_Should_VisitTheSetPositionsInDirection_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<QVector<int>>("expected");

    QTest::newRow("forwards across a word's edge") << 60 << 130 << QVector<int> { 63, 64, 127, 128 };
    QTest::newRow("backwards across a word's edge") << 130 << 60 << QVector<int> { 128, 127, 64, 63 };
    QTest::newRow("one set position") << 64 << 64 << QVector<int> { 64 };
    QTest::newRow("nothing set in range") << 65 << 126 << QVector<int> {};
}

void TestLatticeOccupancy::scans_Should_VisitTheSetPositionsInDirection()
{
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(QVector<int>, expected);

    LatticeOccupancy occupancy;
    occupancy.reset(200, 200, false);
    for (int position : { 63, 64, 127, 128 }) {
        occupancy.set(position, 5);
        occupancy.set(5, position);
    }
    QVector<int> alongRow;
    QVector<int> alongColumn;
    QVERIFY(occupancy.scanRow(5, first, last, [&](int x) { return alongRow << x, true; }));
    QVERIFY(occupancy.scanColumn(5, first, last, [&](int y) { return alongColumn << y, true; }));
    QCOMPARE(alongRow, expected);
    QCOMPARE(alongColumn, expected);
}

QTEST_APPLESS_MAIN(TestLatticeOccupancy)
#include "test_latticeoccupancy.moc"
