/*
 * Checks FillWindow in three parts: the distance the neighbour walk may go, the image levels built
 * from a part of the photo, and the cases that fall back to the whole photo. The level test builds
 * a full pyramid with OpenCV as the reference, asks the window for its own levels of the same
 * noise, and compares them byte by byte at the positions each level's cells cover. Cells are in
 * the photo's pixels, while levelPixels are in the pixels of their own level, so the tests convert
 * between the two by the level's step.
 */
#include "fillwindow.h"

#include <QtTest>
#include <opencv2/imgproc.hpp>

#include <vector>

// The window a fill reads must give, on every level, the whole photo's
// pyramid under every cell that level's search can read, and the walk's reach
// must hold the cells that end it.
class TestFillWindow : public QObject {
    Q_OBJECT

private slots:
    void reach_Should_CoverTheLinesBeyondTheNearerSideWithRoom_data();
    void reach_Should_CoverTheLinesBeyondTheNearerSideWithRoom();
    void levels_Should_EqualTheWholePyramidUnderEveryLevelsCells_data();
    void levels_Should_EqualTheWholePyramidUnderEveryLevelsCells();
    void of_Should_TakeTheWholePhoto_When_TheLatticeIsNotHalved_data();
    void of_Should_TakeTheWholePhoto_When_TheLatticeIsNotHalved();
};

void TestFillWindow::reach_Should_CoverTheLinesBeyondTheNearerSideWithRoom_data()
{
    // 100 neighbours need 10 lines beyond a side (10 x 11 >= 100, 9 x 10 < 100);
    // 30 need 5.
    QTest::addColumn<QSize>("lattice");
    QTest::addColumn<QRect>("holes");
    QTest::addColumn<int>("neighbours");
    QTest::addColumn<int>("reach");
    QTest::newRow("one hole in the middle") << QSize(100, 100) << QRect(50, 50, 1, 1) << 100 << 10;
    QTest::newRow("thirty neighbours") << QSize(100, 100) << QRect(50, 50, 1, 1) << 30 << 5;
    // The middle row of the seven is 3 rows from either edge and needs 10 lines beyond it, so 3 +
    // 10 = 13. Across the 60 columns it would be 29 + 10 = 39, so the shorter way decides.
    QTest::newRow("wide box: the nearer of top and bottom") << QSize(100, 100) << QRect(20, 40, 60, 7) << 100 << 13;
    QTest::newRow("against the left border: the right side only")
        << QSize(100, 100) << QRect(0, 0, 7, 100) << 100 << 16;
    // The box ends at column and row 90 of 0 to 99, which leaves 9 lines on each side, one short
    // of the 10 needed.
    QTest::newRow("nine lines of room are too few") << QSize(100, 100) << QRect(9, 9, 82, 82) << 100 << -1;
    // One more line on each side is enough: 39 positions from the middle of the 80 to its edge,
    // plus 10, give 49.
    QTest::newRow("ten lines of room") << QSize(100, 100) << QRect(10, 10, 80, 80) << 100 << 49;
    // Left and right have 40 and 55 columns of room, but each of those columns is only 9 positions
    // long.
    QTest::newRow("lattice too short across for the lines") << QSize(100, 9) << QRect(40, 0, 5, 9) << 100 << -1;
    QTest::newRow("no hole on the level") << QSize(100, 100) << QRect() << 100 << 0;
}

void TestFillWindow::reach_Should_CoverTheLinesBeyondTheNearerSideWithRoom()
{
    QFETCH(QSize, lattice);
    QFETCH(QRect, holes);
    QFETCH(int, neighbours);
    QFETCH(int, reach);

    QCOMPARE(FillWindow::reach(lattice.width(), lattice.height(), holes, neighbours), reach);
}

void TestFillWindow::levels_Should_EqualTheWholePyramidUnderEveryLevelsCells_data()
{
    QTest::addColumn<QSize>("photo");
    QTest::addColumn<QRect>("holes");
    QTest::addColumn<QRect>("donors");
    QTest::addColumn<int>("levelCount");
    QTest::addColumn<int>("channels");
    QTest::newRow("spot inside, one level")
        << QSize(301, 203) << QRect(150, 100, 4, 3) << QRect(146, 96, 12, 11) << 1 << 4;
    QTest::newRow("odd corners, three levels")
        << QSize(641, 479) << QRect(301, 199, 97, 93) << QRect(269, 167, 161, 157) << 3 << 4;
    QTest::newRow("against the top and left borders, four levels")
        << QSize(900, 700) << QRect(0, 0, 150, 130) << QRect(0, 0, 200, 175) << 4 << 3;
    QTest::newRow("against the right and bottom borders of an odd photo, three levels")
        << QSize(777, 555) << QRect(690, 470, 87, 85) << QRect(661, 441, 116, 114) << 3 << 4;
    QTest::newRow("donors far from the holes, two levels")
        << QSize(800, 600) << QRect(100, 300, 70, 50) << QRect(650, 20, 40, 40) << 2 << 3;
}

