// Reading photos: the orientation table on real JPEGs, the pixel formats that
// reach the canvas, bad and oversized files, and what loadFile does to the
// window.

#include "layerpixels.h"
#include "mainwindow.h"
#include "markertool.h"
#include "modaldialogs.h"
#include "photometadata.h"
#include "photoreader.h"
#include "photosource.h"
#include "scribblearea.h"
#include "sliderspinbox.h"
#include "testenvironment.h"

#include <QAction>
#include <QBuffer>
#include <QImageWriter>
#include <QSlider>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>

#include <exiv2/exiv2.hpp>

#if defined(Q_OS_UNIX)
#include <sys/resource.h>
#endif

#if defined(__SANITIZE_ADDRESS__)
// GCC announces AddressSanitizer with a macro, Clang through __has_feature. Its shadow memory
// reserves a huge address range, which doesn't go with the address-space limit set in one of the
// tests below.
#define VELLIFY_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELLIFY_ASAN 1
#endif
#endif

using testsupport::fixture;

namespace {

// Gives an empty array if the file can't be opened, the same as for an empty file.
QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The four corners of the test photo differ in colour, so their order alone tells every rotation
// and mirroring apart.
struct Corners {
    QRgb topLeft;
    QRgb topRight;
    QRgb bottomLeft;
    QRgb bottomRight;
};

bool operator==(const Corners& a, const Corners& b)
{
    return a.topLeft == b.topLeft && a.topRight == b.topRight && a.bottomLeft == b.bottomLeft
        && a.bottomRight == b.bottomRight;
}

// Needs an image that isn't null: with a width of 0 the right column would be -1.
Corners cornersOf(const QImage& image)
{
    const int right = image.width() - 1;
    const int bottom = image.height() - 1;
    return { image.pixel(0, 0), image.pixel(right, 0), image.pixel(0, bottom), image.pixel(right, bottom) };
}

// The stored cat picture as Qt decodes it, turned clockwise by angle.
QImage storedCatRotated(int angle)
{
    // QImage ignores the orientation tag when it loads a file, so these are the pixels as stored.
    // Turns by multiples of 90 degrees only move pixels, which allows an exact comparison with the
    // reader's result.
    const QImage stored(fixture(QStringLiteral("cat_451x300_exif_orientation1.jpg")));
    return stored.transformed(QTransform().rotate(angle), Qt::FastTransformation);
}

// A blank 1-bit PNG: tiny on disk and cheap to decode however many pixels it
// declares, so only the size check can refuse it.
QString writeBlankMonoPng(const QTemporaryDir& folder, int width, int height)
{
    // At one bit per pixel, 16384 x 16384 pixels take 32 MiB here, against 1 GiB at 32 bits.
    QImage blank(width, height, QImage::Format_Mono);
    blank.fill(0);
    const QString path = folder.filePath(QStringLiteral("blank_%1x%2.png").arg(width).arg(height));
    blank.save(path, "PNG");
    return path;
}

}

Q_DECLARE_METATYPE(Corners)

namespace QTest {
// QCOMPARE calls this to print both values when they differ. It frees the text with delete[],
// hence the copy made by qstrdup.
template <> char* toString(const Corners& c)
{
    return qstrdup(QStringLiteral("%1 %2 %3 %4")
                       .arg(c.topLeft, 8, 16)
                       .arg(c.topRight, 8, 16)
                       .arg(c.bottomLeft, 8, 16)
                       .arg(c.bottomRight, 8, 16)
                       .toLatin1()
                       .constData());
}
}

