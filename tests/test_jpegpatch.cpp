// Saving a JPEG that keeps the unchanged MCUs: the coefficients and decoded
// pixels of what an edit did not touch (read back with libjpeg and Qt, not
// with the program's own JPEG code), the quality of what it did touch,
// repeated saves, metadata, every case that falls back to the ordinary save,
// and a failing save. The sources are camera JPEGs of the fixtures and
// variants made from them in the test (see jpegtestfiles.h).

#include "jpegpatchwriter.h"
#include "jpegtestfiles.h"
#include "photometadata.h"
#include "photoreader.h"
#include "photosource.h"
#include "photowriter.h"
#include "testsupport.h"
#include "uprightmapping.h"

#include <QImageReader>
#include <QPainter>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <exiv2/exiv2.hpp>

#if defined(Q_OS_UNIX)
#include <csignal>
#include <sys/resource.h>
#include <sys/time.h>
#endif

using testsupport::fixture;
using Verdict = JpegPatchWriter::Verdict;

// Lets the test data tables hold a Verdict in a column and QFETCH read it back.
Q_DECLARE_METATYPE(Verdict)

namespace {

// A file that cannot be opened gives an empty array. initTestCase notices that for its fixture,
// because the pixels decoded from it are then null.
QByteArray contentOf(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// A failed check in a helper like this marks the test as failed but returns only from the helper,
// so the calling test runs on. The file is flushed and closed when it goes out of scope, so
// callers can read it straight away.
void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(content), qint64(content.size()));
}

// A photo as the program opens it, with its source.
struct Opened {
    // The photo as the tests edit it, already turned upright. The tests keep it unchanged as the
    // picture that a save compares the edited one with.
    QImage photo;
    PhotoMetadata metadata;
    bool wasIndexed8 = false;
    PhotoSource source;
};

Opened open(const QString& path)
{
    // The tests do their own null checks afterwards: keepsUnchangedMcus on the source,
    // fallsBackToOrdinarySave on the photo.
    Opened opened;
    PhotoReader::read(path, &opened.photo, &opened.metadata, &opened.wasIndexed8, &opened.source);
    return opened;
}

// What a fill does to the photo: the pixels of target replaced by those of
// another part of the same photo.
QImage withPatch(const QImage& photo, const QRect& target, QPoint from)
{
    // Painting goes to a deep copy, so photo stays as opened and can still serve as the unedited
    // picture.
    QImage edited = photo.copy();
    QPainter painter(&edited);
    // The material is taken from photo and not from edited, so overlapping areas do no harm. It
    // should lie inside the photo, since QImage::copy fills whatever is outside with zero pixels.
    painter.drawImage(target.topLeft(), photo.copy(QRect(from, target.size())));
    return edited;
}

// The pixels exactly as decoded from the file, in its own pixel order.
QImage decodedInFileOrder(const QByteArray& jpeg)
{
    QBuffer buffer;
    buffer.setData(jpeg);
    QImageReader reader(&buffer, "jpeg");
    // Without this Qt could apply the Exif orientation, and the pixels would no longer lie on the
    // file's MCU grid.
    reader.setAutoTransform(false);
    // A grey JPEG may decode to an 8-bit image. One common format keeps the comparisons from
    // failing on the format alone. Unreadable data gives a null image.
    return reader.read().convertToFormat(QImage::Format_RGB32);
}

// Undoes the turn made on opening, so that pixels can be matched to MCUs. The fast transformation
// moves pixels without blending them, which exact comparison needs. An upright photo of 300 x 451
// from a file with orientation 6 becomes 451 x 300 again.
QImage toFileOrder(const QImage& upright, int orientation)
{
    const int angle = UprightMapping::angleFor(orientation);
    return angle == 0 ? upright : upright.transformed(QTransform().rotate(-angle), Qt::FastTransformation);
}

QRect mcuRect(const jpegtest::Coefficients& file, int column, int row)
{
    // MCUs at the right and bottom edges are cut to the image. In a 640 x 427 file with 8 x 8
    // MCUs, MCU (79, 53) starts at (632, 424) and keeps 8 x 3 pixels.
    return QRect(column * file.mcuWidth, row * file.mcuHeight, file.mcuWidth, file.mcuHeight)
        .intersected(QRect(0, 0, file.width, file.height));
}

bool samePixels(const QImage& a, const QImage& b, const QRect& r)
{
    // Comparing copies of the rectangle lets QImage do the work. Both images need the same format,
    // or they count as different whatever their pixels are.
    return a.copy(r) == b.copy(r);
}

