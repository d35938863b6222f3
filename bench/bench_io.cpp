// Photo input and output benchmark: opening and saving a 24-megapixel JPEG
// the way the program does, next to a bare QImage decode and encode of the
// same file.
//
// Workload: the rocket photo of the test fixtures (a real JPEG, 4:4:4) tiled
// up to 6000 x 4000 pixels and written at quality 90 with the cat fixture's
// Exif (orientation 1, so nothing is rotated) and the program's IPTC; about
// the size of a camera JPEG. The file lies in a temporary folder, so after the
// first run it is read from the page cache, as a photo opened twice would be.
//
// Reported, as the median of the runs:
//   decode      QImage::load of the file                 (the bare decode)
//   open        MainWindow::loadFile, from the call to "File loaded"
//     read        PhotoReader::readUpright: decode, Exif, orientation
//     install     MainWindow::installImage of the photo read: the canvas's
//                 set image, zoom, tool and mode reset
//     set image   ScribbleArea::setImage: three ARGB32 layers (two of them
//                 cleared) and the raw copy
//     raw copy    ScribbleArea::writeRawImage of the photo to a temporary
//                 file, the part of set image that keeps the photo as opened
//     layers      three ARGB32 images of the photo's size, two of them
//                 cleared: the rest of set image
//   encode      QImage::save as JPEG at quality 85      (the bare encode)
//   save        MainWindow::saveFile as JPEG at quality 85, Exif and IPTC
//                 written, the file replaced when complete
//     encode      PhotoWriter::encode into memory
//     metadata    PhotoMetadata::writeInto the encoded data
//     replace     PhotoWriter::replaceFile of the file's bytes: a temporary
//                 file flushed to the disk, renamed over the old one, the
//                 folder flushed
//     unflushed   the same bytes written to a temporary file and renamed
//                 over the old one with nothing flushed: replace - unflushed
//                 is what the flushes cost
//
//   bench_io [--runs N]    (default 7)

#include "benchtiming.h"
#include "mainwindow.h"
#include "photometadata.h"
#include "photoreader.h"
#include "photowriter.h"
#include "scribblearea.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int PhotoWidth = 6000;
constexpr int PhotoHeight = 4000;

using bench::median;
using bench::timed;

QImage tiledPhoto()
{
    const QImage tile(QStringLiteral(VELLIFY_FIXTURES "/rocket_640x427_exif_iptc_xmp_icc.jpg"));
    QImage photo(PhotoWidth, PhotoHeight, QImage::Format_RGB32);
    QPainter painter(&photo);
    for (int y = 0; y < PhotoHeight; y += tile.height()) {
        for (int x = 0; x < PhotoWidth; x += tile.width())
            painter.drawImage(x, y, tile);
    }
    return photo;
}

int runCount(const QStringList& arguments)
{
    const int at = arguments.indexOf(QStringLiteral("--runs"));
    return at >= 0 && at + 1 < arguments.size() ? qMax(1, arguments.at(at + 1).toInt()) : 7;
}

void report(const char* name, const std::vector<double>& values)
{
    std::printf("  %-12s %8.1f ms\n", name, median(values));
}

}

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VellifyBench"));
    QApplication::setOrganizationName(QStringLiteral("Kestrom"));
    const int runs = runCount(QApplication::arguments());

    QTemporaryDir folder;
    // A settings store of its own: the recent files list is written at every open.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
    const QString photoPath = folder.filePath(QStringLiteral("photo.jpg"));
    PhotoMetadata exif;
    exif.read(QStringLiteral(VELLIFY_FIXTURES "/cat_451x300_exif_orientation1.jpg"));
    const QImage source = tiledPhoto();
    if (!PhotoWriter::write(source, photoPath, 90, exif, false)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(photoPath));
        return 1;
    }
    std::printf(
        "%d x %d JPEG, %lld bytes, median of %d runs\n", PhotoWidth, PhotoHeight, QFileInfo(photoPath).size(), runs);

    MainWindow window;
    window.loadFile(photoPath);
    std::vector<double> decode, open, read, install, setImage, rawCopy, layers, encode, save, encodeOnly, metadata,
        replace, unflushed;
    for (int run = 0; run < runs; ++run) {
        window.closeImage();
        decode.push_back(timed([&] { QImage(photoPath).isNull(); }));
        open.push_back(timed([&] { window.loadFile(photoPath); }));
        if (window.statusBar()->currentMessage() != QStringLiteral("File loaded")) {
            std::fprintf(stderr, "open failed\n");
            return 1;
        }
        read.push_back(timed([&] {
            QImage image;
            PhotoMetadata metadata;
            PhotoReader::readUpright(photoPath, &image, &metadata);
        }));
        QImage* copy = new QImage(window.canvas->image->copy());
        QImage* installed = new QImage(copy->copy());
        window.closeImage();
        install.push_back(timed([&] { window.installImage(installed); }));
        auto* canvas = new ScribbleArea;
        setImage.push_back(timed([&] { canvas->setImage(copy); }));
        delete canvas;
        rawCopy.push_back(timed([&] {
            QTemporaryFile copy;
            copy.open();
            ScribbleArea::writeRawImage(*window.canvas->image, &copy);
        }));

        layers.push_back(timed([&] {
            QImage mask(PhotoWidth, PhotoHeight, QImage::Format_ARGB32);
            QImage donor(PhotoWidth, PhotoHeight, QImage::Format_ARGB32);
            QImage guide(PhotoWidth, PhotoHeight, QImage::Format_ARGB32);
            mask.fill(0);
            donor.fill(0);
        }));

        const QImage& photo = *window.canvas->image;
        encode.push_back(timed([&] { photo.save(folder.filePath(QStringLiteral("bare.jpg")), "jpg", 85); }));
        save.push_back(timed([&] { window.saveFile(folder.filePath(QStringLiteral("saved.jpg")), 85); }));
        QByteArray data;
        encodeOnly.push_back(timed([&] { data = PhotoWriter::encode(photo, "jpg", 85); }));
        metadata.push_back(timed([&] { window.exifCopy.writeInto(&data); }));
        const QString replaced = folder.filePath(QStringLiteral("replaced.jpg"));
        replace.push_back(timed([&] { PhotoWriter::replaceFile(replaced, data); }));
        unflushed.push_back(timed([&] {
            const QString temporary = folder.filePath(QStringLiteral("unflushed.tmp"));
            QFile file(temporary);
            if (file.open(QIODevice::WriteOnly) && file.write(data) == data.size()) {
                file.close();
                std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(replaced).constData());
            }
        }));
    }

    std::printf("open\n");
    report("decode", decode);
    report("open", open);
    report("  read", read);
    report("  install", install);
    report("  set image", setImage);
    report("  raw copy", rawCopy);
    report("  layers", layers);
    std::printf("  open / decode = %.2f\n", median(open) / median(decode));
    std::printf("save\n");
    report("encode", encode);
    report("save", save);
    report("  encode", encodeOnly);
    report("  metadata", metadata);
    report("  replace", replace);
    report("  unflushed", unflushed);
    std::printf("  save / encode = %.2f\n", median(save) / median(encode));
    return 0;
}