class TestImageRead : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void readUpright_Should_ApplyExifOrientation_data();
    void readUpright_Should_ApplyExifOrientation();
    void readUpright_Should_ApplyOrientation_When_PathIsNotAscii();

    void read_Should_GiveWorkingFormatAndIndexedFlag_data();
    void read_Should_GiveWorkingFormatAndIndexedFlag();
    void toWorkingFormat_Should_Give32BitWords_data();
    void toWorkingFormat_Should_Give32BitWords();

    void readUpright_Should_ReadOrientationGivenAsText();
    void read_Should_ReadPhoto_When_MetadataLibraryDoesNotKnowTheFormat();
    void read_Should_ReadOddFiles_data();
    void read_Should_ReadOddFiles();
    void read_Should_Fail_When_FileIsUnreadable_data();
    void read_Should_Fail_When_FileIsUnreadable();
    void read_Should_CheckSizeLimitBeforeDecoding();
    void read_Should_FailCleanly_When_AddressSpaceIsLimited();
    void read_Should_TellWhatIsMissing_When_JpegIsCutShort_data();
    void read_Should_TellWhatIsMissing_When_JpegIsCutShort();

    void loadFile_Should_ResetWindowForNewPhoto();
    void loadFile_Should_KeepIndexedFlagAndExifCopy_data();
    void loadFile_Should_KeepIndexedFlagAndExifCopy();
    void loadFile_Should_AdjustMarkerSize_data();
    void loadFile_Should_AdjustMarkerSize();
    void loadFile_Should_LeaveWindowEmpty_When_FileIsUnreadable();
    void installImage_Should_DoNothing_When_ImageIsNull();

private:
    // A member, so that it lasts for all the test functions and not just for initTestCase, which
    // creates it before the first of them runs.
    std::unique_ptr<testsupport::TemporarySettings> settings;
};

void TestImageRead::initTestCase()
{
    settings = std::make_unique<testsupport::TemporarySettings>();
}

void TestImageRead::readUpright_Should_ApplyExifOrientation_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("angle");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<Corners>("corners");
    QTest::addColumn<int>("orientationAfter");

    const int absent = PhotoMetadata::NoOrientation;
    const QSize wide(451, 300);
    const QSize tall(300, 451);
    // The order is top left, top right, bottom left, bottom right. The three rotated sets below
    // hold the same four colours in other places: after a quarter turn clockwise the stored bottom
    // left, 0xff8a674b, is at the top left, and the stored top left, 0xff8f776b, at the top right.
    const Corners stored { 0xff8f776b, 0xff2c1a0c, 0xff8a674b, 0xffa38b81 };
    const Corners halfTurn { 0xffa38b81, 0xff8a674b, 0xff2c1a0c, 0xff8f776b };
    const Corners quarterClockwise { 0xff8a674b, 0xff8f776b, 0xffa38b81, 0xff2c1a0c };
    const Corners quarterAnticlockwise { 0xff2c1a0c, 0xffa38b81, 0xff8f776b, 0xff8a674b };
    QTest::newRow("1 unchanged") << "cat_451x300_exif_orientation1.jpg" << 0 << wide << stored << 1;
    // The mirrored orientations 2, 4, 5 and 7 leave the pixels as stored, without even the
    // rotation that 5 and 7 contain, yet the tag still becomes 1.
    QTest::newRow("2 not mirrored") << "cat_451x300_exif_orientation2.jpg" << 0 << wide << stored << 1;
    QTest::newRow("3 rotated 180") << "cat_451x300_exif_orientation3.jpg" << 180 << wide << halfTurn << 1;
    QTest::newRow("4 not mirrored") << "cat_451x300_exif_orientation4.jpg" << 0 << wide << stored << 1;
    QTest::newRow("5 not transposed") << "cat_451x300_exif_orientation5.jpg" << 0 << wide << stored << 1;
    QTest::newRow("6 rotated 90 clockwise")
        << "cat_451x300_exif_orientation6.jpg" << 90 << tall << quarterClockwise << 1;
    QTest::newRow("7 not transposed") << "cat_451x300_exif_orientation7.jpg" << 0 << wide << stored << 1;
    QTest::newRow("8 rotated 270 clockwise")
        << "cat_451x300_exif_orientation8.jpg" << 270 << tall << quarterAnticlockwise << 1;
    // A value outside 1 to 8 turns nothing and is replaced by 1 as well.
    QTest::newRow("9 invalid, unchanged") << "cat_451x300_exif_orientation9_invalid.jpg" << 0 << wide << stored << 1;
    // No tag is added where there was none, so a reader must be able to tell "absent" from 1.
    QTest::newRow("absent stays absent") << "cat_451x300_exif_no_orientation.jpg" << 0 << wide << stored << absent;
}

