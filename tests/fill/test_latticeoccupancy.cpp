/*
 * Checks LatticeOccupancy, a grid of set and cleared positions, against answers worked out one
 * position at a time. The tests reset a grid, set or clear chosen positions, and then query it by
 * runs along a row, by scans along a row or column, and by square rings around a centre. Positions
 * are chosen around multiples of 64, where one word ends and the next begins. The last test asks
 * the same questions of a grid that keeps only a box and of one that keeps the whole lattice, and
 * expects equal answers.
 */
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
    void ringInSpiralOrder_Should_FollowTheWalksOrder_data();
    void ringInSpiralOrder_Should_FollowTheWalksOrder();
    void keptBox_Should_AnswerAsTheWholeLattice();
};

void TestLatticeOccupancy::allSetInRow_Should_AgreeWithEveryPosition_data()
{
    QTest::addColumn<int>("cleared"); // the one position cleared in the row, -1 for none
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<bool>("expected");

    QTest::newRow("whole row set") << -1 << 0 << 199 << true;
    QTest::newRow("one position") << 63 << 63 << 63 << false;
    // The run starts at bit 0 of the second word; a mask one bit too wide would take in position
    // 63 and wrongly give false.
    QTest::newRow("cleared just before the run") << 63 << 64 << 70 << true;
    QTest::newRow("cleared just after the run") << 64 << 57 << 63 << true;
    QTest::newRow("cleared at the run's first position, a word's last") << 63 << 63 << 69 << false;
    // Positions 122 to 127 end the second word and 128 opens the third, so the answer depends on a
    // single bit of the last word.
    QTest::newRow("cleared at the run's last position, a word's first") << 128 << 122 << 128 << false;
    // The run takes the end of the first word, all of 64 to 127, and the start of the third. The
    // cleared bit lies in the middle word, which has to be checked as well as the two partial
    // ones.
    QTest::newRow("cleared inside a run over three words") << 100 << 60 << 130 << false;
    QTest::newRow("run over three words around a cleared outside") << 131 << 60 << 130 << true;
    // 200 positions fill three words and 8 bits of a fourth, so 199 is the last valid bit of a
    // partly used word.
    QTest::newRow("last position of the row") << 199 << 193 << 199 << false;
}

void TestLatticeOccupancy::allSetInRow_Should_AgreeWithEveryPosition()
{
    QFETCH(int, cleared);
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(bool, expected);

    LatticeOccupancy occupancy;
    // Three rows with the change made in the middle one, so that a wrong row offset shows in the
    // row above or below.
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
    // A first position greater than the last asks for a scan downwards, and both ends belong to
    // the range.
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
    // The same positions are set along row 5 and along column 5, so one expected list serves both
    // scans. The two lines meet at (5, 5), which stays clear and adds nothing to either.
    for (int position : { 63, 64, 127, 128 }) {
        occupancy.set(position, 5);
        occupancy.set(5, position);
    }
    QVector<int> alongRow;
    QVector<int> alongColumn;
    // The comma appends the position and then returns true, which lets the scan go on. The scan
    // must itself return true when no visit stopped it, even if nothing was set in the range.
    QVERIFY(occupancy.scanRow(5, first, last, [&](int x) { return alongRow << x, true; }));
    QVERIFY(occupancy.scanColumn(5, first, last, [&](int y) { return alongColumn << y, true; }));
    QCOMPARE(alongRow, expected);
    QCOMPARE(alongColumn, expected);
}

void TestLatticeOccupancy::ringInSpiralOrder_Should_FollowTheWalksOrder_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("ring");

    // The sides are read as runs of a word or two: put them across the edges.
    QTest::newRow("first ring inside a word") << 20 << 30 << 1;
    QTest::newRow("first ring across a word's edge") << 64 << 63 << 1;
    QTest::newRow("sides ending at a word's edge") << 60 << 59 << 4;
    QTest::newRow("sides starting at a word's edge") << 69 << 70 << 5;
    QTest::newRow("widest ring across two edges") << 127 << 64 << 7;
    QTest::newRow("ring touching the lattice's edges") << 7 << 7 << 7;
}

