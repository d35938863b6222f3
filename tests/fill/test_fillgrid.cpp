/*
 * Checks the grid of cells that the fill works on: how a pyramid level's pixels map to cells, how
 * cells are classified and coloured on loading, and what goes back to the photo. The tests build
 * tiny images whose cells can be worked out by hand, load them into a grid, and read the cells
 * through cellAt(). cellAt() hands out a copy, so a test that changes a cell has to pass it to
 * setCell() afterwards. Sources and stamps are kept for a part of the cells only, which several
 * tests have to allow for.
 */
#include "fillgrid.h"
#include "fillimages.h"

#include <QtTest>

using namespace testsupport;

class TestFillGrid : public QObject {
    Q_OBJECT

private slots:
    void latticeStep_Should_RoundGridOverLevelSize_data();
    void latticeStep_Should_RoundGridOverLevelSize();
    void latticeStep_Should_KeepPyramidLatticesInsideGrid();
    void cellAt_Should_FindOnlyCellsInsideGrid_data();
    void cellAt_Should_FindOnlyCellsInsideGrid();
    void load_Should_ClassifyCellsAndTakeColours();
    void load_Should_GiveTheSameCells_With_OrWithoutSecondThread();
    void resampleFrom_Should_VisitOnlyTheLevelsLattice();
    void writeBack_Should_ReplaceOnlyFilledHolePixels();
    void allocate_Should_Throw_When_CellsCannotBeAllocated();
};

void TestFillGrid::latticeStep_Should_RoundGridOverLevelSize_data()
{
    // The step is the grid's size divided by the level's, rounded to the nearest whole number with
    // halves upwards. 451 / 226 is 1.996 and gives 2, 451 / 15 is 30.07 and gives 30, 3 / 2 is 1.5
    // and gives 2, and 4000 / 63 is 63.49 and gives 63.
    QTest::addColumn<int>("gridSize");
    QTest::addColumn<int>("levelSize");
    QTest::addColumn<int>("step");
    QTest::newRow("same size") << 451 << 451 << 1;
    QTest::newRow("odd size halved upwards") << 451 << 226 << 2;
    QTest::newRow("odd size twice halved") << 451 << 113 << 4;
    QTest::newRow("odd size, fifth level rounds to 30") << 451 << 15 << 30;
    QTest::newRow("7 over 4") << 7 << 4 << 2;
    QTest::newRow("5 over 3") << 5 << 3 << 2;
    QTest::newRow("3 over 2 rounds up") << 3 << 2 << 2;
    QTest::newRow("4000 over 63 rounds down") << 4000 << 63 << 63;
}

void TestFillGrid::latticeStep_Should_RoundGridOverLevelSize()
{
    QFETCH(int, gridSize);
    QFETCH(int, levelSize);
    QFETCH(int, step);
    QCOMPARE(FillGrid::latticeStep(gridSize, levelSize), step);
}

// Rounding the step up could push a level's last pixel past the grid's edge, so every size up to
// 5000 is walked down its pyramid. For 451 and a level of 15 the last position is 14 x 30 = 420,
// inside the grid. Sizes are halved upwards as in the pyramid, and the walk stops at level size 1,
// whose only position is 0.
void TestFillGrid::latticeStep_Should_KeepPyramidLatticesInsideGrid()
{
    for (int size = 1; size <= 5000; ++size) {
        for (int level = (size + 1) / 2; level > 1; level = (level + 1) / 2) {
            const int last = (level - 1) * FillGrid::latticeStep(size, level);
            QVERIFY2(last < size, qPrintable(QStringLiteral("size %1, level %2").arg(size).arg(level)));
        }
    }
}