void TestImageRead::readUpright_Should_ApplyExifOrientation()
{
    QFETCH(QString, file);
    QFETCH(int, angle);
    QFETCH(QSize, size);
    QFETCH(Corners, corners);
    QFETCH(int, orientationAfter);

    QImage image;
    PhotoMetadata metadata;
    // Starts as the opposite of what is expected, so the check fails if the reader leaves it
    // untouched.
    bool wasIndexed8 = true;
    const bool read = PhotoReader::read(fixture(file), &image, &metadata, &wasIndexed8);

    QVERIFY(read);
    QCOMPARE(image.format(), QImage::Format_RGB32);
    QVERIFY(!wasIndexed8);
    QCOMPARE(image.size(), size);
    // The corners are fixed numbers and don't depend on Qt's rotation. The comparison after this
    // one covers every pixel, but takes its expected picture from that rotation.
    QCOMPARE(cornersOf(image), corners);
    QCOMPARE(image, storedCatRotated(angle));
    // The pixels are upright by now, so a tag still saying 6 or 8 would make a viewer turn the
    // saved photo a second time.
    QCOMPARE(metadata.orientation(), orientationAfter);
    QVERIFY(!metadata.isEmpty());
}

void TestImageRead::readUpright_Should_ApplyOrientation_When_PathIsNotAscii()
{
    QTemporaryDir folder;
    // Holds an umlaut and Cyrillic letters. The swapped size checked below shows that the
    // orientation was found under this name too, not just the pixels.
    const QString path = folder.filePath(QStringLiteral("K\u00f6ln \u0444\u043e\u0442\u043e.jpg"));
    QVERIFY(QFile::copy(fixture(QStringLiteral("cat_451x300_exif_orientation6.jpg")), path));

    QImage image;
    PhotoMetadata metadata;
    QVERIFY(PhotoReader::readUpright(path, &image, &metadata));

    QCOMPARE(image.size(), QSize(300, 451));
    QCOMPARE(image.pixel(0, 0), 0xff8a674bu);
    QCOMPARE(metadata.orientation(), 1);
}

void TestImageRead::read_Should_GiveWorkingFormatAndIndexedFlag_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("format");
    QTest::addColumn<bool>("indexed");
    QTest::addColumn<bool>("hasExif");

    QTest::newRow("RGB PNG") << "cat_451x300_rgb8_no_exif.png" << QSize(451, 300) << int(QImage::Format_RGB32) << false
                             << false;
    // The only row with the flag set: its pixels arrive with a palette and are converted to 32
    // bits. The GIF below has a palette in the file, but is decoded to 32 bits straight away, so
    // the flag follows the decoded format and not the file's.
    QTest::newRow("palette PNG") << "coffee_300x200_indexed8.png" << QSize(300, 200) << int(QImage::Format_RGB32)
                                 << true << false;
    QTest::newRow("GIF, decoded as 32-bit")
        << "coffee_300x200_indexed8.gif" << QSize(300, 200) << int(QImage::Format_RGB32) << false << false;
    QTest::newRow("16-bit PNG") << "motorcycle_247x166_rgb16.png" << QSize(247, 166) << int(QImage::Format_RGB32)
                                << false << false;
    QTest::newRow("grey PNG") << "camera_400x300_gray8.png" << QSize(400, 300) << int(QImage::Format_RGB32) << false
                              << false;
    // Transparency decides between the two working formats: this photo has an alpha channel and
    // becomes ARGB32, the other rows have none in use and become RGB32.
    QTest::newRow("RGBA PNG") << "astronaut_256x192_rgba8_alpha.png" << QSize(256, 192) << int(QImage::Format_ARGB32)
                              << false << false;
    // A TIFF keeps its basic properties in the same kind of tags as Exif, so its metadata isn't
    // empty even without a camera's data.
    QTest::newRow("LZW TIFF") << "coffee_300x200_rgb8_lzw.tif" << QSize(300, 200) << int(QImage::Format_RGB32) << false
                              << true;
    QTest::newRow("BMP") << "coffee_300x200_rgb24.bmp" << QSize(300, 200) << int(QImage::Format_RGB32) << false
                         << false;
}

void TestImageRead::read_Should_GiveWorkingFormatAndIndexedFlag()
{
    QFETCH(QString, file);
    QFETCH(QSize, size);
    QFETCH(int, format);
    QFETCH(bool, indexed);
    QFETCH(bool, hasExif);

    QImage image;
    PhotoMetadata metadata;
    bool wasIndexed8 = !indexed;
    QVERIFY(PhotoReader::read(fixture(file), &image, &metadata, &wasIndexed8));

    QCOMPARE(image.size(), size);
    QCOMPARE(int(image.format()), format);
    QCOMPARE(wasIndexed8, indexed);
    QCOMPARE(!metadata.isEmpty(), hasExif);
    // Decoded a second time by Qt alone, so that a change of colour made by the reader on the way
    // to the working format would show.
    const QImage decoded(fixture(file));
    QCOMPARE(image, decoded.convertToFormat(QImage::Format(format)));
}

