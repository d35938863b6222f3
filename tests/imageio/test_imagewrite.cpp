// Writing photos: the metadata a save leaves in the file (read back with Exiv2
// itself), lossless round trips, the Save As filter and quality rules, and
// failures that must leave an existing file untouched.

#include "mainwindow.h"
#include "modaldialogs.h"
#include "photometadata.h"
#include "photoreader.h"
#include "photowriter.h"
#include "qualitydlg.h"
#include "scribblearea.h"
#include "sliderspinbox.h"
#include "testenvironment.h"

#include <QColorSpace>
#include <QImageReader>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>

#include <exiv2/exiv2.hpp>

#if defined(Q_OS_UNIX)
#include <csignal>
#include <sys/resource.h>
#endif

using testsupport::fixture;

namespace {

// The dialog must show these texts letter for letter: saveAs_Should_PreselectFilterOfCurrentFile
// compares the whole list in the order JPEG, BMP, PNG, TIFF. Note that the TIFF text has no space
// before its parenthesis.
const QString JpegFilter = QStringLiteral("JPEG (*.jpg *.jpeg)");
const QString BmpFilter = QStringLiteral("BMP (*.bmp)");
const QString PngFilter = QStringLiteral("PNG (*.png)");
const QString TiffFilter = QStringLiteral("TIFF(*.tif *.tiff)");

// What Exiv2 finds in a file, independent of the program's own wrapper.
struct FileMetadata {
    // Key to value as text. A key that occurs twice in the file keeps its last value, and keys()
    // comes out sorted.
    QMap<QString, QString> exif;
    // A list, not a map, so that comparing it with ProgramIptc also checks the order, the number
    // of entries and repeated keys. The values stay raw bytes because one of them is not printable
    // text.
    QList<QPair<QString, QByteArray>> iptc;
    bool hasXmp = false;
    bool hasColourProfile = false;
};

// Exiv2 reports a file it cannot open or does not recognise by an exception, so a missing file
// ends the test that way and not with empty metadata.
FileMetadata metadataOf(const QString& path)
{
    FileMetadata found;
    // Opening finds out the file type; the metadata containers stay empty until readMetadata()
    // below. encodeName gives the bytes the file system uses, which the test with a non-ASCII name
    // depends on.
    auto image = Exiv2::ImageFactory::open(QFile::encodeName(path).toStdString());
    image->readMetadata();
    for (const Exiv2::Exifdatum& entry : image->exifData())
        found.exif.insert(QString::fromStdString(entry.key()), QString::fromStdString(entry.toString()));
    for (const Exiv2::Iptcdatum& entry : image->iptcData())
        found.iptc.append({ QString::fromStdString(entry.key()), QByteArray::fromStdString(entry.toString()) });
    // Both forms count: a packet that could not be parsed leaves xmpData() empty although the file
    // still carries XMP.
    found.hasXmp = !image->xmpData().empty() || !image->xmpPacket().empty();
    found.hasColourProfile = image->iccProfileDefined();
    return found;
}

// Gives the keys themselves and not just whether there are some, so a failed comparison with an
// empty list can show what was left in the file.
QStringList keysWithPrefix(const FileMetadata& metadata, const QString& prefix)
{
    QStringList keys;
    for (const QString& key : metadata.exif.keys()) {
        if (key.startsWith(prefix))
            keys << key;
    }
    return keys;
}

// A file that cannot be opened gives an empty array, so the callers read a file they have just
// copied and compare its content before and after the save.
QByteArray contentOf(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// A writable copy of a fixture (the fixtures themselves are read-only).
QString copyFixture(const QTemporaryDir& folder, const QString& name, const QString& as = QString())
{
    // The new name may have another suffix than the fixture: a JPEG copied as photo.xyz keeps its
    // JPEG bytes.
    const QString path = folder.filePath(as.isEmpty() ? name : as);
    // QFile::copy does not replace an existing file and takes over the permissions of the source,
    // which is why they are set afterwards.
    QFile::copy(fixture(name), path);
    QFile::setPermissions(
        path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    return path;
}

// The complete IPTC data expected after a save, in the order Exiv2 lists it. Whatever else the
// source's IPTC leaves behind makes the comparison fail.
const QList<QPair<QString, QByteArray>> ProgramIptc = {
    { QStringLiteral("Iptc.Envelope.CharacterSet"), QByteArray("\x1b\x25\x47") },
    { QStringLiteral("Iptc.Application2.Program"), QByteArray("Vellify") },
};

}

// Qt Test runs the private slots in the order declared. A slot ending in _data fills the rows for
// the slot of the same name, which then runs once per row. Most tests drive a real MainWindow, and
// those that meet a modal dialog register its answer first, because the save call does not return
// until the dialog is closed.
class TestImageWrite : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void save_Should_WriteExifAndProgramIptc_data();
    void save_Should_WriteExifAndProgramIptc();
    void save_Should_DropOtherIptcAndXmpAndKeepColourProfile();
    void write_Should_KeepAProfileQtCannotRead_data();
    void write_Should_KeepAProfileQtCannotRead();

    void save_Should_RoundTripLosslessFormats_data();
    void save_Should_RoundTripLosslessFormats();
    void save_Should_Write_When_FileNameIsNotAscii();
    void save_Should_KeepMetadataLibraryQuiet();
    void save_Should_UseDefaultQuality_When_NotKeepingJpegAreas();
    void save_Should_MakeSavedFileCurrent();
    void sixteenBitPhoto_Should_SayItIsSavedWithEightBits();

    void save_Should_KeepOldFile_When_SaveFails_data();
    void save_Should_KeepOldFile_When_SaveFails();
    void save_Should_KeepOldFile_When_WriteFails_data();
    void save_Should_KeepOldFile_When_WriteFails();
    void save_Should_KeepPermissions();
    void save_Should_AskForName_When_PhotoWasPasted();

    void saveAs_Should_PreselectFilterOfCurrentFile_data();
    void saveAs_Should_PreselectFilterOfCurrentFile();
    void saveAs_Should_AskQualityAndFollowSuffix_When_JpegFilter();
    void saveAs_Should_KeepEverything_When_QualityIsCancelled();
    void saveAs_Should_PassDialogQuality_When_OtherFilter();
    void saveAs_Should_ChangeNothing_When_FileDialogIsCancelled();
    void saveAs_Should_AddFilterSuffix_When_NameHasNone_data();
    void saveAs_Should_AddFilterSuffix_When_NameHasNone();
    void saveAs_Should_AskBeforeReplacing_When_SuffixIsAdded();
    void qualityDialog_Should_StartAtStoredQuality_data();
    void qualityDialog_Should_StartAtStoredQuality();

private:
    // Replaced before each test, so a value one test stores does not reach the next. A test that
    // needs a stored value sets it before it creates its MainWindow.
    std::unique_ptr<testsupport::TemporarySettings> settings;
    // Deleted with its files when the next one replaces it. Several tests compare the complete
    // list of files in it, so it has to start empty.
    std::unique_ptr<QTemporaryDir> folder;
};

void TestImageWrite::initTestCase()
{
    // The file dialogs must be Qt's own widgets, which a test can answer.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
}

// Runs before every test function and again before every data row, so rows that write to the same
// file name do not meet each other's files.
void TestImageWrite::init()
{
    settings = std::make_unique<testsupport::TemporarySettings>();
    folder = std::make_unique<QTemporaryDir>();
}

void TestImageWrite::save_Should_WriteExifAndProgramIptc_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("target");
    // The value expected in the saved file. An empty string stands for no entry, as looking up a
    // missing key in the map gives an empty string too.
    QTest::addColumn<QString>("orientation");
    QTest::addColumn<bool>("hasExif");
    // Keys whose value may differ from the source's, because the saved file describes itself
    // there. The comparison of the other entries skips them.
    QTest::addColumn<QStringList>("fromWrittenFile");

