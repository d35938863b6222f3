#include "fillengine.h"

#include "fillgrid.h"
#include "fillwindow.h"
#include "flagonexit.h"
#include "layerpixels.h"
#include "levelpreview.h"
#include "levelseeder.h"
#include "levelsolver.h"
#include "patchrefiner.h"

#include <QDebug>
#include <QElapsedTimer>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <new>
#include <vector>

namespace {

// A layer the run can read: 32-bit words, one per photo pixel.
bool isLayerOf(const QImage& layer, const QImage& photo)
{
    return !layer.isNull() && layer.size() == photo.size() && layer.depth() == 32;
}

bool inputIsUsable(const FillInput& input)
{
    const QRect& r = input.maskRect;
    if (r.left() > r.right() || r.top() > r.bottom())
        return false;
    if (input.photo.isNull() || input.photo.depth() != 32 || !r.intersects(input.photo.rect()))
        return false;
    if (!isLayerOf(input.mask, input.photo) || !isLayerOf(input.donor, input.photo))
        return false;
    return input.guideLineCount == 0 || isLayerOf(input.guide, input.photo);
}

// Level 0 of the pyramid: the photo's R, G, B as channels 2, 1, 0. Where the
// bytes of a 32-bit word lie in memory as B, G, R, A, the photo itself is that
// level, with the alpha as a fourth channel nobody reads: no copy is made. The
// pyramid's filter treats every channel alone, so the fourth one changes no
// colour of the coarser levels.
cv::Mat levelZeroOf(const QImage& photo)
{
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    return cv::Mat(
        photo.height(), photo.width(), CV_8UC4, const_cast<uchar*>(photo.constBits()), size_t(photo.bytesPerLine()));
#else
    cv::Mat level(photo.height(), photo.width(), CV_8UC3);
    for (int y = 0; y < photo.height(); ++y) {
        const auto* word = reinterpret_cast<const QRgb*>(photo.constScanLine(y));
        auto* pixel = level.ptr<cv::Vec3b>(y);
        for (int x = 0; x < photo.width(); ++x)
            pixel[x] = cv::Vec3b(quint8(qBlue(word[x])), quint8(qGreen(word[x])), quint8(qRed(word[x])));
    }
    return level;
#endif
}

FillOutput outputWithoutRegion(FillStatus status)
{
    FillOutput output;
    output.status = status;
    return output;
}

bool isOutOfMemory(const cv::Exception& e)
{
    return e.code == cv::Error::StsNoMem;
}

// What a level does once its grid is resampled (and, in a detailed run,
// seeded from the level above).
enum class LevelStep { Search, Refine, KeepSeeds };

// A classic run searches every level, and so does a detailed one where the
// seeding left a hole without a source. Otherwise a detailed run keeps its
// finest level as seeded, since the coarser matches carried over copy whole
// 2 x 2 blocks of real texture and searching again there settles on
// smoother donors, and refines the few levels above it, where guide lines
// do not ask for the search's guide colours.
LevelStep levelStep(const FillInput& input, bool seeded, int levelIndex)
{
    if (!seeded)
        return LevelStep::Search;
    if (levelIndex == 0)
        return LevelStep::KeepSeeds;
    if (levelIndex <= PatchRefiner::FinestCoarseLevels && input.guideLineCount == 0)
        return LevelStep::Refine;
    return LevelStep::Search;
}

QRect donorRectOf(const FillInput& input)
{
    if (input.donorRect.isValid())
        return input.donorRect;
    return LayerPixels::contentRect(input.donor, input.donor.rect());
}

}

int fillLevelCount(const QRect& maskRect)
{
    int width = maskRect.right() - maskRect.left() + 1;
    int height = maskRect.bottom() - maskRect.top() + 1;
    int halvings = 0;
    while (qint64(width) * height > 2500) {
        width /= 2;
        height /= 2;
        ++halvings;
    }
    return halvings + 1;
}

int fillProgressMaximum(const FillInput& input)
{
    return fillLevelCount(input.maskRect) * 100;
}

