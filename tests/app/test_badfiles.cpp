// Every bad file in every role, in the program and in vellify-fill: a file is
// either read or refused with the one message of its role, nothing crashes,
// nothing else is printed, and what the program accepts by drag and drop is
// what its reader opens.
//
// The bad files are the fixtures' broken ones and tests/data/badfiles, named
// after the issue and what they broke (see the README there).

#include "commandrun.h"
#include "errorstreamcapture.h"
#include "mainwindow.h"
#include "modaldialogs.h"
#include "scribblearea.h"
#include "testenvironment.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using testsupport::fixture;
using testsupport::testData;

namespace {

using Run = testsupport::CommandRun;

// The program's path comes from the VELLIFY_FILL_COMMAND macro, which has to expand to a string
// literal at compile time because QStringLiteral accepts nothing else. The tests judge the result
// by its exitCode, errors and out members.
Run runCommand(const QStringList& arguments)
{
    return testsupport::runProgram(QStringLiteral(VELLIFY_FILL_COMMAND), arguments);
}

// Files no reader may decode: the fixtures that cannot be read and the files
// kept from issue 13. (Its GIF with a 16000 x 16000 screen is within the
// photo size limit; it is a bomb only as a mask, below.)
QStringList unreadableFiles()
{
    // The window tests use this list for photos and masks, and the command test for photos, masks
    // and donors, so a file added here has to be refused in all those roles. The nine files make
    // 27 rows in the command test. File names without their folders become row names and should
    // stay distinct.
    return { fixture(QStringLiteral("bad_empty.jpg")), fixture(QStringLiteral("bad_text_file.png")),
        fixture(QStringLiteral("bad_truncated_in_header_100x100.jpg")),
        fixture(QStringLiteral("bad_crc_idat_cat_112x75.png")), fixture(QStringLiteral("bomb_50000x50000_rgb8.png")),
        testData(QStringLiteral("badfiles/13_mng_declares_100000x100000_crashed_decoder.mng")),
        testData(QStringLiteral("badfiles/13_mng_declares_20000x20000_opened_past_size_limit.mng")),
        testData(QStringLiteral("badfiles/13_gif_screen_20000x20000_first_frame_1x1.gif")),
        testData(QStringLiteral("badfiles/13_fuzz_gif_bad_signature_658mb_decoded_to_detect_format.gif")) };
}

// Makes a mask with a single opaque red pixel in the middle, at (56, 37) for 112 x 75, and returns
// its path, or an empty string when saving fails. Callers that need the file can therefore test
// the result with isEmpty().
QString writeSelection(const QTemporaryDir& folder, const QString& name, QSize size)
{
    QImage selection(size, QImage::Format_ARGB32);
    // A QImage made from a size and a format starts with uninitialised memory, so it has to be
    // cleared first. A zero ARGB word is fully transparent, which leaves the pixel set next as the
    // whole selection.
    selection.fill(0);
    selection.setPixel(size.width() / 2, size.height() / 2, 0xFFFF0000);
    const QString path = folder.filePath(name);
    return selection.save(path) ? path : QString();
}

void loadMaskFrom(MainWindow* window, const QString& path)
{
    // loadMask() takes no path, so the file has to be arranged through chooseFile() before the
    // call.
    testsupport::chooseFile(window, path);
    window->loadMask();
}

}

class TestBadFiles : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    // Qt Test runs the slots in the order they are declared. One whose name ends in _data is not a
    // test itself but fills the table of rows for the slot with the same name before the suffix.
    void loadFile_Should_RefuseBadFile_data();
    void loadFile_Should_RefuseBadFile();
    void loadMask_Should_RefuseBadFile_data();
    void loadMask_Should_RefuseBadFile();
    void command_Should_RefuseBadFile_When_InAnyRole_data();
    void command_Should_RefuseBadFile_When_InAnyRole();
    void command_Should_PrintOneLine_When_PngIsDamaged_data();
    void command_Should_PrintOneLine_When_PngIsDamaged();
    void command_Should_SaveWholePhoto_When_JpegTablesCannotBeCodedWith();
    void command_Should_FailPhoto_When_JpegIsCutShort();
    void command_Should_SkipAndNameFilesOfFolder_When_NotPhotos();
    void loadFile_Should_WarnHowMuchIsMissing_When_JpegIsCutShort();
    void gifMask_Should_BeMeasuredByItsScreen();
    void reading_Should_PrintNothing_When_FileOpens_data();
    void reading_Should_PrintNothing_When_FileOpens();
    void dragEnter_Should_AcceptWhatTheReaderOpens_data();
    void dragEnter_Should_AcceptWhatTheReaderOpens();

