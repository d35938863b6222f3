#include "fillgrid.h"

namespace {

quint32 colourWord(const cv::Vec3b& bgr)
{
    return quint32(bgr[2]) << 16 | quint32(bgr[1]) << 8 | bgr[0];
}

FillColour colourOf(quint32 word)
{
    return { quint8(word >> 16), quint8(word >> 8), quint8(word), 0 };
}

}

int FillGrid::latticeStep(int gridSize, int levelSize)
{
    return int(float(gridSize) / float(levelSize) + 0.5f);
}

void FillGrid::allocate(int width, int height, bool withGuide)
{
    gridWidth = 0;
    gridHeight = 0;
    words = {};
    guides = {};
    sources = {};
    stamps = {};
    const size_t count = size_t(width) * size_t(height);
    words.assign(count, 0);
    if (withGuide)
        guides.assign(count, 0);
    sources.assign(count, Position { -1, -1 });
    stamps.assign(count, -1);
    gridWidth = width;
    gridHeight = height;
}

void FillGrid::load(const cv::Mat& level0, const QImage& mask, const QImage& donor, const QImage& guide)
{
    allocate(level0.cols, level0.rows, !guide.isNull());
    for (int y = 0; y < gridHeight; ++y) {
        const auto* maskRow = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        const auto* donorRow = reinterpret_cast<const QRgb*>(donor.constScanLine(y));
        const auto* pixel = level0.ptr<cv::Vec3b>(y);
        quint32* word = &words[indexOf(0, y)];
        for (int x = 0; x < gridWidth; ++x) {
            Code code = maskRow[x] == 0 ? KnownCell : EmptyHole;
            if (donorRow[x] != 0)
                code = DonorCell;
            word[x] = quint32(code) << CodeShift | colourWord(pixel[x]);
        }
        if (!guides.empty()) {
            const auto* guideRow = reinterpret_cast<const QRgb*>(guide.constScanLine(y));
            quint32* guideWord = &guides[indexOf(0, y)];
            for (int x = 0; x < gridWidth; ++x)
                guideWord[x] = guideRow[x] & ColourBits;
        }
    }
}

void FillGrid::resampleFrom(const cv::Mat& level)
{
    const int stepX = latticeStep(gridWidth, level.cols);
    const int stepY = latticeStep(gridHeight, level.rows);
    for (int j = 0; j < level.rows && qint64(j) * stepY < gridHeight; ++j) {
        const auto* pixel = level.ptr<cv::Vec3b>(j);
        for (int i = 0; i < level.cols && qint64(i) * stepX < gridWidth; ++i) {
            const size_t index = indexOf(i * stepX, j * stepY);
            stamps[index] = -1;
            if ((words[index] >> CodeShift) >= KnownCell)
                words[index] = (words[index] & ~ColourBits) | colourWord(pixel[i]);
        }
    }
}

void FillGrid::writeBack(QImage* region, const QRect& rect) const
{
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        auto* target = reinterpret_cast<QRgb*>(region->scanLine(y - rect.top()));
        const quint32* word = &words[indexOf(rect.left(), y)];
        for (int x = 0; x < rect.width(); ++x) {
            if ((word[x] >> CodeShift) == FilledHole)
                target[x] = 0xFF000000 | (word[x] & ColourBits);
        }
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

std::optional<FillCell> FillGrid::cellAt(int x, int y) const
{
    if (x < 0 || x >= gridWidth || y < 0 || y >= gridHeight)
        return std::nullopt;
    static constexpr quint8 kinds[] = { FillCell::Hole, FillCell::Hole, FillCell::Known, FillCell::Donor };
    static constexpr quint8 states[] = { FillCell::Empty, FillCell::Valid, FillCell::Valid, FillCell::Source };
    const size_t index = indexOf(x, y);
    const quint32 code = words[index] >> CodeShift;
    FillCell cell;
    cell.colour = colourOf(words[index]);
    cell.guide = guides.empty() ? FillColour() : colourOf(guides[index]);
    cell.sourceX = sources[index].x;
    cell.sourceY = sources[index].y;
    cell.state = states[code];
    cell.kind = kinds[code];
    cell.stamp = stamps[index];
    return cell;
}

void FillGrid::setCell(int x, int y, const FillCell& cell)
{
    if (x < 0 || x >= gridWidth || y < 0 || y >= gridHeight)
        return;
    Code code = cell.state == FillCell::Empty ? EmptyHole : FilledHole;
    if (cell.kind == FillCell::Known)
        code = KnownCell;
    else if (cell.kind == FillCell::Donor)
        code = DonorCell;
    const size_t index = indexOf(x, y);
    words[index]
        = quint32(code) << CodeShift | quint32(cell.colour.r) << 16 | quint32(cell.colour.g) << 8 | cell.colour.b;
    if (!guides.empty())
        guides[index] = quint32(cell.guide.r) << 16 | quint32(cell.guide.g) << 8 | cell.guide.b;
    sources[index] = { cell.sourceX, cell.sourceY };
    stamps[index] = cell.stamp;
}
