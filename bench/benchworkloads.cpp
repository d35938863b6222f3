/*
 * Turns a workload's short strings into pixels. The two list functions pair photo names with
 * selection names, workloadPhoto picks its source and scaling by the first, and paintSelection
 * picks its shape by the second. Nothing is kept between calls. A real workload carries an empty
 * size, so its photo has to be read before a mask, donor picture or guide lines of matching size
 * can be made. Positions are fractions of the width and height, so a selection keeps its relative
 * place on every photo.
 */
#include "benchworkloads.h"

#include "photometadata.h"
#include "photoreader.h"

#include <QDir>
#include <QPainter>

#include <cmath>

namespace bench {

namespace {

    QImage tiledPhoto(const QSize& size)
    {
        QImage tile(QStringLiteral(VELLIFY_FIXTURES "/cat_451x300_rgb8_no_exif.png"));
        tile = tile.convertToFormat(QImage::Format_RGB32)
                   .scaled(tile.size() * 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        QImage photo(size, QImage::Format_RGB32);
        QPainter painter(&photo);
        // The loops run until a tile would start beyond the photo, and the painter cuts off what
        // hangs over. With tiles of 902 x 600, a 1224 x 816 photo takes two columns and two rows.
        for (int row = 0; row * tile.height() < size.height(); ++row) {
            for (int column = 0; column * tile.width() < size.width(); ++column) {
                // Odd columns are flipped left to right and odd rows top to bottom, so
                // neighbouring tiles meet at the same edge pixels.
                const QImage piece = tile.mirrored(column % 2 == 1, row % 2 == 1);
                painter.drawImage(column * tile.width(), row * tile.height(), piece);
            }
        }
        return photo;
    }

}

QVector<Workload> tiledWorkloads()
{
    const QVector<QPair<QString, QSize>> sizes
        = { { "1MP", QSize(1224, 816) }, { "12MP", QSize(4240, 2832) }, { "24MP", QSize(6000, 4000) } };
    QVector<Workload> workloads;
    for (const auto& size : sizes) {
        for (const QString selection : { "object", "region", "scratch" })
            workloads.append({ size.first + "-" + selection, "tiled", size.second, selection });
    }
    return workloads;
}

QVector<Workload> realWorkloads()
{
    QVector<Workload> workloads;
    for (const QString photo : { "dragonfly", "picos" }) {
        // The fields are set by position: the fifth value is explicitDonor, the sixth guided. The
        // "-scratch" entries here use the "bent" arc, while the tiled ones use the straight
        // diagonal.
        workloads.append({ photo + "-object", photo, QSize(), "object" });
        workloads.append({ photo + "-region", photo, QSize(), "region" });
        workloads.append({ photo + "-scratch", photo, QSize(), "bent" });
        workloads.append({ photo + "-donor", photo, QSize(), "object", true });
        workloads.append({ photo + "-guides", photo, QSize(), "object", false, true });
    }
    workloads.append({ "dragonfly24-object", "dragonfly24", QSize(), "object" });
    // Next to no fill: what reading, preparing and writing the photo cost alone.
    workloads.append({ "dragonfly-dot", "dragonfly", QSize(), "dot" });
    // A selection against two of the photo's borders, where the search's
    // reach is cut by them.
    workloads.append({ "dragonfly-corner", "dragonfly", QSize(), "corner" });
    // A dust spot on a large photo, and a single pixel on a very large one:
    // the work that does not follow the selection.
    workloads.append({ "dragonfly24-spot", "dragonfly24", QSize(), "spot" });
    workloads.append({ "dragonfly100-pixel", "dragonfly100", QSize(), "pixel" });
    return workloads;
}

QString realPhotoFile(const QString& photo)
{
    // Every name but "picos" gets the dragonfly's file, which is how the scaled dragonfly variants
    // find their source.
    return photo == "picos" ? QStringLiteral("picosdeeuropa_by_Aitzol_Berasategi.jpg")
                            : QStringLiteral("Dragonfly_by_Bolly.jpg");
}

QImage workloadPhoto(const Workload& workload, const QString& photoFolder, QString* error)
{
    if (workload.photo == "tiled")
        return tiledPhoto(workload.size);
    const QString path = QDir(photoFolder).filePath(realPhotoFile(workload.photo));
    QImage photo;
    PhotoMetadata metadata;
    bool wasIndexed8 = false;
    // The error pointer is written only when reading fails, and without a null check, so real
    // photos need a valid one.
    if (!PhotoReader::read(path, &photo, &metadata, &wasIndexed8)) {
        *error = QStringLiteral("cannot read %1 (run bench/fetch-photos.sh)").arg(path);
        return QImage();
    }
    // The 4:3 photo becomes 3:2 here, so its content is slightly stretched; 11600 x 8700 below
    // keeps 4:3.
    if (workload.photo == "dragonfly24")
        photo = photo.scaled(6000, 4000, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (workload.photo == "dragonfly100")
        photo = photo.scaled(11600, 8700, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return photo;
}

// The mask must hold 32-bit pixels, since its rows are written as QRgb words. A name without a
// branch below, "scratch" among them, gets the diagonal.
QRect paintSelection(QImage* mask, const QString& selection)
{
    const double w = mask->width();
    const double h = mask->height();
    auto selected = [&](int x, int y) {
        if (selection == "object") {
            // An ellipse covering 2 % of the photo.
            const double b = std::sqrt(0.02 * w * h / (1.25 * M_PI));
            // With a = 1.25 b the area pi a b is 2 % of the photo. At 4224 x 3168 b is about 261
            // and a about 326.
            const double a = 1.25 * b;
            const double dx = (x - 0.42 * w) / a;
            const double dy = (y - 0.58 * h) / b;
            return dx * dx + dy * dy <= 1.0;
        }
        if (selection == "region") {
            // A 4:3 rectangle covering 8 % of the photo.
            const double rh = std::sqrt(0.08 * w * h * 3.0 / 4.0);
            const double rw = rh * 4.0 / 3.0;
            return std::abs(x - 0.6 * w) <= rw / 2 && std::abs(y - 0.4 * h) <= rh / 2;
        }
        if (selection == "dot") {
            // An 8 x 8 square in the middle.
            return std::abs(x - 0.5 * w) < 4 && std::abs(y - 0.5 * h) < 4;
        }
        if (selection == "spot") {
            // A round spot 7 pixels across, 37 pixels.
            const int dx = x - int(0.37 * w);
            const int dy = y - int(0.55 * h);
            // The limit 12 takes in the offset (3, 1), which gives 10, but not (3, 2), which gives
            // 13. The centre is cut to whole pixels, so the shape is the same on every photo size.
            return dx * dx + dy * dy <= 12;
        }
        if (selection == "pixel")
            return x == int(0.63 * w) && y == int(0.41 * h);
        if (selection == "corner") {
            // A rectangle against the top and left borders, 1.8 % of the photo.
            return x < 0.15 * w && y < 0.12 * h;
        }
        if (selection == "bent") {
            // A quarter circle 10 pixels wide whose middle line is a fifth of the width long.
            const double radius = 0.2 * w / (M_PI / 2);
            const double dx = x - 0.35 * w;
            const double dy = y - 0.35 * h;
            // Keeping only offsets right of and below the centre leaves a quarter of the ring.
            return dx >= 0 && dy >= 0 && std::abs(std::hypot(dx, dy) - radius) < 5.0;
        }
        // A scratch 10 pixels wide from near one corner to near the other.
        const double x1 = 0.08 * w, y1 = 0.15 * h, x2 = 0.92 * w, y2 = 0.85 * h;
        const double length = std::hypot(x2 - x1, y2 - y1);
        // Projects the pixel onto the line to get its distance from the start; the cross product
        // below gives its distance from the line. Under 5 on either side makes the width 10.
        const double along = ((x - x1) * (x2 - x1) + (y - y1) * (y2 - y1)) / length;
        const double across = std::abs((x - x1) * (y2 - y1) - (y - y1) * (x2 - x1)) / length;
        return along >= 0 && along <= length && across < 5.0;
    };
    mask->fill(0);
    QRect rect;
    for (int y = 0; y < mask->height(); ++y) {
        auto* word = reinterpret_cast<QRgb*>(mask->scanLine(y));
        int left = -1;
        int right = -1;
        for (int x = 0; x < mask->width(); ++x) {
            if (selected(x, y)) {
                word[x] = 0xFFFF0000;
                if (left < 0)
                    left = x;
                right = x;
            }
        }
        // Both corners belong to the QRect, so a row with one selected pixel adds a 1 x 1
        // rectangle. The first such row replaces the null rectangle, which is returned unchanged
        // if nothing was selected.
        if (left >= 0)
            rect = rect.united(QRect(QPoint(left, y), QPoint(right, y)));
    }
    return rect;
}

// On a 4:3 photo the "object" ellipse begins at about 0.34 of the width, so this band, ending
// before 0.30, stays clear of it.
void paintDonorPicture(QImage* picture)
{
    const int w = picture->width();
    const int h = picture->height();
    picture->fill(0);
    for (int y = int(0.30 * h); y < int(0.90 * h); ++y) {
        auto* word = reinterpret_cast<QRgb*>(picture->scanLine(y));
        for (int x = int(0.05 * w); x < int(0.30 * w); ++x)
            word[x] = 0xFF00FF00;
    }
}

QVector<QLine> guideLines(const QSize& size)
{
    const int w = size.width();
    const int h = size.height();
    return { QLine(int(0.30 * w), int(0.50 * h), int(0.55 * w), int(0.66 * h)),
        QLine(int(0.42 * w), int(0.40 * h), int(0.40 * w), int(0.75 * h)) };
}

}
