/*
 * Checks LevelSolver, which fills the holes of one pyramid level, against results worked out by
 * hand and against FillOracle, a second solver given the same input. Small grids are built from
 * predicates for holes and donors, larger ones from fixture photos with a selection and a donor
 * layer. Grid and oracle go through the same sequence of load, resampling where a pyramid is used,
 * and solve, and are then compared cell by cell for exact equality. Exact results are possible
 * because the generator's draws are repeatable. The searchCell tests call prepare themselves
 * first, because they bypass solve.
 */
#include "defaultdonor.h"
#include "fillengine.h"
#include "fillimages.h"
#include "filloracle.h"
#include "guideimage.h"
#include "levelsolver.h"
#include "simdrun.h"
#include "spiralwalker.h"
#include "testenvironment.h"

#include <QtTest>
#include <opencv2/imgproc.hpp>

#include <cstdlib>

using namespace testsupport;

namespace {

// A grid of uniform grey loaded from layers whose selected and donor pixels
// are given by two predicates.
FillGrid greyGrid(
    const QSize& size, const std::function<bool(int, int)>& hole, const std::function<bool(int, int)>& donor)
{
    // All channels are 128, so colour differences are zero until a test changes a cell; the
    // outcome then depends only on where the holes and donors lie.
    QImage photo(size, QImage::Format_RGB32);
    photo.fill(0xFF808080);
    QImage maskLayer = emptyLayer(size);
    QImage donorLayer = emptyLayer(size);
    select(&maskLayer, hole);
    // Nothing here stops the two predicates from picking the same pixel; the callers below keep
    // holes and donors apart.
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            if (donor(x, y))
                donorLayer.setPixel(x, y, LayerPixels::DonorWord);
        }
    }
    FillGrid grid;
    grid.load(levelOf(photo), maskLayer, donorLayer, QImage());
    return grid;
}

// Copies the cells by value in row order, so a later solve on the grid cannot alter the snapshot
// it is compared with.
std::vector<FillCell> cellsOf(const FillGrid& grid)
{
    std::vector<FillCell> cells;
    for (int y = 0; y < grid.height(); ++y) {
        for (int x = 0; x < grid.width(); ++x)
            cells.push_back(*grid.cellAt(x, y));
    }
    return cells;
}

// The draws of a fresh generator, from its documented recurrence: the 64-bit
// state starts at 0xFFFFFFFF and becomes low32(state) * 4164903690 + high32(state).
std::vector<unsigned> handDraws(int count, unsigned n)
{
    std::vector<unsigned> draws;
    quint64 state = 0xFFFFFFFFu;
    for (int i = 0; i < count; ++i) {
        // The masked state is still 64 bits wide, so the product keeps its upper half. That half
        // is the carry added in the next step; with 32-bit arithmetic it would be lost and the
        // draws would differ from the second one on.
        state = (state & 0xFFFFFFFFu) * 4164903690u + (state >> 32);
        // Only the low half is reduced to the range: the first value, 130063606, gives 0 for n = 2
        // and 1 for n = 7. n must not be zero.
        draws.push_back(unsigned(state & 0xFFFFFFFFu) % n);
    }
    return draws;
}

struct OracleCase {
    QImage photo;
    QImage mask;
    QImage donor;
    QImage guide;
    int levelCount = 1;
    double guideWeight = 0.0;
};

}

// Qt Test pairs slots by name: the one ending in _data fills a table, and its partner runs once
// for each row and reads it with QFETCH. Renaming one without the other breaks the pair.
class TestLevelSolver : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this once before the first test function, and a failure recorded here keeps
    // the test functions from running.
    void initTestCase()
    {
        verifyRequestedSimdWidthRuns();
    }
    void spiralWalker_Should_VisitTheFirstPositionsInOrder();
    void spiralWalker_Should_CompleteEveryRingBeforeTheNext();
    void freshGenerator_Should_DrawByTheRecurrence();
    void solve_Should_ChangeNothing_When_NothingToDo_data();
    void solve_Should_ChangeNothing_When_NothingToDo();
    void solve_Should_ReportProgressOnlyForMoreThan50Holes_data();
    void solve_Should_ReportProgressOnlyForMoreThan50Holes();
    void solve_Should_UseSearchSizesOfTheLevel_data();
    void solve_Should_UseSearchSizesOfTheLevel();
    void searchCell_Should_TakeFirstCandidate_When_NeighbourhoodIsEmpty_data();
    void searchCell_Should_TakeFirstCandidate_When_NeighbourhoodIsEmpty();
    void searchCell_Should_StopTheSearch_When_ScoreIsPerfect_data();
    void searchCell_Should_StopTheSearch_When_ScoreIsPerfect();
    void solve_Should_AgreeWithOracle_data();
    void solve_Should_AgreeWithOracle();
    void solve_Should_AgreeWithOracle_When_LatticeReachesBeyondTheLevel_data();
    void solve_Should_AgreeWithOracle_When_LatticeReachesBeyondTheLevel();
};

