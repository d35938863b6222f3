// The headless command end to end: it reads, fills and writes like the
// program, and every bad input gives a one-line error, a non-zero status and
// leaves OUTPUT untouched.

#include "commandrun.h"
#include "jpegtestfiles.h"
#include "photometadata.h"
#include "photoreader.h"
#include "photowriter.h"
#include "testenvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>

namespace {

using Run = testsupport::CommandRun;

// Wraps testsupport::runProgram so that the tests below pass arguments only. VELLIFY_FILL_COMMAND
// is a path fixed when the test is built, so the tests run that program as a separate process and
// judge it by its exit code, its two output streams and the files it leaves.
Run runCommand(const QStringList& arguments)
{
    return testsupport::runProgram(QStringLiteral(VELLIFY_FILL_COMMAND), arguments);
}

// A file that cannot be opened gives an empty array, just as an empty file does. Two missing files
// would therefore compare as equal, so callers check the exit code first or compare with content
// known not to be empty.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Writes a transparent picture with one opaque white rectangle and returns its path, or an empty
// string when saving fails, which callers must check before they use the path as a mask. QRect's
// bottom and right are the last row and column inside it, hence the <= in both loops: QRect(180,
// 90, 60, 50) sets columns 180 to 239 and rows 90 to 139, 3000 pixels.
QString saveRectangleMask(const QSize& size, const QRect& selection, const QString& path)
{
    QImage mask(size, QImage::Format_ARGB32);
    mask.fill(Qt::transparent);
    for (int y = selection.top(); y <= selection.bottom(); ++y)
        for (int x = selection.left(); x <= selection.right(); ++x)
            mask.setPixel(x, y, 0xFFFFFFFF);
    return mask.save(path) ? path : QString();
}

// Words of the image whose positions the selection picture does not set.
bool sameOutsideSelection(const QImage& a, const QImage& b, const QImage& selection)
{
    // The walk follows the size of a and reads b and selection at the same positions, so both must
    // be at least as large. Callers compare the sizes before they rely on the result.
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb set = selection.pixel(x, y);
            // A pixel selects when it is neither fully transparent nor black: opaque red
            // 0xFFFF0000 selects, opaque black 0xFF000000 and any colour with alpha 0 do not. The
            // two helpers below use the same test, and the three must stay alike.
            if (qAlpha(set) != 0 && (set & 0xFFFFFF) != 0)
                continue;
            // The whole word is compared, so a change of alpha alone also counts as a difference.
            if (a.pixel(x, y) != b.pixel(x, y))
                return false;
        }
    }
    return true;
}