// MCUs (row-major) holding a pixel that differs between two file-order
// photos, found by the test itself.
QSet<int> differingMcus(const jpegtest::Coefficients& file, const QImage& a, const QImage& b)
{
    QSet<int> found;
    for (int row = 0; row < file.mcuRows(); ++row) {
        for (int column = 0; column < file.mcuColumns(); ++column) {
            if (!samePixels(a, b, mcuRect(file, column, row)))
                found.insert(row * file.mcuColumns() + column);
        }
    }
    return found;
}

// Adds the up to eight neighbours of each MCU. A decoder that smooths subsampled chroma mixes in
// samples from the neighbouring MCUs, so pixels beside a changed MCU may decode differently
// although their own coefficients are the same.
QSet<int> withMargin(const jpegtest::Coefficients& file, const QSet<int>& mcus)
{
    QSet<int> grown;
    for (int mcu : mcus) {
        // Splits the row-major number again. With 29 columns, MCU 61 is column 3 in row 2 and
        // grows to 31 to 33, 60 to 62 and 89 to 91.
        const int column = mcu % file.mcuColumns();
        const int row = mcu / file.mcuColumns();
        // The limits keep the margin inside the grid: in the same file, MCU 0 grows only to 0, 1,
        // 29 and 30. Without them, a column of -1 would be counted as the last MCU of the row
        // above.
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
                // Each colour channel counts as one value: differences of 2, 0 and 1 add 5 to the
                // sum and 3 to the count.
                sum += dr * dr + dg * dg + db * db;
                count += 3;
            }
        }
    }
    // An empty set of MCUs gives 0 instead of a division by zero.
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
    // Two unreadable files would give two empty results, and the comparisons below would then have
    // nothing to look at.
    QVERIFY(!before.isEmpty());
    QVERIFY(!after.isEmpty());
    // The loops below walk the grid of before and use the same MCU numbers for after, which works
    // only if size and MCU size agree.
    QCOMPARE(after.width, before.width);
    QCOMPARE(after.height, before.height);
    QCOMPARE(after.mcuWidth, before.mcuWidth);
    QCOMPARE(after.mcuHeight, before.mcuHeight);

    const QImage originalPixels = decodedInFileOrder(original);
    const QImage savedPixels = decodedInFileOrder(saved);
    const QImage editedPixels = toFileOrder(edited, orientation);
    QCOMPARE(editedPixels.size(), originalPixels.size());
    // The edit is compared with pixels decoded here from the original file, so the expected set
    // does not depend on what the writer reports.
    const QSet<int> changed = differingMcus(before, editedPixels, originalPixels);
    // An edit that changed nothing would leave the recoding and the error checks below without a
    // subject.
    QVERIFY(!changed.isEmpty());
    const QSet<int> nearChange = withMargin(before, changed);

    int recoded = 0;
    for (int row = 0; row < before.mcuRows(); ++row) {
        for (int column = 0; column < before.mcuColumns(); ++column) {
            const int mcu = row * before.mcuColumns() + column;
            const bool same = after.mcu(column, row) == before.mcu(column, row);
            // The two checks differ in reach: coefficients have to survive right up to the changed
            // MCUs, decoded pixels only beyond the margin.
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
    // A changed MCU may still quantise to its old coefficients when the change is slight, so not
    // all have to differ. Of 20 changed MCUs at least 11 must.
    QVERIFY2(recoded > changed.size() / 2, "the changed MCUs were not coded anew");

    // Coding is lossy, so the error is measured against a yardstick: the whole edited picture
    // encoded with the original's tables and sampling.
    const QImage whole = decodedInFileOrder(jpegtest::encodeLike(editedPixels, original));
    const double reference = meanSquaredError(before, whole, editedPixels, changed);
    const double error = meanSquaredError(before, savedPixels, editedPixels, changed);
    // Leaves room for small differences between encoders, and the constant keeps the limit usable
    // when the reference is near 0. A reference of 10 allows an error of 13.
    QVERIFY2(error <= reference * 1.2 + 1.0,
        qPrintable(QStringLiteral("error %1 against %2 for a whole new encoding").arg(error).arg(reference)));
}

}

// QtTest runs initTestCase first and then the other slots in the order declared, calling a slot's
// _data function for its rows beforehand. The tests share two folders and reuse some output names
// such as ordinary.jpg, so each one writes its files before reading them.
class TestJpegPatch : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void uprightMappingMatchesRotation_data();
    void uprightMappingMatchesRotation();

    void keepsUnchangedMcus_data();
    void keepsUnchangedMcus();
    void tenCyclesKeepUntouchedParts();
    void savingAgainWithoutReopening();
    void nothingChangedKeepsEveryCoefficient();
    void openedPhotoRowByRow();
    void fileSizeAfterSmallChange_data();
    void fileSizeAfterSmallChange();

    void metadataAsTheOrdinarySave_data();
    void metadataAsTheOrdinarySave();

    void fallsBackToOrdinarySave_data();
    void fallsBackToOrdinarySave();
    void failedSaveKeepsOldFile();

