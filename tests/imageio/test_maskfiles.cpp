// Mask files: Save Mask and Load Mask through their dialogs, every kind of
// mask PNG, wrong sizes and unreadable files, and the exact round trip.

#include "layerpixels.h"
#include "mainwindow.h"
#include "maskfile.h"
#include "modaldialogs.h"
#include "scribblearea.h"
#include "testenvironment.h"

#include <QAction>
#include <QImageReader>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>

#if defined(Q_OS_UNIX)
#include <csignal>
#include <sys/resource.h>
#endif

using testsupport::fixture;

namespace {

// The one name filter both mask dialogs must offer, and the one the save dialog must have
// selected.
const QString PngFilter = QStringLiteral("PNG (*.png)");

// Gives the selection expected from a red mask. The conversion matters because QImage equality
// also compares the format, and the canvas mask is compared as ARGB32.
QImage redMask()
{
    return QImage(fixture(QStringLiteral("mask_cat_451x300_rgba_red.png"))).convertToFormat(QImage::Format_ARGB32);
}

// A new QImage has undefined pixels, so without the fill the comparison with an empty selection
// would depend on leftover memory.
QImage emptyMask(QSize size)
{
    QImage mask(size, QImage::Format_ARGB32);
    mask.fill(0);
    return mask;
}

void openCat(MainWindow* window)
{
    window->loadFile(fixture(QStringLiteral("cat_451x300_rgb8_no_exif.png")));
}

// The answer to the dialog is arranged before the command that opens it, because callers check the
// result as soon as loadMask returns.
void loadMaskFrom(MainWindow* window, const QString& path)
{
    testsupport::chooseFile(window, path);
    window->loadMask();
}

// Returns the path as typed, not the path written. The two differ when a suffix is added ("sel"
// becomes "sel.png"), so tests of that case build the written path themselves.
QString saveMaskAs(MainWindow* window, const QString& path)
{
    testsupport::chooseFile(window, path);
    window->saveMask();
    return path;
}

}

// Each test builds its own MainWindow, acts on it through the dialog commands, then checks the
// canvas (mask, undo stack, mode), the window state or the files in the temporary folder. Expected
// masks come from redMask and emptyMask, so the tests compare whole images rather than samples.
class TestMaskFiles : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void loadMask_Should_SelectOnlyFromRedFilesOfPhotoSize_data();
    void loadMask_Should_SelectOnlyFromRedFilesOfPhotoSize();
    void loadMask_Should_ReplaceSelectionAsOneUndoStep();
    void loadMask_Should_LoadTheMask_When_DonorModeIsOn();
    void loadMask_Should_FitUprightPhoto_When_MaskIsRotated();

    void maskFile_Should_RoundTripExactly();
    void saveMask_Should_AppendPngSuffix_When_Missing_data();
    void saveMask_Should_AppendPngSuffix_When_Missing();
    void saveMask_Should_ShowError_When_WriteFails();
    void saveMask_Should_LeaveDocumentStateAlone();
    void maskDialogs_Should_StartNextToThePhoto();
    void maskDialogs_Should_StartAbovePictures_When_PhotoWasPasted();
    void maskCommands_Should_DoNothing_When_NoPhoto();

private:
    std::unique_ptr<testsupport::TemporarySettings> settings;
    // Renewed before every test run, data rows included, so a test may demand that the folder hold
    // exactly the files it wrote itself.
    std::unique_ptr<QTemporaryDir> folder;
};

void TestMaskFiles::initTestCase()
{
    // Dialogs drawn by Qt are ordinary widgets that test code can find and answer; a platform's
    // native dialog is out of its reach.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
}

// Qt Test calls this before each test function and again for each data row.
void TestMaskFiles::init()
{
    settings = std::make_unique<testsupport::TemporarySettings>();
    folder = std::make_unique<QTemporaryDir>();
}