// The bounding rectangle of the pixels the selection picture sets.
QRect selectedBounds(const QImage& selection)
{
    // Starts as a null rectangle. Uniting that with the first selected pixel gives the pixel's own
    // 1 x 1 rectangle, and later pixels widen it. With nothing selected the result stays null, and
    // its top left corner is then (0, 0).
    QRect bounds;
    for (int y = 0; y < selection.height(); ++y) {
        for (int x = 0; x < selection.width(); ++x) {
            const QRgb set = selection.pixel(x, y);
            if (qAlpha(set) != 0 && (set & 0xFFFFFF) != 0)
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

// MCUs (row-major, of file's layout) holding a pixel the selection picture
// sets.
QSet<int> selectedMcus(const jpegtest::Coefficients& file, const QImage& selection)
{
    QSet<int> mcus;
    for (int y = 0; y < selection.height(); ++y) {
        for (int x = 0; x < selection.width(); ++x) {
            const QRgb set = selection.pixel(x, y);
            // The row of MCUs must be cut to a whole number before it is multiplied by the
            // columns, so the order of these operations matters. With MCUs of 16 x 16 pixels and
            // 29 columns, pixel (180, 90) lies in row 90 / 16 = 5 and column 180 / 16 = 11, which
            // gives 5 * 29 + 11 = 156.
            if (qAlpha(set) != 0 && (set & 0xFFFFFF) != 0)
                mcus.insert(y / file.mcuHeight * file.mcuColumns() + x / file.mcuWidth);
        }
    }
    return mcus;
}

}

// End to end tests that run the built command and compare what it writes with the input, with a
// second run, or with a file made here through PhotoReader and PhotoWriter. Each _data slot
// supplies the rows for the slot of the same name. Most tests share one temporary folder for the
// life of the object, so files of earlier tests and rows are still there: new tests need file
// names of their own, and an output is worth reading only after the exit code has been checked.
class TestVellifyFill : public QObject {
    Q_OBJECT

private slots:
    void help_Should_PrintUsage();
    void fill_Should_ChangeOnlyTheSelection();
    void fill_Should_BeRepeatable();
    void classicMethod_Should_WriteTheStoredReferenceFill();
    void masksOfEveryKind_Should_SelectTheSameObject_data();
    void masksOfEveryKind_Should_SelectTheSameObject();
    void masks_Should_ReferToTheUprightPhoto();
    void masks_Should_BeReadAsStored_When_TiffCarriesAnOrientation();
    void output_Should_CarryExifAndProgramIptc();
    void jpegToJpeg_Should_KeepUnchangedBlocks_data();
    void jpegToJpeg_Should_KeepUnchangedBlocks();
    void quality_Should_EncodeWholePhotoAsOrdinarySave();
    void pngOutput_Should_HoldTheFilledPhoto_data();
    void pngOutput_Should_HoldTheFilledPhoto();
    void sixteenBitPhoto_Should_KeepItsDepthAndTakeTheSourcesValues_data();
    void sixteenBitPhoto_Should_KeepItsDepthAndTakeTheSourcesValues();
    void sixteenBitPhoto_Should_SaySo_When_WrittenAsJpeg();
    void fillOverTransparency_Should_TakeTheSourcesAlpha_data();
    void fillOverTransparency_Should_TakeTheSourcesAlpha();
    void userDonor_Should_LimitTheSource();
    void badInput_Should_FailAndLeaveOutputUntouched_data();
    void badInput_Should_FailAndLeaveOutputUntouched();
    void undecodableName_Should_BeRefusedBeforeAnythingIsWritten_data();
    void undecodableName_Should_BeRefusedBeforeAnythingIsWritten();
    void errors_Should_NameTheCause_data();
    void errors_Should_NameTheCause();
    void output_Should_ReplaceInput_When_TheSameFile();

private:
    // Removed together with the test object. The tests that compare a complete listing of a folder
    // make their own temporary folder instead, since leftovers of other tests here would upset the
    // listing.
    QTemporaryDir folder;
};

// The usage text goes to standard output with status 0. The phrases are matched word for word, so
// rewording the help means changing this test as well.
void TestVellifyFill::help_Should_PrintUsage()
{
    const Run run = runCommand({ QStringLiteral("--help") });

    QCOMPARE(run.exitCode, 0);
    QVERIFY(run.out.startsWith("Usage: vellify-fill --mask MASK"));
    QVERIFY(run.out.contains("every block the fill left unchanged keeps its compressed data"));
    QVERIFY(run.out.contains("--quality N"));
    QVERIFY(run.out.contains("--method M"));
}

void TestVellifyFill::fill_Should_ChangeOnlyTheSelection()
{
    const QString output = folder.filePath(QStringLiteral("only.png"));
    // Run without --quiet on purpose: a fill that succeeds must leave the error stream empty even
    // when the command has not been told to be silent.
    const Run run = runCommand({ QStringLiteral("--mask"), testsupport::fixture("mask_cat_451x300_rgba_red.png"),
        testsupport::fixture("cat_451x300_rgb8_no_exif.png"), output });
    QCOMPARE(run.exitCode, 0);
    QVERIFY(run.errors.isEmpty());

    const QImage input(testsupport::fixture("cat_451x300_rgb8_no_exif.png"));
    const QImage result(output);
    const QImage selection(testsupport::fixture("mask_cat_451x300_rgba_red.png"));

    // Must come before the pixel comparison, which walks the size of the result and reads the
    // input and the selection at the same positions.
    QCOMPARE(result.size(), input.size());
    QVERIFY(sameOutsideSelection(result, input, selection));
    QVERIFY(!sameOutsideSelection(result, input, QImage(input.size(), QImage::Format_ARGB32)));
}

// Runs the same fill in two separate processes, so anything that differs from one process to the
// next, such as an unfixed random seed or the order in which threads finish, would show as
// different pixels.
void TestVellifyFill::fill_Should_BeRepeatable()
{
    QStringList outputs;
    for (const char* name : { "first.png", "second.png" }) {
        outputs << folder.filePath(QString::fromLatin1(name));
        const Run run
            = runCommand({ QStringLiteral("--quiet"), QStringLiteral("--guide"), QStringLiteral("250,0,250,299"),
                QStringLiteral("--mask"), testsupport::fixture("mask_cat_451x300_rgba_red.png"),
                testsupport::fixture("cat_451x300_rgb8_no_exif.png"), outputs.last() });
        QCOMPARE(run.exitCode, 0);
    }

    // Compares decoded pictures rather than file bytes: the pixels must repeat, while differences
    // in how the files are packed would not matter here.
    QCOMPARE(QImage(outputs.at(0)), QImage(outputs.at(1)));
}

// The classic method's output is the file the stored reference fill gives,
// byte for byte: the reference region pasted into the photo and written as
// the program saves it (a BMP, whose bytes follow from the pixels alone).
void TestVellifyFill::classicMethod_Should_WriteTheStoredReferenceFill()
{
    // The photo states its resolution, which a BMP file holds: without one,
    // Qt gives a program without a screen another resolution than this test.
    QImage cat(testsupport::fixture("cat_451x300_rgb8_no_exif.png"));
    // 2835 dots per metre are 2835 * 0.0254 = 72 dots per inch, rounded.
    cat.setDotsPerMeterX(2835);
    cat.setDotsPerMeterY(2835);
    const QString photo = folder.filePath(QStringLiteral("cat-72dpi.png"));
    QVERIFY(cat.save(photo));
    const QString mask = testsupport::fixture("mask_cat_451x300_rgba_red.png");
    const QImage reference(testsupport::testData("fill_cat_451x300_reference.png"));
    // Without this check a missing reference would paint nothing, and the expected file would be
    // the photo without a fill.
    QVERIFY(!reference.isNull());
    QImage expected;
    PhotoMetadata metadata;
    bool wasIndexed8 = false;
    // The expected file takes the photo's pixels and metadata from the program's own reader and
    // goes out through its own writer, so a difference in the bytes points at the fill rather than
    // at the way the test made its file.
    QVERIFY(PhotoReader::read(photo, &expected, &metadata, &wasIndexed8));
    // RGB32 gives the painter a plain 32-bit surface. It also matters for the check further down
    // that the fill changed something, because QImage counts pictures of different formats as
    // different even when they look alike.
    expected = expected.convertToFormat(QImage::Format_RGB32);
    // The reference holds just the filled region, so it is placed at the top left corner of the
    // selection's bounds. The painter is a temporary that ends with this statement, which finishes
    // the drawing before expected is copied or written.
    QPainter(&expected).drawImage(selectedBounds(QImage(mask)).topLeft(), reference);
    const QString expectedFile = folder.filePath(QStringLiteral("reference-fill.bmp"));
    QVERIFY(PhotoWriter::write(expected, expectedFile, 85, metadata, false));
    const QString output = folder.filePath(QStringLiteral("classic.bmp"));

    const Run run = runCommand({ QStringLiteral("--quiet"), QStringLiteral("--method"), QStringLiteral("classic"),
        QStringLiteral("--mask"), mask, photo, output });

    QCOMPARE(run.exitCode, 0);
    // Makes sure that the reference differs from the photo. Otherwise a command that copied its
    // input unchanged would pass the comparison of bytes.
    QVERIFY(expected != cat.convertToFormat(QImage::Format_RGB32));
    QCOMPARE(fileBytes(output), fileBytes(expectedFile));
}

// Each mask marks the object in another kind of picture: by brightness in the first two rows, by
// palette entries with transparency in the third. The red mask with an alpha channel serves as the
// yardstick in the test itself.
void TestVellifyFill::masksOfEveryKind_Should_SelectTheSameObject_data()
{
    QTest::addColumn<QString>("mask");

    QTest::newRow("grey, white selects") << "mask_cat_451x300_bw_gray8.png";
    QTest::newRow("RGB, white selects") << "mask_cat_451x300_bw_rgb8.png";
    QTest::newRow("palette with transparency") << "mask_cat_451x300_palette8.png";
}

// Fills the same photo once with the red mask and once with the row's mask. Equal results show
// that both were read as the same selection, without the test having to know how the command
// decides which pixels are set.
void TestVellifyFill::masksOfEveryKind_Should_SelectTheSameObject()
{
    QFETCH(QString, mask);
    const QString reference = folder.filePath(QStringLiteral("red.png"));
    const QString output = folder.filePath(QStringLiteral("other.png"));
    const QString photo = testsupport::fixture("cat_451x300_rgb8_no_exif.png");

    // Made afresh for each row, so a row can be run on its own.
    QCOMPARE(runCommand(
                 { QStringLiteral("--mask"), testsupport::fixture("mask_cat_451x300_rgba_red.png"), photo, reference })
                 .exitCode,
        0);
    QCOMPARE(runCommand({ QStringLiteral("--mask"), testsupport::fixture(mask), photo, output }).exitCode, 0);

    QCOMPARE(QImage(output), QImage(reference));
}

// The JPEG stores 451 x 300 pixels with orientation 6, a quarter turn, so upright it measures 300
// x 451. A mask of the upright size is accepted and the PNG comes out upright. A mask of the
// stored size must be refused, and no file may appear for it.
void TestVellifyFill::masks_Should_ReferToTheUprightPhoto()
{
    const QString output = folder.filePath(QStringLiteral("upright.png"));
    const QString photo = testsupport::fixture("cat_451x300_exif_orientation6.jpg");

    const Run upright = runCommand(
        { QStringLiteral("--mask"), testsupport::fixture("mask_cat_300x451_rgba_red_rot90cw.png"), photo, output });
    const Run stored = runCommand({ QStringLiteral("--mask"), testsupport::fixture("mask_cat_451x300_rgba_red.png"),
        photo, folder.filePath(QStringLiteral("stored.png")) });

    QCOMPARE(upright.exitCode, 0);
    QCOMPARE(QImage(output).size(), QSize(300, 451));
    QVERIFY(stored.exitCode != 0);
    QVERIFY(!QFile::exists(folder.filePath(QStringLiteral("stored.png"))));
}

void TestVellifyFill::masks_Should_BeReadAsStored_When_TiffCarriesAnOrientation()
{
    // The image library would mirror this TIFF on reading by default; the
    // command reads every selection picture as stored, like Load Mask does.
    const QString photo = testsupport::fixture("cat_451x300_rgb8_no_exif.png");
    const QString png = testsupport::fixture("mask_cat_451x300_rgba_red.png");
    const QString tiff = folder.filePath(QStringLiteral("mirror-tagged.tif"));
    QImageWriter writer(tiff);
    // Asks the writer to record a mirrored orientation with the picture, while the pixels handed
    // over are those of the PNG mask. A reader that applied the orientation would select the
    // mirrored area, and the two fills would differ.
    writer.setTransformation(QImageIOHandler::TransformationMirror);
    QVERIFY(writer.write(QImage(png)));
    const QString fromPng = folder.filePath(QStringLiteral("from-png.png"));
    const QString fromTiff = folder.filePath(QStringLiteral("from-tiff.png"));

    QCOMPARE(runCommand({ QStringLiteral("--mask"), png, photo, fromPng }).exitCode, 0);
    QCOMPARE(runCommand({ QStringLiteral("--mask"), tiff, photo, fromTiff }).exitCode, 0);

    // Equal fills show that the orientation stored in the TIFF had no effect on the selection.
    QCOMPARE(QImage(fromTiff), QImage(fromPng));
}

// Writes a JPEG from a photo with orientation 6 and checks its metadata, first through
// PhotoMetadata and then by searching the raw bytes.
void TestVellifyFill::output_Should_CarryExifAndProgramIptc()
{
    const QString output = folder.filePath(QStringLiteral("exif.jpg"));
    const Run run = runCommand({ QStringLiteral("--quality"), QStringLiteral("90"), QStringLiteral("--mask"),
        testsupport::fixture("mask_cat_300x451_rgba_red_rot90cw.png"),
        testsupport::fixture("cat_451x300_exif_orientation6.jpg"), output });
    QCOMPARE(run.exitCode, 0);

    PhotoMetadata written;
    QVERIFY(written.read(output));
    // The photo is turned upright before it is written, so the orientation has to become 1. If the
    // input's 6 were carried over, a viewer would turn the picture a second time.
    QCOMPARE(written.orientation(), 1);
    QVERIFY(!written.isEmpty());
    const QByteArray bytes = fileBytes(output);
    // Metadata lies uncompressed in a JPEG file, so a plain search of the bytes finds it.
    QVERIFY(bytes.contains("Vellify"));
    // ESC % G is the ISO 2022 sequence for UTF-8, with which IPTC data declares the character set
    // of its text. Without it, readers may take the text for another encoding.
    QVERIFY(bytes.contains("\x1b%G"));
}

// Covers two MCU sizes. With 4:2:0 an MCU is 16 x 16 pixels, and the first rectangle touches
// columns 11 to 14 and rows 5 to 8, 16 MCUs. With 4:4:4 it is 8 x 8, and the second touches
// columns 53 to 61 and rows 38 to 44, 63 MCUs. Neither rectangle starts on an MCU border, so MCUs
// that are only partly selected are covered too.
void TestVellifyFill::jpegToJpeg_Should_KeepUnchangedBlocks_data()
{
    QTest::addColumn<QString>("photo");
    QTest::addColumn<QRect>("selection");

    QTest::newRow("camera 4:2:0") << "cat_451x300_exif_orientation1.jpg" << QRect(180, 90, 60, 50);
    QTest::newRow("camera 4:4:4") << "rocket_640x427_exif_iptc_xmp_icc.jpg" << QRect(430, 310, 60, 50);
}

// Without --quality only the MCUs under the selection may be coded anew;
// every other one keeps the input's coefficients.
void TestVellifyFill::jpegToJpeg_Should_KeepUnchangedBlocks()
{
    QFETCH(QString, photo);
    QFETCH(QRect, selection);
    const QString input = testsupport::fixture(photo);
    // The mask takes its size from the decoded photo, because the command refuses a mask of
    // another size.
    const QString maskPath
        = saveRectangleMask(QImage(input).size(), selection, folder.filePath(QStringLiteral("selection.png")));
    QVERIFY(!maskPath.isEmpty());
    const QImage mask(maskPath);
    const QString output = folder.filePath(QStringLiteral("kept.jpg"));

    const Run run = runCommand({ QStringLiteral("--mask"), maskPath, input, output });

    QCOMPARE(run.exitCode, 0);
    // Compares the coefficients stored in the two files instead of decoded pixels. Decoding and
    // encoding again can change coefficients by amounts too small to see, and such a loss is what
    // this test has to catch.
    const jpegtest::Coefficients before = jpegtest::readCoefficients(fileBytes(input));
    const jpegtest::Coefficients after = jpegtest::readCoefficients(fileBytes(output));
    QVERIFY(!before.isEmpty());
    QVERIFY(!after.isEmpty());
    const QSet<int> recoded = jpegtest::mcusWithOtherCoefficients(before, after);
    // At least one MCU must differ, or an output that is a mere copy of the input would pass the
    // next check.
    QVERIFY(!recoded.isEmpty());
    // The recoded MCUs must be a subset of the selected ones, not the same set: an MCU under the
    // selection may happen to end up with the coefficients it had. Both sets number the MCUs row
    // by row in the layout of the input, so the numbers can be compared directly.
    QVERIFY(selectedMcus(before, mask).contains(recoded));
}

// --quality asks for today's save: exactly the file the ordinary save writes
// from the filled photo (which a BMP output gives losslessly, without the
// metadata a PNG would carry into the comparison).
void TestVellifyFill::quality_Should_EncodeWholePhotoAsOrdinarySave()
{
    const QString input = testsupport::fixture("cat_451x300_exif_orientation1.jpg");
    const QString mask = testsupport::fixture("mask_cat_451x300_rgba_red.png");
    const QString filled = folder.filePath(QStringLiteral("filled.bmp"));
    const QString output = folder.filePath(QStringLiteral("whole.jpg"));
    QCOMPARE(runCommand({ QStringLiteral("--mask"), mask, input, filled }).exitCode, 0);
    QImage opened;
    PhotoMetadata metadata;
    bool wasIndexed8 = false;
    // Needed for the metadata that the expected file must carry. The pixels read here are not
    // used, as the filled ones come from the BMP.
    QVERIFY(PhotoReader::read(input, &opened, &metadata, &wasIndexed8));
    const QString expected = folder.filePath(QStringLiteral("expected.jpg"));
    // The 85 must match the --quality value passed to the command below, since the comparison is
    // byte for byte.
    QVERIFY(PhotoWriter::write(QImage(filled).convertToFormat(QImage::Format_RGB32), expected, 85, metadata, false));

    const Run run = runCommand(
        { QStringLiteral("--quality"), QStringLiteral("85"), QStringLiteral("--mask"), mask, input, output });

    QCOMPARE(run.exitCode, 0);
    QCOMPARE(fileBytes(output), fileBytes(expected));
}

// The photo has 300 rows, and each rectangle leaves other rows alone. The first splits them into a
// part above and a part below, the next two touch the first row 0 and the last row 299, and the
// fourth selects row 150 only. The last covers rows 0 to 299, so no row is left that could be
// encoded while the fill runs.
void TestVellifyFill::pngOutput_Should_HoldTheFilledPhoto_data()
{
    QTest::addColumn<QRect>("selection");
    QTest::newRow("middle") << QRect(180, 120, 60, 40);
    QTest::newRow("top rows") << QRect(200, 0, 40, 12);
    QTest::newRow("bottom rows") << QRect(100, 285, 50, 15);
    QTest::newRow("one row") << QRect(20, 150, 200, 1);
    QTest::newRow("every row") << QRect(300, 0, 20, 300);
}

// A PNG output encodes the rows the fill leaves alone while it runs and the
// others after it: the file must hold the very pixels that a BMP output,
// written whole from the filled photo, holds.
void TestVellifyFill::pngOutput_Should_HoldTheFilledPhoto()
{
    QFETCH(QRect, selection);
    const QString photo = testsupport::fixture("cat_451x300_rgb8_no_exif.png");
    // The size is written out here and must stay that of the photo, or the command refuses the
    // mask.
    const QString mask
        = saveRectangleMask(QSize(451, 300), selection, folder.filePath(QStringLiteral("rectangle.png")));
    QVERIFY(!mask.isEmpty());
    const QString png = folder.filePath(QStringLiteral("banded.png"));
    const QString bmp = folder.filePath(QStringLiteral("whole.bmp"));

    QCOMPARE(runCommand({ QStringLiteral("--mask"), mask, photo, png }).exitCode, 0);
    QCOMPARE(runCommand({ QStringLiteral("--mask"), mask, photo, bmp }).exitCode, 0);

    // Both outputs are brought to RGB32 before they are compared, because QImage takes the pixel
    // format into account and the two file types may be decoded to different ones.
    const QImage filled = QImage(bmp).convertToFormat(QImage::Format_RGB32);
    // The two outputs would also agree if neither had been filled, so a change against the photo
    // is checked first.
    QVERIFY(filled != QImage(photo).convertToFormat(QImage::Format_RGB32));
    QCOMPARE(QImage(png).convertToFormat(QImage::Format_RGB32), filled);
}

// Covers colour and grey, with and without alpha, in PNG, and colour and grey in TIFF. The output
// takes the suffix of the photo, so each row also exercises writing 16 bits in that format.
void TestVellifyFill::sixteenBitPhoto_Should_KeepItsDepthAndTakeTheSourcesValues_data()
{
    QTest::addColumn<QString>("photo");
    QTest::newRow("RGB PNG") << QStringLiteral("cat_113x75_rgb16.png");
    QTest::newRow("RGBA PNG") << QStringLiteral("cat_113x75_rgba16_alpha.png");
    QTest::newRow("grey PNG") << QStringLiteral("cat_113x75_grey16.png");
    QTest::newRow("grey and alpha PNG") << QStringLiteral("cat_113x75_greyalpha16.png");
    QTest::newRow("RGB TIFF") << QStringLiteral("cat_113x75_rgb16_lzw.tif");
    QTest::newRow("grey TIFF") << QStringLiteral("cat_113x75_grey16_lzw.tif");
}

// The fill runs on the photo's 8-bit reduction, exactly as on an 8-bit photo;
// every filled pixel then takes the whole 16-bit value (and alpha) of the
// pixel it was copied from, and every other pixel keeps its own.
void TestVellifyFill::sixteenBitPhoto_Should_KeepItsDepthAndTakeTheSourcesValues()
{
    QFETCH(QString, photo);
    const QString input = testsupport::fixture(photo);
    const QString mask = testsupport::fixture("mask_cat_113x75_rgba_red.png");
    const QImage opened(input);
    // If the image library had reduced the photo on reading, the comparisons below would say
    // nothing about 16 bits.
    QVERIFY(PhotoReader::isFullDepth(opened));
    const QString reduced = folder.filePath(QStringLiteral("reduced.png"));
    // The 8-bit twin is made with the same reduction that is applied to the 16-bit result further
    // down. Filling it shows which result the fill should reach at 8 bits.
    QVERIFY(PhotoReader::toWorkingFormat(opened).save(reduced));
    const QString filled8 = folder.filePath(QStringLiteral("filled8.png"));
    // Keeps the suffix of the input, so that the output goes to a format able to hold its depth.
    const QString filled16 = folder.filePath(QStringLiteral("filled16.") + QFileInfo(photo).suffix());

    QCOMPARE(runCommand({ QStringLiteral("--quiet"), QStringLiteral("--mask"), mask, reduced, filled8 }).exitCode, 0);
    const Run run = runCommand({ QStringLiteral("--quiet"), QStringLiteral("--mask"), mask, input, filled16 });

    QCOMPARE(run.exitCode, 0);
    // Also shows that the note about writing only 8 bits per channel did not appear.
    QCOMPARE(run.errors, QByteArray());
    const QImage written(filled16);
    QCOMPARE(written.depth(), opened.depth());
    const QImage eightBits = PhotoReader::toWorkingFormat(written);
    const QImage expected = QImage(filled8);
    // In this format a pixel is one 64-bit word with 16 bits for each of red, green, blue and
    // alpha, so grey and colour photos alike can be compared word by word.
    const QImage before = opened.convertToFormat(QImage::Format_RGBA64);
    const QImage after = written.convertToFormat(QImage::Format_RGBA64);
    QSet<quint64> values;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x)
            values.insert(reinterpret_cast<const quint64*>(before.constScanLine(y))[x]);
    const QImage selection(mask);
    int changed = 0;
    for (int y = 0; y < before.height(); ++y) {
        for (int x = 0; x < before.width(); ++x) {
            // Alpha is masked off here, so this compares the 8-bit colours with the fill of the
            // reduced photo. The 64-bit comparisons below include alpha.
            QCOMPARE(eightBits.pixel(x, y) & 0xFFFFFF, expected.pixel(x, y) & 0xFFFFFF);
            const quint64 value = reinterpret_cast<const quint64*>(after.constScanLine(y))[x];
            if (qAlpha(selection.pixel(x, y)) == 0) {
                QCOMPARE(value, reinterpret_cast<const quint64*>(before.constScanLine(y))[x]);
            } else {
                // Catches a fill that writes its 8-bit result widened to 16 bits instead of
                // copying the source. A level of 0x1234 would be reduced to 0x12 and come back as
                // 0x1212, a value the photo most likely does not hold.
                QVERIFY2(values.contains(value), "a filled pixel has a value no pixel of the photo has");
                changed += value != reinterpret_cast<const quint64*>(before.constScanLine(y))[x];
            }
        }
    }
    // Without a minimum, an output equal to the input could pass the checks on single values.
    QVERIFY(changed > 50);
}

// The rectangle in the corner has 40 * 30 = 1200 pixels, so the test asks for more than 600
// changed and more than 300 translucent ones. The one at the edge of the disc has 40 * 70 = 2800,
// which makes the bounds 1400 and 700.
void TestVellifyFill::fillOverTransparency_Should_TakeTheSourcesAlpha_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<QRect>("selection");
    QTest::newRow("classic, corner") << QStringLiteral("classic") << QRect(4, 4, 40, 30);
    QTest::newRow("classic, edge of the disc") << QStringLiteral("classic") << QRect(200, 60, 40, 70);
    QTest::newRow("detailed, corner") << QStringLiteral("detailed") << QRect(4, 4, 40, 30);
}