void TestImageRead::toWorkingFormat_Should_Give32BitWords_data()
{
    QTest::addColumn<QImage>("source");
    QTest::addColumn<int>("format");

    QImage mono(9, 3, QImage::Format_Mono);
    mono.setColorTable({ 0xff000000, 0xffffffff });
    // A new QImage has undefined pixels, so each sample is filled before use. For formats with a
    // palette the number is an index into the colour table, not a colour.
    mono.fill(0);
    mono.setPixel(4, 1, 1);
    QImage grey16(5, 4, QImage::Format_Grayscale16);
    grey16.fill(QColor(20, 20, 20));
    QImage premultiplied(6, 2, QImage::Format_ARGB32_Premultiplied);
    // Premultiplied, the red of 200 is stored as about 100 at alpha 128, and undoing that may be
    // off by one through rounding. The test therefore compares with Qt's own conversion and not
    // with the colour given here.
    premultiplied.fill(QColor(200, 100, 50, 128));
    QImage rgb888(3, 3, QImage::Format_RGB888);
    rgb888.fill(QColor(1, 2, 3));
    QImage rgba64(4, 4, QImage::Format_RGBA64);
    rgba64.fill(QColor(10, 20, 30, 40));
    QImage indexedWithAlpha(4, 2, QImage::Format_Indexed8);
    // Entry 0 has an alpha of 0, so converting this palette to RGB32 would lose the transparency.
    indexedWithAlpha.setColorTable({ 0x00112233, 0xffff0000 });
    indexedWithAlpha.fill(0);
    indexedWithAlpha.setPixel(1, 1, 1);
    QImage rgb32(2, 2, QImage::Format_RGB32);
    rgb32.fill(0xff102030);

    QTest::newRow("1-bit") << mono << int(QImage::Format_RGB32);
    QTest::newRow("16-bit grey") << grey16 << int(QImage::Format_RGB32);
    QTest::newRow("premultiplied") << premultiplied << int(QImage::Format_ARGB32);
    QTest::newRow("24-bit") << rgb888 << int(QImage::Format_RGB32);
    QTest::newRow("16-bit RGBA") << rgba64 << int(QImage::Format_ARGB32);
    QTest::newRow("palette with transparency keeps it") << indexedWithAlpha << int(QImage::Format_ARGB32);
    QTest::newRow("RGB32 passed on") << rgb32 << int(QImage::Format_RGB32);
}

void TestImageRead::toWorkingFormat_Should_Give32BitWords()
{
    QFETCH(QImage, source);
    QFETCH(int, format);

    const QImage working = PhotoReader::toWorkingFormat(source);

    QCOMPARE(int(working.format()), format);
    QCOMPARE(working, source.convertToFormat(QImage::Format(format)));
}

void TestImageRead::readUpright_Should_ReadOrientationGivenAsText()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("text_orientation.jpg"));
    QVERIFY(QFile::copy(fixture(QStringLiteral("cat_451x300_exif_orientation6.jpg")), path));
    // QFile::copy takes over the permissions of the source, and writeMetadata would fail on a copy
    // of a write-protected fixture.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    {
        // The block ends the life of the Exiv2 image, and with it its hold on the file, before the
        // reader opens the same path.
        auto file = Exiv2::ImageFactory::open(QFile::encodeName(path).toStdString());
        file->readMetadata();
        // This is a copy of the metadata, so the change reaches the file only through setExifData
        // and writeMetadata.
        Exiv2::ExifData exif = file->exifData();
        // The tag normally holds a number; a text that is no number either must not be taken for
        // an orientation or make the read fail.
        Exiv2::AsciiValue text("six");
        exif["Exif.Image.Orientation"].setValue(&text);
        file->setExifData(exif);
        file->writeMetadata();
    }

    QImage image;
    PhotoMetadata metadata;
    QVERIFY(PhotoReader::readUpright(path, &image, &metadata));

    // The copied photo had orientation 6, which would have given 300 x 451. Its unturned size
    // shows that the text counts as no rotation, and the tag is then set to 1 like other invalid
    // values.
    QCOMPARE(image.size(), QSize(451, 300));
    QCOMPARE(image, storedCatRotated(0));
    QCOMPARE(metadata.orientation(), 1);
}