private:
    std::unique_ptr<testsupport::TemporarySettings> settings;
    // One folder serves the whole run, so files written by one test are still there for the next
    // ones. Several tests name the same out.png and expect it not to be written, so a new test
    // that succeeds in writing a photo needs another name.
    QTemporaryDir folder;
    QString photo112x75;
    QString mask112x75;
};

void TestBadFiles::initTestCase()
{
    // Registers the compiled-in resources explicitly, which Qt needs when they are linked in from
    // a static library. It has to happen before the first MainWindow is built.
    Q_INIT_RESOURCE(vellify);
    // Qt's own dialogs are widgets inside this process, so test code can find and answer them,
    // which it could not do with the platform's native ones.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    // A clean photo of the damaged PNG's size, so that as a mask or donor it is
    // decoded rather than refused by its size.
    photo112x75 = folder.filePath(QStringLiteral("photo_112x75.png"));
    // Qt Test calls this function before the _data functions, so those can put photo112x75 and
    // mask112x75 into their argument lists. Both files have to exist by then.
    QImage photo(112, 75, QImage::Format_RGB32);
    photo.fill(0xFF808080);
    QVERIFY(photo.save(photo112x75));
    mask112x75 = writeSelection(folder, QStringLiteral("mask_112x75.png"), QSize(112, 75));
    QVERIFY(!mask112x75.isEmpty());
}

void TestBadFiles::init()
{
    settings = std::make_unique<testsupport::TemporarySettings>();
}

void TestBadFiles::loadFile_Should_RefuseBadFile_data()
{
    QTest::addColumn<QString>("file");
    for (const QString& file : unreadableFiles())
        QTest::newRow(qPrintable(QFileInfo(file).fileName())) << file;
}

void TestBadFiles::loadFile_Should_RefuseBadFile()
{
    QFETCH(QString, file);
    MainWindow window;
    // The answer is set up before the load because the message comes up while loadFile() is
    // running. The text is read through shown straight afterwards, without waiting.
    const auto shown = testsupport::answerMessage(&window);
    // Capturing starts after the window is built, and text() is taken right after the load, so the
    // comparison below concerns what was printed while reading the file and not the window's
    // start-up.
    ErrorStreamCapture capture;

    window.loadFile(file);
    const QByteArray printed = capture.text();

    QCOMPARE(*shown, QStringLiteral("Cannot read file %1.").arg(file));
    // The new window had no photo, so a null image shows that the refused file left nothing behind
    // on the canvas.
    QVERIFY(!window.canvas->image);
    QCOMPARE(printed, QByteArray());
}

void TestBadFiles::loadMask_Should_RefuseBadFile_data()
{
    // Uses the same table of files as for photos, so a file added to unreadableFiles() is tried as
    // a mask in the window as well.
    loadFile_Should_RefuseBadFile_data();
}

void TestBadFiles::loadMask_Should_RefuseBadFile()
{
    QFETCH(QString, file);
    MainWindow window;
    // A readable photo has to be open before a mask can be tried against it. It is loaded before
    // the message is armed and the capture begins, so neither can pick up anything from this step.
    window.loadFile(photo112x75);
    const auto shown = testsupport::answerMessage(&window);
    ErrorStreamCapture capture;

    loadMaskFrom(&window, file);
    const QByteArray printed = capture.text();

    // An unreadable mask gets the same message as one of the wrong size. The text names no file,
    // so one expected string fits all rows.
    QCOMPARE(*shown, QStringLiteral("Mask size not equal image size."));
    QVERIFY(!window.canvas->maskRect.isValid());
    QCOMPARE(printed, QByteArray());
}