void TestMaskFiles::loadMask_Should_SelectOnlyFromRedFilesOfPhotoSize_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("selects");
    QTest::addColumn<QString>("message");

    // Files that cannot be read as an image are expected to give this same message, not one of
    // their own.
    const QString wrongSize = QStringLiteral("Mask size not equal image size.");
    QTest::newRow("red RGBA") << "mask_cat_451x300_rgba_red.png" << true << QString();
    QTest::newRow("palette, converted") << "mask_cat_451x300_palette8.png" << true << QString();
    // A mask of the right size without the red word is no error: no message appears, the selection
    // stays empty and no undo step is added.
    QTest::newRow("grey: no red word") << "mask_cat_451x300_bw_gray8.png" << false << QString();
    QTest::newRow("black and white RGB: no red word") << "mask_cat_451x300_bw_rgb8.png" << false << QString();
    QTest::newRow("empty") << "mask_cat_451x300_rgba_empty.png" << false << QString();
    // 450 columns against 451: a mask is neither stretched nor padded to fit, even when one column
    // is missing.
    QTest::newRow("one column short") << "mask_cat_450x300_rgba_red_wrong_size.png" << false << wrongSize;
    QTest::newRow("rotated") << "mask_cat_300x451_rgba_red_rot90cw.png" << false << wrongSize;
    QTest::newRow("empty file") << "bad_empty.jpg" << false << wrongSize;
    QTest::newRow("text file") << "bad_text_file.png" << false << wrongSize;
    QTest::newRow("damaged image data") << "bad_crc_idat_cat_112x75.png" << false << wrongSize;
    // At 4 bytes per pixel this header would ask for 10,000,000,000 bytes. The load has to end in
    // the ordinary size message.
    QTest::newRow("50000 x 50000 header") << "bomb_50000x50000_rgb8.png" << false << wrongSize;
}

void TestMaskFiles::loadMask_Should_SelectOnlyFromRedFilesOfPhotoSize()
{
    QFETCH(QString, file);
    QFETCH(bool, selects);
    QFETCH(QString, message);
    MainWindow window;
    openCat(&window);
    // Arranged before the load, so that a message box can be answered while the load is still
    // running. The text stays empty when no box appears, which is what the rows without a message
    // compare with.
    const auto shown = testsupport::answerMessage(&window);

    loadMaskFrom(&window, fixture(file));

    QCOMPARE(*shown, message);
    QCOMPARE(*window.canvas->maskImage, selects ? redMask() : emptyMask(QSize(451, 300)));
    // Loading an accepted mask is undoable, yet it does not mark the photo as modified, as the
    // next check shows.
    QCOMPARE(window.canvas->undoStack->count(), selects ? 1 : 0);
    QVERIFY(!window.isWindowModified());
}

void TestMaskFiles::loadMask_Should_ReplaceSelectionAsOneUndoStep()
{
    MainWindow window;
    openCat(&window);
    loadMaskFrom(&window, fixture(QStringLiteral("mask_cat_451x300_palette8.png")));
    // A QRect made from two points includes both corners, so this one is 208 wide (429 - 222 + 1)
    // and 234 high (264 - 31 + 1).
    QCOMPARE(window.canvas->maskRect, QRect(QPoint(222, 31), QPoint(429, 264)));
    QVERIFY(window.saveMaskAct->isEnabled());
    QVERIFY(window.vellifyAct->isEnabled());

    window.canvas->undoStack->undo();

    QCOMPARE(*window.canvas->maskImage, emptyMask(QSize(451, 300)));
    // The save action follows the selection through the undo stack: enabled by the load, disabled
    // by undo, enabled again by redo.
    QVERIFY(!window.saveMaskAct->isEnabled());
    window.canvas->undoStack->redo();
    QCOMPARE(*window.canvas->maskImage, redMask());
    QVERIFY(window.saveMaskAct->isEnabled());
}

void TestMaskFiles::loadMask_Should_LoadTheMask_When_DonorModeIsOn()
{
    MainWindow window;
    openCat(&window);
    // The mode is set before the load, so the mask has a chance to land in the wrong layer; it
    // must go to maskImage while the mode stays DonorMode.
    window.setDonorMode();

    loadMaskFrom(&window, fixture(QStringLiteral("mask_cat_451x300_rgba_red.png")));

    // The donor layer may hold the default donor computed around the new
    // selection, but never the loaded mask's words.
    QCOMPARE(*window.canvas->maskImage, redMask());
    const QImage& donor = *window.canvas->donorImage;
    for (int y = 0; y < donor.height(); ++y) {
        // Reading a row as QRgb words needs a donor image with 32 bits per pixel. std::find
        // returns the end of the row when the word is absent, so equality with row + width means
        // not found.
        const auto* row = reinterpret_cast<const QRgb*>(donor.constScanLine(y));
        QVERIFY(std::find(row, row + donor.width(), LayerPixels::MaskWord) == row + donor.width());
    }
    QCOMPARE(window.canvas->mode, int(ScribbleArea::DonorMode));
}