// Both methods copy whole pixels: every filled pixel is then a word of the
// photo, its alpha included, and the translucent corners stay translucent.
void TestVellifyFill::fillOverTransparency_Should_TakeTheSourcesAlpha()
{
    QFETCH(QString, method);
    QFETCH(QRect, selection);
    const QString photo = testsupport::fixture("astronaut_256x192_rgba8_alpha.png");
    // ARGB32 keeps colour and alpha apart instead of multiplying them, so the words compared below
    // are not rounded by the alpha of the pixel.
    const QImage before = QImage(photo).convertToFormat(QImage::Format_ARGB32);
    const QString mask = saveRectangleMask(before.size(), selection, folder.filePath(QStringLiteral("corner.png")));
    QVERIFY(!mask.isEmpty());
    const QString output = folder.filePath(QStringLiteral("filled.png"));

    const Run run = runCommand({ QStringLiteral("--quiet"), QStringLiteral("--method"), method,
        QStringLiteral("--mask"), mask, photo, output });

    QCOMPARE(run.exitCode, 0);
    const QImage after = QImage(output).convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(after.size(), before.size());
    QSet<QRgb> outsideWords;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x)
            if (!selection.contains(x, y))
                outsideWords.insert(before.pixel(x, y));
    int translucent = 0;
    int changed = 0;
    for (int y = 0; y < before.height(); ++y) {
        for (int x = 0; x < before.width(); ++x) {
            const QRgb word = after.pixel(x, y);
            if (!selection.contains(x, y)) {
                QCOMPARE(word, before.pixel(x, y));
                continue;
            }
            // The lookup takes the whole word, so a source colour copied with a different alpha
            // fails unless that exact pair also occurs outside the selection.
            QVERIFY2(outsideWords.contains(word), "a filled pixel is no pixel of the photo, alpha included");
            translucent += qAlpha(word) < 255 ? 1 : 0;
            changed += word != before.pixel(x, y) ? 1 : 0;
        }
    }
    // A selection left as it was could pass the lookup wherever its words also occur outside, so
    // more than half of its pixels must have changed.
    QVERIFY(changed > selection.width() * selection.height() / 2);
    QVERIFY2(translucent > selection.width() * selection.height() / 4, "the fill came out opaque");
}

