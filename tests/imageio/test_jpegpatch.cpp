// Saving a JPEG that keeps the unchanged MCUs: the coefficients and decoded
// pixels of what an edit did not touch (read back with libjpeg and Qt, not
// with the program's own JPEG code), the quality of what it did touch,
// repeated saves, metadata, every case that falls back to the ordinary save,
// and a failing save. The copy of the unchanged image data bit for bit
// (JpegSplicedScan) gives exactly the bytes of libjpeg's transcoding, and
// declines what it cannot keep. The sources are camera JPEGs of the fixtures
// and variants made from them in the test (see jpegtestfiles.h).

#include "jpegcoefficients.h"
#include "jpegpatchwriter.h"
#include "jpegsplicedscan.h"
#include "jpegtestfiles.h"
#include "jpegtileencoder.h"
#include "photometadata.h"
#include "photoreader.h"
#include "photosource.h"
#include "photowriter.h"
#include "testenvironment.h"
#include "uprightmapping.h"

#include <QImageReader>
#include <QPainter>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <exiv2/exiv2.hpp>

#if defined(Q_OS_UNIX)
#include <csignal>
#include <sys/resource.h>
#include <sys/time.h>
#endif

using jpegtest::differingMcus;
using jpegtest::mcuRect;
using testsupport::fixture;
using Verdict = JpegPatchWriter::Verdict;

Q_DECLARE_METATYPE(Verdict)

namespace {

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(content), qint64(content.size()));
}

// A photo as the program opens it, with its source.
struct Opened {
    QImage photo;
    PhotoMetadata metadata;
    bool wasIndexed8 = false;
    PhotoSource source;
};

Opened open(const QString& path)
{
    Opened opened;
    PhotoReader::read(path, &opened.photo, &opened.metadata, &opened.wasIndexed8, &opened.source);
    return opened;
}

// What a fill does to the photo: the pixels of target replaced by those of
// another part of the same photo.
QImage withPatch(const QImage& photo, const QRect& target, QPoint from)
{
    QImage edited = photo.copy();
    QPainter painter(&edited);
    painter.drawImage(target.topLeft(), photo.copy(QRect(from, target.size())));
    return edited;
}

// The pixels exactly as decoded from the file, in its own pixel order.
QImage decodedInFileOrder(const QByteArray& jpeg)
{
    QBuffer buffer;
    buffer.setData(jpeg);
    QImageReader reader(&buffer, "jpeg");
    reader.setAutoTransform(false);
    return reader.read().convertToFormat(QImage::Format_RGB32);
}

QImage toFileOrder(const QImage& upright, int orientation)
{
    const int angle = UprightMapping::angleFor(orientation);
    return angle == 0 ? upright : upright.transformed(QTransform().rotate(-angle), Qt::FastTransformation);
}

bool samePixels(const QImage& a, const QImage& b, const QRect& r)
{
    return a.copy(r) == b.copy(r);
}

QSet<int> withMargin(const jpegtest::Coefficients& file, const QSet<int>& mcus)
{
    QSet<int> grown;
    for (int mcu : mcus) {
        const int column = mcu % file.mcuColumns();
        const int row = mcu / file.mcuColumns();
        for (int y = std::max(0, row - 1); y <= std::min(file.mcuRows() - 1, row + 1); ++y) {
            for (int x = std::max(0, column - 1); x <= std::min(file.mcuColumns() - 1, column + 1); ++x)
                grown.insert(y * file.mcuColumns() + x);
        }
    }
    return grown;
}

// Mean squared error over the pixels of the given MCUs.
double meanSquaredError(const jpegtest::Coefficients& file, const QImage& a, const QImage& b, const QSet<int>& mcus)
{
    double sum = 0;
    qint64 count = 0;
    for (int mcu : mcus) {
        const QRect r = mcuRect(file, mcu % file.mcuColumns(), mcu / file.mcuColumns());
        for (int y = r.top(); y <= r.bottom(); ++y) {
            for (int x = r.left(); x <= r.right(); ++x) {
                const QRgb p = a.pixel(x, y);
                const QRgb q = b.pixel(x, y);
                const int dr = qRed(p) - qRed(q);
                const int dg = qGreen(p) - qGreen(q);
                const int db = qBlue(p) - qBlue(q);
                sum += dr * dr + dg * dg + db * db;
                count += 3;
            }
        }
    }
    return count ? sum / double(count) : 0;
}

// Checks, for a save of edited (upright, opened from original) into saved:
// every MCU the test finds changed was coded anew, every other MCU keeps the
// original's coefficients, every MCU beyond the changed ones and their margin
// decodes to exactly the original's pixels, and the changed MCUs decode to
// the edited pixels about as well as a whole new encoding with the original's
// tables would.
void verifyKept(const QByteArray& original, const QByteArray& saved, const QImage& edited, int orientation)
{
    const jpegtest::Coefficients before = jpegtest::readCoefficients(original);
    const jpegtest::Coefficients after = jpegtest::readCoefficients(saved);
    QVERIFY(!before.isEmpty());
    QVERIFY(!after.isEmpty());
    QCOMPARE(after.width, before.width);
    QCOMPARE(after.height, before.height);
    QCOMPARE(after.mcuWidth, before.mcuWidth);
    QCOMPARE(after.mcuHeight, before.mcuHeight);

    const QImage originalPixels = decodedInFileOrder(original);
    const QImage savedPixels = decodedInFileOrder(saved);
    const QImage editedPixels = toFileOrder(edited, orientation);
    QCOMPARE(editedPixels.size(), originalPixels.size());
    const QSet<int> changed = differingMcus(before, editedPixels, originalPixels);
    QVERIFY(!changed.isEmpty());
    const QSet<int> nearChange = withMargin(before, changed);

    int recoded = 0;
    for (int row = 0; row < before.mcuRows(); ++row) {
        for (int column = 0; column < before.mcuColumns(); ++column) {
            const int mcu = row * before.mcuColumns() + column;
            const bool same = after.mcu(column, row) == before.mcu(column, row);
            if (!changed.contains(mcu))
                QVERIFY2(same, qPrintable(QStringLiteral("MCU %1,%2 lost its coefficients").arg(column).arg(row)));
            else if (!same)
                ++recoded;
            if (!nearChange.contains(mcu)) {
                QVERIFY2(samePixels(savedPixels, originalPixels, mcuRect(before, column, row)),
                    qPrintable(QStringLiteral("MCU %1,%2 decodes differently").arg(column).arg(row)));
            }
        }
    }
    QVERIFY2(recoded > changed.size() / 2, "the changed MCUs were not coded anew");

    const QImage whole = decodedInFileOrder(jpegtest::encodeLike(editedPixels, original));
    const double reference = meanSquaredError(before, whole, editedPixels, changed);
    const double error = meanSquaredError(before, savedPixels, editedPixels, changed);
    QVERIFY2(error <= reference * 1.2 + 1.0,
        qPrintable(QStringLiteral("error %1 against %2 for a whole new encoding").arg(error).arg(reference)));
}

