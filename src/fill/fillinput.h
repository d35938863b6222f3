#pragma once

#include "fillengine.h"
#include "fillmethod.h"

#include <QImage>
#include <QLine>
#include <QRect>
#include <QVector>

#include <atomic>

// The selection's layers a fill reads besides the photo, all of the photo's
// size (see FillInput). guide is the layer the guide lines are painted into;
// it is written only when there are guide lines, and may be null without them.
struct FillLayers {
    QImage mask;
    QImage donor;
    QImage* guide = nullptr;
    QRect maskRect; // bounding rectangle of the selection
    QRect donorRect; // every donor pixel lies inside: the guide gradients' length and the run's reach
};

// How a run goes about it: the method, and what changes no pixel.
struct FillRunOptions {
    FillMethod method = FillMethod::Classic;
    bool debugTiming = false;
    bool secondThread = true;
    std::atomic<bool>* secondThreadFree = nullptr;
};

// The input of one fill run of variant (0 the usual fill) over photo: the
// program and the command both build it here. With guide lines, paints their
// guide colours into layers.guide first (see paintGuideImage(): for variant 0
// from the C library's rand(), whose sequence is the caller's to arrange).
FillInput makeFillInput(const QImage& photo, const FillLayers& layers, const QVector<QLine>& guideLines, int variant,
    const FillRunOptions& options);
