#pragma once

#include <QImage>
#include <QRect>

#include <atomic>

// What a fill run reads. The images are shallow copies taken on the GUI thread
// before the run starts; the run never writes them.
struct FillInput
{
    QImage photo;       // Format_RGB32 or Format_ARGB32
    QImage mask;        // Format_ARGB32, photo size; a non-zero word is a selected pixel
    QImage donor;       // Format_ARGB32, photo size; a non-zero word is a donor pixel
    QImage guide;       // Format_ARGB32, photo size; the guide colours of the guide lines
    QRect maskRect;     // bounding rectangle of the selection; every selected pixel lies inside
    int levelCount = 1; // pyramid levels, see fillLevelCount()
    int guideLineCount = 0;
    bool debugTiming = false; // log "Vellify took: N  milliseconds. " when set
};

enum class FillStatus
{
    Filled,        // region holds the result
    NothingToFill, // invalid maskRect: nothing was read or written
    Cancelled,     // the cancel flag was set during the run; region is null
    OutOfMemory    // an allocation failed; region is null
};

struct FillOutput
{
    FillStatus status = FillStatus::NothingToFill;
    // maskRect clipped to the photo: the photo's words there, with every hole
    // pixel (selected and not donor) replaced by its opaque fill colour.
    QImage region;
    QRect regionRect;
};

// Number of pyramid levels for a selection's bounding rectangle: the coarsest
// level is the first where the rectangle covers at most 2500 pixels.
int fillLevelCount(const QRect& maskRect);

// Runs one fill over the whole pyramid. Runs on any thread; touches nothing but
// its arguments. cancelRequested is only read; levelsDone and levelProgress are
// only written (both relaxed atomics, read by a progress timer).
FillOutput runFill(const FillInput& input, const std::atomic<bool>& cancelRequested,
                   std::atomic<int>& levelsDone, std::atomic<int>& levelProgress);