void TestImageRead::read_Should_ReadPhoto_When_MetadataLibraryDoesNotKnowTheFormat()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("small.xpm"));
    const QImage small = QImage(fixture(QStringLiteral("cat_451x300_rgb8_no_exif.png"))).copy(0, 0, 40, 30);
    // Exiv2 has no support for XPM, while Qt reads and writes it. The photo must still be read,
    // just with empty metadata.
    QVERIFY(small.save(path, "XPM"));

    QImage image;
    PhotoMetadata metadata;
    bool wasIndexed8 = true;
    QVERIFY(PhotoReader::read(path, &image, &metadata, &wasIndexed8));

    QCOMPARE(image.size(), QSize(40, 30));
    QVERIFY(metadata.isEmpty());
}

void TestImageRead::read_Should_ReadOddFiles_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QSize>("size");

    // Damage that leaves a usable picture doesn't fail the read. Compare the rows of the failing
    // test further down, where the header or the image data itself is unusable.
    QTest::newRow("JPEG cut in its scan") << "bad_truncated_in_scan_cat_451x300.jpg" << QSize(451, 300);
    QTest::newRow("PNG with damaged text chunk") << "bad_crc_text_chunk_cat_112x75.png" << QSize(112, 75);
    QTest::newRow("JPEG with garbage Exif") << "bad_exif_garbage_cat_451x300.jpg" << QSize(451, 300);
    QTest::newRow("1 x 1") << "cat_1x1_rgb8.png" << QSize(1, 1);
    QTest::newRow("1000 x 1") << "retina_1000x1_rgb8.png" << QSize(1000, 1);
    QTest::newRow("1 x 1000") << "retina_1x1000_rgb8.png" << QSize(1, 1000);
}

void TestImageRead::read_Should_ReadOddFiles()
{
    QFETCH(QString, file);
    QFETCH(QSize, size);

    QImage image;
    PhotoMetadata metadata;
    bool wasIndexed8 = true;
    QVERIFY(PhotoReader::read(fixture(file), &image, &metadata, &wasIndexed8));

    QCOMPARE(image.size(), size);
    QCOMPARE(image.format(), QImage::Format_RGB32);
    // Holds for the garbage Exif as well: a block that can't be parsed gives the same result as
    // none at all, with no orientation.
    QVERIFY(metadata.isEmpty());
    QCOMPARE(metadata.orientation(), PhotoMetadata::NoOrientation);
}

void TestImageRead::read_Should_Fail_When_FileIsUnreadable_data()
{
    QTest::addColumn<QString>("path");

    QTest::newRow("empty file") << fixture(QStringLiteral("bad_empty.jpg"));
    QTest::newRow("text named .png") << fixture(QStringLiteral("bad_text_file.png"));
    QTest::newRow("JPEG cut in its header") << fixture(QStringLiteral("bad_truncated_in_header_100x100.jpg"));
    QTest::newRow("PNG with damaged image data") << fixture(QStringLiteral("bad_crc_idat_cat_112x75.png"));
    // The header declares 2,500,000,000 pixels, about nine times the limit of 268,435,456, and 10
    // GB at four bytes each.
    QTest::newRow("50000 x 50000 header") << fixture(QStringLiteral("bomb_50000x50000_rgb8.png"));
    QTest::newRow("missing") << fixture(QStringLiteral("no_such_photo.jpg"));
}

void TestImageRead::read_Should_Fail_When_FileIsUnreadable()
{
    QFETCH(QString, path);

    // The picture and the flag start with values a failed read must clear, so that a caller can't
    // go on with those of an earlier photo.
    QImage image(3, 3, QImage::Format_RGB32);
    PhotoMetadata metadata;
    bool wasIndexed8 = true;
    const bool read = PhotoReader::read(path, &image, &metadata, &wasIndexed8);

    QVERIFY(!read);
    QVERIFY(image.isNull());
    QVERIFY(metadata.isEmpty());
    QVERIFY(!wasIndexed8);
}

