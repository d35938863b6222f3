// Writes the input files of the whole-process benchmark and of the exactness
// check: for every real-photo workload of benchworkloads.h its mask (and donor)
// picture, and the photos both as PNG and as JPEG.
//
//   bench_inputs PHOTO_FOLDER OUTPUT_FOLDER
//
// OUTPUT_FOLDER receives BASE.png and BASE.jpg for every photo (the real JPEGs
// are copied as they are; the 24-megapixel one is encoded at quality 95),
// NAME.mask.png and NAME.donor.png for every workload, and workloads.txt with
// one line per workload: NAME BASE, then the vellify-fill arguments other than
// the photo, the output and --mask (a --donor file, --guide lines).

#include "benchworkloads.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QTextStream>

#include <cstdio>

namespace {

bool writePhotoFiles(const bench::Workload& workload, const QImage& photo, const QString& photoFolder, const QDir& out)
{
    const QString png = out.filePath(workload.photo + ".png");
    const QString jpeg = out.filePath(workload.photo + ".jpg");
    if (!photo.save(png))
        return false;
    QFile::remove(jpeg);
    if (workload.photo == "dragonfly24" || workload.photo == "dragonfly100")
        return photo.save(jpeg, "JPEG", 95);
    return QFile::copy(QDir(photoFolder).filePath(bench::realPhotoFile(workload.photo)), jpeg);
}

}

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() != 3) {
        std::fprintf(stderr, "usage: bench_inputs PHOTO_FOLDER OUTPUT_FOLDER\n");
        return 2;
    }
    const QString photoFolder = arguments.at(1);
    QDir out(arguments.at(2));
    if (!out.mkpath(".")) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(out.path()));
        return 1;
    }

    QFile list(out.filePath("workloads.txt"));
    if (!list.open(QIODevice::WriteOnly | QIODevice::Text | QIODevice::Truncate)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(list.fileName()));
        return 1;
    }
    QTextStream lines(&list);
    QSet<QString> photosWritten;
    for (const bench::Workload& workload : bench::realWorkloads()) {
        QString error;
        const QImage photo = bench::workloadPhoto(workload, photoFolder, &error);
        if (photo.isNull()) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        if (!photosWritten.contains(workload.photo)) {
            if (!writePhotoFiles(workload, photo, photoFolder, out)) {
                std::fprintf(stderr, "cannot write the photo files of %s\n", qPrintable(workload.photo));
                return 1;
            }
            photosWritten.insert(workload.photo);
        }

        QImage mask(photo.size(), QImage::Format_ARGB32);
        bench::paintSelection(&mask, workload.selection);
        if (!mask.save(out.filePath(workload.name + ".mask.png")))
            return 1;
        lines << workload.name << ' ' << workload.photo;
        if (workload.explicitDonor) {
            QImage donor(photo.size(), QImage::Format_ARGB32);
            bench::paintDonorPicture(&donor);
            const QString donorFile = out.filePath(workload.name + ".donor.png");
            if (!donor.save(donorFile))
                return 1;
            lines << " --donor " << donorFile;
        }
        if (workload.guided) {
            for (const QLine& line : bench::guideLines(photo.size()))
                lines << " --guide " << line.x1() << ',' << line.y1() << ',' << line.x2() << ',' << line.y2();
        }
        lines << '\n';
    }
    return 0;
}
