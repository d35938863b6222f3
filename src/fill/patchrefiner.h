#pragma once

#include "fillgrid.h"

#include <QPoint>
#include <QRect>
#include <opencv2/core.hpp>

#include <atomic>

// Refines the matches of a seeded level of a detailed fill by coherent
// copying: every hole compares the square patch around it with the patch
// around its source, its neighbours' sources shifted by their offsets and
// positions drawn closer and closer around its own source, and keeps the
// best. A shifted neighbour's source continues the same piece of the photo,
// and the draws only look near the current source, so the fill is made of
// whole pieces of real texture instead of single cells picked from anywhere,
// which tend to be the smoothest donors.
//
// Runs in the fill worker between the seeding and the next level; reads the
// cancel flag and touches nothing but the grid.
class PatchRefiner {
public:
    explicit PatchRefiner(const std::atomic<bool>& cancelFlag);

    // Refines the holes of the lattice of a level of levelSize pixels (an
    // empty levelSize: level's own), all inside holeRect (grid positions) and
    // every one with a source already. level (CV_8UC3 or CV_8UC4, the level's
    // colours) holds its pixels from origin on, every pixel within the patches
    // around the holes and the donors. Copies only from donor cells. Throws
    // std::bad_alloc when memory is short.
    void refine(FillGrid& grid, const cv::Mat& level, const QRect& holeRect, const QPoint& origin = QPoint(),
        const cv::Size& levelSize = cv::Size());

    // The fill variant: the draws start from its state (fillvariant).
    int variant = 0;

    // The levels above the finest that a detailed fill refines instead of
    // searching, when it has no guide lines: 1 to 3. Further up, pieces that
    // large carry the brightness of where they came from and show their
    // edges in smooth areas such as a sky; the search mixes them there.
    static constexpr int FinestCoarseLevels = 3;

    static constexpr int PatchRadius = 2; // 5 x 5 lattice cells
    static constexpr int Iterations = 3;
    static constexpr int SearchRadius = 8; // lattice cells around the current source at the first draw

private:
    struct Hole {
        int column;
        int row;
        cv::Point source; // lattice position
    };

    // The brightness (sum of the three channels) of a patch's cells, summed
    // and squared, for its contrast.
    struct Contrast {
        qint64 sum = 0;
        qint64 squares = 0;

        void add(int brightness)
        {
            sum += brightness;
            squares += qint64(brightness) * brightness;
        }
        // The cells' squared deviations from their mean brightness, summed.
        qint64 spread(int cells) const
        {
            return squares - sum * sum / cells;
        }
    };

    bool isDonor(cv::Point lattice) const;
    // The sum of squared colour differences of the two patches, plus the
    // contrast the candidate lacks against the hole's patch: a flat patch is
    // never far from any other, so colour differences alone favour the
    // smoothest donors; paying for the missing contrast keeps the texture.
    // Stops early, with a sum of at least best, once the colours reach it.
    int distance(const Hole& hole, cv::Point candidate, int best) const;
    static int missingContrast(const Contrast& target, const Contrast& candidate, int cells);
    void improve(Hole& hole, cv::Point candidate, int& best);
    void visit(size_t index, int direction, cv::RNG& random);

    const std::atomic<bool>& cancelFlag;
    const FillGrid* grid = nullptr;
    int stepX = 1;
    int stepY = 1;
    // The level's colour at a lattice position, which lies in colours.
    cv::Vec3b& colourAt(int column, int row)
    {
        return colours.at<cv::Vec3b>(row - origin.y(), column - origin.x());
    }
    // The colours of a lattice row, from lattice column origin.x() on.
    const cv::Vec3b* colourRow(int row) const
    {
        return colours.ptr<cv::Vec3b>(row - origin.y());
    }

    cv::Mat colours; // CV_8UC3, the level from origin on with the holes' current colours
    QPoint origin;
    cv::Size levelSize; // the whole level's
    std::vector<Hole> holes;
    cv::Rect box; // lattice positions of the holes
    std::vector<int> holeAt; // index into holes by position in box; -1: no hole
};