private:
    QString sourcePath(const QString& name) const;
    void makeSource(const QString& name, const QByteArray& content);

    // sources holds the variants made once in initTestCase and is only read afterwards; folder
    // takes the files that the tests write. Both are deleted together with the test object.
    std::unique_ptr<QTemporaryDir> sources;
    std::unique_ptr<QTemporaryDir> folder;
};

QString TestJpegPatch::sourcePath(const QString& name) const
{
    return sources->filePath(name);
}

// Failed encoding or recoding arrives here as an empty array, and the check reports it under the
// file's name. As this runs from initTestCase, QtTest then skips the tests that rely on the file.
void TestJpegPatch::makeSource(const QString& name, const QByteArray& content)
{
    QVERIFY2(!content.isEmpty(), qPrintable(name));
    writeFile(sourcePath(name), content);
}

// Builds the JPEG kinds that the fixtures lack, all from one photo so that the same patch
// positions fit them.
void TestJpegPatch::initTestCase()
{
    sources = std::make_unique<QTemporaryDir>();
    folder = std::make_unique<QTemporaryDir>();
    QVERIFY(sources->isValid());
    const QByteArray cat = contentOf(fixture(QStringLiteral("cat_451x300_exif_orientation1.jpg")));
    const QImage catPixels = decodedInFileOrder(cat);
    QVERIFY(!catPixels.isNull());

    // These three reuse the stored coefficients, so they differ from the fixture in structure or
    // coding without a second lossy encoding.
    makeSource(QStringLiteral("progressive.jpg"), jpegtest::recode(cat, jpegtest::Recoding::Progressive));
    makeSource(QStringLiteral("grey.jpg"), jpegtest::recode(cat, jpegtest::Recoding::Grey));
    makeSource(QStringLiteral("arithmetic.jpg"), jpegtest::recode(cat, jpegtest::Recoding::Arithmetic));
    // Gives MCUs of 16 x 8 pixels, 29 across for 451 pixels, so a restart marker follows every 58
    // MCUs.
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
    // The encoder takes the four bytes of each RGB32 pixel as C, M, Y and K. The picture's colours
    // lose their meaning, which does not matter: the test needs only the file's colour space.
    jpegtest::Encoding cmyk;
    cmyk.across = 1;
    cmyk.down = 1;
    cmyk.space = JCS_CMYK;
    makeSource(QStringLiteral("cmyk.jpg"), jpegtest::encode(catPixels, cmyk));

    // The same file declaring 12-bit samples in its frame header.
    QByteArray twelveBit = cat;
    // The last frame header: the first one may be the Exif thumbnail's.
    const int frame = twelveBit.lastIndexOf(QByteArray("\xFF\xC0", 2));
    // The search from the end cannot stop inside the scan: in entropy-coded data, a 0xFF byte is
    // followed by a zero or a restart marker, not by 0xC0.
    QVERIFY(frame > 0);
    // The two marker bytes and two length bytes come first, so the sample precision is at offset
    // 4. Only the header changes; the scan still holds 8-bit data.
    twelveBit[frame + 4] = 12;
    makeSource(QStringLiteral("12bit.jpg"), twelveBit);
}

void TestJpegPatch::uprightMappingMatchesRotation_data()
{
    QTest::addColumn<int>("orientation");

    for (int orientation : { 1, 2, 3, 6, 8 })
        QTest::addRow("orientation %d", orientation) << orientation;
}

void TestJpegPatch::uprightMappingMatchesRotation()
{
    QFETCH(int, orientation);
    // The sides differ, so swapped axes show in the size, and each pixel stores its own position
    // as red and green, so a misplaced one is recognised. Turned clockwise by a quarter, pixel (5,
    // 2) would land at (1, 5) of a 4 x 7 image.
    QImage file(7, 4, QImage::Format_RGB32);
    for (int y = 0; y < file.height(); ++y) {
        for (int x = 0; x < file.width(); ++x)
            file.setPixel(x, y, qRgb(x, y, 0));
    }
    // The mapping gets the size as stored in the file, before any turn, and works out the upright
    // size itself.
    const UprightMapping mapping(orientation, file.size());
    const int angle = mapping.angle();
    const QImage upright = angle ? file.transformed(QTransform().rotate(angle), Qt::FastTransformation) : file;

    QCOMPARE(mapping.uprightSize(), upright.size());
    for (int y = 0; y < file.height(); ++y) {
        for (int x = 0; x < file.width(); ++x) {
            const QPoint shown = mapping.toUpright(x, y);
            QCOMPARE(upright.pixel(shown), file.pixel(x, y));
            // Going back from the upright position must give the starting point, which checks
            // toFile as the inverse of toUpright for all 28 pixels.
            QCOMPARE(mapping.toFile(shown.x(), shown.y()), QPoint(x, y));
        }
    }
}

