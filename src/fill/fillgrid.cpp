/*
 * Packs each cell of a fill run into one word, colour in the low 24 bits and code in the top byte,
 * and moves colours between these words and images. load() decides which cells are holes, known or
 * donors and sizes the source and stamp arrays to the boxes it finds, so setCell() refuses to move
 * a cell between those kinds. resampleFrom() then renews known and donor colours for another
 * pyramid level and leaves holes alone, while writeBack() and sourcesOf() read filled holes only.
 * A grid size of 0 marks a grid that is not ready.
 */
#include "fillgrid.h"

#include "sidework.h"

#include <algorithm>
#include <climits>

namespace {

quint32 colourWord(const uchar* bgr)
{
    return quint32(bgr[2]) << 16 | quint32(bgr[1]) << 8 | bgr[0];
}

// The colour of a level pixel. Four channels B, G, R, A are one little-endian
// word 0xAARRGGBB: one load instead of three in the loops over whole rows.
template <int Channels> quint32 levelColour(const uchar* bgr)
{
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    if (Channels == 4)
        return *reinterpret_cast<const quint32*>(bgr) & FillGrid::ColourBits;
#endif
    // Three-channel pixels are read byte by byte: a 32-bit load would take in the next pixel's
    // first byte and, at the last pixel, run past the row.
    return colourWord(bgr);
}

FillColour colourOf(quint32 word)
{
    // The casts drop the top byte, so a cell word can be passed with its code still in it:
    // 0x03102030 gives 16, 32, 48.
    return { quint8(word >> 16), quint8(word >> 8), quint8(word), 0 };
}

// The bounding box of the positions passed to add(), built row by row.
class BoxFinder {
public:
    void add(int x, int y)
    {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    void add(const BoxFinder& other)
    {
        // An empty finder still holds INT_MAX and INT_MIN as its corners; adding those would
        // stretch this box to the limits of int.
        if (other.left <= other.right) {
            add(other.left, other.top);
            add(other.right, other.bottom);
        }
    }
    template <typename Box> Box box() const
    {
        Box b;
        // With nothing added, left exceeds right and the default box is returned; computing its
        // width would overflow.
        if (left <= right) {
            b.left = left;
            b.top = top;
            b.width = right - left + 1;
            b.height = bottom - top + 1;
        }
        return b;
    }

private:
    int left = INT_MAX;
    int top = INT_MAX;
    int right = INT_MIN;
    int bottom = INT_MIN;
};

// Widens box by the first and last cell of a row of words, from x = left on,
// whose code is code.
void addRowTo(BoxFinder* box, const quint32* words, int width, int left, int y, quint32 code)
{
    // Neither search checks the row's end, so the row must hold at least one cell of this code.
    // Codes 2 2 0 2 0 2 with code 0 and left 10 give first 2 and last 4, so x = 12 and 14 are
    // added.
    int first = 0;
    while ((words[first] >> FillGrid::CodeShift) != code)
        ++first;
    int last = width - 1;
    while ((words[last] >> FillGrid::CodeShift) != code)
        --last;
    box->add(left + first, y);
    box->add(left + last, y);
}

}

int FillGrid::latticeStep(int gridSize, int levelSize)
{
    // Rounds to the nearest step, since level sizes are rounded up: 5 cells over 3 pixels give
    // 1.67 + 0.5, truncated to 2. A level more than twice the grid's size would give 0, by which
    // resampleLattice() divides.
    return int(float(gridSize) / float(levelSize) + 0.5f);
}

void FillGrid::allocate(int width, int height, bool withGuide)
{
    gridWidth = 0;
    gridHeight = 0;
    words.release();
    guides.release();
    sources.release();
    stamps.release();
    const size_t count = size_t(width) * size_t(height);
    words.allocate(count);
    std::fill_n(words.data(), count, 0);
    if (withGuide) {
        guides.allocate(count);
        std::fill_n(guides.data(), count, 0);
    }
    // Zero words make every cell an EmptyHole, so the hole box is the whole grid and there are no
    // donors to keep stamps for.
    allocateSourcesAndStamps({ 0, 0, width, height }, {});
    gridWidth = width;
    gridHeight = height;
    kept = { 0, 0, width, height };
}

void FillGrid::allocateSourcesAndStamps(const Box& holes, const Box& donors)
{
    holeBox = holes;
    donorBox = donors;
    sources.allocate(holeBox.area());
    std::fill_n(sources.data(), sources.size(), Position { -1, -1 });
    stamps.allocate(donorBox.area());
    std::fill_n(stamps.data(), stamps.size(), -1);
}

void FillGrid::load(const cv::Mat& level0, const QImage& mask, const QImage& donor, const QImage& guide,
    bool secondThread, const QRect& window)
{
    // The size stays 0 until the end, so after a throw cellAt() and setCell() take every position
    // as outside, although kept already holds the new window.
    gridWidth = 0;
    gridHeight = 0;
    guides.release();
    sources.release();
    stamps.release();
    const QRect keep = window.isNull() ? QRect(0, 0, level0.cols, level0.rows) : window;
    kept = { keep.left(), keep.top(), keep.width(), keep.height() };
    try {
        words.allocate(kept.area());
        if (!guide.isNull())
            guides.allocate(kept.area());
        if (level0.channels() == 4)
            loadWords<4>(level0, mask, donor, secondThread);
        else
            loadWords<3>(level0, mask, donor, secondThread);
    } catch (const std::bad_alloc&) {
        words.release();
        guides.release();
        sources.release();
        stamps.release();
        throw;
    }
    // loadWords() fills only words, sources and stamps; the guide colours are still unset here.
    if (!guides.empty()) {
        for (int y = kept.top; y < kept.top + kept.height; ++y) {
            const auto* guideRow = reinterpret_cast<const QRgb*>(guide.constScanLine(y)) + kept.left;
            quint32* guideWord = &guides[kept.indexOf(kept.left, y)];
            for (int x = 0; x < kept.width; ++x)
                guideWord[x] = guideRow[x] & ColourBits;
        }
    }
    gridWidth = level0.cols;
    gridHeight = level0.rows;
}

// Needs kept set and words allocated. Sources and stamps come last because their sizes are known
// only once every row has been classified.
template <int Channels>
void FillGrid::loadWords(const cv::Mat& level0, const QImage& mask, const QImage& donor, bool secondThread)
{
    // Each half of the rows grows boxes of its own; their union is the same
    // as one pass's. Two threads also share the first touches of the words'
    // fresh memory, which the kernel must clear.
    BoxFinder holes[2];
    BoxFinder donors[2];
    auto loadRows = [&](int half, int first, int end) {
        for (int y = first; y < end; ++y) {
            const auto* maskRow = reinterpret_cast<const QRgb*>(mask.constScanLine(y)) + kept.left;
            const auto* donorRow = reinterpret_cast<const QRgb*>(donor.constScanLine(y)) + kept.left;
            const uchar* pixel = level0.ptr<uchar>(y) + Channels * kept.left;
            quint32* word = &words[kept.indexOf(kept.left, y)];
            // Branch-free, so the loop vectorises; the boxes grow once per row.
            quint32 anyHole = 0;
            quint32 anyDonor = 0;
            for (int x = 0; x < kept.width; ++x) {
                const quint32 isDonor = donorRow[x] != 0;
                // A pixel marked in both images counts as a donor. For a hole, isHole - 1 is 0 and
                // blanks the code to EmptyHole; otherwise it wraps to all ones and lets 2 or 3
                // through.
                const quint32 isHole = (maskRow[x] != 0) & (isDonor ^ 1);
                // Known 2, donor 3, hole 0.
                const quint32 code = (KnownCell + isDonor) & (isHole - 1);
                word[x] = code << CodeShift | levelColour<Channels>(pixel + Channels * x);
                anyHole |= isHole;
                anyDonor |= isDonor;
            }
            if (anyHole)
                addRowTo(&holes[half], word, kept.width, kept.left, y, EmptyHole);
            if (anyDonor)
                addRowTo(&donors[half], word, kept.width, kept.left, y, DonorCell);
        }
    };
    const int end = kept.top + kept.height;
    if (secondThread) {
        // From top 10 with height 7, middle is 13: this thread takes rows 10 to 12, the other 13
        // to 16.
        const int middle = kept.top + kept.height / 2;
        SideWork lowerHalf([&] { loadRows(1, middle, end); });
        loadRows(0, kept.top, middle);
    } else {
        loadRows(0, kept.top, end);
    }
    holes[0].add(holes[1]);
    donors[0].add(donors[1]);
    allocateSourcesAndStamps(holes[0].box<Box>(), donors[0].box<Box>());
}

void FillGrid::resampleFrom(const cv::Mat& level, const QPoint& origin, const QSize& levelSize)
{
    const QSize size = levelSize.isValid() ? levelSize : QSize(level.cols, level.rows);
    if (level.channels() == 4)
        resampleLattice<4>(level, origin, size);
    else
        resampleLattice<3>(level, origin, size);
}

// Lattice position (i, j) is grid cell (i * stepX, j * stepY) and pixel (i - origin.x(), j -
// origin.y()) of level.
template <int Channels>
void FillGrid::resampleLattice(const cv::Mat& level, const QPoint& origin, const QSize& levelSize)
{
    const int stepX = latticeStep(gridWidth, levelSize.width());
    const int stepY = latticeStep(gridHeight, levelSize.height());
    // The step is rounded, so a level can have more pixels than fit: 10 cells over 6 pixels give
    // step 2 and 5 columns, as a sixth would land at x = 10, outside the grid.
    const int columns = std::min(levelSize.width(), (gridWidth + stepX - 1) / stepX);
    const int rows = std::min(levelSize.height(), (gridHeight + stepY - 1) / stepY);
    // The lattice positions both under the level's pixels and on kept cells.
    const int fromColumn = std::max(origin.x(), (kept.left + stepX - 1) / stepX);
    // Starts round up and ends round down to stay on kept cells: cells 3 to 8 with step 4 give
    // columns 1 and 2, at x = 4 and 8.
    const int endColumn = std::min({ origin.x() + level.cols, columns, (kept.left + kept.width - 1) / stepX + 1 });
    const int fromRow = std::max(origin.y(), (kept.top + stepY - 1) / stepY);
    const int endRow = std::min({ origin.y() + level.rows, rows, (kept.top + kept.height - 1) / stepY + 1 });
    for (int j = fromRow; j < endRow; ++j) {
        const uchar* pixel = level.ptr<uchar>(j - origin.y()) + Channels * (fromColumn - origin.x());
        quint32* word = &words[indexOf(fromColumn * stepX, j * stepY)];
        const int count = endColumn - fromColumn;
        // Branch-free, so that the finest level's loop, whose step is 1, vectorises.
        auto resample = [&](quint32& cell, const uchar* bgr) {
            // Known and donor cells keep their code and take the new colour: 0x02112233 with
            // 0x445566 becomes 0x02445566. Holes keep the whole word, so colours already filled in
            // survive.
            const quint32 keep = (cell >> CodeShift) >= KnownCell ? ~ColourBits : ~quint32(0);
            cell = (cell & keep) | (levelColour<Channels>(bgr) & ~keep);
        };
        if (stepX == 1) {
            for (int i = 0; i < count; ++i)
                resample(word[i], pixel + Channels * i);
        } else {
            for (int i = 0; i < count; ++i)
                resample(word[size_t(i) * size_t(stepX)], pixel + Channels * i);
        }
    }
    // Only donors have stamps; those off the donors' cells are never read.
    if (donorBox.area() == 0)
        return;
    // Covers the lattice over the whole donor box, not just level's pixels. Rounding inwards keeps
    // the index inside stamps: donor cells 5 to 11 with step 4 leave only x = 8.
    const int firstColumn = (donorBox.left + stepX - 1) / stepX;
    const int lastColumn = std::min((donorBox.left + donorBox.width - 1) / stepX, columns - 1);
    const int firstRow = (donorBox.top + stepY - 1) / stepY;
    const int lastRow = std::min((donorBox.top + donorBox.height - 1) / stepY, rows - 1);
    for (int j = firstRow; j <= lastRow; ++j) {
        for (int i = firstColumn; i <= lastColumn; ++i)
            stamps[donorBox.indexOf(i * stepX, j * stepY)] = -1;
    }
}

void FillGrid::writeBack(QImage* region, const QRect& rect) const
{
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        auto* target = reinterpret_cast<QRgb*>(region->scanLine(y - rect.top()));
        const quint32* word = &words[indexOf(rect.left(), y)];
        for (int x = 0; x < rect.width(); ++x) {
            // Holes still empty are skipped, so region keeps its own pixel there.
            if ((word[x] >> CodeShift) == FilledHole)
                target[x] = 0xFF000000 | (word[x] & ColourBits);
        }
    }
}