    const QString cat6 = QStringLiteral("cat_451x300_exif_orientation6.jpg");
    // A TIFF file describes its own pixels: the metadata library keeps the
    // resolution the encoder wrote and drops the JPEG-only YCbCr entry.
    const QStringList tiffOwn = { QStringLiteral("Exif.Image.XResolution"), QStringLiteral("Exif.Image.YResolution"),
        QStringLiteral("Exif.Image.YCbCrPositioning") };
    // The pixels are saved already turned upright, so the orientation has to become 1. Left at 6,
    // a viewer would turn the picture a second time.
    QTest::newRow("orientation 6 to JPEG") << cat6 << "out.jpg"
                                           << "1" << true << QStringList();
    QTest::newRow("orientation 6 to PNG") << cat6 << "out.png"
                                          << "1" << true << QStringList();
    QTest::newRow("orientation 6 to TIFF") << cat6 << "out.tif"
                                           << "1" << true << tiffOwn;
    QTest::newRow("orientation 2 to JPEG") << "cat_451x300_exif_orientation2.jpg"
                                           << "out.jpeg"
                                           << "1" << true << QStringList();
    // Exif defines the orientations 1 to 8. A value outside that range is also replaced by 1.
    QTest::newRow("orientation 9 to JPEG") << "cat_451x300_exif_orientation9_invalid.jpg"
                                           << "out.jpg"
                                           << "1" << true << QStringList();
    // No entry is added where the source had none, though the rest of its Exif is still expected
    // in the new file.
    QTest::newRow("no orientation to JPEG") << "cat_451x300_exif_no_orientation.jpg"
                                            << "out.jpg" << QString() << true << QStringList();
    QTest::newRow("PNG without Exif to JPEG") << "cat_451x300_rgb8_no_exif.png"
                                              << "out.jpg" << QString() << false << QStringList();
    // Exif that cannot be read counts as none: the save succeeds and writes the program's IPTC
    // without an Exif.Photo entry.
    QTest::newRow("garbage Exif to JPEG") << "bad_exif_garbage_cat_451x300.jpg"
                                          << "out.jpg" << QString() << false << QStringList();
}