void TestMaskFiles::loadMask_Should_FitUprightPhoto_When_MaskIsRotated()
{
    MainWindow window;
    // Orientation 6 means the stored 451 x 300 picture is shown turned 90 degrees clockwise, as
    // 300 x 451. The mask that is refused for the plain cat therefore fits here.
    window.loadFile(fixture(QStringLiteral("cat_451x300_exif_orientation6.jpg")));
    const QString rotated = fixture(QStringLiteral("mask_cat_300x451_rgba_red_rot90cw.png"));

    loadMaskFrom(&window, rotated);

    QCOMPARE(*window.canvas->maskImage, QImage(rotated).convertToFormat(QImage::Format_ARGB32));
    // With y pointing down, rotate(90) turns clockwise: pixel (x, y) of the 451 x 300 mask moves
    // to (299 - y, x). A right-angle turn moves whole pixels, so an exact comparison is possible.
    QCOMPARE(*window.canvas->maskImage, redMask().transformed(QTransform().rotate(90)));
}

void TestMaskFiles::maskFile_Should_RoundTripExactly()
{
    MainWindow window;
    openCat(&window);
    loadMaskFrom(&window, fixture(QStringLiteral("mask_cat_451x300_rgba_red.png")));
    // Kept as a value, so later changes to the canvas mask do not alter what the saved file is
    // compared with.
    const QImage selection = *window.canvas->maskImage;

    const QString saved = saveMaskAs(&window, folder->filePath(QStringLiteral("sel.png")));

    QCOMPARE(QImageReader(saved).format(), QByteArray("png"));
    const QImage file(saved);
    // The file is checked without conversion, since converting to ARGB32 first would hide a lost
    // alpha channel.
    QCOMPARE(file.format(), QImage::Format_ARGB32);
    QCOMPARE(file, selection);
    openCat(&window);
    loadMaskFrom(&window, saved);
    QCOMPARE(*window.canvas->maskImage, selection);
}

void TestMaskFiles::saveMask_Should_AppendPngSuffix_When_Missing_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");

    QTest::newRow("no suffix") << "sel"
                               << "sel.png";
    // Only a missing suffix is filled in. A different one is kept as typed, while the content is
    // still PNG.
    QTest::newRow("other suffix, PNG inside") << "sel.jpg"
                                              << "sel.jpg";
}

void TestMaskFiles::saveMask_Should_AppendPngSuffix_When_Missing()
{
    QFETCH(QString, typed);
    QFETCH(QString, written);
    MainWindow window;
    openCat(&window);
    loadMaskFrom(&window, fixture(QStringLiteral("mask_cat_451x300_rgba_red.png")));

    saveMaskAs(&window, folder->filePath(typed));

    // Comparing the whole listing also shows that no second file, such as a bare "sel" beside
    // "sel.png", was left behind.
    QCOMPARE(QDir(folder->path()).entryList(QDir::Files), QStringList { written });
    QCOMPARE(QImageReader(folder->filePath(written)).format(), QByteArray("png"));
    QCOMPARE(MaskFile::read(folder->filePath(written), QSize(451, 300)), redMask());
}

void TestMaskFiles::saveMask_Should_ShowError_When_WriteFails()
{
    MainWindow window;
    openCat(&window);
    loadMaskFrom(&window, fixture(QStringLiteral("mask_cat_451x300_rgba_red.png")));
    const QString folderNamedPng = folder->filePath(QStringLiteral("taken.png"));
    // A directory already holding the target name makes the write fail on every platform, whatever
    // the user's rights.
    QVERIFY(QDir().mkdir(folderNamedPng));
    QVERIFY(!MaskFile::write(*window.canvas->maskImage, folderNamedPng));
#if defined(Q_OS_UNIX)
    // Root may write anywhere, so the write is made to fail by a file size
    // limit far below the mask file's size.
    const QString path = folder->filePath(QStringLiteral("sel.png"));
    const auto message = testsupport::answerMessage(&window);
    rlimit previous {};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &previous), 0);
    rlimit limited = previous;
    // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
    // again without special rights.
    limited.rlim_cur = 64;
    // By default SIGXFSZ ends the process. With the signal ignored, a write past the limit returns
    // an error instead, which is the path under test.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &limited), 0);

    saveMaskAs(&window, path);

    // The limit holds for regular files written by the whole process, a test log among them, so it
    // is lifted before the checks that may print.
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);
    // The reason is the system's own text for a file over the size limit.
    QVERIFY2(message->startsWith(QStringLiteral("Cannot write file %1.\n").arg(path)), qPrintable(*message));
    // The first line names the path; text not ending in a line break means that a reason follows
    // it.
    QVERIFY(!message->endsWith(QLatin1Char('\n')));
    // A failed save must not leave a partial file under the chosen name.
    QVERIFY(!QFile::exists(path));