void TestFillGrid::cellAt_Should_FindOnlyCellsInsideGrid_data()
{
    QTest::addColumn<QPoint>("position");
    QTest::addColumn<bool>("inside");
    QTest::newRow("top left") << QPoint(0, 0) << true;
    // The grid is 7 x 5, so this is the last cell. The unequal sides also show a mix-up of x and
    // y, which a square grid would hide.
    QTest::newRow("bottom right") << QPoint(6, 4) << true;
    // In a table stored row by row, x = -1 in row 2 would land on the last cell of row 1, and x =
    // 7 on the first of row 3. Each coordinate must therefore be checked by itself, not just the
    // resulting index.
    QTest::newRow("x = -1") << QPoint(-1, 2) << false;
    QTest::newRow("x = width") << QPoint(7, 2) << false;
    QTest::newRow("y = -1") << QPoint(3, -1) << false;
    QTest::newRow("y = height") << QPoint(3, 5) << false;
}

void TestFillGrid::cellAt_Should_FindOnlyCellsInsideGrid()
{
    QFETCH(QPoint, position);
    QFETCH(bool, inside);
    FillGrid grid;
    grid.allocate(7, 5);

    const std::optional<FillCell> cell = grid.cellAt(position.x(), position.y());

    QCOMPARE(cell.has_value(), inside);
    if (inside) {
        // A newly allocated cell is empty and has neither source nor stamp, both shown as -1 since
        // 0 is a valid coordinate.
        QCOMPARE(cell->sourceX, -1);
        QCOMPARE(cell->sourceY, -1);
        QCOMPARE(cell->stamp, -1);
        QCOMPARE(cell->state, quint8(FillCell::Empty));
    }
}

void TestFillGrid::load_Should_ClassifyCellsAndTakeColours()
{
    QImage photo(4, 1, QImage::Format_RGB32);
    photo.setPixel(0, 0, 0xFF102030);
    photo.setPixel(1, 0, 0xFF405060);
    photo.setPixel(2, 0, 0xFF708090);
    photo.setPixel(3, 0, 0xFFA0B0C0);
    QImage mask = emptyLayer(photo.size());
    QImage donor = emptyLayer(photo.size());
    QImage guide = emptyLayer(photo.size());
    mask.setPixel(0, 0, LayerPixels::MaskWord); // selected only: a hole
    // Donor area takes precedence over the selection, so this cell must load as a donor and not as
    // a hole.
    mask.setPixel(1, 0, LayerPixels::MaskWord); // selected and donor: a donor
    donor.setPixel(1, 0, 0x01); // any non-zero word counts
    donor.setPixel(2, 0, LayerPixels::DonorWord); // donor only
    guide.setPixel(3, 0, 0x80112233);

    FillGrid grid;
    grid.load(levelOf(photo), mask, donor, guide);

    const quint8 states[] = { FillCell::Empty, FillCell::Source, FillCell::Source, FillCell::Valid };
    const quint8 kinds[] = { FillCell::Hole, FillCell::Donor, FillCell::Donor, FillCell::Known };
    for (int x = 0; x < 4; ++x) {
        const FillCell cell = *grid.cellAt(x, 0);
        QCOMPARE(cell.state, states[x]);
        QCOMPARE(cell.kind, kinds[x]);
        const QRgb word = photo.pixel(x, 0);
        // Red, green and blue must come out in this order although the level stores blue first.
        // The fourth byte stays 0.
        QCOMPARE(cell.colour, (FillColour { quint8(qRed(word)), quint8(qGreen(word)), quint8(qBlue(word)), 0 }));
        QCOMPARE(cell.sourceX, -1);
        QCOMPARE(cell.stamp, -1);
    }
    // The guide's alpha of 0x80 is dropped and the colour is taken as it stands, not scaled by it.
    // Where the guide layer is empty, the cell's guide colour is all zeros.
    QCOMPARE(grid.cellAt(3, 0)->guide, (FillColour { 0x11, 0x22, 0x33, 0 }));
    QCOMPARE(grid.cellAt(0, 0)->guide, (FillColour { 0, 0, 0, 0 }));
}