// Where the image data of a JPEG without Exif thumbnail starts: after the
// first scan header.
int imageDataStart(const QByteArray& jpeg)
{
    int at = 2;
    while (at + 4 <= jpeg.size() && uchar(jpeg[at]) == 0xFF) {
        const int length = (uchar(jpeg[at + 2]) << 8) | uchar(jpeg[at + 3]);
        if (uchar(jpeg[at + 1]) == 0xDA)
            return at + 2 + length;
        at += length + 2;
    }
    return -1;
}

bool isRestartMarker(const QByteArray& jpeg, int at)
{
    return uchar(jpeg[at]) == 0xFF && uchar(jpeg[at + 1]) >= 0xD0 && uchar(jpeg[at + 1]) <= 0xD7;
}

// jpeg with a fill byte (0xFF) before each restart marker, which libjpeg
// skips.
QByteArray withFillBytes(const QByteArray& jpeg)
{
    QByteArray filled = jpeg;
    for (int at = filled.size() - 2; at >= imageDataStart(jpeg); --at) {
        if (isRestartMarker(filled, at))
            filled.insert(at, char(0xFF));
    }
    return filled;
}

// jpeg with bytes put between its image data and the end of the image.
QByteArray beforeEnd(const QByteArray& jpeg, const QByteArray& bytes)
{
    QByteArray changed = jpeg;
    changed.insert(changed.lastIndexOf(QByteArray("\xFF\xD9", 2)), bytes);
    return changed;
}

// jpeg with its first restart marker numbered as the second.
QByteArray misnumberedRestart(const QByteArray& jpeg)
{
    QByteArray changed = jpeg;
    for (int at = imageDataStart(jpeg); at + 1 < changed.size(); ++at) {
        if (isRestartMarker(changed, at)) {
            changed[at + 1] = char(0xD1);
            break;
        }
    }
    return changed;
}

// An 8 x 8 grey JPEG with the standard tables whose image data is the given
// bytes: its one block written by hand.
QByteArray greyBlock(const QByteArray& imageData)
{
    QImage pixels(8, 8, QImage::Format_RGB32);
    pixels.fill(Qt::gray);
    jpegtest::Encoding grey;
    grey.across = 1;
    grey.down = 1;
    grey.space = JCS_GRAYSCALE;
    const QByteArray file = jpegtest::encode(pixels, grey);
    return file.left(imageDataStart(file)) + imageData + QByteArray("\xFF\xD9", 2);
}

// The MCUs of a file chosen by a pattern, row-major.
std::vector<int> mcusOf(const QString& pattern, int columns, int rows)
{
    std::vector<int> mcus;
    for (int mcu = 0; mcu < columns * rows; ++mcu) {
        const int column = mcu % columns;
        const int row = mcu / columns;
        const bool chosen = (pattern == "first" && mcu == 0) || (pattern == "last" && mcu == columns * rows - 1)
            || (pattern == "right edge" && column == columns - 1) || (pattern == "bottom edge" && row == rows - 1)
            || (pattern == "middle" && std::abs(column - columns / 2) <= 2 && std::abs(row - rows / 2) <= 1)
            || (pattern == "every third" && mcu % 3 == 1) || pattern == "all";
        if (chosen)
            mcus.push_back(mcu);
    }
    return mcus;
}

// MCUs of noise, as many as mcus, coded with the source's parameters as the
// save codes the changed MCUs (64 to a row).
QByteArray codedTiles(JpegCoefficients* header, size_t count)
{
    const int across = int(std::max<size_t>(1, std::min<size_t>(count, 64)));
    const int down = int(std::max<size_t>(1, (count + 63) / 64));
    QImage tiles(across * header->mcuWidth(), down * header->mcuHeight(), QImage::Format_RGB32);
    QRandomGenerator noise { quint32(count) };
    for (int y = 0; y < tiles.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(tiles.scanLine(y));
        for (int x = 0; x < tiles.width(); ++x)
            row[x] = noise.generate() | 0xFF000000u;
    }
    QByteArray coded;
    JpegTileEncoder encoder;
    return encoder.encode(tiles, header->info(), &coded) ? coded : QByteArray();
}

// JPEG files whose quantisation tables the encoder would divide by 0 with:
// by a value, or by its eightfold held in 16 bits.
QStringList tablesDividingByZero()
{
    QStringList files;
    for (const char* name :
        { "30_jpeg_grey_quantisation_0_sigfpe_on_save.jpg", "30_jpeg_444_quantisation_0_sigfpe_on_save.jpg",
            "30_jpeg_420_quantisation_8192_sigfpe_on_save.jpg", "30_fuzz_jpegsave_chroma_quantisation_0_sigfpe.jpg" })
        files << testsupport::testData(QStringLiteral("badfiles/") + QString::fromLatin1(name));
    return files;
}

// The source's image data with tiles' MCU k at mcus[k], written by libjpeg
// from all coefficients.
QByteArray transcodedByLibjpeg(const QByteArray& source, JpegCoefficients* tiles, const std::vector<int>& mcus)
{
    JpegCoefficients file;
    QByteArray written;
    if (!file.readHeader(source) || !file.readCoefficients() || (!mcus.empty() && !file.replaceMcus(tiles, mcus))
        || !file.write(&written))
        return QByteArray();
    return written;
}

}