void TestImageWrite::save_Should_WriteExifAndProgramIptc()
{
    QFETCH(QString, source);
    QFETCH(QString, target);
    QFETCH(QString, orientation);
    QFETCH(bool, hasExif);
    QFETCH(QStringList, fromWrittenFile);
    MainWindow window;
    window.loadFile(fixture(source));
    const QString path = folder->filePath(target);

    const bool saved = window.saveFile(path, 90);

    QVERIFY(saved);
    const FileMetadata written = metadataOf(path);
    QCOMPARE(written.iptc, ProgramIptc);
    QVERIFY(!written.hasXmp);
    // A thumbnail taken over from the source would still show the picture as it was before editing
    // or turning.
    QCOMPARE(keysWithPrefix(written, QStringLiteral("Exif.Thumbnail.")), QStringList());
    QCOMPARE(written.exif.value(QStringLiteral("Exif.Image.Orientation")), orientation);
    // Entries of the Exif.Photo group serve as the sign that the source's Exif was carried over. A
    // source without Exif must not gain such entries either.
    QCOMPARE(keysWithPrefix(written, QStringLiteral("Exif.Photo.")).isEmpty(), !hasExif);
    if (hasExif) {
        const FileMetadata original = metadataOf(fixture(source));
        // Walks the keys of the source, so it finds entries that were lost or altered; entries the
        // save adds are not looked at here.
        for (const QString& key : original.exif.keys()) {
            // Left out are the thumbnail and the orientation, checked above, the pixel dimensions,
            // checked below, and ExifTag, which is an offset inside the file and moves with its
            // layout.
            if (key.startsWith(QStringLiteral("Exif.Thumbnail.")) || key == QStringLiteral("Exif.Image.Orientation")
                || key == QStringLiteral("Exif.Image.ExifTag") || key.startsWith(QStringLiteral("Exif.Photo.Pixel"))
                || fromWrittenFile.contains(key))
                continue;
            // A dropped key reads as an empty string and so differs from the source's value.
            // QVERIFY2 is used because its message can name the key.
            QVERIFY2(written.exif.value(key) == original.exif.value(key), qPrintable(key));
        }
        // The pixel dimensions are those of the saved picture, which an upright
        // turn has swapped.
        QVERIFY(original.exif.contains(QStringLiteral("Exif.Photo.PixelXDimension")));
        // The size is read from the picture's own header, not from Exif. The 451 x 300 photo with
        // orientation 6 is saved as 300 x 451, so PixelXDimension must be 300. Inside this block
        // the name hides the bool declared above.
        const QSize saved = QImageReader(path).size();
        QCOMPARE(written.exif.value(QStringLiteral("Exif.Photo.PixelXDimension")), QString::number(saved.width()));
        QCOMPARE(written.exif.value(QStringLiteral("Exif.Photo.PixelYDimension")), QString::number(saved.height()));
    }
}

void TestImageWrite::save_Should_DropOtherIptcAndXmpAndKeepColourProfile()
{
    MainWindow window;
    window.loadFile(fixture(QStringLiteral("rocket_640x427_exif_iptc_xmp_icc.jpg")));
    const QString path = folder->filePath(QStringLiteral("rocket.jpg"));

    QVERIFY(window.saveFile(path, 85));

    const FileMetadata written = metadataOf(path);
    // Comparing the full list shows two things at once: the program's entries are there and the
    // source's own IPTC entries are gone.
    QCOMPARE(written.iptc, ProgramIptc);
    QVERIFY(!written.hasXmp);
    QVERIFY(written.hasColourProfile);
    QCOMPARE(written.exif.value(QStringLiteral("Exif.Image.Orientation")), QStringLiteral("1"));
    // One descriptive entry stands for the Exif that has to survive while IPTC, XMP and the
    // thumbnail are dropped.
    QCOMPARE(written.exif.value(QStringLiteral("Exif.Image.Copyright")),
        QStringLiteral("Public domain (SpaceX), per scikit-image"));
    QCOMPARE(keysWithPrefix(written, QStringLiteral("Exif.Thumbnail.")), QStringList());
}

void TestImageWrite::write_Should_KeepAProfileQtCannotRead_data()
{
    // Each of these formats stores a profile in its own way: PNG in a chunk, JPEG in application
    // segments, TIFF in a tag. One passing row therefore says nothing about the others.
    QTest::addColumn<QString>("suffix");
    QTest::newRow("PNG") << QStringLiteral("png");
    QTest::newRow("JPEG") << QStringLiteral("jpg");
    QTest::newRow("TIFF") << QStringLiteral("tif");
}

// Qt gives such a photo no colour space, so its writer writes no profile:
// the one the file had is written back as it was.
void TestImageWrite::write_Should_KeepAProfileQtCannotRead()
{
    QFETCH(QString, suffix);
    QImage photo;
    PhotoMetadata metadata;
    bool wasIndexed8 = false;
    // Reader and writer are used without a window. The metadata object filled here is what carries
    // the profile to the write below, as the image itself has no colour space.
    QVERIFY(PhotoReader::read(fixture("cat_113x75_rgb8_lut_profile.png"), &photo, &metadata, &wasIndexed8));
    // Guards the premise: if Qt could read this profile, its own writer would store it and the
    // test would no longer reach the case it is for.
    QVERIFY(!photo.colorSpace().isValid());
    const QString path = folder->filePath(QStringLiteral("profiled.") + suffix);

    QVERIFY(PhotoWriter::write(photo, path, 90, metadata, wasIndexed8));

    PhotoMetadata written;
    QVERIFY(written.read(path));
    QCOMPARE(written.iccProfile(), metadata.iccProfile());
}

