/*
 * Scores donors through DonorWindows and through a plain loop over the same cells, and requires
 * equal sums. A seeded generator fills a Grid with words, each a cell code above a colour;
 * fillGrid turns it into a real FillGrid, from which the windows are built. blockDistances then
 * scores the donors in two ranges, while cellDistance works the expected sums out from the Grid.
 * The Grid is what both sides are measured by, so a cell changed in the windows through update
 * must be changed in its words too.
 */
#include "donorwindows.h"
#include "simdrun.h"

#include <QtTest>

#include <random>
#include <vector>

// The windows score many donors at once with vector code (sixteen, eight or
// four at a time, by the width in force; one by one for scalar): every donor's sum must be
// exactly the one worked out cell by cell from the grid, whatever the number
// of donors, the lattice step, the cells' codes and the grid's edges.
class TestDonorWindows : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        verifyRequestedSimdWidthRuns();
    }
    void blockDistances_Should_EqualTheSumsCellByCell_data();
    void blockDistances_Should_EqualTheSumsCellByCell();
};

namespace {

struct Grid {
    int width = 0;
    int height = 0;
    std::vector<quint32> words;

    // Outside the grid the word is 0, so a window that reaches past an edge is read as cells of
    // code 0 and callers need no bounds check of their own.
    quint32 at(qint64 x, qint64 y) const
    {
        if (x < 0 || x >= width || y < 0 || y >= height)
            return 0;
        return words[size_t(x) + size_t(y) * size_t(width)];
    }

    // A fill grid whose cells hold these words.
    FillGrid fillGrid() const
    {
        cv::Mat level(height, width, CV_8UC4);
        QImage mask(width, height, QImage::Format_ARGB32);
        QImage donor(width, height, QImage::Format_ARGB32);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const quint32 word = at(x, y);
                const quint32 code = word >> FillGrid::CodeShift;
                // The low byte goes to channel 0, in the order in which cellDistance reads its
                // shifts: colour 0x123456 is stored as 0x56, 0x34, 0x12.
                level.at<cv::Vec4b>(y, x) = cv::Vec4b(uchar(word), uchar(word >> 8), uchar(word >> 16), 0);
                // Codes up to FilledHole become selected pixels and DonorCell becomes donor area;
                // a code that is neither leaves both layers empty there.
                mask.setPixel(x, y, code <= FillGrid::FilledHole ? 0xFFFF0000 : 0);
                donor.setPixel(x, y, code == FillGrid::DonorCell ? 0xFF00FF00 : 0);
            }
        }
        FillGrid grid;
        grid.load(level, mask, donor, QImage());
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // The layers can say that a cell is a hole but not that it is already filled, so
                // filled holes get their state after load. The cell is copied first so that its
                // other members stay as loaded.
                if ((at(x, y) >> FillGrid::CodeShift) == FillGrid::FilledHole) {
                    FillCell cell = *grid.cellAt(x, y);
                    cell.state = FillCell::Valid;
                    grid.setCell(x, y, cell);
                }
            }
        }
        return grid;
    }
};

// A cell whose code is below FilledHole costs the fixed penalty, whatever its colour. Otherwise
// the squared differences of the three channels are added: black against white gives 3 * 255 * 255
// = 195075.
int cellDistance(quint32 word, quint32 target)
{
    if ((word >> FillGrid::CodeShift) < FillGrid::FilledHole)
        return FillGrid::MissingCellPenalty;
    int sum = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int d = int((target >> shift) & 0xFF) - int((word >> shift) & 0xFF);
        sum += d * d;
    }
    return sum;
}

// Any code, the unusable ones included, and colours from the extremes too.
quint32 randomWord(std::mt19937& random)
{
    const quint32 code = random() % 4;
    // About one colour in four is pure black or white, so that the largest channel differences
    // turn up often.
    const quint32 colour = random() % 4 == 0 ? (random() % 2 ? 0xFFFFFFu : 0u) : random();
    return code << FillGrid::CodeShift | (colour & FillGrid::ColourBits);
}

}