// A JPEG cannot hold 16 bits per channel. The command still succeeds, but it reports the loss in
// one line on the error stream, and does so even under --quiet.
void TestVellifyFill::sixteenBitPhoto_Should_SaySo_When_WrittenAsJpeg()
{
    const QString output = folder.filePath(QStringLiteral("filled.jpg"));

    const Run run = runCommand({ QStringLiteral("--quiet"), QStringLiteral("--mask"),
        testsupport::fixture("mask_cat_113x75_rgba_red.png"), testsupport::fixture("cat_113x75_rgb16.png"), output });

    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.errors, QByteArray("vellify-fill: written with 8 bits per channel, the most a JPG file holds\n"));
    QCOMPARE(QImage(output).depth(), 32);
}

// Paints a photo in two colours, selects a square inside the first and allows copying only from
// the second. Left to itself, a fill would be expected to continue the surrounding colour, so
// finding the other one shows that the donor picture was obeyed.
void TestVellifyFill::userDonor_Should_LimitTheSource()
{
    // A donor of one pure colour: every filled pixel must take that colour.
    const QString photoPath = folder.filePath(QStringLiteral("two-colours.png"));
    QImage photo(80, 60, QImage::Format_RGB32);
    photo.fill(0xFF2040A0);
    for (int y = 0; y < 60; ++y)
        for (int x = 60; x < 80; ++x)
            photo.setPixel(x, y, 0xFFE0C010);
    QVERIFY(photo.save(photoPath));
    QImage mask(80, 60, QImage::Format_ARGB32);
    mask.fill(0);
    for (int y = 20; y < 40; ++y)
        for (int x = 20; x < 40; ++x)
            mask.setPixel(x, y, 0xFFFFFFFF);
    QImage donor(80, 60, QImage::Format_ARGB32);
    donor.fill(0);
    // Starts at column 62, two columns inside the second colour, so that the donor area holds no
    // pixel of the first. The green only marks positions; it must not turn up in the result.
    for (int y = 0; y < 60; ++y)
        for (int x = 62; x < 80; ++x)
            donor.setPixel(x, y, 0xFF00FF00);
    const QString maskPath = folder.filePath(QStringLiteral("m.png"));
    const QString donorPath = folder.filePath(QStringLiteral("d.png"));
    QVERIFY(mask.save(maskPath));
    QVERIFY(donor.save(donorPath));
    const QString output = folder.filePath(QStringLiteral("donor-out.png"));

    QCOMPARE(runCommand({ QStringLiteral("--mask"), maskPath, QStringLiteral("--donor"), donorPath, photoPath, output })
                 .exitCode,
        0);

    const QImage result(output);
    for (int y = 20; y < 40; ++y)
        for (int x = 20; x < 40; ++x)
            QCOMPARE(result.pixel(x, y), 0xFFE0C010u);
}