void TestJpegPatch::keepsUnchangedMcus_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QRect>("patch");

    // Deliberately off the MCU grid: x 203 to 263 and y 101 to 145 touch columns 12 to 16 and rows
    // 6 to 9 of 16 x 16 MCUs. Up to 20 MCUs change, many of them only in part.
    const QRect patch(203, 101, 61, 45);
    QTest::newRow("camera 4:2:0, 451x300") << fixture("cat_451x300_exif_orientation1.jpg") << patch;
    // The patch ends at 380 + 47 = 427, the bottom edge, so it includes MCUs cut off by the
    // image's border.
    QTest::newRow("camera 4:4:4, 640x427")
        << fixture("rocket_640x427_exif_iptc_xmp_icc.jpg") << QRect(410, 380, 90, 47);
    QTest::newRow("progressive") << sourcePath("progressive.jpg") << patch;
    QTest::newRow("grey") << sourcePath("grey.jpg") << patch;
    // The patch fills the bottom right corner (400 + 51 = 451, 250 + 50 = 300), where the MCUs are
    // cut in both directions.
    QTest::newRow("4:2:2 with restart markers") << sourcePath("422_restarts.jpg") << QRect(400, 250, 51, 50);
    QTest::newRow("RGB colour space") << sourcePath("rgb.jpg") << patch;
    QTest::newRow("orientation 3") << fixture("cat_451x300_exif_orientation3.jpg") << patch;
    // Patches are given in the upright photo, which is 300 x 451 here and for orientation 8, while
    // the file stores 451 x 300.
    QTest::newRow("orientation 6") << fixture("cat_451x300_exif_orientation6.jpg") << QRect(101, 203, 45, 61);
    QTest::newRow("orientation 8") << fixture("cat_451x300_exif_orientation8.jpg") << QRect(250, 400, 50, 51);
}

void TestJpegPatch::keepsUnchangedMcus()
{
    QFETCH(QString, source);
    QFETCH(QRect, patch);
    const Opened opened = open(source);
    // Without a source the save would be an ordinary one, and the verdict below would fail for a
    // less obvious reason.
    QVERIFY(!opened.source.isNull());
    const QImage edited = withPatch(opened.photo, patch, QPoint(10, 10));
    const QString path = folder->filePath(QStringLiteral("saved.jpg"));
    // Starts with a value the test does not expect, so a save that left the verdict unset would be
    // noticed.
    Verdict verdict = Verdict::OutOfMemory;

    const bool written = JpegPatchWriter::write(
        edited, opened.photo, opened.source, path, 85, opened.metadata, opened.wasIndexed8, nullptr, &verdict);

    QVERIFY(written);
    QCOMPARE(verdict, Verdict::Applies);
    // The edited photo is upright, so the orientation goes along to turn it back to the file's
    // pixel order.
    verifyKept(contentOf(source), contentOf(path), edited, opened.source.orientation());
    // Opened again, the photo is as upright and as large as before.
    QCOMPARE(open(path).photo.size(), edited.size());
}