class TestJpegPatch : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void uprightMapping_Should_MatchRotation_data();
    void uprightMapping_Should_MatchRotation();

    void save_Should_KeepUnchangedMcus_data();
    void save_Should_KeepUnchangedMcus();
    void save_Should_KeepUntouchedParts_When_TenCyclesOfEditing();
    void save_Should_KeepUnchangedMcus_When_SavedAgainWithoutReopening();
    void save_Should_KeepEveryCoefficient_When_NothingChanged();
    void save_Should_WriteSameFile_When_OpenedPhotoComesRowByRow();
    void save_Should_KeepFileSize_When_SmallAreaChanged_data();
    void save_Should_KeepFileSize_When_SmallAreaChanged();

    void save_Should_WriteMetadataAsOrdinarySave_data();
    void save_Should_WriteMetadataAsOrdinarySave();

    void save_Should_FallBackToOrdinarySave_When_KeepingDoesNotApply_data();
    void save_Should_FallBackToOrdinarySave_When_KeepingDoesNotApply();
    void save_Should_LeaveOldFile_When_WriteFails();
    void tileEncoder_Should_Refuse_When_TableWouldDivideByZero();
    void splicedScan_Should_WriteLibjpegsBytes_data();
    void splicedScan_Should_WriteLibjpegsBytes();
    void splicedScan_Should_Decline_When_CopyCannotReproduceScan_data();
    void splicedScan_Should_Decline_When_CopyCannotReproduceScan();

private:
    QString sourcePath(const QString& name) const;
    void makeSource(const QString& name, const QByteArray& content);

    std::unique_ptr<QTemporaryDir> sources;
    std::unique_ptr<QTemporaryDir> folder;
};

QString TestJpegPatch::sourcePath(const QString& name) const
{
    return sources->filePath(name);
}

void TestJpegPatch::makeSource(const QString& name, const QByteArray& content)
{
    QVERIFY2(!content.isEmpty(), qPrintable(name));
    writeFile(sourcePath(name), content);
}

void TestJpegPatch::initTestCase()
{
    sources = std::make_unique<QTemporaryDir>();
    folder = std::make_unique<QTemporaryDir>();
    QVERIFY(sources->isValid());
    const QByteArray cat = contentOf(fixture(QStringLiteral("cat_451x300_exif_orientation1.jpg")));
    const QImage catPixels = decodedInFileOrder(cat);
    QVERIFY(!catPixels.isNull());

    makeSource(QStringLiteral("progressive.jpg"), jpegtest::recode(cat, jpegtest::Recoding::Progressive));
    makeSource(QStringLiteral("grey.jpg"), jpegtest::recode(cat, jpegtest::Recoding::Grey));
    makeSource(QStringLiteral("arithmetic.jpg"), jpegtest::recode(cat, jpegtest::Recoding::Arithmetic));
    jpegtest::Encoding sampling422;
    sampling422.across = 2;
    sampling422.down = 1;
    sampling422.restartRows = 2;
    makeSource(QStringLiteral("422_restarts.jpg"), jpegtest::encode(catPixels, sampling422));
    jpegtest::Encoding rgb;
    rgb.across = 1;
    rgb.down = 1;
    rgb.space = JCS_RGB;
    makeSource(QStringLiteral("rgb.jpg"), jpegtest::encode(catPixels, rgb));
    jpegtest::Encoding cmyk;
    cmyk.across = 1;
    cmyk.down = 1;
    cmyk.space = JCS_CMYK;
    makeSource(QStringLiteral("cmyk.jpg"), jpegtest::encode(catPixels, cmyk));

    jpegtest::Encoding sampling444;
    sampling444.across = 1;
    sampling444.down = 1;
    makeSource(QStringLiteral("444.jpg"), jpegtest::encode(catPixels, sampling444));
    // Padding blocks at the right and at the bottom (luminance 56 x 37
    // blocks), restarts in the middle of MCU rows.
    jpegtest::Encoding padded;
    padded.restartMcus = 7;
    makeSource(QStringLiteral("420_padded_restarts.jpg"), jpegtest::encode(catPixels.copy(0, 0, 443, 290), padded));
    jpegtest::Encoding tall;
    tall.across = 1;
    tall.down = 2;
    tall.quality = 60;
    tall.restartRows = 1;
    makeSource(QStringLiteral("12_restarts.jpg"), jpegtest::encode(catPixels, tall));

    // The same file declaring 12-bit samples in its frame header.
    QByteArray twelveBit = cat;
    // The last frame header: the first one may be the Exif thumbnail's.
    const int frame = twelveBit.lastIndexOf(QByteArray("\xFF\xC0", 2));
    QVERIFY(frame > 0);
    twelveBit[frame + 4] = 12;
    makeSource(QStringLiteral("12bit.jpg"), twelveBit);
}

void TestJpegPatch::uprightMapping_Should_MatchRotation_data()
{
    QTest::addColumn<int>("orientation");

    for (int orientation : { 1, 2, 3, 6, 8 })
        QTest::addRow("orientation %d", orientation) << orientation;
}

void TestJpegPatch::uprightMapping_Should_MatchRotation()
{
    QFETCH(int, orientation);
    QImage file(7, 4, QImage::Format_RGB32);
    for (int y = 0; y < file.height(); ++y) {
        for (int x = 0; x < file.width(); ++x)
            file.setPixel(x, y, qRgb(x, y, 0));
    }
    const UprightMapping mapping(orientation, file.size());
    const int angle = mapping.angle();
    const QImage upright = angle ? file.transformed(QTransform().rotate(angle), Qt::FastTransformation) : file;

    QCOMPARE(mapping.uprightSize(), upright.size());
    for (int y = 0; y < file.height(); ++y) {
        for (int x = 0; x < file.width(); ++x) {
            const QPoint shown = mapping.toUpright(x, y);
            QCOMPARE(upright.pixel(shown), file.pixel(x, y));
            QCOMPARE(mapping.toFile(shown.x(), shown.y()), QPoint(x, y));
        }
    }
}