void TestLatticeOccupancy::ringInSpiralOrder_Should_FollowTheWalksOrder()
{
    QFETCH(int, column);
    QFETCH(int, row);
    QFETCH(int, ring);

    // An irregular pattern, so that a side read shifted or reversed differs.
    constexpr int size = 200;
    // The unequal factors make the pattern differ when column and row are swapped: (1, 2) gives 35
    // % 5 = 0 and is set, (2, 1) gives 29 % 5 = 4 and is not.
    auto isSet = [](int x, int y) { return (x * 7 + y * 13 + x * y) % 5 < 2; };
    LatticeOccupancy occupancy;
    occupancy.reset(size, size, false);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            if (isSet(x, y))
                occupancy.set(x, y);
        }
    }
    // The ring's positions one by one, in the neighbourhood walk's order.
    QVector<QPoint> positions;
    // The walk starts just below the top right corner and goes down the right side, leftwards
    // along the bottom, up the left side and rightwards along the top, ending in that corner. Each
    // side adds 2 x ring positions and owns one corner, so none is counted twice.
    for (int y = row - ring + 1; y <= row + ring; ++y)
        positions << QPoint(column + ring, y);
    for (int x = column + ring - 1; x >= column - ring; --x)
        positions << QPoint(x, row + ring);
    for (int y = row + ring - 1; y >= row - ring; --y)
        positions << QPoint(column - ring, y);
    for (int x = column - ring + 1; x <= column + ring; ++x)
        positions << QPoint(x, row - ring);
    quint64 expected = 0;
    for (int i = 0; i < positions.size(); ++i) {
        // Bit i stands for the i-th position of the walk. Ring 7 has 8 x 7 = 56 positions, which
        // fit in 64 bits; the shift needs a 64-bit one, as an int would be too narrow.
        if (isSet(positions[i].x(), positions[i].y()))
            expected |= quint64(1) << i;
    }
    // A ring with nothing set would also match a function that returns zero without reading.
    QVERIFY(expected != 0);
    QCOMPARE(occupancy.ringInSpiralOrder(column, row, ring), expected);
}

void TestLatticeOccupancy::keptBox_Should_AnswerAsTheWholeLattice()
{
    // A box kept from (37, 51) on, neither at a word's edge, answers about its
    // positions in the lattice's own coordinates as the whole lattice does.
    constexpr int size = 200;
    const QRect box(37, 51, 130, 90);
    auto isSet = [](int x, int y) { return (x * 7 + y * 13 + x * y) % 5 < 2; };
    LatticeOccupancy whole;
    whole.reset(size, size, true);
    LatticeOccupancy kept;
    kept.reset(box.left(), box.top(), box.width(), box.height(), true);
    // Only positions inside the box are changed, so the two grids hold the same there. Outside it
    // the whole lattice stays set, and a query that strayed over the box's edge could give
    // different answers.
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            if (!isSet(x, y)) {
                whole.clear(x, y);
                kept.clear(x, y);
            }
        }
    }
    whole.set(100, 100);
    kept.set(100, 100);
    // Collects the visited positions in order, so that the direction of a scan is compared as well
    // as its content.
    auto scanned = [](const LatticeOccupancy& occupancy, bool alongRow, int line, int first, int last) {
        QVector<int> visited;
        auto visit = [&visited](int at) {
            visited << at;
            return true;
        };
        if (alongRow)
            occupancy.scanRow(line, first, last, visit);
        else
            occupancy.scanColumn(line, first, last, visit);
        return visited;
    };
    // The outer points sit 7 positions in from opposite corners of the box, so ring 7 just touches
    // its edges: 44 - 7 = 37 and 58 - 7 = 51, 159 + 7 = 166 and 133 + 7 = 140.
    for (const QPoint& p : { QPoint(44, 58), QPoint(100, 100), QPoint(159, 133) }) {
        for (int ring = 1; ring <= 7; ++ring)
            QCOMPARE(kept.ringInSpiralOrder(p.x(), p.y(), ring), whole.ringInSpiralOrder(p.x(), p.y(), ring));
        QCOMPARE(kept.allSetInRow(p.y(), p.x() - 5, p.x() + 5), whole.allSetInRow(p.y(), p.x() - 5, p.x() + 5));
        QCOMPARE(scanned(kept, true, p.y(), p.x() + 7, p.x() - 7), scanned(whole, true, p.y(), p.x() + 7, p.x() - 7));
        QCOMPARE(scanned(kept, false, p.x(), p.y() - 7, p.y() + 7), scanned(whole, false, p.x(), p.y() - 7, p.y() + 7));
    }
}

// Runs the tests without creating an application object, as nothing here needs an event loop.
QTEST_APPLESS_MAIN(TestLatticeOccupancy)
#include "test_latticeoccupancy.moc"