void TestLevelSolver::spiralWalker_Should_VisitTheFirstPositionsInOrder()
{
    // Eight positions of ring 1, sixteen of ring 2 and the first of ring 3. The last one pins the
    // step between rings: from the corner (2, -2) the walk goes one to the right, to (3, -2).
    const QVector<QPoint> expected = { { 1, 0 }, { 1, 1 }, { 0, 1 }, { -1, 1 }, { -1, 0 }, { -1, -1 }, { 0, -1 },
        { 1, -1 }, { 2, -1 }, { 2, 0 }, { 2, 1 }, { 2, 2 }, { 1, 2 }, { 0, 2 }, { -1, 2 }, { -2, 2 }, { -2, 1 },
        { -2, 0 }, { -2, -1 }, { -2, -2 }, { -1, -2 }, { 0, -2 }, { 1, -2 }, { 2, -2 }, { 3, -2 } };
    SpiralWalker walker;
    for (const QPoint& position : expected) {
        // The walker moves before it is read, so the list begins with the first step and leaves
        // out the cell the walk starts from.
        walker.advance();
        QCOMPARE(QPoint(walker.x, walker.y), position);
    }
}

void TestLevelSolver::spiralWalker_Should_CompleteEveryRingBeforeTheNext()
{
    SpiralWalker walker;
    for (int ring = 1; ring <= 20; ++ring) {
        QSet<QPair<int, int>> seen;
        // A square ring at distance r has (2r + 1)² - (2r - 1)² = 8r cells, for example 49 - 25 =
        // 24 for r = 3. That many visits, all at distance r and all different, can only be the
        // whole ring, each cell once.
        for (int i = 0; i < 8 * ring; ++i) {
            walker.advance();
            QCOMPARE(std::max(std::abs(walker.x), std::abs(walker.y)), ring);
            seen.insert({ walker.x, walker.y });
        }
        QCOMPARE(seen.size(), 8 * ring);
    }
}

void TestLevelSolver::freshGenerator_Should_DrawByTheRecurrence()
{
    // The first state after 0xFFFFFFFF: low 32 bits of -4164903690.
    QCOMPARE(handDraws(1, 0xFFFFFFFFu).front(), 130063606u);
    for (const unsigned n : { 2u, 7u, 14u, 1000u, 123456789u }) {
        // A new generator for each n, because handDraws also restarts from the initial state; a
        // shared one would run ahead of the expected values.
        cv::RNG rng;
        for (const unsigned expected : handDraws(8, n))
            QCOMPARE(unsigned(rng.uniform(0, int(n))), expected);
    }
}

void TestLevelSolver::solve_Should_ChangeNothing_When_NothingToDo_data()
{
    QTest::addColumn<QString>("layout");
    QTest::newRow("no donor") << "no donor";
    QTest::newRow("no hole") << "no hole";
    QTest::newRow("holes only off the lattice") << "holes off lattice";
}