void TestImageWrite::save_Should_RoundTripLosslessFormats_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("target");
    // The QImage format in which Qt reads the saved file back, held as an int. It shows whether a
    // palette or an alpha channel survived, which comparing colours alone would miss.
    QTest::addColumn<int>("savedFormat");

    QTest::newRow("palette PNG stays indexed") << "coffee_300x200_indexed8.png"
                                               << "out.png" << int(QImage::Format_Indexed8);
    QTest::newRow("palette PNG with transparency") << "mask_cat_451x300_palette8.png"
                                                   << "out.png" << int(QImage::Format_Indexed8);
    QTest::newRow("GIF to PNG, 32-bit") << "coffee_300x200_indexed8.gif"
                                        << "out.png" << int(QImage::Format_RGB32);
    QTest::newRow("TIFF") << "coffee_300x200_rgb8_lzw.tif"
                          << "out.tiff" << int(QImage::Format_RGB32);
    QTest::newRow("rotated JPEG with Exif to TIFF") << "cat_451x300_exif_orientation6.jpg"
                                                    << "out.tif" << int(QImage::Format_RGB32);
    QTest::newRow("PNG to BMP") << "cat_451x300_rgb8_no_exif.png"
                                << "out.bmp" << int(QImage::Format_RGB32);
    QTest::newRow("alpha PNG") << "astronaut_256x192_rgba8_alpha.png"
                               << "out.png" << int(QImage::Format_ARGB32);
    QTest::newRow("16-bit PNG as 8-bit") << "motorcycle_247x166_rgb16.png"
                                         << "out.png" << int(QImage::Format_RGB32);
}

void TestImageWrite::save_Should_RoundTripLosslessFormats()
{
    QFETCH(QString, source);
    QFETCH(QString, target);
    QFETCH(int, savedFormat);
    MainWindow window;
    window.loadFile(fixture(source));
    // Kept by value, because the file is loaded into the same window again below and the first
    // photo is still needed for that comparison.
    const QImage photo = *window.canvas->image;
    const QString path = folder->filePath(target);

    QVERIFY(window.saveFile(path, 90));

    const QImage saved(path);
    QCOMPARE(int(saved.format()), savedFormat);
    // The saved file may come back in another pixel format than the canvas uses, such as Indexed8,
    // so it is converted first and the colours are compared.
    QCOMPARE(saved.convertToFormat(photo.format()), photo);
    // The second check goes through the program's own loader, which also uses the metadata: a
    // wrong orientation left in the file would show here as a turned photo.
    window.loadFile(path);
    QCOMPARE(*window.canvas->image, photo);
}

void TestImageWrite::save_Should_Write_When_FileNameIsNotAscii()
{
    MainWindow window;
    window.loadFile(fixture(QStringLiteral("cat_451x300_exif_orientation8.jpg")));
    // An umlaut and Cyrillic letters in one name, with a space between. They are written as
    // escapes, so the result does not depend on the encoding of the source file.
    const QString path = folder->filePath(QStringLiteral("K\u00f6ln \u0444\u043e\u0442\u043e.jpg"));

    QVERIFY(window.saveFile(path, 90));

    const FileMetadata written = metadataOf(path);
    QCOMPARE(written.iptc, ProgramIptc);
    QCOMPARE(written.exif.value(QStringLiteral("Exif.Image.Orientation")), QStringLiteral("1"));
    window.loadFile(path);
    // The 451 x 300 file with orientation 8 opens upright as 300 x 451 and must do so again after
    // the save.
    QCOMPARE(window.canvas->image->size(), QSize(300, 451));
}

void TestImageWrite::save_Should_KeepMetadataLibraryQuiet()
{
    MainWindow window;

    window.loadFile(fixture(QStringLiteral("bad_exif_garbage_cat_451x300.jpg")));

    // The library's default level prints warnings on stderr.
    QCOMPARE(int(Exiv2::LogMsg::level()), int(Exiv2::LogMsg::mute));
}

void TestImageWrite::save_Should_UseDefaultQuality_When_NotKeepingJpegAreas()
{
    // Keeping the unchanged areas would keep the whole unchanged photo.
    settings->set(QStringLiteral("Settings/KeepUnchangedJpegAreas"), false);
    const QString path = copyFixture(*folder, QStringLiteral("cat_451x300_exif_orientation1.jpg"));
    MainWindow window;
    window.loadFile(path);
    // Set after loading and far from the usual 85, so a save that used another quality would give
    // visibly different pixels.
    window.defaultQuality = 23;
    const QImage photo = *window.canvas->image;

    QVERIFY(window.save());

    // The expected pixels come from encoding the same photo at 23 and decoding it. Pixels are
    // compared, not bytes, since the saved file also carries metadata.
    QByteArray expectedData = PhotoWriter::encode(photo, "jpg", 23);
    QImage expected;
    QVERIFY(expected.loadFromData(expectedData));
    QCOMPARE(QImage(path), expected);
    QCOMPARE(QImageReader(path).format(), QByteArray("jpeg"));
}