void TestImageRead::read_Should_CheckSizeLimitBeforeDecoding()
{
    QTemporaryDir folder;
    const int side = 16384;
    // 16384 x 16384 is 268,435,456, exactly the limit. If MaxPixels changes, this fails first and
    // shows that the sides used below no longer lie on the boundary.
    QCOMPARE(qint64(side) * side, PhotoReader::MaxPixels);
    const QString atLimit = writeBlankMonoPng(folder, side, side);
    // One more column adds 16,384 pixels, which makes it the smallest step over the limit at this
    // height.
    const QString aboveLimit = writeBlankMonoPng(folder, side + 1, side);

    QImage image;
    PhotoMetadata metadata;
    const bool readAtLimit = PhotoReader::readUpright(atLimit, &image, &metadata);
    // Taken now, because the second read uses the same image and is expected to clear it.
    const QSize sizeAtLimit = image.size();
    const bool readAboveLimit = PhotoReader::readUpright(aboveLimit, &image, &metadata);

    QVERIFY(readAtLimit);
    QCOMPARE(sizeAtLimit, QSize(side, side));
    QVERIFY(!readAboveLimit);
    QVERIFY(image.isNull());
}

void TestImageRead::read_Should_TellWhatIsMissing_When_JpegIsCutShort_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("cutShort");
    QTest::addColumn<bool>("rowsKnown");

    const QByteArray cat = contentOf(fixture(QStringLiteral("cat_451x300_exif_orientation1.jpg")));
    const QByteArray rocket = contentOf(fixture(QStringLiteral("rocket_640x427_exif_iptc_xmp_icc.jpg")));
    QTest::newRow("complete") << cat << false << false;
    // Bytes after the end marker don't matter: the file is complete once the marker has been
    // reached.
    QTest::newRow("complete, bytes after its end") << cat + QByteArray(100, 'x') << false << false;
    QTest::newRow("4:2:0 cut in its scan")
        << contentOf(fixture(QStringLiteral("bad_truncated_in_scan_cat_451x300.jpg"))) << true << true;
    // The embedded thumbnail can be a whole JPEG with an end marker of its own. That marker must
    // not be mistaken for the photo's, or this cut file would pass as complete.
    QTest::newRow("4:4:4 with an embedded thumbnail, cut at two thirds")
        << rocket.left(rocket.size() * 2 / 3) << true << true;
    // An end marker is two bytes long, so hardly any picture data can be lost here. The file still
    // counts as cut, with at least one missing row, since the row of MCUs the data ends in is
    // counted.
    QTest::newRow("cut before its last two bytes") << cat.left(cat.size() - 2) << true << true;
    QImage photo(fixture(QStringLiteral("cat_451x300_rgb8_no_exif.png")));
    QByteArray progressive;
    QBuffer device(&progressive);
    device.open(QIODevice::WriteOnly);
    QImageWriter writer(&device, "jpeg");
    // A progressive JPEG covers the whole picture in several scans, each adding detail. A cut can
    // leave every row coarse instead of the bottom ones empty, so no number of missing rows is
    // expected.
    writer.setProgressiveScanWrite(true);
    QVERIFY(writer.write(photo));
    QTest::newRow("progressive, cut in half") << progressive.left(progressive.size() / 2) << true << false;
}

// A JPEG cut short decodes without an error, its missing part mid-grey: the
// read tells so, and how many rows at the bottom have no data, within the
// height of two rows of MCUs (the one the data ends in counts as missing, and
// the decoder reads a few bytes ahead of the bits it decodes).
void TestImageRead::read_Should_TellWhatIsMissing_When_JpegIsCutShort()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, cutShort);
    QFETCH(bool, rowsKnown);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("photo.jpg"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(content) == content.size());
    // Closing writes out what QFile still buffers; without it the reader could find a shorter
    // file, and even a complete photo would look cut.
    file.close();
    QImage image;
    PhotoMetadata metadata;
    bool wasIndexed8 = false;
    PhotoSource source;
    PhotoReader::Findings findings;

    QVERIFY(PhotoReader::read(path, &image, &metadata, &wasIndexed8, &source, nullptr, &findings));

    QCOMPARE(findings.cutShort, cutShort);
    // Expected for complete files as well, not only for cut ones.
    QCOMPARE(findings.fileRows, image.height());
    QCOMPARE(findings.missingRows > 0, rowsKnown);
    if (!rowsKnown)
        return;
    // Counts fully grey rows from the bottom up and stops at the first row with any other pixel,
    // so grey areas higher in the photo don't matter.
    int greyRows = 0;
    for (int y = image.height() - 1; y >= 0; --y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        if (std::any_of(row, row + image.width(), [](QRgb pixel) { return pixel != 0xFF808080u; }))
            break;
        ++greyRows;
    }
    // With 4:2:0 a row of MCUs is 16 pixels high, so two make the 32 allowed here. With 40 grey
    // rows, 40 to 72 missing rows pass; fewer than 40 would present grey rows as part of the
    // photo. With no grey row at all, the earlier check for more than 0 leaves 1 to 32.
    QVERIFY2(findings.missingRows >= greyRows && findings.missingRows <= greyRows + 32,
        qPrintable(QStringLiteral("%1 rows missing, %2 grey").arg(findings.missingRows).arg(greyRows)));
}

