#pragma once

// The fill benchmarks' workloads, shared by bench_fill (the engine alone) and
// bench_inputs (the files for timing and checking the whole vellify-fill
// process). Every selection, donor area and guide line is made here from a
// fixed formula, so every run and every machine fills the same pixels.
//
// Two kinds of photo:
// - tiled: the cat photo of the test fixtures, scaled to twice its size and
//   tiled (every other tile mirrored, so there are no seams) up to 1, 12 and
//   24 megapixels; a repeating texture that flatters the search;
// - real camera photos from the photo folder (bench/fetch-photos.sh): the
//   dragonfly (4224 x 3168) and the mountains (3264 x 2448), read as
//   vellify-fill reads them, and a 24-megapixel photo made from the dragonfly
//   by Qt's smooth scaling to 6000 x 4000, and a 100-megapixel one scaled to
//   11600 x 8700 the same way.

#include <QImage>
#include <QLine>
#include <QRect>
#include <QString>
#include <QVector>

namespace bench {

struct Workload {
    QString name;
    QString photo; // "tiled", or the base name of a real photo: "dragonfly", "picos", "dragonfly24", "dragonfly100"
    QSize size; // tiled photos only; real photos have their own size
    QString selection; // "object" (2 % ellipse), "region" (8 % rectangle), "scratch" (10 px wide
                       // diagonal), "bent" (10 px wide arc a fifth of the width long), "dot" (8 x 8),
                       // "spot" (37 px round), "pixel" (one) or "corner" (against two borders)
    bool explicitDonor = false; // a donor picture from a fixed formula instead of the default area
    bool guided = false; // two guide lines across the object
};

QVector<Workload> tiledWorkloads();
QVector<Workload> realWorkloads();

// The file names of the real photos in the photo folder.
QString realPhotoFile(const QString& photo);

// The workload's photo as a 32-bit image, or a null image (with *error set)
// when a real photo is not in photoFolder.
QImage workloadPhoto(const Workload& workload, const QString& photoFolder, QString* error);

// Marks the selected pixels of the workload as 0xFFFF0000 on a cleared mask
// and returns their bounding rectangle.
QRect paintSelection(QImage* mask, const QString& selection);

// The explicit donor picture: 0xFF00FF00 inside a band left of the object, 0
// elsewhere.
void paintDonorPicture(QImage* picture);

// Two guide lines across the object, in photo pixels.
QVector<QLine> guideLines(const QSize& size);

}