void TestLevelSolver::solve_Should_ChangeNothing_When_NothingToDo()
{
    QFETCH(QString, layout);
    const QSize size(9, 7);
    auto hole = [&](int x, int y) {
        if (layout == "no hole")
            return false;
        // These holes have odd coordinates, x = 3, 5, 7 and y = 1, 3, 5, while the level chosen
        // below puts the lattice on even ones.
        if (layout == "holes off lattice")
            return x % 2 == 1 && y % 2 == 1 && x > 2;
        // The plain layout is a 3 x 3 hole, x = 3 to 5 and y = 2 to 4, clear of the donor column
        // at x = 0.
        return x >= 3 && x <= 5 && y >= 2 && y <= 4;
    };
    auto donor = [&](int x, int) { return layout != "no donor" && x == 0; };
    FillGrid grid = greyGrid(size, hole, donor);
    // Taken before the solve, so that any write to a cell shows up, not only one to a hole.
    const std::vector<FillCell> before = cellsOf(grid);
    std::atomic<bool> cancel(false);
    LevelSolver solver(cancel);
    // Only the size of this image is used. For 5 x 4 the steps 9 / 5 and 7 / 4 both round to 2;
    // for 9 x 7 the step is 1 and each cell is a lattice position.
    cv::Mat level(layout == "holes off lattice" ? cv::Size(5, 4) : cv::Size(9, 7), CV_8UC3, cv::Scalar(128, 128, 128));

    QVERIFY(!solver.solve(grid, level.size(), 0, 1));

    QVERIFY(cellsOf(grid) == before);
}

void TestLevelSolver::solve_Should_ReportProgressOnlyForMoreThan50Holes_data()
{
    QTest::addColumn<int>("holeCount");
    QTest::addColumn<int>("expected");
    QTest::newRow("50 holes: not written") << 50 << -7;
    QTest::newRow("51 holes: ends at 98") << 51 << 98;
}

// Both rows sit directly at the threshold, so a limit moved by one hole in either direction fails
// one of them.
void TestLevelSolver::solve_Should_ReportProgressOnlyForMoreThan50Holes()
{
    QFETCH(int, holeCount);
    QFETCH(int, expected);
    // Holes fill the first holeCount cells of the middle rows, scanning row by row.
    const QSize size(20, 12);
    // Rows are 20 cells wide: 50 holes fill rows 3 and 4 and ten cells of row 5, and the 51st is
    // the cell at (10, 5).
    auto hole = [&](int x, int y) { return y >= 3 && (y - 3) * 20 + x < holeCount; };
    auto donor = [](int, int y) { return y == 0; };
    FillGrid grid = greyGrid(size, hole, donor);
    std::atomic<bool> cancel(false);
    // The start value is negative so that a counter left alone can be told from one that was set
    // to zero.
    std::atomic<int> progress(-7);
    LevelSolver solver(cancel);
    solver.progress = &progress;

    QVERIFY(solver.solve(grid, cv::Size(size.width(), size.height()), 0, 1));

    QCOMPARE(progress.load(), expected);
}

void TestLevelSolver::solve_Should_UseSearchSizesOfTheLevel_data()
{
    QTest::addColumn<int>("levelIndex");
    QTest::addColumn<int>("levelCount");
    QTest::newRow("one level") << 0 << 1;
    QTest::newRow("two levels, coarse") << 1 << 2;
    QTest::newRow("three levels, finest") << 0 << 3;
    QTest::newRow("three levels, second") << 1 << 3;
    QTest::newRow("three levels, coarsest") << 2 << 3;
}

void TestLevelSolver::solve_Should_UseSearchSizesOfTheLevel()
{
    // The oracle spells the neighbourhood and random-search sizes out per level;
    // a grid large enough for 100 neighbours and 500 candidates to matter tells
    // the engine's choice apart from any other.
    QFETCH(int, levelIndex);
    QFETCH(int, levelCount);
    QImage photo = QImage(testsupport::fixture("cat_451x300_rgb8_no_exif.png")).convertToFormat(QImage::Format_RGB32);
    // The crop is 90 x 70 pixels, and the selection below is a disc of radius 14 around its
    // middle, x = 31 to 59 and y = 21 to 49.
    photo = photo.copy(100, 60, 90, 70);
    QImage mask = emptyLayer(photo.size());
    const QRect maskRect = select(&mask, [](int x, int y) { return (x - 45) * (x - 45) + (y - 35) * (y - 35) < 200; });
    QImage donor = emptyLayer(photo.size());
    paintDefaultDonor(&donor, mask, maskRect);
    const cv::Mat level = levelOf(photo);

    FillGrid grid;
    grid.load(level, mask, donor, QImage());
    FillOracle oracle;
    oracle.load(level, mask, donor, QImage());
    std::atomic<bool> cancel(false);
    LevelSolver solver(cancel);
    // The image is the same full-size one in each row of the table; only the level's index and the
    // count change. A difference between rows therefore comes from the sizes derived from these
    // two numbers.
    QVERIFY(solver.solve(grid, level.size(), levelIndex, levelCount));
    QVERIFY(oracle.solve(level, levelIndex, levelCount, 0.0));

    for (int y = 0; y < grid.height(); ++y) {
        for (int x = 0; x < grid.width(); ++x) {
            // The oracle keeps its cells in one vector, row after row, so cell (x, y) is at x + y
            // * width.
            const FillCell& expected = oracle.cells[size_t(x) + size_t(y) * size_t(grid.width())];
            QVERIFY2(*grid.cellAt(x, y) == expected, qPrintable(QStringLiteral("cell %1,%2").arg(x).arg(y)));
        }
    }
}