void TestImageRead::read_Should_FailCleanly_When_AddressSpaceIsLimited()
{
#if defined(Q_OS_UNIX) && !defined(VELLIFY_ASAN)
    // Far below the 10 GB the declared picture would need: an attempt to
    // decode it would fail to allocate instead of swapping.
    rlimit previous {};
    QCOMPARE(getrlimit(RLIMIT_AS, &previous), 0);
    // Only the soft limit is lowered. The hard limit stays as it was, so the process may raise the
    // soft one again without special rights.
    rlimit limited = previous;
    // Converted before the shift, as 3 << 30 doesn't fit in a 32-bit int. The result is 3 GiB.
    limited.rlim_cur = rlim_t(3) << 30;
    QCOMPARE(setrlimit(RLIMIT_AS, &limited), 0);

    QImage image;
    PhotoMetadata metadata;
    const bool read = PhotoReader::readUpright(fixture(QStringLiteral("bomb_50000x50000_rgb8.png")), &image, &metadata);

    // Restored before the checks: a failing QVERIFY returns at once, and the limit would then stay
    // on for the tests that follow.
    setrlimit(RLIMIT_AS, &previous);
    QVERIFY(!read);
    QVERIFY(image.isNull());
#else
    QSKIP("needs an address-space limit (POSIX, without AddressSanitizer)");
#endif
}

void TestImageRead::loadFile_Should_ResetWindowForNewPhoto()
{
    MainWindow window;
    // Donor mode and the lasso are chosen first, so that the marker and mask mode found after
    // loading must come from loadFile and not from the window's initial state.
    window.setDonorMode();
    window.donorAct->setChecked(true);
    window.setLasso();
    window.lassoAct->setChecked(true);

    window.loadFile(fixture(QStringLiteral("cat_451x300_exif_orientation6.jpg")));

    // Must come first, as the next line dereferences the pointer; a failed check ends the function
    // here.
    QVERIFY(window.canvas->image);
    QCOMPARE(window.canvas->image->size(), QSize(300, 451));
    // QCOMPARE needs the same type on both sides, hence the cast to the base class.
    QCOMPARE(window.canvas->tool, static_cast<AbstractTool*>(window.markerTool));
    QVERIFY(window.markerAct->isChecked());
    QCOMPARE(window.canvas->eraser, 0);
    QCOMPARE(window.canvas->mode, int(ScribbleArea::MaskMode));
    QCOMPARE(window.canvas->penColor, LayerPixels::MaskWord);
    QVERIFY(window.maskAct->isChecked());
    QCOMPARE(window.statusBar()->currentMessage(), QStringLiteral("File loaded"));
    // Saving is possible although nothing has been changed yet: the save action is enabled, but
    // the window isn't marked as modified.
    QVERIFY(!window.isWindowModified());
    QCOMPARE(window.windowFilePath(),
        QFileInfo(fixture(QStringLiteral("cat_451x300_exif_orientation6.jpg"))).canonicalFilePath());
    QVERIFY(window.saveAct->isEnabled());
    QVERIFY(!window.saveMaskAct->isEnabled());
}

void TestImageRead::loadFile_Should_KeepIndexedFlagAndExifCopy_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("indexed");
    QTest::addColumn<bool>("hasExif");

    QTest::newRow("palette PNG") << "coffee_300x200_indexed8.png" << true << false;
    QTest::newRow("JPEG with Exif") << "cat_451x300_exif_orientation3.jpg" << false << true;
    // The photo loads all the same, and the window's copy of the metadata stays empty instead of
    // holding the garbage.
    QTest::newRow("JPEG with garbage Exif") << "bad_exif_garbage_cat_451x300.jpg" << false << false;
}