void TestJpegPatch::save_Should_KeepUnchangedMcus_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QRect>("patch");

    const QRect patch(203, 101, 61, 45);
    QTest::newRow("camera 4:2:0, 451x300") << fixture("cat_451x300_exif_orientation1.jpg") << patch;
    QTest::newRow("camera 4:4:4, 640x427")
        << fixture("rocket_640x427_exif_iptc_xmp_icc.jpg") << QRect(410, 380, 90, 47);
    QTest::newRow("progressive") << sourcePath("progressive.jpg") << patch;
    QTest::newRow("grey") << sourcePath("grey.jpg") << patch;
    QTest::newRow("4:2:2 with restart markers") << sourcePath("422_restarts.jpg") << QRect(400, 250, 51, 50);
    QTest::newRow("RGB colour space") << sourcePath("rgb.jpg") << patch;
    QTest::newRow("orientation 3") << fixture("cat_451x300_exif_orientation3.jpg") << patch;
    QTest::newRow("orientation 6") << fixture("cat_451x300_exif_orientation6.jpg") << QRect(101, 203, 45, 61);
    QTest::newRow("orientation 8") << fixture("cat_451x300_exif_orientation8.jpg") << QRect(250, 400, 50, 51);
}

void TestJpegPatch::save_Should_KeepUnchangedMcus()
{
    QFETCH(QString, source);
    QFETCH(QRect, patch);
    const Opened opened = open(source);
    QVERIFY(!opened.source.isNull());
    const QImage edited = withPatch(opened.photo, patch, QPoint(10, 10));
    const QString path = folder->filePath(QStringLiteral("saved.jpg"));
    Verdict verdict = Verdict::OutOfMemory;

    const bool written = JpegPatchWriter::write(
        edited, opened.photo, opened.source, path, 85, opened.metadata, opened.wasIndexed8, nullptr, &verdict);

    QVERIFY(written);
    QCOMPARE(verdict, Verdict::Applies);
    verifyKept(contentOf(source), contentOf(path), edited, opened.source.orientation());
    // Opened again, the photo is as upright and as large as before.
    QCOMPARE(open(path).photo.size(), edited.size());
}

void TestJpegPatch::save_Should_KeepUntouchedParts_When_TenCyclesOfEditing()
{
    const QString original = fixture(QStringLiteral("cat_451x300_exif_orientation1.jpg"));
    const QString path = folder->filePath(QStringLiteral("cycles.jpg"));
    writeFile(path, contentOf(original));
    const jpegtest::Coefficients first = jpegtest::readCoefficients(contentOf(original));
    const QImage firstPixels = decodedInFileOrder(contentOf(original));
    QSet<int> touched;

    for (int cycle = 0; cycle < 10; ++cycle) {
        const Opened opened = open(path);
        const QRect spot(10 + cycle * 43, 20 + (cycle % 3) * 90, 30, 40);
        const QImage edited = withPatch(opened.photo, spot, QPoint(cycle * 40, 250));
        touched += differingMcus(first, edited, opened.photo);
        Verdict verdict = Verdict::OutOfMemory;
        QVERIFY(JpegPatchWriter::write(
            edited, opened.photo, opened.source, path, 85, opened.metadata, false, nullptr, &verdict));
        QCOMPARE(verdict, Verdict::Applies);
    }

    const jpegtest::Coefficients last = jpegtest::readCoefficients(contentOf(path));
    const QImage lastPixels = decodedInFileOrder(contentOf(path));
    const QSet<int> nearTouched = withMargin(first, touched);
    QVERIFY(touched.size() >= 10);
    for (int row = 0; row < first.mcuRows(); ++row) {
        for (int column = 0; column < first.mcuColumns(); ++column) {
            const int mcu = row * first.mcuColumns() + column;
            if (!touched.contains(mcu))
                QVERIFY(last.mcu(column, row) == first.mcu(column, row));
            if (!nearTouched.contains(mcu))
                QVERIFY(samePixels(lastPixels, firstPixels, mcuRect(first, column, row)));
        }
    }
}

