#include "levelseeder.h"

#include <QPoint>

#include <algorithm>
#include <optional>

namespace {

// One level's lattice over the grid: its steps and its last positions.
struct Lattice {
    int stepX = 1;
    int stepY = 1;
    int lastX = 0; // the largest lattice x inside the grid
    int lastY = 0;

    Lattice(const FillGrid& grid, const cv::Size& size)
        : stepX(FillGrid::latticeStep(grid.width(), size.width))
        , stepY(FillGrid::latticeStep(grid.height(), size.height))
        , lastX(std::min(size.width - 1, (grid.width() - 1) / stepX) * stepX)
        , lastY(std::min(size.height - 1, (grid.height() - 1) / stepY) * stepY)
    {
    }

    // The lattice position nearest to (x, y) inside the grid.
    QPoint nearest(int x, int y) const
    {
        const int nx = std::clamp((x + stepX / 2) / stepX * stepX, 0, lastX);
        const int ny = std::clamp((y + stepY / 2) / stepY * stepY, 0, lastY);
        return QPoint(nx, ny);
    }
};

bool isDonor(const FillGrid& grid, QPoint p)
{
    const std::optional<FillCell> cell = grid.cellAt(p.x(), p.y());
    return cell && cell->kind == FillCell::Donor;
}

// Gives the hole at p the source s and that donor's colour.
void copyFrom(FillGrid& grid, QPoint p, FillCell hole, QPoint s)
{
    hole.colour = grid.cellAt(s.x(), s.y())->colour;
    hole.sourceX = s.x();
    hole.sourceY = s.y();
    hole.state = FillCell::Valid;
    grid.setCell(p.x(), p.y(), hole);
}

// The source of the coarser lattice's hole nearest to p, shifted by the
// distance between the two, on the finer lattice; none when no hole of the
// coarser lattice around p has a source or the position is no donor.
std::optional<QPoint> sourceFromCoarser(const FillGrid& grid, QPoint p, const Lattice& fine, const Lattice& coarse)
{
    const QPoint centre = coarse.nearest(p.x(), p.y());
    std::optional<QPoint> best;
    int bestDistance = 0;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const QPoint q(centre.x() + dx * coarse.stepX, centre.y() + dy * coarse.stepY);
            if (q.x() < 0 || q.y() < 0 || q.x() > coarse.lastX || q.y() > coarse.lastY)
                continue;
            const std::optional<FillCell> cell = grid.cellAt(q.x(), q.y());
            if (!cell || cell->kind != FillCell::Hole || cell->sourceX == -1)
                continue;
            const int distance = (q - p).manhattanLength();
            if (best && distance >= bestDistance)
                continue;
            const QPoint shifted = fine.nearest(cell->sourceX + p.x() - q.x(), cell->sourceY + p.y() - q.y());
            if (!isDonor(grid, shifted))
                continue;
            best = shifted;
            bestDistance = distance;
        }
    }
    return best;
}

// The first lattice position at or after start.
int firstOnLattice(int start, int step)
{
    return (std::max(start, 0) + step - 1) / step * step;
}

// The source of a lattice neighbour of p shifted by their distance, where that
// is a donor cell; none when no neighbour has one.
std::optional<QPoint> sourceFromNeighbour(const FillGrid& grid, QPoint p, const Lattice& fine)
{
    static constexpr int Sides[8][2]
        = { { -1, 0 }, { 1, 0 }, { 0, -1 }, { 0, 1 }, { -1, -1 }, { 1, -1 }, { -1, 1 }, { 1, 1 } };
    for (const auto& side : Sides) {
        const QPoint q(p.x() + side[0] * fine.stepX, p.y() + side[1] * fine.stepY);
        const std::optional<FillCell> cell = grid.cellAt(q.x(), q.y());
        if (!cell || cell->kind != FillCell::Hole || cell->sourceX == -1)
            continue;
        const QPoint shifted(cell->sourceX + p.x() - q.x(), cell->sourceY + p.y() - q.y());
        if (isDonor(grid, shifted))
            return shifted;
    }
    return std::nullopt;
}

template <typename Visit>
void forEachHole(const FillGrid& grid, const QRect& holeRect, const Lattice& lattice, Visit visit)
{
    const int right = std::min(holeRect.right(), lattice.lastX);
    const int bottom = std::min(holeRect.bottom(), lattice.lastY);
    for (int y = firstOnLattice(holeRect.top(), lattice.stepY); y <= bottom; y += lattice.stepY) {
        for (int x = firstOnLattice(holeRect.left(), lattice.stepX); x <= right; x += lattice.stepX) {
            const std::optional<FillCell> cell = grid.cellAt(x, y);
            if (cell && cell->kind == FillCell::Hole)
                visit(QPoint(x, y), *cell);
        }
    }
}

}

bool LevelSeeder::seed(FillGrid& grid, const QRect& holeRect, const cv::Size& levelSize, const cv::Size& coarserSize)
{
    const Lattice fine(grid, levelSize);
    const Lattice coarse(grid, coarserSize);
    // The holes that kept a source first, so that the new ones read the
    // coarser lattice's sources already moved onto this lattice.
    forEachHole(grid, holeRect, fine, [&](QPoint p, const FillCell& hole) {
        if (hole.sourceX == -1)
            return;
        const QPoint s = fine.nearest(hole.sourceX, hole.sourceY);
        if (isDonor(grid, s))
            copyFrom(grid, p, hole, s);
    });
    forEachHole(grid, holeRect, fine, [&](QPoint p, const FillCell& hole) {
        if (hole.sourceX != -1)
            return;
        if (const std::optional<QPoint> s = sourceFromCoarser(grid, p, fine, coarse))
            copyFrom(grid, p, hole, *s);
    });
    // Each sweep reaches at least one more hole or ends the loop, and seeds
    // in a fixed order, so the result does not depend on anything but the grid.
    bool everyHoleSeeded = false;
    bool seededAny = true;
    while (!everyHoleSeeded && seededAny) {
        everyHoleSeeded = true;
        seededAny = false;
        forEachHole(grid, holeRect, fine, [&](QPoint p, const FillCell& hole) {
            if (hole.sourceX != -1)
                return;
            if (const std::optional<QPoint> s = sourceFromNeighbour(grid, p, fine)) {
                copyFrom(grid, p, hole, *s);
                seededAny = true;
            } else {
                everyHoleSeeded = false;
            }
        });
    }
    return everyHoleSeeded;
}