#endif
}

void TestMaskFiles::saveMask_Should_LeaveDocumentStateAlone()
{
    MainWindow window;
    openCat(&window);
    loadMaskFrom(&window, fixture(QStringLiteral("mask_cat_451x300_rgba_red.png")));
    // The modified flag and the status text are set to values a save could disturb. On a fresh
    // window, a save that wrongly cleared the flag would go unnoticed.
    window.setWindowModified(true);
    window.statusBar()->showMessage(QStringLiteral("before"));
    const QString currentFile = window.windowFilePath();
    const QString firstRecent = QSettings().value(QStringLiteral("RecentFileList/File1")).toString();

    saveMaskAs(&window, folder->filePath(QStringLiteral("sel.png")));

    QVERIFY(QFile::exists(folder->filePath(QStringLiteral("sel.png"))));
    QCOMPARE(window.windowFilePath(), currentFile);
    QVERIFY(window.isWindowModified());
    QCOMPARE(window.statusBar()->currentMessage(), QStringLiteral("before"));
    QCOMPARE(QSettings().value(QStringLiteral("RecentFileList/File1")).toString(), firstRecent);
}

void TestMaskFiles::maskDialogs_Should_StartNextToThePhoto()
{
    MainWindow window;
    openCat(&window);
    const QString photoFolder = QFileInfo(fixture(QStringLiteral("cat_451x300_rgb8_no_exif.png"))).canonicalPath();

    // No mask is loaded here, so saveMask called directly opens its dialog even for an empty
    // selection. Each command gets its own record, whose caption, directory and filters can be
    // read after the dialog has been cancelled.
    const auto saveDialog = testsupport::cancelFileDialog(&window);
    window.saveMask();
    const auto openDialog = testsupport::cancelFileDialog(&window);
    window.loadMask();

    QCOMPARE(saveDialog->caption, QStringLiteral("Save As"));
    QCOMPARE(saveDialog->directory, photoFolder);
    QCOMPARE(saveDialog->filters, QStringList { PngFilter });
    QCOMPARE(saveDialog->selectedFilter, PngFilter);
    QCOMPARE(openDialog->caption, QStringLiteral("Open Mask"));
    QCOMPARE(openDialog->directory, photoFolder);
    QCOMPARE(openDialog->filters, QStringList { PngFilter });
    QCOMPARE(window.canvas->undoStack->count(), 0);
}

void TestMaskFiles::maskDialogs_Should_StartAbovePictures_When_PhotoWasPasted()
{
    MainWindow window;
    QImage pasted(451, 300, QImage::Format_RGB32);
    pasted.fill(Qt::white);
    window.installImage(new QImage(pasted));
    const QString pictures = window.windowFilePath();
    // absolutePath drops the last part of the path, so a window path of /a/Pictures gives /a as
    // the expected start folder.
    const QString above = QFileInfo(pictures).absolutePath();

    const auto openDialog = testsupport::cancelFileDialog(&window);
    window.loadMask();

    QCOMPARE(openDialog->directory, QDir(above).canonicalPath());
}

void TestMaskFiles::maskCommands_Should_DoNothing_When_NoPhoto()
{
    MainWindow window;
    const auto dialog = testsupport::cancelFileDialog(&window);

    window.saveMask();
    window.loadMask();

    // An empty caption means that neither command opened a dialog for the helper to record.
    QCOMPARE(dialog->caption, QString());
}

// QTEST_MAIN provides the QApplication that the widgets in these tests need.
QTEST_MAIN(TestMaskFiles)
#include "test_maskfiles.moc"