// Every cycle opens the file that the last one saved, so any loss in untouched parts would add up.
// The final file is then compared with the very first one.
void TestJpegPatch::tenCyclesKeepUntouchedParts()
{
    const QString original = fixture(QStringLiteral("cat_451x300_exif_orientation1.jpg"));
    const QString path = folder->filePath(QStringLiteral("cycles.jpg"));
    writeFile(path, contentOf(original));
    const jpegtest::Coefficients first = jpegtest::readCoefficients(contentOf(original));
    const QImage firstPixels = decodedInFileOrder(contentOf(original));
    QSet<int> touched;

    for (int cycle = 0; cycle < 10; ++cycle) {
        const Opened opened = open(path);
        // Spots move 43 pixels right each time and cycle through y 20, 110 and 200: cycle 4 is at
        // (182, 110). They end above y 240, while the material comes from y 250 to 289, so no
        // cycle paints over it.
        const QRect spot(10 + cycle * 43, 20 + (cycle % 3) * 90, 30, 40);
        const QImage edited = withPatch(opened.photo, spot, QPoint(cycle * 40, 250));
        // This file has orientation 1, so the photo is already in the file's pixel order and needs
        // no turning. The union over all cycles is what may differ in the end.
        touched += differingMcus(first, edited, opened.photo);
        Verdict verdict = Verdict::OutOfMemory;
        QVERIFY(JpegPatchWriter::write(
            edited, opened.photo, opened.source, path, 85, opened.metadata, false, nullptr, &verdict));
        QCOMPARE(verdict, Verdict::Applies);
    }

    const jpegtest::Coefficients last = jpegtest::readCoefficients(contentOf(path));
    const QImage lastPixels = decodedInFileOrder(contentOf(path));
    const QSet<int> nearTouched = withMargin(first, touched);
    // Guards against edits that changed nothing: the ten spots do not overlap, so each should add
    // at least one MCU.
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
void TestJpegPatch::savingAgainWithoutReopening()
{
    const QString path = folder->filePath(QStringLiteral("again.jpg"));
    writeFile(path, contentOf(fixture(QStringLiteral("cat_451x300_exif_orientation6.jpg"))));
    // The photo is opened just once. All three saves compare with opened.photo, while the source
    // moves on from opened.source to afterFirst and then afterSecond, each describing the file
    // that the next save reads.
    const Opened opened = open(path);
    const QRect first(20, 20, 60, 60);
    const QImage once = withPatch(opened.photo, first, QPoint(150, 300));
    PhotoSource afterFirst;
    QVERIFY(JpegPatchWriter::write(once, opened.photo, opened.source, path, 85, opened.metadata, false, &afterFirst));
    const QByteArray firstSave = contentOf(path);
    // The record of recoded MCUs is what tells a later save where the file no longer matches
    // opened.photo.
    QVERIFY(!afterFirst.recodedMcus().isEmpty());

    // This change lies apart from the first one, which covers 20 to 79 in both directions, so
    // undoing the first leaves it alone.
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
    // Compares the two edited photos and not the files, which singles out what the second edit
    // changed. Both are turned to the file's order first, because the MCU numbers refer to that.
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
    // The painter is a temporary and ends with this statement, so painting is finished before
    // undone is saved.
    QPainter(&undone).drawImage(first.topLeft(), opened.photo.copy(first));
    // The undone area now equals opened.photo, yet the file still shows the first change there.
    // Comparing with the opened photo alone would find no difference, so the save depends on the
    // MCUs recorded in afterSecond.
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
    // Mean difference per channel over 60 x 60 x 3 = 10800 values. Exact equality cannot be asked,
    // because these MCUs went through lossy coding again.
    QVERIFY2(error / (first.width() * first.height() * 3) < 3.0, "the undone change is still in the file");
}

// The boundary case of an empty change: the same image is passed as edited and as opened photo. A
// progressive source makes sure that its coefficients survive as well.
void TestJpegPatch::nothingChangedKeepsEveryCoefficient()
{
    const QString source = sourcePath(QStringLiteral("progressive.jpg"));
    const Opened opened = open(source);
    const QString path = folder->filePath(QStringLiteral("unchanged.jpg"));

    QVERIFY(JpegPatchWriter::write(opened.photo, opened.photo, opened.source, path, 85, opened.metadata, false));

    const jpegtest::Coefficients before = jpegtest::readCoefficients(contentOf(source));
    const jpegtest::Coefficients after = jpegtest::readCoefficients(contentOf(path));
    // Comes before the loop, which uses the component numbers of before to index after.
    QCOMPARE(after.components.size(), before.components.size());
    // Compares the whole arrays, which covers every block of a component at once.
    for (size_t c = 0; c < before.components.size(); ++c)
        QVERIFY(after.components[c].coefficients == before.components[c].coefficients);
    QCOMPARE(decodedInFileOrder(contentOf(path)), decodedInFileOrder(contentOf(source)));
}

// The photo as opened handed over row by row, as the program reads it from its
// View Original copy, gives the same file; a row that cannot be had makes the
// save an ordinary one.
void TestJpegPatch::openedPhotoRowByRow()
{
    const Opened opened = open(fixture(QStringLiteral("cat_451x300_exif_orientation8.jpg")));
    const QImage edited = withPatch(opened.photo, QRect(40, 300, 70, 50), QPoint(100, 100));
    const QString fromImage = folder->filePath(QStringLiteral("image.jpg"));
    const QString fromRows = folder->filePath(QStringLiteral("rows.jpg"));
    const QString broken = folder->filePath(QStringLiteral("broken.jpg"));
    const QString ordinary = folder->filePath(QStringLiteral("ordinary.jpg"));
    QVERIFY(JpegPatchWriter::write(edited, opened.photo, opened.source, fromImage, 85, opened.metadata, false));
    // At four bytes a pixel the rows have no padding, so they can be joined and read back one
    // after another. The upright photo of 300 x 451 gives rows of 1200 bytes, 541200 in all.
    QByteArray raw;
    for (int y = 0; y < opened.photo.height(); ++y)
        raw += QByteArray(reinterpret_cast<const char*>(opened.photo.constScanLine(y)), opened.photo.bytesPerLine());
    QBuffer device(&raw);
    QVERIFY(device.open(QIODevice::ReadOnly));
    std::vector<QRgb> row(size_t(edited.width()));
    int rowsRead = 0;
    // Ignores the row number and returns the next row of the device, so the files match only if
    // the writer asks for rows from top to bottom, once each. Every call overwrites the same
    // buffer, so a returned pointer is good only until the next call.
    const JpegPatchWriter::OpenedRows rows = [&](int) -> const QRgb* {
        const qint64 bytes = qint64(row.size() * sizeof(QRgb));
        ++rowsRead;
        return device.read(reinterpret_cast<char*>(row.data()), bytes) == bytes ? row.data() : nullptr;
    };
    Verdict verdict = Verdict::OutOfMemory;

    QVERIFY(
        JpegPatchWriter::write(edited, rows, opened.source, fromRows, 85, opened.metadata, false, nullptr, &verdict));

    QCOMPARE(verdict, Verdict::Applies);
    // Shows that each row was asked for exactly once.
    QCOMPARE(rowsRead, edited.height());
    QCOMPARE(contentOf(fromRows), contentOf(fromImage));

    // From the middle, 270600 bytes are left: 225 whole rows and half of another. The next read
    // comes up short, so the function returns null partway through the save.
    device.seek(raw.size() / 2);
    // The save still succeeds, and only the verdict tells that the unchanged MCUs were not kept.
    // The comparison below proves that nothing of the abandoned attempt is left in the file.
    QVERIFY(JpegPatchWriter::write(edited, rows, opened.source, broken, 85, opened.metadata, false, nullptr, &verdict));
    QCOMPARE(verdict, Verdict::NoSource);
    QVERIFY(PhotoWriter::write(edited, ordinary, 85, opened.metadata, false));
    QCOMPARE(contentOf(broken), contentOf(ordinary));
}

void TestJpegPatch::fileSizeAfterSmallChange_data()
{
    QTest::addColumn<QString>("source");

    QTest::newRow("camera 4:2:0") << fixture("cat_451x300_exif_orientation1.jpg");
    QTest::newRow("camera 4:4:4") << fixture("rocket_640x427_exif_iptc_xmp_icc.jpg");
}

// The image data, without metadata segments (the save drops the thumbnail
// and XMP, as the ordinary save does).
void TestJpegPatch::fileSizeAfterSmallChange()
{
    QFETCH(QString, source);
    const Opened opened = open(source);
    const QSize size = opened.photo.size();
    // 2 % of the photo's pixels, taken from the part beside it, as a fill
    // takes its material from around the object.
    const QRect patch(size.width() / 3, size.height() / 3, size.width() / 7, size.height() * 2 / 14);
    // For 451 x 300 pixels the patch is 64 x 42 at (150, 100), 2688 of 135300 pixels, and its
    // material starts at (86, 100), directly to the left.
    const QImage edited = withPatch(opened.photo, patch, patch.topLeft() - QPoint(patch.width(), 0));
    const QString path = folder->filePath(QStringLiteral("size.jpg"));

    QVERIFY(JpegPatchWriter::write(edited, opened.photo, opened.source, path, 85, opened.metadata, false));

    const double before = jpegtest::withoutMetadata(contentOf(source)).size();
    const double after = jpegtest::withoutMetadata(contentOf(path)).size();
    // The size may move either way by 2 % of the original: 1000 bytes for image data of 50000.
    QVERIFY2(std::abs(after - before) <= 0.02 * before,
        qPrintable(QStringLiteral("%1 bytes of image data, %2 before").arg(after).arg(before)));
}

void TestJpegPatch::metadataAsTheOrdinarySave_data()
{
    QTest::addColumn<QString>("source");
    // The orientation that the patched file has to carry, as Exiv2 prints it.
    QTest::addColumn<QString>("orientation");

    QTest::newRow("orientation 1") << fixture("cat_451x300_exif_orientation1.jpg") << "1";
    // The patched file keeps its MCUs in the stored order, so it still needs orientation 6 to be
    // shown upright.
    QTest::newRow("turned by orientation 6") << fixture("cat_451x300_exif_orientation6.jpg") << "6";
    // This photo is not turned on opening, so its pixels are saved as they were shown and the tag
    // has to say 1.
    QTest::newRow("orientation 7, not turned") << fixture("cat_451x300_exif_orientation7.jpg") << "1";
    QTest::newRow("Exif, IPTC, XMP, colour profile") << fixture("rocket_640x427_exif_iptc_xmp_icc.jpg") << "1";
}

void TestJpegPatch::metadataAsTheOrdinarySave()
{
    QFETCH(QString, source);
    QFETCH(QString, orientation);
    const Opened opened = open(source);
    const QImage edited = withPatch(opened.photo, QRect(30, 30, 40, 40), QPoint(100, 100));
    const QString kept = folder->filePath(QStringLiteral("kept.jpg"));
    const QString ordinary = folder->filePath(QStringLiteral("ordinary.jpg"));
    // Both files come from the same edit and metadata, so the ordinary save serves as the expected
    // result.
    QVERIFY(JpegPatchWriter::write(edited, opened.photo, opened.source, kept, 85, opened.metadata, false));
    QVERIFY(PhotoWriter::write(edited, ordinary, 85, opened.metadata, false));

    auto keptFile = Exiv2::ImageFactory::open(QFile::encodeName(kept).toStdString());
    auto ordinaryFile = Exiv2::ImageFactory::open(QFile::encodeName(ordinary).toStdString());
    // Opening does not load anything yet: before readMetadata the Exif, IPTC and XMP containers
    // are empty.
    keptFile->readMetadata();
    ordinaryFile->readMetadata();
    // The counts are compared before the lookup below, since Exiv2's operator[] adds a key that is
    // absent.
    QCOMPARE(keptFile->iptcData().count(), ordinaryFile->iptcData().count());
    QCOMPARE(keptFile->iptcData()["Iptc.Application2.Program"].toString(), std::string("Vellify"));
    QVERIFY(keptFile->xmpData().empty() && keptFile->xmpPacket().empty());
    QCOMPARE(keptFile->iccProfileDefined(), ordinaryFile->iccProfileDefined());
    // The profiles are read only when defined; the line above has made sure that both files agree
    // on that.
    if (keptFile->iccProfileDefined()) {
        const Exiv2::DataBuf* keptProfile = keptFile->iccProfile();
        const Exiv2::DataBuf* ordinaryProfile = ordinaryFile->iccProfile();
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(keptProfile->pData_), int(keptProfile->size_)),
            QByteArray(reinterpret_cast<const char*>(ordinaryProfile->pData_), int(ordinaryProfile->size_)));
    }
    // The same Exif, but for the orientation of a turned photo.
    Exiv2::ExifData keptExif = keptFile->exifData();
    const Exiv2::ExifData& ordinaryExif = ordinaryFile->exifData();
    // Looking up a key may add it, so the lookups work on a copy of the Exif data. An absent tag
    // would read as empty text and fail here, before the entries are counted.
    QCOMPARE(QString::fromStdString(keptExif["Exif.Image.Orientation"].toString()), orientation);
    // With equal counts, checking each ordinary entry against the kept file also rules out extra
    // entries there.
    QCOMPARE(keptExif.count(), ordinaryExif.count());
    for (const Exiv2::Exifdatum& entry : ordinaryExif) {
        QVERIFY(entry.groupName() != "Thumbnail");
        if (entry.key() != "Exif.Image.Orientation")
            QCOMPARE(keptExif[entry.key()].toString(), entry.toString());
    }
    // Opened again, both show the same upright photo.
    QCOMPARE(open(kept).photo.size(), open(ordinary).photo.size());
}