void TestFillGrid::load_Should_GiveTheSameCells_With_OrWithoutSecondThread()
{
    // Holes and donors in both halves of the rows, so that each half's boxes
    // count; a source or stamp kept only inside the boxes shows them.
    QImage photo(23, 17, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y) {
        for (int x = 0; x < photo.width(); ++x)
            photo.setPixel(x, y, qRgb(x * 11, y * 13, (x * y) % 256));
    }
    QImage mask = emptyLayer(photo.size());
    QImage donor = emptyLayer(photo.size());
    for (const QPoint hole : { QPoint(3, 1), QPoint(20, 4), QPoint(1, 12), QPoint(9, 16) })
        mask.setPixel(hole, LayerPixels::MaskWord);
    for (const QPoint source : { QPoint(14, 2), QPoint(0, 15), QPoint(22, 10) })
        donor.setPixel(source, LayerPixels::DonorWord);
    FillGrid oneThread;
    oneThread.load(levelOf(photo), mask, donor, QImage());
    FillGrid twoThreads;
    twoThreads.load(levelOf(photo), mask, donor, QImage(), true);

    for (int y = 0; y < photo.height(); ++y) {
        for (int x = 0; x < photo.width(); ++x) {
            // Both grids get the same source and stamp for every cell, then are read back. A cell
            // outside a grid's boxes does not keep them, so boxes joined wrongly from the two
            // halves show up as a difference between the grids.
            for (FillGrid* grid : { &oneThread, &twoThreads }) {
                FillCell cell = *grid->cellAt(x, y);
                cell.sourceX = x + 1;
                cell.sourceY = y + 2;
                cell.stamp = x * 100 + y;
                grid->setCell(x, y, cell);
            }
            const FillCell one = *oneThread.cellAt(x, y);
            const FillCell two = *twoThreads.cellAt(x, y);
            const QString where = QStringLiteral("cell %1,%2").arg(x).arg(y);
            QVERIFY2(one.colour == two.colour && one.kind == two.kind && one.state == two.state, qPrintable(where));
            QVERIFY2(
                one.sourceX == two.sourceX && one.sourceY == two.sourceY && one.stamp == two.stamp, qPrintable(where));
        }
    }
    // Equal grids could both have lost the values, so two cells are checked by number: the hole in
    // the last row keeps 16 + 2 = 18, and the donor in the last column keeps 22 x 100 + 10 = 2210.
    QCOMPARE(twoThreads.cellAt(9, 16)->sourceY, 18);
    QCOMPARE(twoThreads.cellAt(22, 10)->stamp, 2210);
}

void TestFillGrid::resampleFrom_Should_VisitOnlyTheLevelsLattice()
{
    // A 7 x 5 grid and a level of 4 x 3 (odd sizes halved upwards): steps of 2.
    // Only donors are ever stamped: the bottom rows are donors, stamped 5.
    QImage photo(7, 5, QImage::Format_RGB32);
    photo.fill(0xFF000000);
    QImage mask = emptyLayer(photo.size());
    QImage donor = emptyLayer(photo.size());
    mask.setPixel(2, 1, LayerPixels::MaskWord);
    mask.setPixel(3, 1, LayerPixels::MaskWord);
    for (int y = 3; y < 5; ++y) {
        for (int x = 0; x < 7; ++x)
            donor.setPixel(x, y, LayerPixels::DonorWord);
    }
    FillGrid grid;
    grid.load(levelOf(photo), mask, donor, QImage());
    for (int y = 3; y < 5; ++y) {
        for (int x = 0; x < 7; ++x) {
            FillCell cell = *grid.cellAt(x, y);
            cell.stamp = 5;
            grid.setCell(x, y, cell);
        }
    }
    // cv::Mat takes rows before columns, so this is 4 wide and 3 high. Each pixel's colour holds
    // its own position, which tells exactly which level pixel a cell was given.
    cv::Mat level(3, 4, CV_8UC3);
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 4; ++i)
            level.at<cv::Vec3b>(j, i) = cv::Vec3b(uchar(i), uchar(j), uchar(100 + i + 10 * j));
    }

    grid.resampleFrom(level);

    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 7; ++x) {
            const FillCell cell = *grid.cellAt(x, y);
            // With steps of 2 the level covers x = 0, 2, 4, 6 and y = 0, 2, 4. Cells between them
            // must keep the photo's black and their stamp.
            const bool onLattice = x % 2 == 0 && y % 2 == 0;
            const QString where = QStringLiteral("cell %1,%2").arg(x).arg(y);
            // Donors on the lattice lose their stamp, as one from the level before must not count
            // again. Donors off it keep the 5, and other cells never held one.
            QVERIFY2(cell.stamp == (onLattice || cell.kind != FillCell::Donor ? -1 : 5), qPrintable(where));
            FillColour expected { 0, 0, 0, 0 };
            // The level's channels are blue, green, red, so the third becomes the cell's red. Cell
            // (6, 4) takes level pixel (3, 2): red 100 + 3 + 20 = 123, green 2, blue 3.
            if (onLattice && cell.kind != FillCell::Hole)
                expected = { quint8(100 + x / 2 + 10 * (y / 2)), quint8(y / 2), quint8(x / 2), 0 };
            QVERIFY2(cell.colour == expected, qPrintable(where));
        }
    }
}