// Each file gets three rows, one for each role, with valid files in the other roles so that the
// refusal can be put down to the bad one. The output path has to stay the last argument, since the
// test looks for it there.
void TestBadFiles::command_Should_RefuseBadFile_When_InAnyRole_data()
{
    QTest::addColumn<QStringList>("arguments");
    const QString output = folder.filePath(QStringLiteral("out.png"));
    for (const QString& file : unreadableFiles()) {
        const QString name = QFileInfo(file).fileName();
        QTest::newRow(qPrintable(name + QStringLiteral(" as photo")))
            << QStringList { QStringLiteral("--mask"), mask112x75, file, output };
        QTest::newRow(qPrintable(name + QStringLiteral(" as mask")))
            << QStringList { QStringLiteral("--mask"), file, photo112x75, output };
        QTest::newRow(qPrintable(name + QStringLiteral(" as donor"))) << QStringList { QStringLiteral("--mask"),
            mask112x75, QStringLiteral("--donor"), file, photo112x75, output };
    }
}

void TestBadFiles::command_Should_RefuseBadFile_When_InAnyRole()
{
    QFETCH(QStringList, arguments);

    const Run run = runCommand(QStringList { QStringLiteral("--quiet") } + arguments);

    QCOMPARE(run.exitCode, 1);
    // The wording depends on the file and its role, so only the prefix and the number of lines are
    // checked. A decoder that printed a line of its own would raise the count to 2 or spoil the
    // prefix.
    QVERIFY2(run.errors.startsWith("vellify-fill: "), run.errors.constData());
    QCOMPARE(run.errors.count('\n'), 1);
    // A refused run must not leave an output. The rows share one output path, so a row that did
    // write it would make the later ones fail here too.
    QVERIFY(!QFile::exists(arguments.last()));
}

// The expected error is the whole error stream, final newline included, so any extra line from the
// PNG decoder makes a row fail. The three messages differ only in the word for the role.
void TestBadFiles::command_Should_PrintOneLine_When_PngIsDamaged_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("error");
    const QString damaged = fixture(QStringLiteral("bad_crc_idat_cat_112x75.png"));
    const QString output = folder.filePath(QStringLiteral("out.png"));

    QTest::newRow("photo") << QStringList { QStringLiteral("--mask"), mask112x75, damaged, output }
                           << QByteArray("vellify-fill: cannot read photo ") + damaged.toUtf8() + '\n';
    QTest::newRow("mask") << QStringList { QStringLiteral("--mask"), damaged, photo112x75, output }
                          << QByteArray("vellify-fill: cannot read mask ") + damaged.toUtf8() + '\n';
    QTest::newRow("donor") << QStringList { QStringLiteral("--mask"), mask112x75, QStringLiteral("--donor"), damaged,
        photo112x75, output }
                           << QByteArray("vellify-fill: cannot read donor ") + damaged.toUtf8() + '\n';
}

void TestBadFiles::command_Should_PrintOneLine_When_PngIsDamaged()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, error);

    const Run run = runCommand(QStringList { QStringLiteral("--quiet") } + arguments);

    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.errors, error);
}