void TestImageWrite::save_Should_MakeSavedFileCurrent()
{
    MainWindow window;
    window.loadFile(fixture(QStringLiteral("cat_451x300_rgb8_no_exif.png")));
    // Marked as modified first; otherwise the check that the save clears the mark would prove
    // nothing.
    window.setWindowModified(true);
    const QString path = folder->filePath(QStringLiteral("saved.png"));

    QVERIFY(window.saveFile(path, -1));

    // The window holds the canonical path, with symbolic links resolved, while the recent file
    // list holds the path as it was given. The canonical path can be asked for only now, as it is
    // empty for a file that does not exist.
    QCOMPARE(window.windowFilePath(), QFileInfo(path).canonicalFilePath());
    QVERIFY(!window.isWindowModified());
    QCOMPARE(QSettings().value(QStringLiteral("RecentFileList/File1")).toString(), path);
    QCOMPARE(window.statusBar()->currentMessage(), QStringLiteral("File saved"));
}

// The window edits a 16-bit photo with 8 bits per channel: it says so when
// the photo opens and when it is saved, never silently.
void TestImageWrite::sixteenBitPhoto_Should_SayItIsSavedWithEightBits()
{
    MainWindow window;
    window.loadFile(copyFixture(*folder, QStringLiteral("cat_113x75_rgb16.png")));
    QCOMPARE(window.statusBar()->currentMessage(),
        QStringLiteral("File loaded; it is edited and saved with 8 bits per channel"));
    const QString path = folder->filePath(QStringLiteral("saved.tif"));

    QVERIFY(window.saveFile(path, -1));

    QCOMPARE(window.statusBar()->currentMessage(), QStringLiteral("File saved with 8 bits per channel"));
    // Four channels of 8 bits make 32; a file with 16 bits per channel would be read with a
    // greater depth.
    QCOMPARE(QImage(path).depth(), 32);
    // An 8-bit photo in the same window must bring back the plain message, so the note about 8
    // bits belongs to the photo and not to the window.
    window.loadFile(fixture(QStringLiteral("cat_451x300_rgb8_no_exif.png")));
    QVERIFY(window.saveFile(folder->filePath(QStringLiteral("eight.png")), -1));
    QCOMPARE(window.statusBar()->currentMessage(), QStringLiteral("File saved"));
}

void TestImageWrite::save_Should_KeepOldFile_When_SaveFails_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("reason");

    QTest::newRow("unknown suffix") << "photo.xyz"
                                    << "Files ending in .xyz cannot be written.";
    QTest::newRow("GIF has no writer") << "photo.gif"
                                       << "Files ending in .gif cannot be written.";
    QTest::newRow("no suffix") << "photo"
                               << "The file name has no suffix that names an image format.";
}

void TestImageWrite::save_Should_KeepOldFile_When_SaveFails()
{
    QFETCH(QString, target);
    QFETCH(QString, reason);
    // The old file holds JPEG data whatever its suffix says. That does not matter here: it has to
    // exist and keep its bytes.
    const QString path = copyFixture(*folder, QStringLiteral("cat_451x300_exif_orientation1.jpg"), target);
    const QByteArray before = contentOf(path);
    MainWindow window;
    // Another photo than the one in the target, so a current file wrongly switched to the target
    // would be noticed.
    window.loadFile(fixture(QStringLiteral("cat_451x300_exif_orientation3.jpg")));
    window.setWindowModified(true);
    const QString currentFile = window.windowFilePath();
    // Registered before the save, because the message box blocks saveFile() until it is answered.
    // The text it showed is read through the returned pointer afterwards.
    const auto message = testsupport::answerMessage(&window);

    const bool saved = window.saveFile(path, 85);

    QVERIFY(!saved);
    QCOMPARE(*message, QStringLiteral("Cannot write file %1.\n%2").arg(path, reason));
    QCOMPARE(contentOf(path), before);
    QCOMPARE(window.windowFilePath(), currentFile);
    QVERIFY(window.isWindowModified());
    QVERIFY(QSettings().value(QStringLiteral("RecentFileList/File1")).toString() != path);
    // The target is the one file in the folder, so a failed save has left no temporary file beside
    // it.
    QCOMPARE(QDir(folder->path()).entryList(QDir::Files), QStringList { target });
}

void TestImageWrite::save_Should_KeepOldFile_When_WriteFails_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("sizeLimit");

    QTest::newRow("40 KB JPEG, limit 1 KB") << "cat_451x300_exif_orientation3.jpg"
                                            << "photo.jpg" << 1024;
    // A PNG starts with 8 bytes of signature and a header chunk of 25, which makes 33 before any
    // image data. A limit of 32 therefore stops even a picture of one pixel.
    QTest::newRow("tiny PNG, limit 32 bytes") << "cat_1x1_rgb8.png"
                                              << "photo.png" << 32;
}