void TestLevelSolver::searchCell_Should_TakeFirstCandidate_When_NeighbourhoodIsEmpty_data()
{
    QTest::addColumn<bool>("hasCurrentMatch");
    QTest::newRow("no current match: first drawn donor") << false;
    QTest::newRow("current match kept") << true;
}

void TestLevelSolver::searchCell_Should_TakeFirstCandidate_When_NeighbourhoodIsEmpty()
{
    // One row of 34 cells and a level of 10 columns: lattice step 3, so the
    // lattice reaches x = 30 and 33 beyond its 10 columns. The walk from the hole
    // at x = 27 may visit 9 positions: 30, 24, 33, 21, 18, 15, 12, 9 and 6, all
    // empty holes; the two donors at x = 0 and 3 lie beyond it.
    QFETCH(bool, hasCurrentMatch);
    QImage photo(34, 1, QImage::Format_RGB32);
    // Each column has its own colour, so the colour check at the end also shows which donor was
    // copied. The largest channel value is 3 * 33 = 99, well within range.
    for (int x = 0; x < 34; ++x)
        photo.setPixel(x, 0, qRgb(x, 2 * x, 3 * x));
    QImage mask = emptyLayer(photo.size());
    select(&mask, [](int x, int) { return x % 3 == 0 && x >= 6; });
    QImage donor = emptyLayer(photo.size());
    donor.setPixel(0, 0, LayerPixels::DonorWord);
    donor.setPixel(3, 0, LayerPixels::DonorWord);
    FillGrid grid;
    grid.load(levelOf(photo), mask, donor, QImage());

    // The first draw is 130063606, which is even, so index 0 is drawn and the source is x = 0.
    const int firstDrawn = int(handDraws(1, 2).front()) * 3; // donors are listed as x = 0, then x = 3
    // The other donor, here x = 3. The current match must differ from the drawn donor, or both
    // rows would expect the same source and prove nothing about which one wins.
    const int currentMatch = 3 - firstDrawn;
    // cellAt is read into a copy, so the change reaches the grid only through setCell. This has to
    // happen before prepare, which sees the grid as it is then.
    if (hasCurrentMatch) {
        FillCell target = *grid.cellAt(27, 0);
        target.sourceX = currentMatch;
        target.sourceY = 0;
        grid.setCell(27, 0, target);
    }
    std::atomic<bool> cancel(false);
    LevelSolver solver(cancel);
    QVERIFY(solver.prepare(grid, cv::Size(10, 1), 0, 1));

    solver.searchCell(QPoint(27, 0), 0);
    // The sources are read from the grid below, so the solver's result is written back first.
    solver.writeSourcesBack();

    const FillCell filled = *grid.cellAt(27, 0);
    const int expectedSource = hasCurrentMatch ? currentMatch : firstDrawn;
    QCOMPARE(filled.sourceX, expectedSource);
    QCOMPARE(filled.sourceY, 0);
    QCOMPARE(filled.state, quint8(FillCell::Valid));
    QCOMPARE(filled.colour, grid.cellAt(expectedSource, 0)->colour);
}

void TestLevelSolver::searchCell_Should_StopTheSearch_When_ScoreIsPerfect_data()
{
    QTest::addColumn<bool>("perfectCurrentMatch");
    QTest::newRow("perfect current match: no propagation") << true;
    QTest::newRow("imperfect current match: propagation runs") << false;
}

