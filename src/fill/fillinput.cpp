/*
 * Gathers the photo, layers and options of one fill run into a FillInput, painting any guide lines
 * on the way.
 */
#include "fillinput.h"

#include "guideimage.h"

FillInput makeFillInput(const QImage& photo, const FillLayers& layers, const QVector<QLine>& guideLines, int variant,
    const FillRunOptions& options)
{
    FillInput input;
    input.photo = photo;
    input.mask = layers.mask;
    input.donor = layers.donor;
    input.maskRect = layers.maskRect;
    input.donorRect = layers.donorRect;
    // Without guide lines the engine reads no guide layer, so none is painted.
    if (!guideLines.isEmpty() && layers.guide) {
        // Painting comes before the copy: QImage copies share pixels only until one is written, so
        // later painting would not reach input.guide.
        paintGuideImage(layers.guide, guideLines, layers.donorRect, variant);
        input.guide = *layers.guide;
        input.guideLineCount = guideLines.size();
    }
    input.variant = variant;
    input.method = options.method;
    input.debugTiming = options.debugTiming;
    input.secondThread = options.secondThread;
    input.secondThreadFree = options.secondThreadFree;
    return input;
}