// Names what the test does to the photo, source or target. PngSource, Cmyk, Arithmetic and
// DamagedScan need no step of their own, because their source file alone causes the fallback. The
// tables store the value as int, since only Verdict is declared as a metatype.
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
};

void TestJpegPatch::fallsBackToOrdinarySave_data()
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
    // Starts from the ordinary fixture, so that there is a photo to edit; the test puts the 12-bit
    // file in its place afterwards.
    QTest::newRow("12-bit") << int(Fallback::TwelveBit) << cat << Verdict::UnsupportedJpeg;
    QTest::newRow("scan cut short") << int(Fallback::DamagedScan) << fixture("bad_truncated_in_scan_cat_451x300.jpg")
                                    << Verdict::DamagedSource;
    QTest::newRow("size changed") << int(Fallback::Resized) << cat << Verdict::SizeChanged;
    QTest::newRow("ARGB32 photo") << int(Fallback::Argb) << cat << Verdict::PixelFormat;
    QTest::newRow("colour on a grey photo")
        << int(Fallback::ColourOnGrey) << sourcePath("grey.jpg") << Verdict::ColourOnGrey;
}

// Every case where the unchanged MCUs cannot be kept is detected, and the file
// is then exactly what the ordinary save writes.
void TestJpegPatch::fallsBackToOrdinarySave()
{
    QFETCH(int, fallback);
    QFETCH(QString, source);
    QFETCH(Verdict, verdict);
    // Works on a copy, because some cases delete or rewrite the source. The suffix is kept for the
    // PNG source.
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
        // A default PhotoSource stands for a photo that did not come from a file.
        opened.source = PhotoSource();
        break;
    case Fallback::SourceDeleted:
        QVERIFY(QFile::remove(copy));
        break;
    case Fallback::SourceRewritten: {
        // The time is read before the file is written again, which would change it.
        const QDateTime time = QFileInfo(copy).lastModified();
        QByteArray changed = contentOf(copy);
        // Flips one bit near the end, so the content differs while the size stays the same.
        changed[changed.size() - 10] = char(changed[changed.size() - 10] ^ 1);
        writeFile(copy, changed);
        QFile file(copy);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(time, QFileDevice::FileModificationTime));
        // Confirms the premise of this case: the quick check on the file does not see the change,
        // so the expected SourceChanged has to come from looking at the content.
        QVERIFY(opened.source.isUnchangedOnDisk());
        break;
    }
    case Fallback::TwelveBit:
        writeFile(copy, contentOf(sourcePath(QStringLiteral("12bit.jpg"))));
        // Records the replaced file as the source. With the old record the verdict would be
        // SourceChanged, and the 12-bit check would not be reached.
        opened.source = PhotoSource::record(copy);
        break;
    case Fallback::Resized:
        // One column less is enough: the pixels no longer match the source's MCU grid.
        edited = edited.copy(0, 0, edited.width() - 1, edited.height());
        break;
    case Fallback::Argb:
        // The colours stay the same; the format alone has to cause the fallback.
        edited = edited.convertToFormat(QImage::Format_ARGB32);
        break;
    case Fallback::ColourOnGrey:
        // Grey pixels copied within a grey photo stay grey, so one red pixel inside the patch is
        // what a file without chroma cannot hold.
        edited.setPixel(60, 60, qRgb(200, 30, 30));
        break;
    default:
        break;
    }
    const QString ordinary = folder->filePath(QStringLiteral("ordinary.") + QFileInfo(target).suffix());
    QVERIFY(PhotoWriter::write(edited, ordinary, 85, opened.metadata, opened.wasIndexed8));
    // Every row expects another verdict than Applies, so a verdict that was not set would fail.
    Verdict found = Verdict::Applies;

    const bool written = JpegPatchWriter::write(
        edited, opened.photo, opened.source, target, 85, opened.metadata, opened.wasIndexed8, nullptr, &found);

    QVERIFY(written);
    QCOMPARE(found, verdict);
    QCOMPARE(contentOf(target), contentOf(ordinary));
    // check() tells the same before the save, but for a damaged scan, which
    // only reading the whole scan shows.
    const Verdict expected = verdict == Verdict::DamagedSource ? Verdict::Applies : verdict;
    // Asking after the save is possible because the target is a different file from the source
    // copy, which is still in the state the save found.
    QCOMPARE(JpegPatchWriter::check(edited, opened.photo, opened.source, target), expected);
}