// Status 2 stands for a command line that is wrong in itself: a missing mask option, an unknown
// option, or a malformed or unknown value. Status 1 stands for a command line that was understood
// but whose files, selection or output format cannot be used.
void TestVellifyFill::badInput_Should_FailAndLeaveOutputUntouched_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("photo");
    QTest::addColumn<QString>("outputName");
    QTest::addColumn<int>("status");

    const QString red = testsupport::fixture("mask_cat_451x300_rgba_red.png");
    const QString cat = testsupport::fixture("cat_451x300_rgb8_no_exif.png");
    const QStringList withMask = { QStringLiteral("--mask"), red };

    QTest::newRow("empty photo") << withMask << testsupport::fixture("bad_empty.jpg") << "out.png" << 1;
    QTest::newRow("text as photo") << withMask << testsupport::fixture("bad_text_file.png") << "out.png" << 1;
    QTest::newRow("truncated header") << withMask << testsupport::fixture("bad_truncated_in_header_100x100.jpg")
                                      << "out.png" << 1;
    // The file declares 50000 x 50000 pixels, which is 2.5 thousand million and far above the
    // command's limit of 2^28, about 268 million.
    QTest::newRow("huge declared size") << withMask << testsupport::fixture("bomb_50000x50000_rgb8.png") << "out.png"
                                        << 1;
    QTest::newRow("missing photo") << withMask << QStringLiteral("/nonexistent/photo.jpg") << "out.png" << 1;
    QTest::newRow("no mask option") << QStringList() << cat << "out.png" << 2;
    QTest::newRow("unreadable mask") << QStringList { "--mask", testsupport::fixture("bad_text_file.png") } << cat
                                     << "out.png" << 1;
    QTest::newRow("mask of another size")
        << QStringList { "--mask", testsupport::fixture("mask_cat_450x300_rgba_red_wrong_size.png") } << cat
        << "out.png" << 1;
    QTest::newRow("empty selection") << QStringList { "--mask",
        testsupport::fixture("mask_cat_451x300_rgba_empty.png") }
                                     << cat << "out.png" << 1;
    QTest::newRow("donor of another size")
        << (withMask + QStringList { "--donor", testsupport::fixture("mask_cat_450x300_rgba_red_wrong_size.png") })
        << cat << "out.png" << 1;
    // The mask doubles as the donor. Pixels to be filled cannot be their own source, so nothing is
    // left to copy from.
    QTest::newRow("donor only under the selection")
        << (withMask + QStringList { "--donor", red }) << cat << "out.png" << 1;
    QTest::newRow("guide with three numbers")
        << (withMask + QStringList { "--guide", "1,2,3" }) << cat << "out.png" << 2;
    QTest::newRow("guide with words") << (withMask + QStringList { "--guide", "a,b,c,d" }) << cat << "out.png" << 2;
    QTest::newRow("unknown option") << (withMask + QStringList { "--bogus" }) << cat << "out.png" << 2;
    QTest::newRow("quality out of range") << (withMask + QStringList { "--quality", "101" }) << cat << "out.jpg" << 2;
    QTest::newRow("quality not a number") << (withMask + QStringList { "--quality", "high" }) << cat << "out.jpg" << 2;
    QTest::newRow("unknown method") << (withMask + QStringList { "--method", "smooth" }) << cat << "out.png" << 2;
    // Written with = so that the value is present but empty. It must be refused like an unknown
    // method, not taken for the default.
    QTest::newRow("empty method") << (withMask + QStringList { "--method=" }) << cat << "out.png" << 2;
    // Qt reads GIF files but does not write them, so the suffix is known and the output still
    // impossible.
    QTest::newRow("format without writer") << withMask << cat << "out.gif" << 1;
    QTest::newRow("no suffix") << withMask << cat << "out" << 1;
    // The only row whose output name contains a slash, which the test takes as the sign that the
    // target cannot be made beforehand.
    QTest::newRow("folder that does not exist") << withMask << cat << "missing/out.png" << 1;
}