// Photos whose quantisation tables libjpeg's encoder would divide by 0 with:
// the whole photo is encoded anew, alone and in a batch, and the batch that
// died on the first of them completes.
void TestBadFiles::command_Should_SaveWholePhoto_When_JpegTablesCannotBeCodedWith()
{
    QStringList photos;
    for (const char* name : { "30_jpeg_grey_quantisation_0_sigfpe_on_save.jpg",
             "30_jpeg_444_quantisation_0_sigfpe_on_save.jpg", "30_jpeg_420_quantisation_8192_sigfpe_on_save.jpg" })
        photos << testData(QStringLiteral("badfiles/") + name);
    // A mask has to match its photo's size, and all three photos are 96 x 64, so one mask serves
    // the single run and the batch.
    const QString mask = writeSelection(folder, QStringLiteral("mask_96x64.png"), QSize(96, 64));
    const QString single = folder.filePath(QStringLiteral("single.jpg"));
    const QString outputs = folder.filePath(QStringLiteral("tables"));
    QVERIFY(QDir().mkpath(outputs));

    const Run alone = runCommand({ QStringLiteral("--quiet"), QStringLiteral("--mask"), mask, photos[0], single });
    // With --output-dir the results keep the photos' file names, which is how the loop at the end
    // finds them.
    const Run batch = runCommand(QStringList { QStringLiteral("--quiet"), QStringLiteral("--mask"), mask,
                                     QStringLiteral("--output-dir"), outputs }
        + photos);

    QCOMPARE(alone.exitCode, 0);
    QCOMPARE(alone.errors, QByteArray());
    // An image that cannot be read has the size 0 x 0, so this one comparison also catches an
    // output that is absent or unreadable.
    QCOMPARE(QImage(single).size(), QSize(96, 64));
    QCOMPARE(batch.exitCode, 0);
    QCOMPARE(batch.errors, QByteArray());
    for (const QString& photo : photos)
        QCOMPARE(QImage(QDir(outputs).filePath(QFileInfo(photo).fileName())).size(), QSize(96, 64));
}

// The decoder gives a JPEG cut short with its missing part grey; filled and
// written, it would pass for a photo.
void TestBadFiles::command_Should_FailPhoto_When_JpegIsCutShort()
{
    const QString cut = fixture(QStringLiteral("bad_truncated_in_scan_cat_451x300.jpg"));
    // The whole photo has the same size as the cut one, 451 x 300, so both can share the mask. In
    // the batch it comes second, which shows that the run goes on after the failure of the first.
    const QString whole = fixture(QStringLiteral("cat_451x300_exif_no_orientation.jpg"));
    const QString mask = fixture(QStringLiteral("mask_cat_451x300_rgba_red.png"));
    const QString single = folder.filePath(QStringLiteral("cut.jpg"));
    const QString outputs = folder.filePath(QStringLiteral("cut"));
    QVERIFY(QDir().mkpath(outputs));
    const QString list = folder.filePath(QStringLiteral("cut.txt"));
    QFile listFile(list);
    QVERIFY(listFile.open(QIODevice::WriteOnly));
    // A line of the list holds photo, mask and output path, separated by tabs.
    listFile.write((cut + '\t' + mask + '\t' + outputs + "/listed.jpg\n").toUtf8());
    // The list has to be closed here, because text still in QFile's buffer would not be seen by
    // the other process.
    listFile.close();
    const QByteArray damaged = " is damaged: the data ends before the last row\n";

    const Run alone = runCommand({ QStringLiteral("--quiet"), QStringLiteral("--mask"), mask, cut, single });
    const Run batch = runCommand({ QStringLiteral("--quiet"), QStringLiteral("--mask"), mask,
        QStringLiteral("--output-dir"), outputs, cut, whole });
    const Run listed = runCommand({ QStringLiteral("--quiet"), QStringLiteral("--batch"), list });

    QCOMPARE(alone.exitCode, 1);
    QCOMPARE(alone.errors, QByteArray("vellify-fill: photo ") + cut.toUtf8() + damaged);
    QVERIFY(!QFile::exists(single));
    QCOMPARE(batch.exitCode, 1);
    // The batch puts the photo's path in front of the message, and the message names the photo
    // again, so the path is expected twice.
    QCOMPARE(batch.errors, QByteArray("vellify-fill: ") + cut.toUtf8() + ": photo " + cut.toUtf8() + damaged);
    QCOMPARE(batch.out, QByteArray("1 filled, 0 skipped, 1 failed\n"));
    QVERIFY(!QFile::exists(QDir(outputs).filePath(QFileInfo(cut).fileName())));
    QVERIFY(QFile::exists(QDir(outputs).filePath(QFileInfo(whole).fileName())));
    QCOMPARE(listed.exitCode, 1);
    // Only the end of the message is compared for the list, so this test leaves open what comes
    // before it.
    QVERIFY2(listed.errors.endsWith(damaged), listed.errors.constData());
    QVERIFY(!QFile::exists(QDir(outputs).filePath(QStringLiteral("listed.jpg"))));
}