void TestJpegPatch::failedSaveKeepsOldFile()
{
#if defined(Q_OS_UNIX)
    const QString path = folder->filePath(QStringLiteral("full.jpg"));
    writeFile(path, contentOf(fixture(QStringLiteral("rocket_640x427_exif_iptc_xmp_icc.jpg"))));
    const QByteArray before = contentOf(path);
    const Opened opened = open(path);
    const QImage edited = withPatch(opened.photo, QRect(100, 100, 50, 50), QPoint(300, 300));
    // Makes sure that the save takes the path that keeps MCUs, so the failure below is tested
    // there and not in the ordinary save.
    QCOMPARE(JpegPatchWriter::check(edited, opened.photo, opened.source, path), Verdict::Applies);
    // Root may write anywhere, so the write is made to fail by a file size
    // limit below the new file's size, as a full disk would.
    rlimit previous {};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &previous), 0);
    rlimit limited = previous;
    // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
    // again without special rights.
    limited.rlim_cur = rlim_t(4096);
    // By default this signal ends the process when a write passes the limit. Ignored, it lets the
    // write fail with an error that the program can handle.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &limited), 0);

    const bool written = JpegPatchWriter::write(edited, opened.photo, opened.source, path, 85, opened.metadata, false);

    // Limit and handler are restored before any check, because a failed check returns at once and
    // would leave later file writes in this process limited.
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);
    QVERIFY(!written);
    QCOMPARE(contentOf(path), before);
    // The target is the only file whose name starts with full, so no partly written file with such
    // a name stays beside it.
    QCOMPARE(QDir(folder->path()).entryList({ QStringLiteral("full*") }, QDir::Files), QStringList { "full.jpg" });
#else
    QSKIP("needs a file size limit (POSIX)");
#endif
}

QTEST_MAIN(TestJpegPatch)
#include "test_jpegpatch.moc"