void TestLevelSolver::searchCell_Should_StopTheSearch_When_ScoreIsPerfect()
{
    // A uniform grey 21 x 21 grid with a 3 x 3 hole in the middle and two donor
    // blocks. The hole at (10, 10) has the current match (3, 3), whose
    // surroundings are all grey: a perfect score unless one of them is changed.
    // Its neighbour (9, 10) is filled from (16, 17), which proposes (17, 17).
    QFETCH(bool, perfectCurrentMatch);
    // The hole covers x and y from 9 to 11. The donor blocks are 3 x 3 around (3, 3) and 4 x 4
    // from (15, 15) to (18, 18), which contains both (16, 17) and the proposed (17, 17).
    auto hole = [](int x, int y) { return x >= 9 && x <= 11 && y >= 9 && y <= 11; };
    auto donor = [](int x, int y) {
        return (x >= 2 && x <= 4 && y >= 2 && y <= 4) || (x >= 15 && x <= 18 && y >= 15 && y <= 18);
    };
    FillGrid grid = greyGrid(QSize(21, 21), hole, donor);
    FillCell target = *grid.cellAt(10, 10);
    target.sourceX = 3;
    target.sourceY = 3;
    grid.setCell(10, 10, target);
    // Propagation shifts a filled neighbour's source by the offset to the target: the target is
    // one to the right of (9, 10), so (16, 17) becomes (17, 17). The neighbour must be Valid to
    // take part as a filled cell.
    FillCell neighbour = *grid.cellAt(9, 10);
    neighbour.state = FillCell::Valid;
    neighbour.sourceX = 16;
    neighbour.sourceY = 17;
    grid.setCell(9, 10, neighbour);
    // (3, 1) lies two above the match, and the cell two above the target, (10, 8), is outside the
    // hole and grey. Comparing black with grey gives a score above zero, so the search goes on.
    if (!perfectCurrentMatch) {
        FillCell known = *grid.cellAt(3, 1);
        known.colour = { 0, 0, 0, 0 };
        grid.setCell(3, 1, known);
    }
    std::atomic<bool> cancel(false);
    LevelSolver solver(cancel);
    QVERIFY(solver.prepare(grid, cv::Size(21, 21), 0, 1));

    solver.searchCell(QPoint(10, 10), 4);

    // The stamp equals the second argument of searchCell once a candidate has been looked at for
    // this target. A stamp still at -1 shows that neither propagation nor random search reached
    // (17, 17).
    QCOMPARE(grid.cellAt(17, 17)->stamp, perfectCurrentMatch ? -1 : 4);
    if (perfectCurrentMatch)
        QCOMPARE(QPoint(grid.cellAt(10, 10)->sourceX, grid.cellAt(10, 10)->sourceY), QPoint(3, 3));
}

void TestLevelSolver::solve_Should_AgreeWithOracle_data()
{
    QTest::addColumn<QString>("photoName");
    QTest::addColumn<QRect>("crop");
    QTest::addColumn<QString>("selection");
    QTest::addColumn<double>("guideWeight"); // 0: no guide lines

    const QString cat = "cat_451x300_rgb8_no_exif.png";
    const QString astronaut = "astronaut_256x192_rgba8_alpha.png";
    const QString coffee = "coffee_300x200_indexed8.png";
    // An empty QRect is not valid and stands for the whole photo.
    QTest::newRow("cat, fixture mask, all levels") << cat << QRect() << "fixture" << 0.0;
    QTest::newRow("cat, fixture mask, guided") << cat << QRect() << "fixture" << 10.0;
    QTest::newRow("coffee, ellipse touching the border") << coffee << QRect() << "border ellipse" << 0.0;
    QTest::newRow("coffee, ellipse touching the border, guided") << coffee << QRect() << "border ellipse" << 10.0;
    QTest::newRow("astronaut, scratch across the photo") << astronaut << QRect() << "scratch" << 0.0;
    QTest::newRow("cat crop of odd size, two objects") << cat << QRect(37, 21, 173, 131) << "two objects" << 0.0;
    QTest::newRow("cat crop, user donor strip") << cat << QRect(120, 40, 151, 101) << "user donor" << 10.0;
    // Inner holes whose nearest usable cells lie beyond the random donors' windows.
    QTest::newRow("cat, large rectangle") << cat << QRect() << "rectangle" << 0.0;
    // A weight that is not whole is only scored through the table of squares.
    QTest::newRow("cat crop, user donor strip, weight 2.5") << cat << QRect(120, 40, 151, 101) << "user donor" << 2.5;
}