FillOutput runFill(const FillInput& input, const std::atomic<bool>& cancelRequested, std::atomic<int>& levelsDone,
    std::atomic<int>& levelProgress)
{
    QElapsedTimer timer;
    timer.start();
    FlagOnExit secondThreadFree(input.secondThreadFree);
    if (!inputIsUsable(input))
        return outputWithoutRegion(FillStatus::NothingToFill);

    const int levelCount = fillLevelCount(input.maskRect);
    FillOutput output;
    try {
        const FillWindow window = FillWindow::of(input.photo.size(), input.maskRect, donorRectOf(input), levelCount);
        const cv::Mat photoLevel = levelZeroOf(input.photo);
        FillGrid grid;
        // Without guide lines the guide colours count for nothing, so they are not loaded.
        grid.load(photoLevel, input.mask, input.donor, input.guideLineCount > 0 ? input.guide : QImage(),
            input.secondThread, window.cells);
        std::vector<cv::Mat> levels = window.levels(photoLevel);

        levelProgress.store(1, std::memory_order_relaxed);
        levelsDone.store(0, std::memory_order_relaxed);
        cv::Size coarserSize;
        for (int j = levelCount - 1; j >= 0; --j) {
            if (!input.secondThread || input.guideLineCount > 0 || !LevelSolver::triesMostDonors(j, levelCount))
                secondThreadFree.set();
            LevelSolver solver(cancelRequested);
            if (input.guideLineCount > 0)
                solver.guideWeight = 10.0;
            const QSize size = FillWindow::levelSize(input.photo.size(), j);
            const cv::Size levelSize(size.width(), size.height());
            grid.resampleFrom(levels[j], window.levelPixels[size_t(j)].topLeft(), size);
            const bool seeded = input.method == FillMethod::Detailed && j < levelCount - 1
                && LevelSeeder::seed(grid, input.maskRect, levelSize, coarserSize);
            solver.variant = input.variant;
            solver.progress = &levelProgress;
            solver.secondThread = input.secondThread;
            const LevelStep step = levelStep(input, seeded, j);
            if (step == LevelStep::Search) {
                solver.solve(grid, levelSize, j, levelCount);
            } else if (step == LevelStep::Refine) {
                PatchRefiner refiner(cancelRequested);
                refiner.variant = input.variant;
                refiner.refine(grid, levels[j], input.maskRect, window.levelPixels[size_t(j)].topLeft(), levelSize);
            }
            coarserSize = levelSize;
            if (input.preview && j > 0)
                input.preview->publish(grid, input.maskRect.intersected(input.photo.rect()),
                    FillGrid::latticeStep(grid.width(), size.width()),
                    FillGrid::latticeStep(grid.height(), size.height()), j);
            levels[j].release();
            levelsDone.fetch_add(1, std::memory_order_relaxed);
            levelProgress.store(1, std::memory_order_relaxed);
        }

        // The GUI throws a cancelled run away, so its result is not even made.
        if (cancelRequested.load(std::memory_order_relaxed)) {
            output.status = FillStatus::Cancelled;
        } else {
            output.regionRect = input.maskRect.intersected(input.photo.rect());
            output.region = input.photo.copy(output.regionRect);
            if (output.region.isNull())
                return outputWithoutRegion(FillStatus::OutOfMemory);
            grid.writeBack(&output.region, output.regionRect);
            // The source map costs a position per pixel: only photos with alpha, or callers who ask, pay it.
            const bool takesAlpha = input.photo.hasAlphaChannel();
            if (input.recordSources || takesAlpha)
                output.sources = grid.sourcesOf(output.regionRect);
            if (takesAlpha)
                LayerPixels::takeAlphaFromSources(&output.region, input.photo, output.regionRect, output.sources);
            if (!input.recordSources)
                output.sources = std::vector<QPoint>();
            output.status = FillStatus::Filled;
        }
    } catch (const std::bad_alloc&) {
        return outputWithoutRegion(FillStatus::OutOfMemory);
    } catch (const cv::Exception& e) {
        if (!isOutOfMemory(e))
            throw;
        return outputWithoutRegion(FillStatus::OutOfMemory);
    }

    if (input.debugTiming)
        qDebug() << "Vellify took:" << timer.elapsed() << " milliseconds.";
    return output;
}