void TestVellifyFill::badInput_Should_FailAndLeaveOutputUntouched()
{
    QFETCH(QStringList, options);
    QFETCH(QString, photo);
    QFETCH(QString, outputName);
    QFETCH(int, status);
    // Uses just the last part of the name: out.png becomes fresh-out.png, and missing/out.png does
    // too. The prefix keeps the new file and the existing one apart while the suffix, which
    // decides the format, stays the same.
    const QString fresh = folder.filePath(QStringLiteral("fresh-") + outputName.section(QLatin1Char('/'), -1));
    const QString existing = folder.filePath(QStringLiteral("existing-") + outputName.section(QLatin1Char('/'), -1));
    const QString target = outputName.contains(QLatin1Char('/')) ? folder.filePath(outputName) : fresh;
    {
        // Written anew for each row, since opening for writing empties what an earlier row left.
        QFile file(existing);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("previous content");
    }

    // A target in a missing folder cannot exist beforehand; every other call
    // is made once for a new and once for an existing OUTPUT.
    QList<Run> runs = { runCommand(options + QStringList { photo, target }) };
    if (!outputName.contains(QLatin1Char('/')))
        runs << runCommand(options + QStringList { photo, existing });

    for (const Run& run : runs) {
        QCOMPARE(run.exitCode, status);
        QVERIFY2(run.errors.startsWith("vellify-fill: "), run.errors.constData());
        // One line break in total and, with the next check, that one at the very end: together
        // they mean exactly one line.
        QCOMPARE(run.errors.count('\n'), 1);
        QVERIFY(run.errors.endsWith('\n'));
    }
    // The folder is shared by the rows, so a row that wrongly wrote its target would also make
    // later rows with the same output name fail. Look at the first failure.
    QVERIFY(!QFile::exists(target));
    QCOMPARE(fileBytes(existing), QByteArray("previous content"));
}