void TestBadFiles::command_Should_SkipAndNameFilesOfFolder_When_NotPhotos()
{
    const QString photos = folder.filePath(QStringLiteral("mixed"));
    const QString outputs = folder.filePath(QStringLiteral("mixed-out"));
    QVERIFY(QDir().mkpath(photos) && QDir().mkpath(outputs));
    const QDir in(photos);
    // This is the one real photo in the folder and it has the mask's size, so it gets filled. The
    // other three entries are an empty file, text under a PNG name and plain notes.
    QVERIFY(QFile::copy(photo112x75, in.filePath(QStringLiteral("a.png"))));
    QVERIFY(QFile::copy(fixture(QStringLiteral("bad_empty.jpg")), in.filePath(QStringLiteral("b.jpg"))));
    QVERIFY(QFile::copy(fixture(QStringLiteral("bad_text_file.png")), in.filePath(QStringLiteral("c.png"))));
    QFile notes(in.filePath(QStringLiteral("notes.txt")));
    QVERIFY(notes.open(QIODevice::WriteOnly) && notes.write("shot list\n") > 0);
    notes.close();

    const Run run = runCommand({ QStringLiteral("--quiet"), QStringLiteral("--mask"), mask112x75,
        QStringLiteral("--output-dir"), outputs, photos });

    // Files that merely turn up in a folder count as skipped and leave the exit code at 0, unlike
    // a bad photo named on the command line, which gives 1.
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, QByteArray("1 filled, 3 skipped, 0 failed\n"));
    // The lines are built in the order b.jpg, c.png, notes.txt and compared as one text, so the
    // command also has to report the files in that order.
    QByteArray expected;
    for (const char* name : { "b.jpg", "c.png", "notes.txt" })
        expected += QByteArray("vellify-fill: ") + in.filePath(QString::fromLatin1(name)).toUtf8() + ": not a photo\n";
    QCOMPARE(run.errors, expected);
    QCOMPARE(QDir(outputs).entryList(QDir::Files), QStringList { QStringLiteral("a.png") });
}

// The window treats a cut JPEG differently from the command: it opens the photo and warns, where
// the command fails it.
void TestBadFiles::loadFile_Should_WarnHowMuchIsMissing_When_JpegIsCutShort()
{
    const QString cut = fixture(QStringLiteral("bad_truncated_in_scan_cat_451x300.jpg"));
    MainWindow window;
    const auto shown = testsupport::answerMessage(&window);
    ErrorStreamCapture capture;

    window.loadFile(cut);
    const QByteArray printed = capture.text();

    // Rows 145 to 299 of 300 are grey: about half, whole rows of MCUs counted.
    QVERIFY(window.canvas->image);
    QVERIFY2(shown->startsWith(QStringLiteral("The file %1 is damaged: its data ends before the last row.").arg(cut)),
        qPrintable(*shown));
    const QRegularExpressionMatch percent = QRegularExpression(QStringLiteral(" (\\d+) % of the photo")).match(*shown);
    QVERIFY2(percent.hasMatch(), qPrintable(*shown));
    // Rows 145 to 299 are 155 of 300, or 51.7 %, which gives the lower limit of 51 once the
    // fraction is dropped. The upper limit leaves room for counting in whole rows of blocks.
    QVERIFY(percent.captured(1).toInt() >= 51 && percent.captured(1).toInt() <= 62);
    QCOMPARE(window.windowFilePath(), QFileInfo(cut).canonicalFilePath());
    QCOMPARE(printed, QByteArray());
}

void TestBadFiles::gifMask_Should_BeMeasuredByItsScreen()
{
    // Its first frame is 1 x 1, like the photo; its screen, what Qt decodes,
    // is 16000 x 16000 (1 GB), and is refused before decoding.
    const QString gif = testData(QStringLiteral("badfiles/13_gif_screen_16000x16000_first_frame_1x1.gif"));
    const QString output = folder.filePath(QStringLiteral("out.png"));

    // The photo is 1 x 1, like the GIF's first frame. A mask measured by that frame would pass the
    // size check, so the error with both sizes shows that the screen was measured.
    const Run run = runCommand({ QStringLiteral("--quiet"), QStringLiteral("--mask"), gif,
        fixture(QStringLiteral("cat_1x1_rgb8.png")), output });

    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.errors,
        QByteArray("vellify-fill: mask ") + gif.toUtf8() + " is 16000 x 16000 pixels, the photo is 1 x 1\n");
}

