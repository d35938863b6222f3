// The PNG conformance images: every colour type and bit depth, with and
// without tRNS transparency, gamma chunks and interlacing. What the program
// reads, and what it writes back, must be exactly what libpng decodes
// (transparency and the colour under it included), 16-bit images also at
// their depth; damaged files open or are refused, never crash.

#include "photometadata.h"
#include "photoreader.h"
#include "photosource.h"
#include "photowriter.h"
#include "testenvironment.h"

#include <QColorSpace>
#include <QDirIterator>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <QtTest>

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <memory>
#include <vector>

using testsupport::fixture;

namespace {

// A PNG as libpng decodes it, without gamma or any other colour change:
// palette, grey and tRNS expanded to 16-bit RGBA samples (8-bit ones times
// 257), and the file's own bit depth.
struct ReferencePixels {
    int width = 0;
    int height = 0;
    int bitDepth = 0;
    std::vector<png_uint_16> rgba;

    bool isNull() const
    {
        return rgba.empty();
    }
    const png_uint_16* at(int x, int y) const
    {
        return rgba.data() + (size_t(y) * size_t(width) + size_t(x)) * 4;
    }
};

void throwAway(png_structp, png_const_charp)
{
}

void stopOnError(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

ReferencePixels decodeByLibpng(const QString& path)
{
    ReferencePixels pixels;
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(QFile::encodeName(path).constData(), "rb"), &std::fclose);
    if (!file)
        return pixels;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, &stopOnError, &throwAway);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return ReferencePixels();
    }
    png_init_io(png, file.get());
    png_read_info(png, info);
    pixels.width = int(png_get_image_width(png, info));
    pixels.height = int(png_get_image_height(png, info));
    pixels.bitDepth = png_get_bit_depth(png, info);
    png_set_expand(png);
    png_set_expand_16(png);
    png_set_gray_to_rgb(png);
    png_set_filler(png, 0xFFFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    pixels.rgba.resize(size_t(pixels.width) * size_t(pixels.height) * 4);
    std::vector<png_bytep> rows(size_t(pixels.height));
    for (int y = 0; y < pixels.height; ++y)
        rows[size_t(y)] = reinterpret_cast<png_bytep>(pixels.rgba.data() + size_t(y) * size_t(pixels.width) * 4);
    png_set_swap(png); // libpng gives 16-bit samples big-endian
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return pixels;
}

// A 16-bit sample reduced to 8 bits by rounding, as the working format keeps it.
int toEightBits(png_uint_16 sample)
{
    return (int(sample) * 255 + 32767) / 65535;
}

// The first pixel where image differs from the reference, as a message, or
// empty when they agree.
QString firstDifference(const QImage& image, const ReferencePixels& reference)
{
    if (image.size() != QSize(reference.width, reference.height))
        return QStringLiteral("size %1x%2").arg(image.width()).arg(image.height());
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < reference.height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < reference.width; ++x) {
            const png_uint_16* expected = reference.at(x, y);
            const QRgb got = row[x];
            const int channels[4] = { qRed(got), qGreen(got), qBlue(got), qAlpha(got) };
            for (int c = 0; c < 4; ++c) {
                if (channels[c] != toEightBits(expected[c]))
                    return QStringLiteral("pixel (%1, %2) is %3, libpng gives %4 %5 %6 %7")
                        .arg(x)
                        .arg(y)
                        .arg(got, 8, 16, QLatin1Char('0'))
                        .arg(expected[0])
                        .arg(expected[1])
                        .arg(expected[2])
                        .arg(expected[3]);
            }
        }
    }
    return QString();
}

// The same at 16 bits, for an image kept at its depth.
QString firstDifferenceAtFullDepth(const QImage& image, const ReferencePixels& reference)
{
    if (image.size() != QSize(reference.width, reference.height))
        return QStringLiteral("size %1x%2").arg(image.width()).arg(image.height());
    const QImage rgba = image.convertToFormat(QImage::Format_RGBA64);
    for (int y = 0; y < reference.height; ++y) {
        const auto* row = reinterpret_cast<const quint16*>(rgba.constScanLine(y));
        for (int x = 0; x < reference.width * 4; ++x) {
            if (row[x] != reference.at(0, y)[x])
                return QStringLiteral("sample %1 of row %2 is %3, libpng gives %4")
                    .arg(x)
                    .arg(y)
                    .arg(row[x])
                    .arg(reference.at(0, y)[x]);
        }
    }
    return QString();
}