std::vector<QPoint> FillGrid::sourcesOf(const QRect& rect) const
{
    std::vector<QPoint> found(size_t(rect.width()) * size_t(rect.height()), QPoint(-1, -1));
    QPoint* at = found.data();
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        const quint32* word = &words[indexOf(rect.left(), y)];
        // at advances on every pixel, filled or not, so that the entries stay aligned with rect.
        for (int x = 0; x < rect.width(); ++x, ++at) {
            if ((word[x] >> CodeShift) == FilledHole) {
                const Position& source = sources[holeBox.indexOf(rect.left() + x, y)];
                *at = QPoint(source.x, source.y);
            }
        }
    }
    return found;
}

// Codes are not checked, so a hole not yet filled gives whatever colour its word holds, after
// load() the photo's own. With first (2, 1) and steps of 4, reading starts at cell (8, 4) and goes
// on to x = 12. out must have room for columns * rows words.
void FillGrid::copyLatticeColours(QPoint first, int columns, int rows, int stepX, int stepY, quint32* out) const
{
    for (int j = 0; j < rows; ++j) {
        const quint32* word = &words[indexOf(first.x() * stepX, (first.y() + j) * stepY)];
        for (int i = 0; i < columns; ++i)
            *out++ = word[size_t(i) * size_t(stepX)] & ColourBits;
    }
}