// Saving twice without opening again: the first save's file is the second's
// source, and what the first save coded anew is coded anew again, so an
// undone change does not come back from that file.
void TestJpegPatch::save_Should_KeepUnchangedMcus_When_SavedAgainWithoutReopening()
{
    const QString path = folder->filePath(QStringLiteral("again.jpg"));
    writeFile(path, contentOf(fixture(QStringLiteral("cat_451x300_exif_orientation6.jpg"))));
    const Opened opened = open(path);
    const QRect first(20, 20, 60, 60);
    const QImage once = withPatch(opened.photo, first, QPoint(150, 300));
    PhotoSource afterFirst;
    QVERIFY(JpegPatchWriter::write(once, opened.photo, opened.source, path, 85, opened.metadata, false, &afterFirst));
    const QByteArray firstSave = contentOf(path);
    QVERIFY(!afterFirst.recodedMcus().isEmpty());

    const QImage twice = withPatch(once, QRect(200, 350, 50, 50), QPoint(100, 100));
    PhotoSource afterSecond;
    Verdict verdict = Verdict::OutOfMemory;
    QVERIFY(JpegPatchWriter::write(
        twice, opened.photo, afterFirst, path, 85, opened.metadata, false, &afterSecond, &verdict));
    QCOMPARE(verdict, Verdict::Applies);
    // Only the second change is coded anew: the first one keeps exactly the
    // coefficients the first save gave it.
    const jpegtest::Coefficients saved1 = jpegtest::readCoefficients(firstSave);
    const jpegtest::Coefficients saved2 = jpegtest::readCoefficients(contentOf(path));
    const int orientation = opened.source.orientation();
    const QSet<int> second = differingMcus(saved1, toFileOrder(twice, orientation), toFileOrder(once, orientation));
    QVERIFY(!second.isEmpty());
    int recoded = 0;
    for (int row = 0; row < saved1.mcuRows(); ++row) {
        for (int column = 0; column < saved1.mcuColumns(); ++column) {
            const bool same = saved2.mcu(column, row) == saved1.mcu(column, row);
            if (!second.contains(row * saved1.mcuColumns() + column))
                QVERIFY(same);
            else if (!same)
                ++recoded;
        }
    }
    QVERIFY(recoded > second.size() / 2);

    // The first change undone: its MCUs show the photo as opened again.
    QImage undone = twice.copy();
    QPainter(&undone).drawImage(first.topLeft(), opened.photo.copy(first));
    QVERIFY(
        JpegPatchWriter::write(undone, opened.photo, afterSecond, path, 85, opened.metadata, false, nullptr, &verdict));
    QCOMPARE(verdict, Verdict::Applies);
    const QImage shown = open(path).photo;
    const QImage before = opened.photo.copy(first);
    double error = 0;
    for (int y = 0; y < first.height(); ++y) {
        for (int x = 0; x < first.width(); ++x) {
            const QRgb p = shown.pixel(first.topLeft() + QPoint(x, y));
            const QRgb q = before.pixel(x, y);
            error += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    }
    QVERIFY2(error / (first.width() * first.height() * 3) < 3.0, "the undone change is still in the file");
}

void TestJpegPatch::save_Should_KeepEveryCoefficient_When_NothingChanged()
{
    const QString source = sourcePath(QStringLiteral("progressive.jpg"));
    const Opened opened = open(source);
    const QString path = folder->filePath(QStringLiteral("unchanged.jpg"));

    QVERIFY(JpegPatchWriter::write(opened.photo, opened.photo, opened.source, path, 85, opened.metadata, false));

    const jpegtest::Coefficients before = jpegtest::readCoefficients(contentOf(source));
    const jpegtest::Coefficients after = jpegtest::readCoefficients(contentOf(path));
    QCOMPARE(after.components.size(), before.components.size());
    for (size_t c = 0; c < before.components.size(); ++c)
        QVERIFY(after.components[c].coefficients == before.components[c].coefficients);
    QCOMPARE(decodedInFileOrder(contentOf(path)), decodedInFileOrder(contentOf(source)));
}

// The photo as opened handed over row by row, as the program reads it from its
// View Original copy, gives the same file; a row that cannot be had makes the
// save an ordinary one.
void TestJpegPatch::save_Should_WriteSameFile_When_OpenedPhotoComesRowByRow()
{
    const Opened opened = open(fixture(QStringLiteral("cat_451x300_exif_orientation8.jpg")));
    const QImage edited = withPatch(opened.photo, QRect(40, 300, 70, 50), QPoint(100, 100));
    const QString fromImage = folder->filePath(QStringLiteral("image.jpg"));
    const QString fromRows = folder->filePath(QStringLiteral("rows.jpg"));
    const QString broken = folder->filePath(QStringLiteral("broken.jpg"));
    const QString ordinary = folder->filePath(QStringLiteral("ordinary.jpg"));
    QVERIFY(JpegPatchWriter::write(edited, opened.photo, opened.source, fromImage, 85, opened.metadata, false));
    QByteArray raw;
    for (int y = 0; y < opened.photo.height(); ++y)
        raw += QByteArray(reinterpret_cast<const char*>(opened.photo.constScanLine(y)), opened.photo.bytesPerLine());
    QBuffer device(&raw);
    QVERIFY(device.open(QIODevice::ReadOnly));
    std::vector<QRgb> row(size_t(edited.width()));
    int rowsRead = 0;
    const JpegPatchWriter::OpenedRows rows = [&](int) -> const QRgb* {
        const qint64 bytes = qint64(row.size() * sizeof(QRgb));
        ++rowsRead;
        return device.read(reinterpret_cast<char*>(row.data()), bytes) == bytes ? row.data() : nullptr;
    };
    Verdict verdict = Verdict::OutOfMemory;

    QVERIFY(
        JpegPatchWriter::write(edited, rows, opened.source, fromRows, 85, opened.metadata, false, nullptr, &verdict));

    QCOMPARE(verdict, Verdict::Applies);
    QCOMPARE(rowsRead, edited.height());
    QCOMPARE(contentOf(fromRows), contentOf(fromImage));

    device.seek(raw.size() / 2);
    QVERIFY(JpegPatchWriter::write(edited, rows, opened.source, broken, 85, opened.metadata, false, nullptr, &verdict));
    QCOMPARE(verdict, Verdict::NoSource);
    QVERIFY(PhotoWriter::write(edited, ordinary, 85, opened.metadata, false));
    QCOMPARE(contentOf(broken), contentOf(ordinary));
}

void TestJpegPatch::save_Should_KeepFileSize_When_SmallAreaChanged_data()
{
    QTest::addColumn<QString>("source");

    QTest::newRow("camera 4:2:0") << fixture("cat_451x300_exif_orientation1.jpg");
    QTest::newRow("camera 4:4:4") << fixture("rocket_640x427_exif_iptc_xmp_icc.jpg");
}

// The image data, without metadata segments (the save drops the thumbnail
// and XMP, as the ordinary save does).
void TestJpegPatch::save_Should_KeepFileSize_When_SmallAreaChanged()
{
    QFETCH(QString, source);
    const Opened opened = open(source);
    const QSize size = opened.photo.size();
    // 2 % of the photo's pixels, taken from the part beside it, as a fill
    // takes its material from around the object.
    const QRect patch(size.width() / 3, size.height() / 3, size.width() / 7, size.height() * 2 / 14);
    const QImage edited = withPatch(opened.photo, patch, patch.topLeft() - QPoint(patch.width(), 0));
    const QString path = folder->filePath(QStringLiteral("size.jpg"));

    QVERIFY(JpegPatchWriter::write(edited, opened.photo, opened.source, path, 85, opened.metadata, false));

    const double before = jpegtest::withoutMetadata(contentOf(source)).size();
    const double after = jpegtest::withoutMetadata(contentOf(path)).size();
    QVERIFY2(std::abs(after - before) <= 0.02 * before,
        qPrintable(QStringLiteral("%1 bytes of image data, %2 before").arg(after).arg(before)));
}

void TestJpegPatch::save_Should_WriteMetadataAsOrdinarySave_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("orientation");

    QTest::newRow("orientation 1") << fixture("cat_451x300_exif_orientation1.jpg") << "1";
    QTest::newRow("turned by orientation 6") << fixture("cat_451x300_exif_orientation6.jpg") << "6";
    QTest::newRow("orientation 7, not turned") << fixture("cat_451x300_exif_orientation7.jpg") << "1";
    QTest::newRow("Exif, IPTC, XMP, colour profile") << fixture("rocket_640x427_exif_iptc_xmp_icc.jpg") << "1";
}

