#pragma once

#include <QLine>
#include <QRect>
#include <QVector>

class QImage;

// Draws the guide layer for a fill run: opaque white, then for each guide line
// a reflected linear gradient perpendicular to it whose colours come from the
// C library's rand() for variant 0 (never seeded, as it always was) and from
// a cv::RNG in the variant's state otherwise, and whose length is the larger
// side of donorRect.
void paintGuideImage(QImage* guide, const QVector<QLine>& lines, const QRect& donorRect, int variant = 0);