// Solves the pyramid from the coarsest level to the finest with both solvers and compares all
// cells after each level. Since a level starts from the one before, stopping at the first
// difference points to the level that caused it.
void TestLevelSolver::solve_Should_AgreeWithOracle()
{
    QFETCH(QString, photoName);
    QFETCH(QRect, crop);
    QFETCH(QString, selection);
    QFETCH(double, guideWeight);
    const bool guided = guideWeight != 0.0;

    QImage photo(testsupport::fixture(photoName));
    QVERIFY2(!photo.isNull(), qPrintable(testsupport::fixture(photoName)));
    photo = photo.convertToFormat(QImage::Format_ARGB32);
    if (crop.isValid())
        photo = photo.copy(crop);
    const int w = photo.width();
    const int h = photo.height();
    QImage mask = emptyLayer(photo.size());
    QImage donor = emptyLayer(photo.size());
    QRect maskRect;
    if (selection == "fixture") {
        const QImage stored
            = QImage(testsupport::fixture("mask_cat_451x300_rgba_red.png")).convertToFormat(QImage::Format_ARGB32);
        // The stored mask is read at the photo's own coordinates, so this selection fits only the
        // uncropped cat.
        maskRect = select(&mask, [&](int x, int y) { return stored.pixel(x, y) == LayerPixels::MaskWord; });
    } else if (selection == "border ellipse") {
        // The centre is at x = w, one past the last column, with half-axes of 60 and 30, so only
        // the left half lies in the photo. For the 300 pixels wide coffee photo the middle row is
        // selected from x = 241 to 299.
        maskRect = select(&mask, [&](int x, int y) { return (x - w) * (x - w) / 4 + (y - h / 2) * (y - h / 2) < 900; });
    } else if (selection == "scratch") {
        // A slanted band of slope 3 / 4 that stops short of the left and right edges.
        maskRect
            = select(&mask, [&](int x, int y) { return std::abs(3 * x - 4 * y - 20) < 15 && x > 10 && x < w - 10; });
    } else if (selection == "rectangle") {
        maskRect = select(&mask, [](int x, int y) { return x >= 150 && x < 290 && y >= 90 && y < 200; });
    } else if (selection == "two objects") {
        maskRect = select(&mask, [&](int x, int y) {
            return (x >= 20 && x < 40 && y >= 30 && y < 45) || (x - 130) * (x - 130) + (y - 90) * (y - 90) < 160;
        });
    } else {
        // Reached for the user donor: a disc with x = 48 to 92, apart from the donor strip at x =
        // 110 to 139. The crop is 151 pixels wide, so the strip fits inside it.
        maskRect = select(&mask, [&](int x, int y) { return (x - 70) * (x - 70) + (y - 50) * (y - 50) < 500; });
    }
    if (selection == "user donor") {
        for (int y = 0; y < h; ++y) {
            for (int x = 110; x < 140; ++x)
                donor.setPixel(x, y, LayerPixels::DonorWord);
        }
    } else {
        paintDefaultDonor(&donor, mask, maskRect);
    }
    // Stays a null image without guide lines, and both load calls receive it as such.
    QImage guide;
    if (guided) {
        guide = emptyLayer(photo.size());
        // A fixed seed makes any rand() draw repeat from run to run.
        std::srand(7);
        paintGuideImage(&guide, { QLine(0, h / 3, w - 1, h / 2), QLine(w / 2, 0, w / 3, h - 1) }, maskRect);
    }
    const int levelCount = fillLevelCount(maskRect);

    std::vector<cv::Mat> levels(levelCount);
    levels[0] = levelOf(photo);
    // pyrDown halves each side and rounds up: 451 x 300 becomes 226 x 150 and then 113 x 75.
    for (int i = 1; i < levelCount; ++i)
        cv::pyrDown(levels[i - 1], levels[i], cv::Size(), cv::BORDER_DEFAULT);
    FillGrid grid;
    grid.load(levels[0], mask, donor, guide);
    FillOracle oracle;
    oracle.load(levels[0], mask, donor, guide);
    std::atomic<bool> cancel(false);

    int solvedLevels = 0;
    for (int j = levelCount - 1; j >= 0; --j) {
        // Both sides take this level's colours before solving. The grid keeps the size of the
        // photo at all levels; only the level image shrinks, which is why the loops below run over
        // w and h.
        grid.resampleFrom(levels[j]);
        oracle.resampleFrom(levels[j]);
        LevelSolver solver(cancel);
        solver.guideWeight = guideWeight;
        const bool solved = solver.solve(grid, levels[j].size(), j, levelCount);
        // The return values must agree too, since a level with nothing to do reports false.
        QCOMPARE(solved, oracle.solve(levels[j], j, levelCount, guideWeight));
        solvedLevels += solved ? 1 : 0;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const FillCell& expected = oracle.cells[size_t(x) + size_t(y) * size_t(w)];
                const FillCell actual = *grid.cellAt(x, y);
                if (!(actual == expected)) {
                    QFAIL(qPrintable(QStringLiteral("level %1, cell %2,%3: %4, expected %5")
                                         .arg(j)
                                         .arg(x)
                                         .arg(y)
                                         .arg(describe(actual), describe(expected))));
                }
            }
        }
    }
    // Without this, two solvers that did nothing at any level would count as agreeing.
    QVERIFY(solvedLevels > 0);
}