void TestJpegPatch::save_Should_WriteMetadataAsOrdinarySave()
{
    QFETCH(QString, source);
    QFETCH(QString, orientation);
    const Opened opened = open(source);
    const QImage edited = withPatch(opened.photo, QRect(30, 30, 40, 40), QPoint(100, 100));
    const QString kept = folder->filePath(QStringLiteral("kept.jpg"));
    const QString ordinary = folder->filePath(QStringLiteral("ordinary.jpg"));
    QVERIFY(JpegPatchWriter::write(edited, opened.photo, opened.source, kept, 85, opened.metadata, false));
    QVERIFY(PhotoWriter::write(edited, ordinary, 85, opened.metadata, false));

    auto keptFile = Exiv2::ImageFactory::open(QFile::encodeName(kept).toStdString());
    auto ordinaryFile = Exiv2::ImageFactory::open(QFile::encodeName(ordinary).toStdString());
    keptFile->readMetadata();
    ordinaryFile->readMetadata();
    QCOMPARE(keptFile->iptcData().count(), ordinaryFile->iptcData().count());
    QCOMPARE(keptFile->iptcData()["Iptc.Application2.Program"].toString(), std::string("Vellify"));
    QVERIFY(keptFile->xmpData().empty() && keptFile->xmpPacket().empty());
    QCOMPARE(keptFile->iccProfileDefined(), ordinaryFile->iccProfileDefined());
    if (keptFile->iccProfileDefined()) {
        const Exiv2::DataBuf* keptProfile = keptFile->iccProfile();
        const Exiv2::DataBuf* ordinaryProfile = ordinaryFile->iccProfile();
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(keptProfile->pData_), int(keptProfile->size_)),
            QByteArray(reinterpret_cast<const char*>(ordinaryProfile->pData_), int(ordinaryProfile->size_)));
    }
    // The same Exif, but for the orientation of a turned photo and the pixel
    // dimensions, which are those of each file's encoded picture: the kept save
    // keeps the source's turned pixels, the ordinary one stores them upright.
    Exiv2::ExifData keptExif = keptFile->exifData();
    Exiv2::ExifData ordinaryExif = ordinaryFile->exifData();
    QCOMPARE(QString::fromStdString(keptExif["Exif.Image.Orientation"].toString()), orientation);
    QCOMPARE(keptExif.count(), ordinaryExif.count());
    for (const Exiv2::Exifdatum& entry : ordinaryExif) {
        QVERIFY(entry.groupName() != "Thumbnail");
        if (entry.key() != "Exif.Image.Orientation" && entry.key().rfind("Exif.Photo.Pixel", 0) != 0)
            QCOMPARE(keptExif[entry.key()].toString(), entry.toString());
    }
    if (ordinaryExif.findKey(Exiv2::ExifKey("Exif.Photo.PixelXDimension")) != ordinaryExif.end()) {
        QCOMPARE(keptExif["Exif.Photo.PixelXDimension"].toLong(), long(keptFile->pixelWidth()));
        QCOMPARE(keptExif["Exif.Photo.PixelYDimension"].toLong(), long(keptFile->pixelHeight()));
        QCOMPARE(ordinaryExif["Exif.Photo.PixelXDimension"].toLong(), long(ordinaryFile->pixelWidth()));
        QCOMPARE(ordinaryExif["Exif.Photo.PixelYDimension"].toLong(), long(ordinaryFile->pixelHeight()));
    }
    // Opened again, both show the same upright photo.
    QCOMPARE(open(kept).photo.size(), open(ordinary).photo.size());
}

enum class Fallback {
    PngTarget,
    Pasted,
    SourceDeleted,
    SourceRewritten,
    PngSource,
    Cmyk,
    Arithmetic,
    TwelveBit,
    DamagedScan,
    Resized,
    Argb,
    ColourOnGrey,
    AsRead,
};

void TestJpegPatch::save_Should_FallBackToOrdinarySave_When_KeepingDoesNotApply_data()
{
    QTest::addColumn<int>("fallback");
    QTest::addColumn<QString>("source");
    QTest::addColumn<Verdict>("verdict");

    const QString cat = fixture(QStringLiteral("cat_451x300_exif_orientation1.jpg"));
    QTest::newRow("PNG target") << int(Fallback::PngTarget) << cat << Verdict::TargetNotJpeg;
    QTest::newRow("pasted photo") << int(Fallback::Pasted) << cat << Verdict::NoSource;
    QTest::newRow("source deleted") << int(Fallback::SourceDeleted) << cat << Verdict::SourceChanged;
    QTest::newRow("source rewritten, same size and time")
        << int(Fallback::SourceRewritten) << cat << Verdict::SourceChanged;
    QTest::newRow("PNG source") << int(Fallback::PngSource) << fixture("cat_451x300_rgb8_no_exif.png")
                                << Verdict::SourceNotJpeg;
    QTest::newRow("CMYK") << int(Fallback::Cmyk) << sourcePath("cmyk.jpg") << Verdict::UnsupportedColour;
    QTest::newRow("arithmetic coding") << int(Fallback::Arithmetic) << sourcePath("arithmetic.jpg")
                                       << Verdict::ArithmeticCoding;
    QTest::newRow("12-bit") << int(Fallback::TwelveBit) << cat << Verdict::UnsupportedJpeg;
    QTest::newRow("scan cut short") << int(Fallback::DamagedScan) << fixture("bad_truncated_in_scan_cat_451x300.jpg")
                                    << Verdict::DamagedSource;
    QTest::newRow("size changed") << int(Fallback::Resized) << cat << Verdict::SizeChanged;
    QTest::newRow("ARGB32 photo") << int(Fallback::Argb) << cat << Verdict::PixelFormat;
    QTest::newRow("colour on a grey photo")
        << int(Fallback::ColourOnGrey) << sourcePath("grey.jpg") << Verdict::ColourOnGrey;
    for (const QString& file : tablesDividingByZero())
        QTest::newRow(qPrintable(QFileInfo(file).fileName()))
            << int(Fallback::AsRead) << file << Verdict::UnusableQuantisation;
}