int FillGrid::width() const
{
    return gridWidth;
}

int FillGrid::height() const
{
    return gridHeight;
}

QRect FillGrid::window() const
{
    return QRect(kept.left, kept.top, kept.width, kept.height);
}

std::optional<FillCell> FillGrid::cellAt(int x, int y) const
{
    if (x < 0 || x >= gridWidth || y < 0 || y >= gridHeight || !kept.contains(x, y))
        return std::nullopt;
    // Both tables are indexed by Code, so their order must follow the enum's.
    static constexpr quint8 kinds[] = { FillCell::Hole, FillCell::Hole, FillCell::Known, FillCell::Donor };
    static constexpr quint8 states[] = { FillCell::Empty, FillCell::Valid, FillCell::Valid, FillCell::Source };
    const size_t index = indexOf(x, y);
    const quint32 code = words[index] >> CodeShift;
    FillCell cell;
    cell.colour = colourOf(words[index]);
    cell.guide = guides.empty() ? FillColour() : colourOf(guides[index]);
    // Codes 0 and 1 are the holes, which lie inside holeBox, so the index is valid; a known cell
    // has neither source nor stamp.
    if (code <= FilledHole) {
        cell.sourceX = sources[holeBox.indexOf(x, y)].x;
        cell.sourceY = sources[holeBox.indexOf(x, y)].y;
    } else if (code == DonorCell) {
        cell.stamp = stamps[donorBox.indexOf(x, y)];
    }
    cell.state = states[code];
    cell.kind = kinds[code];
    return cell;
}

