#include "fillgrid.h"

int FillGrid::latticeStep(int gridSize, int levelSize)
{
    return int(float(gridSize) / float(levelSize) + 0.5f);
}

void FillGrid::allocate(int width, int height)
{
    cells.clear();
    cells.shrink_to_fit();
    gridWidth = 0;
    gridHeight = 0;
    cells.resize(size_t(width) * size_t(height));
    gridWidth = width;
    gridHeight = height;
}

void FillGrid::load(const cv::Mat& level0, const QImage& mask, const QImage& donor, const QImage& guide)
{
    allocate(level0.cols, level0.rows);
    for (int y = 0; y < gridHeight; ++y) {
        const auto* maskRow = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        const auto* donorRow = reinterpret_cast<const QRgb*>(donor.constScanLine(y));
        const auto* guideRow = guide.isNull() ? nullptr : reinterpret_cast<const QRgb*>(guide.constScanLine(y));
        const auto* pixel = level0.ptr<cv::Vec3b>(y);
        for (int x = 0; x < gridWidth; ++x) {
            FillCell& cell = *find(x, y);
            if (guideRow)
                cell.guide = { quint8(qRed(guideRow[x])), quint8(qGreen(guideRow[x])), quint8(qBlue(guideRow[x])), 0 };
            cell.colour = { pixel[x][2], pixel[x][1], pixel[x][0], 0 };
            if (maskRow[x] == 0)
                cell.state = cell.kind = FillCell::Known;
            if (donorRow[x] != 0)
                cell.state = cell.kind = FillCell::Donor;
        }
    }
}

void FillGrid::resampleFrom(const cv::Mat& level)
{
    const int stepX = latticeStep(gridWidth, level.cols);
    const int stepY = latticeStep(gridHeight, level.rows);
    for (int j = 0; j < level.rows; ++j) {
        const auto* pixel = level.ptr<cv::Vec3b>(j);
        for (int i = 0; i < level.cols; ++i) {
            FillCell* cell = find(i * stepX, j * stepY);
            if (!cell)
                continue;
            cell->stamp = -1;
            if (cell->kind == FillCell::Known || cell->kind == FillCell::Donor)
                cell->colour = { pixel[i][2], pixel[i][1], pixel[i][0], 0 };
        }
    }
}

void FillGrid::writeBack(QImage* region, const QRect& rect) const
{
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        auto* word = reinterpret_cast<QRgb*>(region->scanLine(y - rect.top()));
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const FillCell& cell = cells[size_t(x) + size_t(y) * size_t(gridWidth)];
            if (cell.kind == FillCell::Hole && cell.state != FillCell::Empty)
                word[x - rect.left()] = qRgb(cell.colour.r, cell.colour.g, cell.colour.b);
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
    return cells[size_t(x) + size_t(y) * size_t(gridWidth)];
}

void FillGrid::setCell(int x, int y, const FillCell& cell)
{
    if (FillCell* target = find(x, y))
        *target = cell;
}

FillCell* FillGrid::find(int x, int y)
{
    if (x < 0 || x >= gridWidth || y < 0 || y >= gridHeight)
        return nullptr;
    return &cells[size_t(x) + size_t(y) * size_t(gridWidth)];
}