// Every case where the unchanged MCUs cannot be kept is detected, and the file
// is then exactly what the ordinary save writes.
void TestJpegPatch::save_Should_FallBackToOrdinarySave_When_KeepingDoesNotApply()
{
    QFETCH(int, fallback);
    QFETCH(QString, source);
    QFETCH(Verdict, verdict);
    const QString copy = folder->filePath(QStringLiteral("source.") + QFileInfo(source).suffix());
    QFile::remove(copy);
    writeFile(copy, contentOf(source));
    Opened opened = open(copy);
    QVERIFY(!opened.photo.isNull());
    QImage edited = withPatch(opened.photo, QRect(50, 50, 40, 40), QPoint(200, 100));
    QString target = folder->filePath(QStringLiteral("fallback.jpg"));
    switch (Fallback(fallback)) {
    case Fallback::PngTarget:
        target = folder->filePath(QStringLiteral("fallback.png"));
        break;
    case Fallback::Pasted:
        opened.source = PhotoSource();
        break;
    case Fallback::SourceDeleted:
        QVERIFY(QFile::remove(copy));
        break;
    case Fallback::SourceRewritten: {
        const QDateTime time = QFileInfo(copy).lastModified();
        QByteArray changed = contentOf(copy);
        changed[changed.size() - 10] = char(changed[changed.size() - 10] ^ 1);
        writeFile(copy, changed);
        QFile file(copy);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(time, QFileDevice::FileModificationTime));
        QVERIFY(opened.source.isUnchangedOnDisk());
        break;
    }
    case Fallback::TwelveBit:
        writeFile(copy, contentOf(sourcePath(QStringLiteral("12bit.jpg"))));
        opened.source = PhotoSource::record(copy);
        break;
    case Fallback::Resized:
        edited = edited.copy(0, 0, edited.width() - 1, edited.height());
        break;
    case Fallback::Argb:
        edited = edited.convertToFormat(QImage::Format_ARGB32);
        break;
    case Fallback::ColourOnGrey:
        edited.setPixel(60, 60, qRgb(200, 30, 30));
        break;
    default:
        break;
    }
    const QString ordinary = folder->filePath(QStringLiteral("ordinary.") + QFileInfo(target).suffix());
    QVERIFY(PhotoWriter::write(edited, ordinary, 85, opened.metadata, opened.wasIndexed8));
    Verdict found = Verdict::Applies;

    const bool written = JpegPatchWriter::write(
        edited, opened.photo, opened.source, target, 85, opened.metadata, opened.wasIndexed8, nullptr, &found);

    QVERIFY(written);
    QCOMPARE(found, verdict);
    QCOMPARE(contentOf(target), contentOf(ordinary));
    // check() tells the same before the save, but for a damaged scan, which
    // only reading the whole scan shows.
    const Verdict expected = verdict == Verdict::DamagedSource ? Verdict::Applies : verdict;
    QCOMPARE(JpegPatchWriter::check(edited, opened.photo, opened.source, target), expected);
}

void TestJpegPatch::save_Should_LeaveOldFile_When_WriteFails()
{
#if defined(Q_OS_UNIX)
    const QString path = folder->filePath(QStringLiteral("full.jpg"));
    writeFile(path, contentOf(fixture(QStringLiteral("rocket_640x427_exif_iptc_xmp_icc.jpg"))));
    const QByteArray before = contentOf(path);
    const Opened opened = open(path);
    const QImage edited = withPatch(opened.photo, QRect(100, 100, 50, 50), QPoint(300, 300));
    QCOMPARE(JpegPatchWriter::check(edited, opened.photo, opened.source, path), Verdict::Applies);
    // Root may write anywhere, so the write is made to fail by a file size
    // limit below the new file's size, as a full disk would.
    rlimit previous {};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &previous), 0);
    rlimit limited = previous;
    limited.rlim_cur = rlim_t(4096);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &limited), 0);

    const bool written = JpegPatchWriter::write(edited, opened.photo, opened.source, path, 85, opened.metadata, false);

    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);
    QVERIFY(!written);
    QCOMPARE(contentOf(path), before);
    QCOMPARE(QDir(folder->path()).entryList({ QStringLiteral("full*") }, QDir::Files), QStringList { "full.jpg" });
#else
    QSKIP("needs a file size limit (POSIX)");
#endif
}

// libjpeg's encoder checks none of the tables it copies from a decoder; a 0
// reached its division as a signal.
void TestJpegPatch::tileEncoder_Should_Refuse_When_TableWouldDivideByZero()
{
    for (const QString& file : tablesDividingByZero()) {
        const QByteArray bad = contentOf(file);
        JpegCoefficients header;
        QVERIFY2(header.readHeader(bad), qPrintable(file));

        QVERIFY2(!JpegTileEncoder::canEncodeLike(*header.info()), qPrintable(file));
        QVERIFY2(codedTiles(&header, 3).isEmpty(), qPrintable(file));
    }
    const QByteArray cameraFile = contentOf(fixture(QStringLiteral("cat_451x300_exif_orientation1.jpg")));
    JpegCoefficients camera;
    QVERIFY(camera.readHeader(cameraFile));
    QVERIFY(JpegTileEncoder::canEncodeLike(*camera.info()));
}