void FillGrid::setCell(int x, int y, const FillCell& cell)
{
    if (x < 0 || x >= gridWidth || y < 0 || y >= gridHeight || !kept.contains(x, y))
        return;
    const size_t index = indexOf(x, y);
    Code code = KnownCell;
    if (cell.kind == FillCell::Hole)
        code = cell.state == FillCell::Empty ? EmptyHole : FilledHole;
    else if (cell.kind == FillCell::Donor)
        code = DonorCell;
    const quint32 ownCode = words[index] >> CodeShift;
    // Empty and filled holes may change into each other, but a cell may not become or stop being a
    // hole or donor: outside holeBox or donorBox, the writes below would miss their arrays.
    if ((ownCode <= FilledHole) != (code <= FilledHole) || (ownCode == DonorCell) != (code == DonorCell))
        return;
    words[index]
        = quint32(code) << CodeShift | quint32(cell.colour.r) << 16 | quint32(cell.colour.g) << 8 | cell.colour.b;
    if (!guides.empty())
        guides[index] = quint32(cell.guide.r) << 16 | quint32(cell.guide.g) << 8 | cell.guide.b;
    if (code <= FilledHole)
        sources[holeBox.indexOf(x, y)] = { cell.sourceX, cell.sourceY };
    else if (code == DonorCell)
        stamps[donorBox.indexOf(x, y)] = cell.stamp;
}