// Noise makes a wrong pixel show, where a flat photo would hide it. The fixed seed gives the same
// photo on each run, so a failure can be repeated.
void TestFillWindow::levels_Should_EqualTheWholePyramidUnderEveryLevelsCells()
{
    QFETCH(QSize, photo);
    QFETCH(QRect, holes);
    QFETCH(QRect, donors);
    QFETCH(int, levelCount);
    QFETCH(int, channels);
    cv::Mat level0(photo.height(), photo.width(), CV_8UC(channels));
    cv::RNG noise(12345);
    noise.fill(level0, cv::RNG::UNIFORM, 0, 256);
    std::vector<cv::Mat> whole(static_cast<size_t>(levelCount));
    whole[0] = level0;
    // Each level is made from the one before it with a 5 x 5 kernel, so an error at a cut edge
    // spreads further inwards on each smaller level. The window must therefore hold a margin
    // around the cells it promises.
    for (size_t i = 1; i < whole.size(); ++i)
        cv::pyrDown(whole[i - 1], whole[i], cv::Size(), cv::BORDER_DEFAULT);

    const FillWindow window = FillWindow::of(photo, holes, donors, levelCount);
    const std::vector<cv::Mat> levels = window.levels(level0);

    // A window over the whole photo would pass the comparisons below without testing a cut.
    QVERIFY(!window.isWholePhoto());
    QVERIFY(window.cells.contains(holes) && window.cells.contains(donors));
    QCOMPARE(int(levels.size()), levelCount);
    for (int i = 0; i < levelCount; ++i) {
        const int step = 1 << i;
        const QRect& cells = window.levelCells[size_t(i)];
        const QRect& pixels = window.levelPixels[size_t(i)];
        QVERIFY(window.cells.contains(cells));
        QCOMPARE(QSize(levels[size_t(i)].cols, levels[size_t(i)].rows), pixels.size());
        // Odd sizes round up when halved: 777 columns become 389 and then 195. levelSize must
        // follow the same rounding as pyrDown.
        QCOMPARE(QSize(whole[size_t(i)].cols, whole[size_t(i)].rows), FillWindow::levelSize(photo, i));
        // Visits the level's pixels whose photo position, index times step, lies in the cells: the
        // first index rounds up and the last rounds down. With step 4, cells from 5 to 14 give (5
        // + 3) / 4 = 2 to 14 / 4 = 3, photo positions 8 and 12.
        for (int y = (cells.top() + step - 1) / step; y <= cells.bottom() / step; ++y) {
            for (int x = (cells.left() + step - 1) / step; x <= cells.right() / step; ++x) {
                // Must come before the pointers are formed, since a pixel outside the level would
                // be read beyond its matrix.
                if (!pixels.contains(x, y))
                    QFAIL(qPrintable(QStringLiteral("level %1, %2,%3 not made").arg(i).arg(x).arg(y)));
                const uchar* expected = whole[size_t(i)].ptr<uchar>(y) + channels * x;
                // The window's level starts at pixels.topLeft(), so that offset is taken off to
                // reach the same pixel as in the full level.
                const uchar* actual = levels[size_t(i)].ptr<uchar>(y - pixels.top()) + channels * (x - pixels.left());
                if (!std::equal(expected, expected + channels, actual))
                    QFAIL(qPrintable(QStringLiteral("level %1, pixel %2,%3").arg(i).arg(x).arg(y)));
            }
        }
    }
}

void TestFillWindow::of_Should_TakeTheWholePhoto_When_TheLatticeIsNotHalved_data()
{
    // Level 3 of 40 columns has 5: its lattice step is 8; level 4 has 3
    // columns, step 13, not 16. A selection with no room beyond its sides
    // also takes the whole photo.
    QTest::addColumn<QSize>("photo");
    QTest::addColumn<QRect>("holes");
    QTest::addColumn<int>("levelCount");
    QTest::addColumn<bool>("whole");
    QTest::newRow("steps of four levels halved") << QSize(400, 400) << QRect(190, 190, 20, 20) << 4 << false;
    // The 400 rows still halve evenly to 25, step 16, so the columns alone force the whole photo
    // here.
    QTest::newRow("step of the fifth level not halved") << QSize(40, 400) << QRect(18, 190, 4, 20) << 5 << true;
    QTest::newRow("selection over nearly all the photo") << QSize(400, 400) << QRect(5, 5, 390, 390) << 1 << true;
}

void TestFillWindow::of_Should_TakeTheWholePhoto_When_TheLatticeIsNotHalved()
{
    QFETCH(QSize, photo);
    QFETCH(QRect, holes);
    QFETCH(int, levelCount);
    QFETCH(bool, whole);

    // The donor area is the selection grown by 3 pixels on each side, which stays inside the photo
    // in all the rows.
    const FillWindow window = FillWindow::of(photo, holes, holes.adjusted(-3, -3, 3, 3), levelCount);

    QCOMPARE(window.isWholePhoto(), whole);
    // One rectangle per level is expected in both outcomes, so callers can index levelPixels
    // without asking which one they got.
    QCOMPARE(int(window.levelPixels.size()), levelCount);
    if (whole) {
        for (int i = 0; i < levelCount; ++i)
            QCOMPARE(window.levelPixels[size_t(i)], QRect(QPoint(0, 0), FillWindow::levelSize(photo, i)));
    }
}

QTEST_GUILESS_MAIN(TestFillWindow)
#include "test_fillwindow.moc"