void TestFillGrid::writeBack_Should_ReplaceOnlyFilledHolePixels()
{
    QImage photo(4, 1, QImage::Format_ARGB32);
    photo.setPixel(0, 0, 0x00123456); // filled hole, transparent
    photo.setPixel(1, 0, 0x40654321); // hole never filled
    photo.setPixel(2, 0, 0x80ABCDEF); // donor
    photo.setPixel(3, 0, 0x00000000); // known
    QImage mask = emptyLayer(photo.size());
    QImage donor = emptyLayer(photo.size());
    mask.setPixel(0, 0, LayerPixels::MaskWord);
    mask.setPixel(1, 0, LayerPixels::MaskWord);
    donor.setPixel(2, 0, LayerPixels::DonorWord);
    FillGrid grid;
    grid.load(levelOf(photo), mask, donor, QImage());
    FillCell filled = *grid.cellAt(0, 0);
    filled.colour = { 0x11, 0x22, 0x33, 0 };
    // The state is what marks the hole as filled. The second hole is left empty, and its pixel
    // must survive unchanged.
    filled.state = FillCell::Valid;
    filled.sourceX = 2;
    filled.sourceY = 0;
    grid.setCell(0, 0, filled);
    QImage region = photo.copy();

    grid.writeBack(&region, photo.rect());

    // The photo's pixel was fully transparent here, and the filled one is written opaque,
    // otherwise the new colour would not be seen.
    QCOMPARE(region.pixel(0, 0), 0xFF112233u);
    QCOMPARE(region.pixel(1, 0), photo.pixel(1, 0));
    QCOMPARE(region.pixel(2, 0), photo.pixel(2, 0));
    QCOMPARE(region.pixel(3, 0), photo.pixel(3, 0));
}

void TestFillGrid::allocate_Should_Throw_When_CellsCannotBeAllocated()
{
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("the address sanitizer ends the process instead of throwing std::bad_alloc");
#endif
    // 4e10 cells are far beyond any address space: the request fails at once,
    // without touching memory, and the grid stays empty.
    FillGrid grid;
    // The product of the sides does not fit in 32 bits, so the cell count has to be worked out in
    // a wider type for the request to fail as it should.
    QVERIFY_EXCEPTION_THROWN(grid.allocate(200000, 200000), std::bad_alloc);
    // The size may be set only once the memory is there: a grid that kept the requested width
    // would let cellAt() reach for cells that do not exist.
    QCOMPARE(grid.width(), 0);
    QVERIFY(!grid.cellAt(0, 0).has_value());
}

QTEST_GUILESS_MAIN(TestFillGrid)
#include "test_fillgrid.moc"