void TestLevelSolver::solve_Should_AgreeWithOracle_When_LatticeReachesBeyondTheLevel_data()
{
    // Level sizes over the 451 x 300 cat whose lattice steps round down, so the
    // lattice has positions inside the grid beyond the level's columns or rows
    // and the walk can end at its visit limit before reaching every cell.
    QTest::addColumn<QSize>("levelSize");
    QTest::newRow("15 x 10: steps 30, 30") << QSize(15, 10);
    QTest::newRow("29 x 19: steps 16, 16") << QSize(29, 19);
    // 63 columns with step 7 end at 62 * 7 = 434, yet 441 and 448 are still inside the 451 wide
    // grid. The rows end at 46 * 6 = 276, with 282, 288 and 294 beyond.
    QTest::newRow("63 x 47: steps 7, 6") << QSize(63, 47);
    QTest::newRow("8 x 5: steps 56, 60") << QSize(8, 5);
}

void TestLevelSolver::solve_Should_AgreeWithOracle_When_LatticeReachesBeyondTheLevel()
{
    QFETCH(QSize, levelSize);
    const QImage photo
        = QImage(testsupport::fixture("cat_451x300_rgb8_no_exif.png")).convertToFormat(QImage::Format_RGB32);
    QImage mask = emptyLayer(photo.size());
    // An ellipse around (260, 150) with half-axes of 140 and 70, large enough to hold lattice
    // positions even at steps of 56 and 60.
    const QRect maskRect
        = select(&mask, [](int x, int y) { return (x - 260) * (x - 260) / 4 + (y - 150) * (y - 150) < 4900; });
    QImage donor = emptyLayer(photo.size());
    paintDefaultDonor(&donor, mask, maskRect);
    const cv::Mat level0 = levelOf(photo);
    cv::Mat level;
    // The size is set freely here instead of by halving, because pyrDown would not give these
    // ratios between grid and level.
    cv::resize(level0, level, cv::Size(levelSize.width(), levelSize.height()), 0, 0, cv::INTER_AREA);
    FillGrid grid;
    grid.load(level0, mask, donor, QImage());
    FillOracle oracle;
    oracle.load(level0, mask, donor, QImage());
    grid.resampleFrom(level);
    oracle.resampleFrom(level);
    std::atomic<bool> cancel(false);
    LevelSolver solver(cancel);

    // Index 3 of 4 makes this the coarsest level, so the solve starts without matches from an
    // earlier one.
    const bool solved = solver.solve(grid, level.size(), 3, 4);

    QCOMPARE(solved, oracle.solve(level, 3, 4, 0.0));
    QVERIFY(solved);
    for (int y = 0; y < grid.height(); ++y) {
        for (int x = 0; x < grid.width(); ++x) {
            const FillCell& expected = oracle.cells[size_t(x) + size_t(y) * size_t(grid.width())];
            QVERIFY2(*grid.cellAt(x, y) == expected, qPrintable(QStringLiteral("cell %1,%2").arg(x).arg(y)));
        }
    }
}

QTEST_GUILESS_MAIN(TestLevelSolver)
#include "test_levelsolver.moc"