void TestImageRead::loadFile_Should_KeepIndexedFlagAndExifCopy()
{
    QFETCH(QString, file);
    QFETCH(bool, indexed);
    QFETCH(bool, hasExif);
    MainWindow window;
    // Set to the wrong value first, as if left over from an earlier photo, so that loadFile has to
    // overwrite it in both directions.
    window.wasIndexed8 = !indexed;

    window.loadFile(fixture(file));

    QVERIFY(window.canvas->image);
    QCOMPARE(window.canvas->image->format(), QImage::Format_RGB32);
    QCOMPARE(window.wasIndexed8, indexed);
    QCOMPARE(!window.exifCopy.isEmpty(), hasExif);
}

void TestImageRead::loadFile_Should_AdjustMarkerSize_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("automatic");
    QTest::addColumn<int>("markerSize");

    // The expected sizes are a twentieth of the width, rounded down and at least 1: 1 / 20 gives 0
    // and becomes 1, 1000 / 20 gives 50, and 451 / 20 gives 22.
    QTest::newRow("1 wide: 0 clamped to 1") << "cat_1x1_rgb8.png" << true << 1;
    QTest::newRow("1000 wide") << "retina_1000x1_rgb8.png" << true << 50;
    QTest::newRow("451 wide") << "cat_451x300_rgb8_no_exif.png" << true << 22;
    QTest::newRow("automatic off") << "retina_1000x1_rgb8.png" << false << 37;
}

void TestImageRead::loadFile_Should_AdjustMarkerSize()
{
    QFETCH(QString, file);
    QFETCH(bool, automatic);
    QFETCH(int, markerSize);
    MainWindow window;
    window.autoAdjustMarkerSize = automatic;
    // Differs from each of the automatic sizes expected above, so the slider shows whether
    // loadFile changed it. With the adjustment off, 37 has to remain.
    window.markerSizeBox->slider->setValue(37);

    window.loadFile(fixture(file));

    QCOMPARE(window.markerSizeBox->slider->value(), markerSize);
}

void TestImageRead::loadFile_Should_LeaveWindowEmpty_When_FileIsUnreadable()
{
    MainWindow window;
    // A good photo is loaded first, so that the checks for an empty window show that the failed
    // load removed it.
    window.loadFile(fixture(QStringLiteral("cat_451x300_exif_orientation1.jpg")));
    QVERIFY(window.canvas->image);
    const QString bad = fixture(QStringLiteral("bad_text_file.png"));
    // Read after the good photo was loaded and compared at the end: a file that can't be read must
    // not enter the list of recent files.
    const QString firstRecent = QSettings().value(QStringLiteral("RecentFileList/File1")).toString();
    // Has to be in place before the load, which reports the failure in a message; the text is read
    // through this pointer afterwards.
    const auto message = testsupport::answerMessage(&window);

    window.loadFile(bad);

    QCOMPARE(*message, QStringLiteral("Cannot read file %1.").arg(bad));
    QVERIFY(!window.canvas->image);
    QVERIFY(window.exifCopy.isEmpty());
    QVERIFY(!window.saveAct->isEnabled());
    // Without a photo the window's path falls back to the first pictures folder. value(0) gives an
    // empty string if the system names none, where an index would be out of range.
    QCOMPARE(window.windowFilePath(), QStandardPaths::standardLocations(QStandardPaths::PicturesLocation).value(0));
    QCOMPARE(QSettings().value(QStringLiteral("RecentFileList/File1")).toString(), firstRecent);
}

void TestImageRead::installImage_Should_DoNothing_When_ImageIsNull()
{
    MainWindow window;
    window.installImage(nullptr);

    QVERIFY(!window.canvas->image);
    // The null check must come before anything is announced: an empty canvas alone wouldn't show
    // that the message of a successful load was left out.
    QVERIFY(window.statusBar()->currentMessage() != QStringLiteral("File loaded"));
}

// The windows created here need a QApplication, which the guiless variant doesn't provide.
QTEST_MAIN(TestImageRead)
#include "test_imageread.moc"
