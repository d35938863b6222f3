#pragma once

#include "fillmethod.h"

#include <QImage>
#include <QPoint>
#include <QRect>

#include <atomic>
#include <vector>

class LevelPreview;

// What a fill run reads, made by makeFillInput() (fillinput.h). The images are
// shallow copies taken on the GUI thread before the run starts; the run never
// writes them.
struct FillInput {
    QImage photo; // 32 bits per pixel (Format_RGB32 or Format_ARGB32); the search does not read alpha
    QImage mask; // Format_ARGB32, photo size; a non-zero word is a selected pixel
    QImage donor; // Format_ARGB32, photo size; a non-zero word is a donor pixel
    QImage guide; // Format_ARGB32, photo size; the guide colours; read only when guideLineCount > 0
    QRect maskRect; // bounding rectangle of the selection; every selected pixel lies inside
    // Every donor pixel lies inside; null when not known, and the run finds it.
    // With both rectangles the run reads and keeps only the part of the photo
    // its search can reach around them (fillwindow), with the same pixels.
    QRect donorRect;
    int guideLineCount = 0; // at least one: guide colours weigh 10 times the photo's
    int variant = 0; // 0 for the usual fill, 1, 2, ... for others (fillvariant)
    FillMethod method = FillMethod::Classic;
    bool debugTiming = false; // log "Vellify took: N  milliseconds. " when set
    // Also give FillOutput::sources, for a photo kept at a greater depth than
    // the 8 bits the fill works on.
    bool recordSources = false;
    // A second thread may share the search where the machine has a second
    // processor; off where other fills already use them all. Same pixels either way.
    bool secondThread = true;
    // Set by the run from the moment it no longer uses a second thread (its
    // first level searched on one, or its end), so that work beside the fill
    // can wait for a free processor instead of taking turns with the search.
    // Null: nobody waits for it.
    std::atomic<bool>* secondThreadFree = nullptr;
    // Given a picture of every level but the finest once it is solved, for a
    // view of the fill as it forms. Null: no pictures. Same pixels either way.
    LevelPreview* preview = nullptr;
};

enum class FillStatus {
    Filled, // region holds the result
    NothingToFill, // invalid maskRect, one outside the photo, or layers not of the photo's size:
                   // nothing was read or written, the progress counters included
    Cancelled, // the cancel flag was set when the level loop ended; region is null
    OutOfMemory // an allocation for the pyramid, the cells or the result failed; region is null
};

struct FillOutput {
    FillStatus status = FillStatus::NothingToFill;
    // regionRect is maskRect clipped to the photo; region holds the photo's words
    // there, in the photo's format, with every filled hole pixel (selected and
    // not donor) replaced by its fill colour, opaque in a photo without alpha.
    // In a photo with alpha (Format_ARGB32 or Format_ARGB32_Premultiplied) it
    // takes the alpha of the pixel its colour came from (see sources), so a
    // fill over transparent pixels stays as transparent as its donors; in
    // premultiplied words each colour channel is held to that alpha. Every
    // other word stays exactly as it was, alpha included; a hole stays
    // unfilled only when there is no donor pixel at all.
    QImage region;
    QRect regionRect;
    // Only when FillInput::recordSources was set, with region: for every pixel
    // of regionRect, row by row, the photo pixel a filled hole pixel took its
    // colour from (always a donor pixel, whose colour in the photo is the fill
    // colour); (-1, -1) for every pixel that is not a filled hole.
    std::vector<QPoint> sources;
};

// Number of pyramid levels for a selection's bounding rectangle: the coarsest
// level is the first where the rectangle covers at most 2500 pixels.
int fillLevelCount(const QRect& maskRect);

// The progress a run of input reports at its end, levelsDone * 100 plus
// levelProgress: 100 per pyramid level.
int fillProgressMaximum(const FillInput& input);

// Runs one fill over the whole pyramid. Runs on any thread; touches nothing but
// its arguments and never writes the input images. cancelRequested is only
// read; levelsDone and levelProgress are only written (relaxed atomics, read by
// a progress timer). Given the same inputs without guide lines, every run
// gives the same pixels on every platform.
FillOutput runFill(const FillInput& input, const std::atomic<bool>& cancelRequested, std::atomic<int>& levelsDone,
    std::atomic<int>& levelProgress);