void TestImageWrite::save_Should_KeepOldFile_When_WriteFails()
{
#if defined(Q_OS_UNIX)
    QFETCH(QString, source);
    QFETCH(QString, target);
    QFETCH(int, sizeLimit);
    // Root may write anywhere, so the write is made to fail by a file size
    // limit below the new file's size, as a full disk would.
    const QString path = copyFixture(*folder, QStringLiteral("cat_451x300_exif_orientation1.jpg"), target);
    const QByteArray before = contentOf(path);
    MainWindow window;
    window.loadFile(fixture(source));
    const auto message = testsupport::answerMessage(&window);
    // The limit holds for the whole process, so copying, loading and registering the answer are
    // done before it is lowered.
    rlimit previous {};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &previous), 0);
    rlimit limited = previous;
    // Lowers the soft limit and leaves the hard one alone, as a process without privileges may
    // raise the soft limit again up to the hard one.
    limited.rlim_cur = rlim_t(sizeLimit);
    // By default this signal ends the process. Ignored, it lets the write return an error, which
    // the save can then report.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &limited), 0);

    const bool saved = window.saveFile(path, 85);

    // Restored before the first check: a failing QVERIFY returns from the function at once and
    // would leave the low limit in force for the tests that follow.
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);
    QVERIFY(!saved);
    // The reason is the system's own text for a file over the size limit.
    QVERIFY2(message->startsWith(QStringLiteral("Cannot write file %1.\n").arg(path)), qPrintable(*message));
    // A message ending in the line break would mean that the reason after the file name is empty.
    QVERIFY(!message->endsWith(QLatin1Char('\n')));
    QCOMPARE(contentOf(path), before);
    QCOMPARE(QDir(folder->path()).entryList(QDir::Files), QStringList { target });
#else
    QSKIP("needs a file size limit (POSIX)");
#endif
}

void TestImageWrite::save_Should_KeepPermissions()
{
#if defined(Q_OS_UNIX)
    const QString path = copyFixture(*folder, QStringLiteral("cat_451x300_exif_orientation1.jpg"), "photo.jpg");
    // On Unix Qt reports the rights of the current user beside those of the owner, so both are
    // needed for the comparison to match. Others get no read access, unlike in copyFixture, so a
    // new file with the usual permissions would be noticed.
    const QFileDevice::Permissions permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner
        | QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ReadGroup;
    QVERIFY(QFile::setPermissions(path, permissions));
    MainWindow window;
    window.loadFile(path);

    QVERIFY(window.save());

    QCOMPARE(QFile::permissions(path), permissions);
#else
    QSKIP("Unix permission bits");
#endif
}

void TestImageWrite::save_Should_AskForName_When_PhotoWasPasted()
{
    MainWindow window;
    QImage pasted(20, 10, QImage::Format_RGB32);
    pasted.fill(Qt::blue);
    // The window gets an image of its own, and pasted stays here for the comparison with the saved
    // file.
    window.installImage(new QImage(pasted));
    window.setWindowModified(true);
    const QString pictures = window.windowFilePath();
    const auto message = testsupport::answerMessage(&window);
    const auto cancelled = testsupport::cancelFileDialog(&window);

    // A pasted photo has no file to save to, so save() has to go through the Save As dialog.
    // Cancelling that makes save() fail without a message and leaves the photo modified.
    QVERIFY(!window.save());

    QCOMPARE(cancelled->caption, QStringLiteral("Save As"));
    QCOMPARE(window.windowFilePath(), pictures);
    QVERIFY(window.isWindowModified());

    const QString path = folder->filePath(QStringLiteral("pasted.png"));
    // The second round on the same window: the cancelled save must not stop a later one from
    // succeeding.
    testsupport::chooseFile(&window, path, PngFilter);
    QVERIFY(window.save());

    QCOMPARE(*message, QString());
    QCOMPARE(QImage(path).convertToFormat(QImage::Format_RGB32), pasted);
    QCOMPARE(window.windowFilePath(), QFileInfo(path).canonicalFilePath());
    QVERIFY(!window.isWindowModified());
}

void TestImageWrite::saveAs_Should_PreselectFilterOfCurrentFile_data()
{
    QTest::addColumn<QString>("currentFile");
    QTest::addColumn<QString>("filter");

    QTest::newRow("png") << "photo.png" << PngFilter;
    // The suffix is matched without regard to case.
    QTest::newRow("upper-case TIF") << "photo.TIF" << TiffFilter;
    QTest::newRow("tiff") << "photo.tiff" << TiffFilter;
    QTest::newRow("bmp") << "photo.bmp" << BmpFilter;
    QTest::newRow("jpeg") << "photo.jpeg" << JpegFilter;
    // GIF can be opened but not written, so there is no filter for it. This row and the one
    // without a suffix fall back to JPEG, the first in the list.
    QTest::newRow("gif has no filter") << "photo.gif" << JpegFilter;
    QTest::newRow("no suffix") << "photo" << JpegFilter;
}

void TestImageWrite::saveAs_Should_PreselectFilterOfCurrentFile()
{
    QFETCH(QString, currentFile);
    QFETCH(QString, filter);
    MainWindow window;
    // Setting the path is enough: the filter and the folder follow from the name, and neither a
    // photo nor the file itself has to exist.
    window.setWindowFilePath(folder->filePath(currentFile));
    const auto seen = testsupport::cancelFileDialog(&window);

    const bool saved = window.saveAs();

    QVERIFY(!saved);
    QCOMPARE(seen->selectedFilter, filter);
    QCOMPARE(seen->filters, QStringList({ JpegFilter, BmpFilter, PngFilter, TiffFilter }));
    QCOMPARE(seen->caption, QStringLiteral("Save As"));
    QCOMPARE(seen->directory, QDir(folder->path()).absolutePath());
}