void TestJpegPatch::splicedScan_Should_WriteLibjpegsBytes_data()
{
    QTest::addColumn<QByteArray>("source");

    const QByteArray restarts422 = contentOf(sourcePath("422_restarts.jpg"));
    QTest::newRow("camera 4:2:0, padding at the right") << contentOf(fixture("cat_451x300_exif_orientation1.jpg"));
    QTest::newRow("4:2:0, padding at the right and bottom, restarts every 7 MCUs")
        << contentOf(sourcePath("420_padded_restarts.jpg"));
    QTest::newRow("4:2:2, restarts every 2 rows") << restarts422;
    QTest::newRow("4:4:4") << contentOf(sourcePath("444.jpg"));
    QTest::newRow("1x2 sampling, restarts every row") << contentOf(sourcePath("12_restarts.jpg"));
    QTest::newRow("grey") << contentOf(sourcePath("grey.jpg"));
    QTest::newRow("RGB colour space") << contentOf(sourcePath("rgb.jpg"));
    const QByteArray filled = withFillBytes(restarts422);
    QVERIFY(filled.size() > restarts422.size());
    QTest::newRow("fill bytes before the restart markers") << filled;
}

// The copy of the unchanged image data with the chosen MCUs coded anew gives
// exactly the file libjpeg writes from every coefficient, for MCUs at the
// edges (with padding blocks), runs broken up everywhere, none and all; its
// coefficients, read back with libjpeg, are the source's and the new ones.
void TestJpegPatch::splicedScan_Should_WriteLibjpegsBytes()
{
    QFETCH(QByteArray, source);
    const jpegtest::Coefficients before = jpegtest::readCoefficients(source);
    QVERIFY(!before.isEmpty());
    for (const char* pattern :
        { "none", "first", "last", "right edge", "bottom edge", "middle", "every third", "all" }) {
        const std::vector<int> mcus = mcusOf(pattern, before.mcuColumns(), before.mcuRows());
        JpegCoefficients header;
        QVERIFY(header.readHeader(source));
        const QByteArray coded = codedTiles(&header, mcus.size());
        JpegCoefficients tiles;
        QVERIFY(tiles.readHeader(coded) && tiles.readCoefficients());
        const QByteArray expected = transcodedByLibjpeg(source, &tiles, mcus);
        QVERIFY(!expected.isEmpty());

        QByteArray headerBytes;
        std::vector<JHUFF_TBL> tables;
        QVERIFY(header.writeHeader(&headerBytes, &tables));
        JpegSplicedScan scan(header.info(), tables);
        QByteArray copied;
        QVERIFY(scan.fits());
        QVERIFY(scan.parse());
        QVERIFY(scan.write(&copied, headerBytes, tiles, mcus));

        QVERIFY2(copied == expected, qPrintable(pattern));
        const jpegtest::Coefficients after = jpegtest::readCoefficients(copied);
        const jpegtest::Coefficients tileCoefficients = jpegtest::readCoefficients(coded);
        const int tileColumns = tileCoefficients.mcuColumns();
        for (int mcu = 0, k = 0; mcu < before.mcuColumns() * before.mcuRows(); ++mcu) {
            const int column = mcu % before.mcuColumns();
            const int row = mcu / before.mcuColumns();
            const bool chosen = size_t(k) < mcus.size() && mcus[size_t(k)] == mcu;
            const bool inside = column < before.mcuColumns() - 1 && row < before.mcuRows() - 1;
            if (!chosen)
                QVERIFY2(after.mcu(column, row) == before.mcu(column, row), qPrintable(pattern));
            else if (inside)
                QVERIFY2(after.mcu(column, row) == tileCoefficients.mcu(k % tileColumns, k / tileColumns),
                    qPrintable(pattern));
            k += chosen ? 1 : 0;
        }
    }
}

void TestJpegPatch::splicedScan_Should_Decline_When_CopyCannotReproduceScan_data()
{
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<bool>("fits");
    QTest::addColumn<bool>("parses");

    const QByteArray cat = contentOf(fixture("cat_451x300_exif_orientation1.jpg"));
    const QByteArray restarts = contentOf(sourcePath("422_restarts.jpg"));
    QTest::newRow("progressive") << contentOf(sourcePath("progressive.jpg")) << false << false;
    QTest::newRow("optimised Huffman tables")
        << contentOf(fixture("rocket_640x427_exif_iptc_xmp_icc.jpg")) << false << false;
    QTest::newRow("scan cut short") << contentOf(fixture("bad_truncated_in_scan_cat_451x300.jpg")) << true << false;
    QTest::newRow("comment after the scan") << beforeEnd(cat, QByteArray("\xFF\xFE\x00\x04hi", 6)) << true << false;
    QTest::newRow("a byte after the last MCU") << beforeEnd(cat, QByteArray(1, '\x00')) << true << false;
    QTest::newRow("restart markers out of order") << misnumberedRestart(restarts) << true << false;
    // DC 0 (00), end of block (1010), padding: as libjpeg writes the block.
    QTest::newRow("a block as libjpeg writes it") << greyBlock(QByteArray(1, '\x2B')) << true << true;
    // DC 0, a zero run of 16 (11111111001) and only then the end of the
    // block: libjpeg reads it, but writes the block without the run.
    QTest::newRow("a zero run before the end of a block") << greyBlock(QByteArray("\x3F\xCD\x7F", 3)) << true << false;
}

// What a copy could not keep exactly is left to libjpeg: files it does not
// apply to, and image data holding more than libjpeg would write again.
void TestJpegPatch::splicedScan_Should_Decline_When_CopyCannotReproduceScan()
{
    QFETCH(QByteArray, source);
    QFETCH(bool, fits);
    QFETCH(bool, parses);
    QVERIFY(!jpegtest::readCoefficients(source).isEmpty());
    JpegCoefficients header;
    QVERIFY(header.readHeader(source));
    QByteArray headerBytes;
    std::vector<JHUFF_TBL> tables;
    const bool written = header.writeHeader(&headerBytes, &tables);
    JpegSplicedScan scan(header.info(), tables);

    QCOMPARE(written && scan.fits(), fits);
    QCOMPARE(fits && scan.parse(), parses);
}

QTEST_GUILESS_MAIN(TestJpegPatch)
#include "test_jpegpatch.moc"