// Names whose bytes are not UTF-8 ("caf\xe9" in Latin-1) would reach Qt with
// a replacement character and name another file: each is refused with one
// line, and nothing is written under any name. The shell passes the bytes.
void TestVellifyFill::undecodableName_Should_BeRefusedBeforeAnythingIsWritten_data()
{
    // Octal 351 is 3 * 64 + 5 * 8 + 1 = 233, or 0xE9, which printf in the shell turns into the raw
    // byte. The raw string literals pass the backslash on to the shell untouched. In the expected
    // errors the doubled backslash stands for a real one: the command prints the byte as the four
    // characters \xe9.
    QTest::addColumn<QString>("arguments"); // for the shell; $P: photo, $M: mask, $D: the folder
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("error");

    QTest::newRow("INPUT") << QStringLiteral(R"sh(--mask "$M" "$(printf "$D/caf\351.jpg")" "$D/out.jpg")sh") << 2
                           << QByteArray("/caf\\xe9.jpg is not valid UTF-8");
    QTest::newRow("OUTPUT") << QStringLiteral(R"sh(--mask "$M" "$P" "$(printf "$D/caf\351-filled.jpg")")sh") << 2
                            << QByteArray("/caf\\xe9-filled.jpg is not valid UTF-8");
    QTest::newRow("MASK") << QStringLiteral(R"sh(--mask "$(printf "$D/m\351.png")" "$P" "$D/out.jpg")sh") << 2
                          << QByteArray("/m\\xe9.png is not valid UTF-8");
    // Here the bad name comes from listing a folder and not from the command line, so that file is
    // reported and passed over, the other photo is filled, and the status is 0.
    QTest::newRow("file of an INPUT folder")
        << QStringLiteral(R"sh(--mask "$M" --output-dir "$D/filled" "$D/photos")sh") << 0
        << QByteArray("/caf\\xe9.jpg: its name is not valid UTF-8");
    // The name stands inside the list file, so the error points to the line that holds it.
    QTest::newRow("line of a list") << QStringLiteral(R"sh(--batch "$D/list.txt")sh") << 1 << QByteArray("line 1: ");
}

void TestVellifyFill::undecodableName_Should_BeRefusedBeforeAnythingIsWritten()
{
#if defined(Q_OS_UNIX)
    QFETCH(QString, arguments);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, error);
    // Hides the member of the same name: the listing compared below must contain only what this
    // test makes.
    QTemporaryDir folder;
    const QByteArray root = QFile::encodeName(folder.path());
    const QString photo = testsupport::fixture(QStringLiteral("cat_451x300_exif_orientation1.jpg"));
    const QString mask = testsupport::fixture(QStringLiteral("mask_cat_451x300_rgba_red.png"));
    const QByteArray photoBytes = fileBytes(photo);
    // Goes through fopen because the name has to reach the system byte for byte, whereas a QString
    // cannot carry a byte that is not valid UTF-8.
    const auto writeRaw = [](const QByteArray& name, const QByteArray& content) {
        FILE* file = std::fopen(name.constData(), "wb");
        const bool written
            = file && std::fwrite(content.constData(), 1, size_t(content.size()), file) == size_t(content.size());
        // fclose comes before written in the condition, so the file is closed even when writing
        // fell short. A failure to flush on closing counts as a failure too.
        return file && std::fclose(file) == 0 && written;
    };
    QVERIFY(
        QDir(folder.path()).mkpath(QStringLiteral("photos")) && QDir(folder.path()).mkpath(QStringLiteral("filled")));
    QVERIFY(writeRaw(root + "/caf\xe9.jpg", photoBytes));
    QVERIFY(writeRaw(root + "/m\xe9.png", fileBytes(mask)));
    QVERIFY(writeRaw(root + "/photos/caf\xe9.jpg", photoBytes));
    QVERIFY(writeRaw(root + "/photos/plain.jpg", photoBytes));
    // One line of the list: photo, mask and output, separated by tabs. Only the photo's name holds
    // the undecodable byte.
    QVERIFY(writeRaw(
        root + "/list.txt", root + "/caf\xe9.jpg\t" + QFile::encodeName(mask) + "\t" + root + "/listed.jpg\n"));
    const QStringList before = QDir(folder.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    QProcess shell;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("P"), photo);
    environment.insert(QStringLiteral("M"), mask);
    environment.insert(QStringLiteral("D"), folder.path());
    shell.setProcessEnvironment(environment);

    // With -c, the argument after the script becomes $0, so the path of the command needs no
    // quoting inside the script. exec replaces the shell by the command, which makes the exit
    // status seen below the command's own. The row's text is appended as shell code, so its
    // variables and printf calls are expanded.
    shell.start(QStringLiteral("/bin/sh"),
        { QStringLiteral("-c"), QStringLiteral("exec \"$0\" --quiet ") + arguments,
            QStringLiteral(VELLIFY_FILL_COMMAND) });
    QVERIFY(shell.waitForFinished(120000));
    const QByteArray errors = shell.readAllStandardError();

    QCOMPARE(shell.exitStatus(), QProcess::NormalExit);
    QCOMPARE(shell.exitCode(), exitCode);
    QCOMPARE(errors.count('\n'), 1);
    QVERIFY2(errors.contains(error), errors.constData());
    // No file in the folder but those made above; the folder's only filled
    // photo is the one with a plain name.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot), before);
    const QStringList filled = QDir(folder.filePath(QStringLiteral("filled"))).entryList(QDir::Files);
    // Only the row with an INPUT folder ends with 0. It must give plain.jpg and nothing else, and
    // the other rows must leave the folder empty.
    QCOMPARE(filled, exitCode == 0 ? QStringList { QStringLiteral("plain.jpg") } : QStringList());
#else
    QSKIP("names are bytes on POSIX only");
#endif
}