void TestImageWrite::saveAs_Should_AskQualityAndFollowSuffix_When_JpegFilter()
{
    MainWindow window;
    window.loadFile(fixture(QStringLiteral("cat_451x300_exif_orientation1.jpg")));
    // Suffix and filter disagree on purpose. The JPEG filter brings up the quality question, while
    // the suffix decides the format, so a PNG is written.
    const QString path = folder->filePath(QStringLiteral("typed.png"));
    // Shared with the lambda, which holds its own reference and so stays valid whenever the dialog
    // runs it.
    auto shownQuality = std::make_shared<int>(0);
    testsupport::chooseFile(&window, path, JpegFilter);
    testsupport::whenShown<QualityDlg>(&window, [shownQuality](QualityDlg* dialog) {
        *shownQuality = dialog->qualityBox->slider->value();
        dialog->qualityBox->slider->setValue(60);
        dialog->accept();
    });

    const bool saved = window.saveAs();

    QVERIFY(saved);
    QCOMPARE(*shownQuality, 85);
    // The quality accepted in the dialog becomes the window's default, even though this file was a
    // PNG.
    QCOMPARE(window.defaultQuality, 60);
    QCOMPARE(QImageReader(path).format(), QByteArray("png"));
    QCOMPARE(window.windowFilePath(), QFileInfo(path).canonicalFilePath());
}

void TestImageWrite::saveAs_Should_KeepEverything_When_QualityIsCancelled()
{
    MainWindow window;
    window.loadFile(fixture(QStringLiteral("cat_451x300_exif_orientation1.jpg")));
    window.setWindowModified(true);
    const QString currentFile = window.windowFilePath();
    const QString path = folder->filePath(QStringLiteral("cancelled.jpg"));
    testsupport::chooseFile(&window, path, JpegFilter);
    testsupport::whenShown<QualityDlg>(&window, [](QualityDlg* dialog) {
        dialog->qualityBox->slider->setValue(40);
        // Escape rejects a dialog, so this takes the user's way of cancelling and not a direct
        // call of reject().
        QTest::keyClick(dialog, Qt::Key_Escape);
    });

    const bool saved = window.saveAs();

    QVERIFY(!saved);
    QVERIFY(!QFile::exists(path));
    QCOMPARE(window.defaultQuality, 85);
    // Cancelling leaves the default at 85 but does not move the slider back, so the dialog opens
    // at 40 the next time, as the second saveAs() below shows.
    QCOMPARE(window.qualityDlg->qualityBox->slider->value(), 40);
    QVERIFY(window.isWindowModified());
    QCOMPARE(window.windowFilePath(), currentFile);

    auto reopenedAt = std::make_shared<int>(0);
    testsupport::chooseFile(&window, path, JpegFilter);
    testsupport::whenShown<QualityDlg>(&window, [reopenedAt](QualityDlg* dialog) {
        *reopenedAt = dialog->qualityBox->slider->value();
        dialog->reject();
    });
    window.saveAs();
    QCOMPARE(*reopenedAt, 40);
}

void TestImageWrite::saveAs_Should_PassDialogQuality_When_OtherFilter()
{
    MainWindow window;
    window.loadFile(fixture(QStringLiteral("cat_451x300_exif_orientation1.jpg")));
    // Moves the slider of the dialog without showing it. The default stays at 85, so the two
    // values can be told apart in the saved file.
    window.qualityDlg->qualityBox->slider->setValue(30);
    const QString path = folder->filePath(QStringLiteral("typed.jpg"));
    auto qualityAsked = std::make_shared<bool>(false);
    testsupport::chooseFile(&window, path, PngFilter);
    // Not expected to run. Should the dialog appear all the same, it is closed, so the test fails
    // at the check below and does not wait for an answer.
    testsupport::whenShown<QualityDlg>(&window, [qualityAsked](QualityDlg* dialog) {
        *qualityAsked = true;
        dialog->reject();
    });

    const bool saved = window.saveAs();

    QVERIFY(saved);
    QVERIFY(!*qualityAsked);
    QCOMPARE(window.defaultQuality, 85);
    QImage expected;
    // Encoding at 30 and decoding again gives the pixels to expect: without the question, a .jpg
    // name still takes the quality the slider stands at.
    QVERIFY(expected.loadFromData(PhotoWriter::encode(*window.canvas->image, "jpg", 30)));
    QCOMPARE(QImage(path), expected);
}

void TestImageWrite::saveAs_Should_ChangeNothing_When_FileDialogIsCancelled()
{
    MainWindow window;
    window.loadFile(fixture(QStringLiteral("cat_451x300_exif_orientation1.jpg")));
    window.setWindowModified(true);
    testsupport::cancelFileDialog(&window);

    QVERIFY(!window.saveAs());

    QVERIFY(window.isWindowModified());
    QCOMPARE(QDir(folder->path()).entryList(QDir::Files), QStringList());
}