void TestDonorWindows::blockDistances_Should_EqualTheSumsCellByCell_data()
{
    QTest::addColumn<int>("donorCount");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("entries");

    QTest::newRow("one donor") << 1 << 1 << 4;
    QTest::newRow("four donors, eight entries") << 4 << 1 << 8;
    QTest::newRow("twelve donors: eight and a last four") << 12 << 1 << 8;
    QTest::newRow("thirteen donors, step 3") << 13 << 3 << 4;
    // The split below cuts sixty into 24 and 36 donors, that is 16 + 8 and 16 + 16 + 4.
    QTest::newRow("sixty donors: sixteen, eight and four at a time") << 60 << 1 << 8;
    QTest::newRow("500 donors, step 2") << 500 << 2 << 8;
    QTest::newRow("500 donors, sixteen entries") << 500 << 1 << 16;
}

void TestDonorWindows::blockDistances_Should_EqualTheSumsCellByCell()
{
    QFETCH(int, donorCount);
    QFETCH(int, step);
    QFETCH(int, entries);

    // The seed comes from the row's numbers, so a failing row fails again with the same cells: 12
    // donors at step 1 give seed 373.
    std::mt19937 random(quint32(donorCount * 31 + step));
    Grid grid;
    grid.width = 61;
    grid.height = 47;
    grid.words.resize(size_t(grid.width) * size_t(grid.height));
    for (quint32& word : grid.words)
        word = randomWord(random);

    // Donors anywhere on the lattice, the grid's edges included, so that
    // windows reach outside it.
    std::vector<qint32> donorX(static_cast<size_t>(donorCount));
    std::vector<qint32> donorY(static_cast<size_t>(donorCount));
    for (int i = 0; i < donorCount; ++i) {
        // At step 3 a width of 61 has 60 / 3 + 1 = 21 lattice columns, from 0 to 60.
        donorX[size_t(i)] = qint32(random() % quint32((grid.width - 1) / step + 1)) * step;
        donorY[size_t(i)] = qint32(random() % quint32((grid.height - 1) / step + 1)) * step;
    }
    DonorWindows windows;
    windows.build(grid.fillGrid(), donorX, donorY, step, step);

    std::vector<int> windowSlots(static_cast<size_t>(entries));
    std::vector<int> offsetX(windowSlots.size());
    std::vector<int> offsetY(windowSlots.size());
    std::vector<quint32> targets(windowSlots.size());
    for (size_t e = 0; e < windowSlots.size(); ++e) {
        offsetX[e] = int(random() % 9) - DonorWindows::Radius;
        offsetY[e] = int(random() % 9) - DonorWindows::Radius;
        windowSlots[e] = DonorWindows::slotOf(offsetX[e], offsetY[e]);
        targets[e] = randomWord(random) & FillGrid::ColourBits;
    }

    // A hole filled during the level reaches the windows that hold it.
    const int filledX = donorX[0] + offsetX[0] * step;
    const int filledY = donorY[0] + offsetY[0] * step;
    // The chosen cell may lie outside the grid, where there is nothing to fill. Inside it, the
    // windows are rebuilt with an empty hole first, so that only update can bring them the new
    // colour.
    if (filledX >= 0 && filledX < grid.width && filledY >= 0 && filledY < grid.height) {
        grid.words[size_t(filledX) + size_t(filledY) * size_t(grid.width)] = quint32(FillGrid::EmptyHole)
            << FillGrid::CodeShift;
        windows.build(grid.fillGrid(), donorX, donorY, step, step);
        const quint32 filled = quint32(FillGrid::FilledHole) << FillGrid::CodeShift | 0x123456u;
        grid.words[size_t(filledX) + size_t(filledY) * size_t(grid.width)] = filled;
        windows.update(filledX, filledY, filled);
    }

    // In two ranges, as the search's two threads ask for them.
    std::vector<qint32> sums(size_t(donorCount + 3) / 4 * 4, -1);
    // The split is a multiple of eight: 500 donors split at 248. Below sixteen donors it is 0, so
    // the first call gets an empty range.
    const int split = donorCount / 2 / 8 * 8;
    windows.blockDistances(windowSlots.data(), targets.data(), entries, 0, split, sums.data());
    windows.blockDistances(windowSlots.data(), targets.data(), entries, split, donorCount, sums.data());
    for (int i = 0; i < donorCount; ++i) {
        int expected = 0;
        for (size_t e = 0; e < windowSlots.size(); ++e) {
            const quint32 word
                = grid.at(qint64(donorX[size_t(i)]) + offsetX[e] * step, qint64(donorY[size_t(i)]) + offsetY[e] * step);
            expected += cellDistance(word, targets[e]);
        }
        QCOMPARE(sums[size_t(i)], expected);
    }
}

QTEST_APPLESS_MAIN(TestDonorWindows)
#include "test_donorwindows.moc"