// Each cause in the user's terms, with the file named as typed. FOLDER
// stands for a fresh folder holding the file afile and copies of the photo
// (photo.png, -photo.png) and of the mask (mask.png).
void TestVellifyFill::errors_Should_NameTheCause_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("errors");

    const QStringList withMask = { QStringLiteral("--mask"), QStringLiteral("FOLDER/mask.png") };
    const QString photo = QStringLiteral("FOLDER/photo.png");
    // 2100 times "d/" makes 4200 characters, more than the 4096 bytes Linux allows for a path,
    // while each single name stays short. The next path is the reverse case: a short path with one
    // name of 304 characters, above the usual limit of 255.
    const QString deep = QStringLiteral("FOLDER/") + QStringLiteral("d/").repeated(2100) + QStringLiteral("out.png");
    const QString longName = QStringLiteral("FOLDER/") + QString(300, QLatin1Char('n')) + QStringLiteral(".png");

    QTest::newRow("a file where the folder should be")
        << (withMask + QStringList { photo, "FOLDER/afile/out.png" }) << 1
        << "vellify-fill: cannot write FOLDER/afile/out.png: FOLDER/afile is a file, not a folder\n";
    // The folder sub does not exist either, but the message must name afile, the part of the path
    // that is really in the way.
    QTest::newRow("a file further up")
        << (withMask + QStringList { photo, "FOLDER/afile/sub/out.png" }) << 1
        << "vellify-fill: cannot write FOLDER/afile/sub/out.png: FOLDER/afile is a file, not a folder\n";
    QTest::newRow("path too long") << (withMask + QStringList { photo, deep }) << 1
                                   << QStringLiteral("vellify-fill: cannot write %1: the path is longer than the "
                                                     "system allows\n")
                                          .arg(deep);
    QTest::newRow("name too long") << (withMask + QStringList { photo, longName }) << 1
                                   << QStringLiteral("vellify-fill: cannot write %1: a name in the path is longer "
                                                     "than the system allows\n")
                                          .arg(longName);
    QTest::newRow("photo over the pixel limit")
        << (withMask + QStringList { testsupport::fixture("bomb_50000x50000_rgb8.png"), "FOLDER/out.png" }) << 1
        << QStringLiteral("vellify-fill: photo %1 is too large: 50000 x 50000 pixels, the most is 268435456 "
                          "pixels (2^28)\n")
               .arg(testsupport::fixture("bomb_50000x50000_rgb8.png"));
    QTest::newRow("photo named like an option")
        << (withMask + QStringList { "-photo.png", "FOLDER/out.png" }) << 2
        << "vellify-fill: unknown option '-photo.png'; a file whose name starts with - is written ./-photo.png, "
           "or after -- (see --help)\n";
    // The extra ./ spells the same file differently, so comparing the two paths as text would miss
    // the clash. The message names the mask as it was given to --mask.
    QTest::newRow("result over its mask")
        << (withMask + QStringList { photo, "FOLDER/./mask.png" }) << 1
        << "vellify-fill: the result of FOLDER/photo.png would be written over the mask FOLDER/mask.png\n"
           "vellify-fill: nothing filled: OUTPUT must be another file\n";
    // The file afile is empty and thus no picture. Expecting the message about overwriting, and
    // not one about an unreadable donor, fixes which of the two problems the user is told about.
    QTest::newRow("result over its donor")
        << (withMask + QStringList { "--donor", "FOLDER/afile", photo, "FOLDER/afile" }) << 1
        << "vellify-fill: the result of FOLDER/photo.png would be written over the donor FOLDER/afile\n"
           "vellify-fill: nothing filled: OUTPUT must be another file\n";
}

void TestVellifyFill::errors_Should_NameTheCause()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, errors);
    QTemporaryDir work;
    const QString cat = testsupport::fixture("cat_451x300_rgb8_no_exif.png");
    QVERIFY(QFile::copy(cat, work.filePath(QStringLiteral("photo.png"))));
    QVERIFY(QFile::copy(cat, work.filePath(QStringLiteral("-photo.png"))));
    QVERIFY(QFile::copy(testsupport::fixture("mask_cat_451x300_rgba_red.png"), work.filePath("mask.png")));
    QFile afile(work.filePath(QStringLiteral("afile")));
    QVERIFY(afile.open(QIODevice::WriteOnly));
    afile.close();
    const QByteArray maskBefore = fileBytes(work.filePath(QStringLiteral("mask.png")));
    const QStringList before = QDir(work.path()).entryList(QDir::Files);
    // Puts the real folder into the row's arguments. The expected text gets the same replacement
    // below, so a message must repeat the path just as it was typed.
    arguments.replaceInStrings(QStringLiteral("FOLDER"), work.path());

    const Run run = runCommand(arguments);

    QCOMPARE(run.exitCode, status);
    QCOMPARE(QString::fromLocal8Bit(run.errors), QString(errors).replace(QStringLiteral("FOLDER"), work.path()));
    // The same listing as before the run means that a refused run leaves no output and no
    // temporary file behind.
    QCOMPARE(QDir(work.path()).entryList(QDir::Files), before);
    QCOMPARE(fileBytes(work.filePath(QStringLiteral("mask.png"))), maskBefore);
    // In the row about the donor this file is also the output, so its size of 0 shows that it was
    // not written to.
    QCOMPARE(afile.size(), qint64(0));
}

// A photo filled into its own file is replaced in one step, as documented.
void TestVellifyFill::output_Should_ReplaceInput_When_TheSameFile()
{
    QTemporaryDir work;
    const QString cat = testsupport::fixture("cat_451x300_rgb8_no_exif.png");
    const QString mask = testsupport::fixture("mask_cat_451x300_rgba_red.png");
    const QString photo = work.filePath(QStringLiteral("photo.png"));
    const QString reference = work.filePath(QStringLiteral("reference.png"));
    QVERIFY(QFile::copy(cat, photo));
    // The expected result comes from filling the untouched fixture into a separate file, before
    // the photo is overwritten by its own fill.
    QCOMPARE(runCommand({ "--mask", mask, cat, reference }).exitCode, 0);

    const Run run = runCommand({ "--mask", mask, photo, photo });

    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.errors, QByteArray());
    QCOMPARE(QImage(photo), QImage(reference));
    // The exact listing also catches a temporary file left next to the photo. QDir sorts by name,
    // so the order is fixed.
    QCOMPARE(QDir(work.path()).entryList(QDir::Files), QStringList({ "photo.png", "reference.png" }));
}

// Unlike the guiless variant, this starts a GUI application for the tests, which is why the
// resolution of pictures can differ between this process and the command, as the test of the
// classic method has to allow for.
QTEST_MAIN(TestVellifyFill)
#include "test_vellifyfill.moc"