QStringList pngsUnder(const QString& folder)
{
    QStringList paths;
    QDirIterator files(folder, { QStringLiteral("*.png") }, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext())
        paths << files.next();
    paths.sort();
    return paths;
}

bool isValidImage(const QString& path)
{
    return !path.contains(QLatin1String("/crashers/")) && !path.contains(QLatin1String("/badpal/"));
}

}

class TestPngConformance : public QObject {
    Q_OBJECT

private slots:
    void readsAndWritesWhatLibpngDecodes_data()
    {
        QTest::addColumn<QString>("path");
        const QString folder = fixture(QStringLiteral("pngsuite"));
        for (const QString& path : pngsUnder(folder)) {
            if (isValidImage(path))
                QTest::newRow(qPrintable(QDir(folder).relativeFilePath(path))) << path;
        }
    }

    void readsAndWritesWhatLibpngDecodes()
    {
        QFETCH(QString, path);
        const ReferencePixels reference = decodeByLibpng(path);
        QVERIFY2(!reference.isNull(), "libpng cannot decode the file");
        QImage image;
        PhotoMetadata metadata;
        bool wasIndexed8 = false;
        PhotoSource source;
        QImage fullDepth;
        QVERIFY(PhotoReader::read(path, &image, &metadata, &wasIndexed8, &source, &fullDepth));
        QCOMPARE(firstDifference(image, reference), QString());
        QCOMPARE(fullDepth.isNull(), reference.bitDepth != 16);
        // The profile and texts are what Qt's reader gives, as they always were.
        const QImage byQt = QImageReader(path).read();
        QCOMPARE(image.colorSpace(), byQt.colorSpace());
        QCOMPARE(image.textKeys(), byQt.textKeys());

        QTemporaryDir folder;
        const QString saved = folder.filePath(QStringLiteral("saved.png"));
        QVERIFY(PhotoWriter::write(image, saved, -1, metadata, wasIndexed8));
        const ReferencePixels written = decodeByLibpng(saved);
        QVERIFY2(!written.isNull(), "libpng cannot decode the file written");
        QCOMPARE(firstDifference(image, written), QString());
        if (fullDepth.isNull())
            return;
        QCOMPARE(firstDifferenceAtFullDepth(fullDepth, reference), QString());
        const QString deep = folder.filePath(QStringLiteral("deep.png"));
        QVERIFY(PhotoWriter::write(fullDepth, deep, -1, metadata, false));
        const ReferencePixels writtenDeep = decodeByLibpng(deep);
        QCOMPARE(writtenDeep.bitDepth, 16);
        QCOMPARE(firstDifferenceAtFullDepth(fullDepth, writtenDeep), QString());
    }

    // Files built to break decoders, and palette indices beyond the palette:
    // each opens or is refused, and whatever opens is saved again.
    void damagedFilesOpenOrAreRefused_data()
    {
        QTest::addColumn<QString>("path");
        const QString folder = fixture(QStringLiteral("pngsuite"));
        for (const QString& path : pngsUnder(folder)) {
            if (!isValidImage(path))
                QTest::newRow(qPrintable(QDir(folder).relativeFilePath(path))) << path;
        }
    }

    void damagedFilesOpenOrAreRefused()
    {
        QFETCH(QString, path);
        QImage image;
        PhotoMetadata metadata;
        bool wasIndexed8 = false;
        if (!PhotoReader::read(path, &image, &metadata, &wasIndexed8)) {
            QVERIFY(image.isNull());
            return;
        }
        QVERIFY(!image.isNull());
        QTemporaryDir folder;
        QVERIFY(PhotoWriter::write(image, folder.filePath(QStringLiteral("saved.png")), -1, metadata, wasIndexed8));
    }
};

QTEST_GUILESS_MAIN(TestPngConformance)
#include "test_pngconformance.moc"