void TestImageWrite::saveAs_Should_AddFilterSuffix_When_NameHasNone_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QByteArray>("format");

    // The suffix added is the first one the filter lists: jpg and not jpeg, and for TIFF tif and
    // not tiff.
    QTest::newRow("JPEG") << JpegFilter << "photo"
                          << "photo.jpg" << QByteArray("jpeg");
    QTest::newRow("BMP") << BmpFilter << "photo"
                         << "photo.bmp" << QByteArray("bmp");
    QTest::newRow("PNG") << PngFilter << "photo"
                         << "photo.png" << QByteArray("png");
    QTest::newRow("TIFF") << TiffFilter << "photo"
                          << "photo.tif" << QByteArray("tiff");
    // A name that has a suffix is left alone even if the filter names another format, and the
    // suffix decides what is written.
    QTest::newRow("a suffix of its own stays") << BmpFilter << "photo.png"
                                               << "photo.png" << QByteArray("png");
}

void TestImageWrite::saveAs_Should_AddFilterSuffix_When_NameHasNone()
{
    QFETCH(QString, filter);
    QFETCH(QString, typed);
    QFETCH(QString, written);
    QFETCH(QByteArray, format);
    MainWindow window;
    window.loadFile(fixture(QStringLiteral("cat_451x300_exif_orientation1.jpg")));
    const auto message = testsupport::answerMessage(&window);
    testsupport::chooseFile(&window, folder->filePath(typed), filter);
    // Needed in the JPEG row, where the quality dialog would otherwise hold up saveAs().
    testsupport::whenShown<QualityDlg>(&window, [](QualityDlg* dialog) { dialog->accept(); });

    const bool saved = window.saveAs();

    QCOMPARE(*message, QString());
    QVERIFY(saved);
    QCOMPARE(QDir(folder->path()).entryList(QDir::Files), QStringList { written });
    QCOMPARE(QImageReader(folder->filePath(written)).format(), format);
    QCOMPARE(window.windowFilePath(), QFileInfo(folder->filePath(written)).canonicalFilePath());
}

// The name completed is the one the dialog asks about, so an old photo.png
// is not replaced without the question.
void TestImageWrite::saveAs_Should_AskBeforeReplacing_When_SuffixIsAdded()
{
    const QString old = copyFixture(*folder, QStringLiteral("cat_1x1_rgb8.png"), QStringLiteral("photo.png"));
    const QByteArray before = contentOf(old);
    MainWindow window;
    window.loadFile(fixture(QStringLiteral("cat_451x300_exif_orientation1.jpg")));
    auto asked = std::make_shared<QString>();
    // The answers are nested: the file dialog's accept() opens the question and waits for it, so
    // the handler for the message box has to be in place before accept() is called.
    testsupport::whenShown<QFileDialog>(&window, [asked, old](QFileDialog* dialog) {
        dialog->selectNameFilter(PngFilter);
        // Typed without a suffix: the question can name photo.png only if the suffix was added
        // before the check for an existing file.
        testsupport::selectFileName(dialog, QFileInfo(old).path() + QStringLiteral("/photo"));
        testsupport::whenShown<QMessageBox>(dialog, [asked](QMessageBox* question) {
            *asked = question->text();
            question->button(QMessageBox::No)->click();
        });
        // Answered No, the dialog stays open for another name.
        static_cast<QDialog*>(dialog)->accept();
        // Closes the dialog that stayed open after No; otherwise saveAs() would go on waiting for
        // a name.
        if (dialog->isVisible())
            dialog->reject();
    });

    QVERIFY(!window.saveAs());

    QVERIFY2(asked->contains(QStringLiteral("photo.png")), qPrintable(*asked));
    QCOMPARE(contentOf(old), before);
}

void TestImageWrite::qualityDialog_Should_StartAtStoredQuality_data()
{
    // An invalid QVariant stands for no stored value. The test then leaves the key out of the
    // settings altogether.
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<int>("shown");

    QTest::newRow("none stored") << QVariant() << 85;
    // The quality shown is limited to 10 to 100, so 5 becomes 10 and 150 in the next row becomes
    // 100.
    QTest::newRow("5 clamped") << QVariant(5) << 10;
    QTest::newRow("150 clamped") << QVariant(150) << 100;
    QTest::newRow("70") << QVariant(70) << 70;
}

void TestImageWrite::qualityDialog_Should_StartAtStoredQuality()
{
    QFETCH(QVariant, stored);
    QFETCH(int, shown);
    if (stored.isValid())
        settings->set(QStringLiteral("Settings/DefaultQuality"), stored);

    // Created after the value is stored, since the test looks at what a new window makes of the
    // settings.
    MainWindow window;

    QCOMPARE(window.qualityDlg->qualityBox->slider->value(), shown);
    // Slider and spin box are two views of one value and have to agree from the start, not just
    // after the user moves one of them.
    QCOMPARE(window.qualityDlg->qualityBox->spinBox->value(), shown);
}

// The macro that creates a full application object, which the windows and dialogs of these tests
// need.
QTEST_MAIN(TestImageWrite)
#include "test_imagewrite.moc"
