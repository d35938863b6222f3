// JPEG save benchmark: saving a 24-megapixel JPEG after a 2 % fill with the
// save that keeps the unchanged MCUs (JpegPatchWriter) next to the ordinary
// save that encodes the whole photo again (PhotoWriter).
//
// Workload: Dragonfly_by_Bolly.jpg of the benchmark photo folder
// ($VELLIFY_BENCH_PHOTOS, else ~/.cache/vellify-bench, where
// bench/fetch-photos.sh puts it; a camera photo, 4224 x 3168)
// scaled smoothly to 6000 x 4000 and written by the program's ordinary save at
// quality 92 (baseline, 4:2:0, standard Huffman tables) with the cat
// fixture's Exif; another photo can be given with --photo. The fill is
// imitated by copying a square of 2 % of the photo's pixels from elsewhere in
// the photo into its middle. The files lie in a temporary folder, so they are
// read from the page cache.
//
// Reported, as the median of the runs:
//   ordinary    PhotoWriter::write at quality 85: encode, metadata, replace
//   keeping     JpegPatchWriter::write with the photo as opened in memory,
//               as the program saves: read and verify the source, find the
//               changed MCUs, code them anew, write the image data, metadata,
//               replace, and the source of the next save
//     check       JpegPatchWriter::check alone (what Save As runs before its
//                 dialog)
//   program     the same save as the program runs it: the photo as opened
//               read a row at a time from the canvas's View Original copy, a
//               raw copy in a temporary file, by OriginalPhotoRows (no
//               photo-sized allocation)
//     rows        comparing every row of that copy with the edited photo's,
//                 the program's share of the comparison
//   record      PhotoSource::record, the extra cost of opening a photo
// and the sizes of the source and of both saved files.
//
//   bench_jpegsave [--runs N] [--photo FILE]    (default 5 runs)

#include "benchtiming.h"
#include "jpegpatchwriter.h"
#include "originalphotorows.h"
#include "photometadata.h"
#include "photoreader.h"
#include "photosource.h"
#include "photowriter.h"
#include "scribblearea.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

namespace {

constexpr int PhotoWidth = 6000;
constexpr int PhotoHeight = 4000;
QString defaultPhoto()
{
    QString folder = qEnvironmentVariable("VELLIFY_BENCH_PHOTOS");
    if (folder.isEmpty())
        folder = QDir::homePath() + QStringLiteral("/.cache/vellify-bench");
    return folder + QStringLiteral("/Dragonfly_by_Bolly.jpg");
}

using bench::median;
using bench::timed;

QString argument(const QStringList& arguments, const QString& name, const QString& fallback)
{
    const int at = arguments.indexOf(name);
    return at >= 0 && at + 1 < arguments.size() ? arguments.at(at + 1) : fallback;
}

void report(const char* name, const std::vector<double>& values)
{
    std::printf("  %-12s %8.1f ms\n", name, median(values));
}

// A square of 2 % of the photo's pixels, in its middle, replaced by the
// pixels of a square further up and left.
QImage filled(const QImage& photo)
{
    const int side = int(std::sqrt(0.02 * photo.width() * photo.height()));
    const QRect target(photo.width() / 2, photo.height() / 2, side, side);
    QImage edited = photo.copy();
    QPainter painter(&edited);
    painter.drawImage(target.topLeft(), photo.copy(target.translated(-side - 123, -side - 77)));
    return edited;
}

}

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments();
    const int runs = std::max(1, argument(arguments, QStringLiteral("--runs"), QStringLiteral("5")).toInt());
    const QString camera = argument(arguments, QStringLiteral("--photo"), defaultPhoto());

    QTemporaryDir folder;
    const QString photoPath = folder.filePath(QStringLiteral("photo.jpg"));
    {
        const QImage scaled = QImage(camera)
                                  .scaled(PhotoWidth, PhotoHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                  .convertToFormat(QImage::Format_RGB32);
        PhotoMetadata exif;
        exif.read(QStringLiteral(VELLIFY_FIXTURES "/cat_451x300_exif_orientation1.jpg"));
        if (scaled.isNull() || !PhotoWriter::write(scaled, photoPath, 92, exif, false)) {
            std::fprintf(stderr, "cannot make the photo from %s\n", qPrintable(camera));
            return 1;
        }
    }

    QImage photo;
    PhotoMetadata metadata;
    bool wasIndexed8 = false;
    PhotoSource source;
    if (!PhotoReader::read(photoPath, &photo, &metadata, &wasIndexed8, &source) || source.isNull()) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(photoPath));
        return 1;
    }
    const QImage edited = filled(photo);
    const QString ordinaryPath = folder.filePath(QStringLiteral("ordinary.jpg"));
    const QString keptPath = folder.filePath(QStringLiteral("kept.jpg"));
    ScribbleArea canvas;
    canvas.setImage(new QImage(photo));
    // The photo being edited is the parked one, as while View Original is
    // held; the canvas's own photo stays the one its copy was made from.
    canvas.hiddenImage = new QImage(edited);
    int differingRows = 0;
    std::vector<double> ordinary, keeping, check, program, rows, record;
    JpegPatchWriter::Verdict verdict = JpegPatchWriter::Verdict::Applies;
    PhotoSource next;
    for (int run = 0; run < runs; ++run) {
        ordinary.push_back(timed([&] { PhotoWriter::write(edited, ordinaryPath, 85, metadata, wasIndexed8); }));
        keeping.push_back(timed([&] {
            JpegPatchWriter::write(edited, photo, source, keptPath, 85, metadata, wasIndexed8, &next, &verdict);
        }));
        check.push_back(timed([&] { JpegPatchWriter::check(edited, photo, source, keptPath); }));
        program.push_back(timed([&] {
            OriginalPhotoRows opened(&canvas);
            const JpegPatchWriter::OpenedRows openedRows = [&opened](int y) { return opened.row(y); };
            JpegPatchWriter::write(edited, openedRows, source, keptPath, 85, metadata, wasIndexed8, &next, &verdict);
        }));
        rows.push_back(timed([&] {
            OriginalPhotoRows opened(&canvas);
            differingRows = 0;
            for (int y = 0; y < photo.height(); ++y) {
                if (std::memcmp(opened.row(y), edited.constScanLine(y), size_t(edited.bytesPerLine())) != 0)
                    ++differingRows;
            }
        }));
        record.push_back(timed([&] { PhotoSource::record(photoPath); }));
    }
    if (verdict != JpegPatchWriter::Verdict::Applies) {
        std::fprintf(stderr, "the unchanged MCUs could not be kept (verdict %d)\n", int(verdict));
        return 1;
    }

    std::printf("%d x %d JPEG made from %s, %lld bytes; 2 %% filled; median of %d runs\n", PhotoWidth, PhotoHeight,
        qPrintable(QFileInfo(camera).fileName()), QFileInfo(photoPath).size(), runs);
    report("ordinary", ordinary);
    report("keeping", keeping);
    report("  check", check);
    report("program", program);
    report("  rows", rows);
    std::printf("  (%d rows differ)\n", differingRows);
    report("record", record);
    std::printf("  keeping / ordinary = %.2f, program / ordinary = %.2f\n", median(keeping) / median(ordinary),
        median(program) / median(ordinary));
    std::printf("sizes: source %lld, ordinary save %lld, keeping save %lld bytes\n", QFileInfo(photoPath).size(),
        QFileInfo(ordinaryPath).size(), QFileInfo(keptPath).size());
    return 0;
}