void TestBadFiles::reading_Should_PrintNothing_When_FileOpens_data()
{
    QTest::addColumn<QString>("file");

    // Damaged, but readable: the decoders warn about each of them.
    QTest::newRow("damaged text chunk") << fixture(QStringLiteral("bad_crc_text_chunk_cat_112x75.png"));
    QTest::newRow("Exif of garbage") << fixture(QStringLiteral("bad_exif_garbage_cat_451x300.jpg"));
}

void TestBadFiles::reading_Should_PrintNothing_When_FileOpens()
{
    QFETCH(QString, file);
    MainWindow window;
    ErrorStreamCapture capture;

    window.loadFile(file);
    const QByteArray printed = capture.text();

    // Without this check a file that was silently refused would also pass, since it too prints
    // nothing.
    QVERIFY(window.canvas->image);
    QCOMPARE(printed, QByteArray());
}

void TestBadFiles::dragEnter_Should_AcceptWhatTheReaderOpens_data()
{
    QTest::addColumn<QList<QUrl>>("urls");
    QTest::addColumn<bool>("accepted");

    const auto local = [](const QString& path) { return QList<QUrl> { QUrl::fromLocalFile(path) }; };
    // These two copies carry a suffix that contradicts their content, and the rows below expect
    // the content to decide: the PNG named .jpg is accepted, the MNG named .png is not.
    const QString pngNamedJpg = folder.filePath(QStringLiteral("cat.jpg"));
    QFile::copy(fixture(QStringLiteral("cat_1x1_rgb8.png")), pngNamedJpg);
    const QString mngNamedPng = folder.filePath(QStringLiteral("animation.png"));
    QFile::copy(
        testData(QStringLiteral("badfiles/13_mng_declares_20000x20000_opened_past_size_limit.mng")), mngNamedPng);

    QTest::newRow("JPEG") << local(fixture(QStringLiteral("cat_451x300_exif_orientation1.jpg"))) << true;
    QTest::newRow("GIF") << local(fixture(QStringLiteral("coffee_300x200_indexed8.gif"))) << true;
    QTest::newRow("PNG named .jpg") << local(pngNamedJpg) << true;
    // Dragging is accepted on the strength of a readable header. The same file is in
    // unreadableFiles(), so opening it is still refused.
    QTest::newRow("header of a bomb: refused when opened, with a message")
        << local(fixture(QStringLiteral("bomb_50000x50000_rgb8.png"))) << true;
    QTest::newRow("MNG") << local(
        testData(QStringLiteral("badfiles/13_mng_declares_100000x100000_crashed_decoder.mng")))
                         << false;
    QTest::newRow("MNG named .png") << local(mngNamedPng) << false;
    QTest::newRow("text named .png") << local(fixture(QStringLiteral("bad_text_file.png"))) << false;
    QTest::newRow("missing file") << local(folder.filePath(QStringLiteral("gone.png"))) << false;
    QTest::newRow("web link") << QList<QUrl> { QUrl(QStringLiteral("https://example.org/a.jpg")) } << false;
    QTest::newRow("no URL") << QList<QUrl>() << false;
}

void TestBadFiles::dragEnter_Should_AcceptWhatTheReaderOpens()
{
    QFETCH(QList<QUrl>, urls);
    QFETCH(bool, accepted);
    MainWindow window;
    QMimeData data;
    // The event keeps a pointer to data and does not copy it, so data has to outlive the event.
    data.setUrls(urls);
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // The event starts out ignored, so it can end up accepted only if the window's handler accepts
    // it.
    enter.ignore();

    QApplication::sendEvent(&window, &enter);

    QCOMPARE(enter.isAccepted(), accepted);
}

// The moc output is included below because the class with Q_OBJECT is declared in this source file
// and not in a header.
QTEST_MAIN(TestBadFiles)
#include "test_badfiles.moc"
