// vellify-fill on many photos: a batch gives every photo exactly the file a
// single call gives it, goes on past bad photos with one line each, resumes
// after being killed, and does not depend on how many photos run at once.

#include "commandrun.h"
#include "photometadata.h"
#include "photoreader.h"
#include "testenvironment.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

namespace {

using Run = testsupport::CommandRun;

// VELLIFY_FILL_COMMAND must be a string literal macro, since QStringLiteral takes nothing else.
// The defaults suit a call that reads no standard input and does not care where it runs; a test
// with relative paths has to pass its working folder.
Run runCommand(const QStringList& arguments, const QByteArray& standardInput = QByteArray(),
    const QString& workingFolder = QString())
{
    return testsupport::runProgram(QStringLiteral(VELLIFY_FILL_COMMAND), arguments, standardInput, workingFolder);
}

// A file that cannot be opened gives the same empty array as an empty file, so two missing files
// compare equal. The tests therefore pair this comparison with a check of the exit code or of the
// folder's listing.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// QFile::copy() never overwrites: it returns false when the target exists. Folders shared between
// tests are for that reason filled once and not copied again.
bool copyFixture(const char* name, const QString& target)
{
    return QFile::copy(testsupport::fixture(name), target);
}

// Names come back sorted, without their folder, and subfolders are left out. A folder that does
// not exist gives an empty list, the same as an empty one.
QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

// Starts the run into output and returns once its first output exists.
bool startUntilFirstOutput(QProcess* process, const QStringList& arguments, const QString& output)
{
    // The output folder goes last, because the arguments from manyPhotosArguments() end with
    // --output-dir and still need its value.
    process->start(QStringLiteral(VELLIFY_FILL_COMMAND), arguments + QStringList { output });
    if (!process->waitForStarted())
        return false;
    // Polling every 2 ms keeps the gap between the first output and the caller's signal short, so
    // that most of the batch is still to do. The limit of 120000 ms bounds the wait when no file
    // ever appears.
    QElapsedTimer clock;
    clock.start();
    while (filesIn(output).isEmpty() && process->state() == QProcess::Running && clock.elapsed() < 120000)
        QThread::msleep(2);
    // The loop can also end without an output, so the folder is read once more; only a file in it
    // counts as success.
    return !filesIn(output).isEmpty();
}

// The photos of the shared-mask tests: JPEGs (kept blocks), a PNG, a BMP and
// a TIFF of the mask's size, and one turned upright to another size.
const char* const MaskSizedPhotos[] = {
    "cat_451x300_exif_orientation1.jpg",
    "cat_451x300_exif_orientation3.jpg",
    "cat_451x300_exif_no_orientation.jpg",
    "cat_451x300_rgb8_no_exif.png",
};

// It is 451 x 300 pixels, so it fits the photos of MaskSizedPhotos and neither the 300 x 200 BMP
// nor the photo that stands upright at 300 x 451.
const char* const SharedMask = "mask_cat_451x300_rgba_red.png";

// The expected counts of the kill and stop tests are worked out from this number. The copies get
// two-digit names, so a value above 100 would upset their sort order.
const int ManyPhotos = 16;

}

class TestBatchFill : public QObject {
    Q_OBJECT

private slots:
    void sharedMask_Should_WriteTheFilesOfSingleCalls();
    void sixteenBitPhotos_Should_KeepTheirDepthInABatch();
    void jobs_Should_NotChangeTheFiles();
    void list_Should_FillTheGoodPhotosAndReportEachBadOne();
    void list_Should_BeReadFromStandardInput();
    void method_Should_FillEveryPhotoOfABatch_data();
    void method_Should_FillEveryPhotoOfABatch();
    void skipExisting_Should_FinishAKilledRun();
    void terminate_Should_StopCleanlyBetweenPhotos();
    void refusedBatch_Should_WriteNothing_data();
    void refusedBatch_Should_WriteNothing();
    void resultOverASelectionOrMissingFolder_Should_RefuseTheBatch_data();
    void resultOverASelectionOrMissingFolder_Should_RefuseTheBatch();
    void outputFolder_Should_BeMade_When_SeveralRunsShareAFreshOne();

private:
    QString newFolder(const QString& name);
    QString photoFolder();
    QStringList manyPhotosArguments();

    // Removed with everything in it when the test object is destroyed. Every path made below it
    // must have a name no other test uses, unless sharing is intended.
    QTemporaryDir folder;
};

// mkpath() creates missing parents and succeeds when the folder is already there, so calling this
// twice with one name is fine. Files from the earlier call stay; nothing is emptied.
QString TestBatchFill::newFolder(const QString& name)
{
    const QString path = folder.filePath(name);
    QDir().mkpath(path);
    return path;
}

// A folder of photos with the mask among them, as a shoot's folder often is;
// the rotated photo is 300 x 451 upright, so it is skipped.
QString TestBatchFill::photoFolder()
{
    const QString photos = folder.filePath(QStringLiteral("shoot"));
    // An existing folder is taken as complete, which lets two tests use the same seven files in
    // whatever order they run.
    if (QDir(photos).exists())
        return photos;
    QDir().mkpath(photos);
    for (const char* name : MaskSizedPhotos)
        copyFixture(name, photos + QLatin1Char('/') + QString::fromLatin1(name));
    copyFixture("cat_451x300_exif_orientation6.jpg", photos + QStringLiteral("/rotated.jpg"));
    copyFixture("coffee_300x200_rgb24.bmp", photos + QStringLiteral("/coffee.bmp"));
    copyFixture(SharedMask, photos + QStringLiteral("/mask.png"));
    return photos;
}

// One batch over the folder is compared with one call per photo. Both sides must get the same mask
// and guide, or the bytes would differ for a reason that has nothing to do with batching.
void TestBatchFill::sharedMask_Should_WriteTheFilesOfSingleCalls()
{
    const QString photos = photoFolder();
    const QString mask = photos + QStringLiteral("/mask.png");
    const QString batchOut = newFolder(QStringLiteral("shared-batch"));
    const QString singleOut = newFolder(QStringLiteral("shared-single"));

    const Run batch
        = runCommand({ QStringLiteral("--mask"), mask, QStringLiteral("--guide"), QStringLiteral("250,0,250,299"),
            QStringLiteral("--output-dir"), batchOut, QStringLiteral("--suffix"), QStringLiteral("-clean"), photos });

    QCOMPARE(batch.exitCode, 0);
    // The folder holds seven files: four photos of the mask's size are filled, coffee.bmp and
    // rotated.jpg are skipped, and mask.png is counted in neither number although it lies among
    // the photos. Skipped photos leave the exit code at 0.
    QCOMPARE(batch.out, QByteArray("4 filled, 2 skipped, 0 failed\n"));
    const QList<QByteArray> lines = batch.errors.split('\n');
    // Two messages, each ended by a line feed, split into three parts, the last one empty.
    QCOMPARE(lines.size(), 3);
    // The messages are expected in name order, coffee before rotated. Only their beginning is
    // compared, so the wording after the photo's size is free to change.
    QVERIFY2(lines.at(0).startsWith("vellify-fill: " + QFile::encodeName(photos)
                 + "/coffee.bmp: skipped: the photo "
                   "is 300 x 200 pixels"),
        batch.errors.constData());
    QVERIFY2(lines.at(1).startsWith("vellify-fill: " + QFile::encodeName(photos)
                 + "/rotated.jpg: skipped: the photo "
                   "is 300 x 451 pixels"),
        batch.errors.constData());
    QStringList expected;
    for (const char* name : MaskSizedPhotos) {
        const QString photo = QString::fromLatin1(name);
        // The single result keeps the photo's name and with it the extension, so both runs write
        // the same file format.
        const QString output = singleOut + QLatin1Char('/') + photo;
        QCOMPARE(runCommand({ QStringLiteral("--quiet"), QStringLiteral("--mask"), mask, QStringLiteral("--guide"),
                                QStringLiteral("250,0,250,299"), photos + QLatin1Char('/') + photo, output })
                     .exitCode,
            0);
        // The suffix goes before the last dot: cat_451x300_rgb8_no_exif.png splits into
        // cat_451x300_rgb8_no_exif and png, and becomes cat_451x300_rgb8_no_exif-clean.png.
        const QString batchName
            = photo.section(QLatin1Char('.'), 0, -2) + QStringLiteral("-clean.") + photo.section(QLatin1Char('.'), -1);
        expected << batchName;
        QVERIFY2(fileBytes(batchOut + QLatin1Char('/') + batchName) == fileBytes(output), qPrintable(batchName));
    }
    // filesIn() sorts by name and QCOMPARE is sensitive to order. Comparing the whole list also
    // shows that neither the skipped photos nor the mask left a file.
    expected.sort();
    QCOMPARE(filesIn(batchOut), expected);
}

// A batch fills each 16-bit photo as a single call does, at its depth; one
// written as a JPEG says so on its own line and counts as filled.
void TestBatchFill::sixteenBitPhotos_Should_KeepTheirDepthInABatch()
{
    const QString photos = newFolder(QStringLiteral("deep"));
    copyFixture("cat_113x75_rgb16.png", photos + QStringLiteral("/a.png"));
    copyFixture("cat_113x75_grey16_lzw.tif", photos + QStringLiteral("/b.tif"));
    const QString mask = testsupport::fixture("mask_cat_113x75_rgba_red.png");
    const QString batchOut = newFolder(QStringLiteral("deep-batch"));
    const QString singleOut = newFolder(QStringLiteral("deep-single"));
    const QString list = folder.filePath(QStringLiteral("deep.txt"));
    QFile listFile(list);
    QVERIFY(listFile.open(QIODevice::WriteOnly));
    listFile.write(QFile::encodeName(photos + QStringLiteral("/a.png\t") + mask + QStringLiteral("\t") + batchOut
        + QStringLiteral("/a.png\n") + photos + QStringLiteral("/b.tif\t") + mask + QStringLiteral("\t") + batchOut
        + QStringLiteral("/b.tif\n") + photos + QStringLiteral("/a.png\t") + mask + QStringLiteral("\t") + batchOut
        + QStringLiteral("/a.jpg\n")));
    listFile.close();

    const Run batch = runCommand({ QStringLiteral("--batch"), list, QStringLiteral("--jobs"), QStringLiteral("2") });

    QCOMPARE(batch.exitCode, 0);
    QCOMPARE(batch.out, QByteArray("3 filled, 0 skipped, 0 failed\n"));
    QCOMPARE(batch.errors,
        "vellify-fill: " + QFile::encodeName(photos)
            + "/a.png: written with 8 bits per channel, the most a JPG file holds\n");
    for (const QString& name : { QStringLiteral("a.png"), QStringLiteral("b.tif") }) {
        const QString single = singleOut + QLatin1Char('/') + name;
        QCOMPARE(runCommand({ QStringLiteral("--quiet"), QStringLiteral("--mask"), mask,
                                photos + QLatin1Char('/') + name, single })
                     .exitCode,
            0);
        const QImage written(batchOut + QLatin1Char('/') + name);
        QCOMPARE(written.depth(), QImage(photos + QLatin1Char('/') + name).depth());
        QCOMPARE(written, QImage(single));
    }
}

void TestBatchFill::jobs_Should_NotChangeTheFiles()
{
    const QString photos = photoFolder();
    const QString one = newFolder(QStringLiteral("jobs-1"));
    const QString two = newFolder(QStringLiteral("jobs-2"));
    // The order matters: entries 0 to 3 are the mask and quality options, entry 4 is a single
    // photo and entry 5 the folder that contains it. The later runs take the first four with
    // mid(0, 4) and add the folder alone, which removes the clash.
    const QStringList common
        = { QStringLiteral("--mask"), photos + QStringLiteral("/mask.png"), QStringLiteral("--quality"),
              QStringLiteral("92"), photos + QLatin1Char('/') + QString::fromLatin1(MaskSizedPhotos[0]), photos };

    const Run first
        = runCommand(QStringList { QStringLiteral("--jobs"), QStringLiteral("1"), QStringLiteral("--output-dir"), one,
                         QStringLiteral("--suffix"), QStringLiteral("_") }
            + common);
    const Run second
        = runCommand(QStringList { QStringLiteral("--jobs"), QStringLiteral("2"), QStringLiteral("--output-dir"), two,
                         QStringLiteral("--suffix"), QStringLiteral("_") }
            + common);

    // The first photo, given on its own and again in its folder, would be
    // written twice to one file: refused.
    QCOMPARE(first.exitCode, 1);
    QVERIFY(first.errors.contains("would both be written to"));
    // The clash is found before any photo is filled, so the three photos without a clash are not
    // written either. This also leaves the folder empty for the next run.
    QVERIFY(filesIn(one).isEmpty());

    const Run third
        = runCommand(QStringList { QStringLiteral("--jobs"), QStringLiteral("1"), QStringLiteral("--output-dir"), one }
            + common.mid(0, 4) + QStringList { photos });
    const Run fourth
        = runCommand(QStringList { QStringLiteral("--jobs"), QStringLiteral("2"), QStringLiteral("--output-dir"), two }
            + common.mid(0, 4) + QStringList { photos });
    QCOMPARE(third.exitCode, 0);
    QCOMPARE(fourth.exitCode, 0);
    // Two photos at a time may finish in another order, yet the summary and the messages about
    // skipped photos must come out identical, byte for byte.
    QCOMPARE(fourth.out, third.out);
    QCOMPARE(fourth.errors, third.errors);
    // The four photos of MaskSizedPhotos; the two of another size and the mask give no file.
    QCOMPARE(filesIn(one).size(), 4);
    QCOMPARE(filesIn(two), filesIn(one));
    for (const QString& name : filesIn(one))
        QVERIFY2(
            fileBytes(two + QLatin1Char('/') + name) == fileBytes(one + QLatin1Char('/') + name), qPrintable(name));
}

// The three bad entries fail in different ways: a photo cut off in its header, a mask that does
// not exist, and a mask one pixel too narrow. Good entries stand before and after them, so a run
// that gave up at the first failure would miss rocket.jpg.
void TestBatchFill::list_Should_FillTheGoodPhotosAndReportEachBadOne()
{
    const QString listFolder = newFolder(QStringLiteral("listed"));
    QVERIFY(copyFixture("cat_451x300_rgb8_no_exif.png", listFolder + QStringLiteral("/cat.png")));
    QVERIFY(copyFixture(SharedMask, listFolder + QStringLiteral("/cat-mask.png")));
    QVERIFY(copyFixture("mask_cat_450x300_rgba_red_wrong_size.png", listFolder + QStringLiteral("/narrow.png")));
    QVERIFY(copyFixture("bad_truncated_in_header_100x100.jpg", listFolder + QStringLiteral("/broken.jpg")));
    QVERIFY(copyFixture("rocket_640x427_exif_iptc_xmp_icc.jpg", listFolder + QStringLiteral("/rocket.jpg")));
    // A new QImage has undefined pixels, so it is made transparent before the spot is drawn. The
    // spot is opaque white, x from 420 to 469 and y from 300 to 339, that is 50 x 40 pixels.
    QImage rocketMask(640, 427, QImage::Format_ARGB32);
    rocketMask.fill(Qt::transparent);
    for (int y = 300; y < 340; ++y)
        for (int x = 420; x < 470; ++x)
            rocketMask.setPixel(x, y, 0xFFFFFFFF);
    QVERIFY(rocketMask.save(listFolder + QStringLiteral("/rocket-mask.png")));
    const QString results = newFolder(QStringLiteral("listed/results"));
    const QString list = listFolder + QStringLiteral("/photos.txt");
    {
        // The enclosing block closes the file before the command starts. QFile buffers what is
        // written, so with the file still open the command could read a list that is cut short or
        // empty.
        QFile file(list);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Five of these lines are photos; the two comments and the blank line are not. The paths
        // are relative to the list's own folder, and cat.png may be the input three times because
        // each line names another output.
        file.write("# shop photos\r\n"
                   "cat.png\tcat-mask.png\tresults/cat.png\r\n"
                   "\r\n"
                   "broken.jpg\tcat-mask.png\tresults/broken.png\r\n"
                   "cat.png\tmissing-mask.png\tresults/cat-missing.png\r\n"
                   "   # an indented comment\r\n"
                   "cat.png\tnarrow.png\tresults/cat-narrow.png\r\n"
                   "rocket.jpg\trocket-mask.png\tresults/rocket.jpg\r\n");
    }

    const Run run = runCommand({ QStringLiteral("--batch"), list, QStringLiteral("--jobs"), QStringLiteral("2") });

    // One failed photo is enough for exit code 1, even though the two good ones are written.
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.out, QByteArray("2 filled, 0 skipped, 3 failed\n"));
    const QList<QByteArray> lines = run.errors.split('\n');
    // Three messages and the empty part after the last line feed. Two photos run at once, but the
    // messages are expected in the order of the list.
    QCOMPARE(lines.size(), 4);
    QVERIFY(lines.last().isEmpty());
    const QByteArray where = QFile::encodeName(listFolder);
    QCOMPARE(lines.at(0), "vellify-fill: " + where + "/broken.jpg: cannot read photo " + where + "/broken.jpg");
    QCOMPARE(lines.at(1), "vellify-fill: " + where + "/cat.png: cannot read mask " + where + "/missing-mask.png");
    QCOMPARE(lines.at(2),
        "vellify-fill: " + where + "/cat.png: mask " + where
            + "/narrow.png is 450 x 300 pixels, the photo is 451 x 300");
    // The outputs named for the failed photos, broken.png, cat-missing.png and cat-narrow.png,
    // must not exist, not even as empty files.
    QCOMPARE(filesIn(results), QStringList({ QStringLiteral("cat.png"), QStringLiteral("rocket.jpg") }));

    const QString single = folder.filePath(QStringLiteral("rocket-single.jpg"));
    QCOMPARE(runCommand({ QStringLiteral("--mask"), listFolder + QStringLiteral("/rocket-mask.png"),
                            listFolder + QStringLiteral("/rocket.jpg"), single })
                 .exitCode,
        0);
    // With only a mask given, a line of the list means the same as a single call with those three
    // paths.
    QCOMPARE(fileBytes(results + QStringLiteral("/rocket.jpg")), fileBytes(single));
}

void TestBatchFill::list_Should_BeReadFromStandardInput()
{
    // This becomes the command's working folder. The results go to a separate folder, so an output
    // resolved against the wrong one would not be found.
    const QString work = newFolder(QStringLiteral("stdin"));
    QVERIFY(copyFixture("cat_451x300_exif_orientation1.jpg", work + QStringLiteral("/a.jpg")));
    QVERIFY(copyFixture(SharedMask, work + QStringLiteral("/m.png")));
    const QString results = newFolder(QStringLiteral("stdin-results"));

    // Relative INPUT and MASK from the current folder, OUTPUT from --output-dir.
    const Run run = runCommand({ QStringLiteral("--batch"), QStringLiteral("-"), QStringLiteral("--output-dir"),
                                   results, QStringLiteral("--quiet") },
        "a.jpg\tm.png\tfilled.png\n", work);

    QCOMPARE(run.exitCode, 0);
    // --quiet does not silence the summary on standard output.
    QCOMPARE(run.out, QByteArray("1 filled, 0 skipped, 0 failed\n"));
    QVERIFY(run.errors.isEmpty());
    // A missing or undecodable file gives a null QImage of size 0 x 0, so this one comparison
    // covers existence, format and size.
    QCOMPARE(QImage(results + QStringLiteral("/filled.png")).size(), QSize(451, 300));
}

void TestBatchFill::method_Should_FillEveryPhotoOfABatch_data()
{
    QTest::addColumn<bool>("list");
    QTest::addColumn<QString>("method");

    for (const char* method : { "classic", "detailed" }) {
        QTest::addRow("shared mask, %s", method) << false << QString::fromLatin1(method);
        QTest::addRow("list, %s", method) << true << QString::fromLatin1(method);
    }
}

// Both forms of a batch fill with the method and the variant given, as a
// single call does.
void TestBatchFill::method_Should_FillEveryPhotoOfABatch()
{
    QFETCH(bool, list);
    QFETCH(QString, method);
    const QString work = newFolder(QStringLiteral("method-") + method + (list ? "-list" : "-shared"));
    const QString photo = work + QStringLiteral("/cat.png");
    const QString mask = work + QStringLiteral("/mask.png");
    QVERIFY(copyFixture("cat_451x300_rgb8_no_exif.png", photo));
    QVERIFY(copyFixture(SharedMask, mask));
    const QString results = newFolder(work.section(QLatin1Char('/'), -1) + QStringLiteral("-results"));
    const QStringList fill = { QStringLiteral("--quiet"), QStringLiteral("--method"), method,
        QStringLiteral("--variant"), QStringLiteral("2") };
    const QString single = folder.filePath(QStringLiteral("single-") + method + QStringLiteral(".png"));
    QCOMPARE(runCommand(fill + QStringList { QStringLiteral("--mask"), mask, photo, single }).exitCode, 0);
    // The other method fills this photo otherwise, so a batch that filled
    // with it would show.
    QStringList otherFill = fill;
    otherFill[2] = method == QLatin1String("classic") ? QStringLiteral("detailed") : QStringLiteral("classic");
    const QString other = folder.filePath(QStringLiteral("other-") + method + QStringLiteral(".png"));
    QCOMPARE(runCommand(otherFill + QStringList { QStringLiteral("--mask"), mask, photo, other }).exitCode, 0);
    QVERIFY(QImage(other) != QImage(single));

    const Run run = list
        ? runCommand(fill
                + QStringList { QStringLiteral("--batch"), QStringLiteral("-"), QStringLiteral("--output-dir"),
                    results },
            "cat.png\tmask.png\tcat.png\n", work)
        : runCommand(
            fill + QStringList { QStringLiteral("--mask"), mask, QStringLiteral("--output-dir"), results, photo });

    QCOMPARE(run.exitCode, 0);
    QCOMPARE(fileBytes(results + QStringLiteral("/cat.png")), fileBytes(single));
}

// Sixteen copies of a small camera JPEG and a mask for a spot on them: enough
// photos one at a time to stop the run after its first output.
QStringList TestBatchFill::manyPhotosArguments()
{
    const QString photos = folder.filePath(QStringLiteral("many"));
    const QString mask = folder.filePath(QStringLiteral("spot.png"));
    // Both tests that interrupt a run share these photos; only the first one pays for the copies
    // and the mask.
    if (!QDir(photos).exists()) {
        QDir().mkpath(photos);
        // The number is padded to two digits, rocket-00.jpg to rocket-15.jpg, so that name order
        // is also number order.
        for (int i = 0; i < ManyPhotos; ++i)
            copyFixture("rocket_640x427_exif_iptc_xmp_icc.jpg",
                photos + QStringLiteral("/rocket-%1.jpg").arg(i, 2, 10, QLatin1Char('0')));
        // The spot covers x from 200 to 299 and y from 100 to 179, 100 x 80 opaque white pixels on
        // a transparent ground.
        QImage spot(640, 427, QImage::Format_ARGB32);
        spot.fill(Qt::transparent);
        for (int y = 100; y < 180; ++y)
            for (int x = 200; x < 300; ++x)
                spot.setPixel(x, y, 0xFFFFFFFF);
        spot.save(mask);
    }
    // The list deliberately ends with --output-dir: the caller must append the folder directly
    // after it and any further option after that. One job at a time keeps the batch long enough to
    // be interrupted.
    return { QStringLiteral("--mask"), mask, QStringLiteral("--jobs"), QStringLiteral("1"), photos,
        QStringLiteral("--output-dir") };
}

// Killed outright after its first output, the run leaves complete files only;
// run again with --skip-existing it fills the rest, and every file is the one
// an uninterrupted run writes.
void TestBatchFill::skipExisting_Should_FinishAKilledRun()
{
    const QStringList arguments = manyPhotosArguments();
    const QString reference = newFolder(QStringLiteral("many-reference"));
    const QString resumed = newFolder(QStringLiteral("many-resumed"));
    QProcess killed;
    QVERIFY(startUntilFirstOutput(&killed, arguments, resumed));
    // kill() gives the process no chance to tidy up, so whatever stands in the folder now is what
    // the command had put there by itself.
    killed.kill();
    QVERIFY(killed.waitForFinished());
    // Listed only after the process has ended, so the number cannot grow any more. At least one
    // file is there, as startUntilFirstOutput() made sure.
    const QStringList left = filesIn(resumed);
    // With all 16 files present the second run would have nothing left to fill and the test would
    // prove nothing, so this counts as a failure.
    QVERIFY2(left.size() < ManyPhotos, "the run finished before it could be killed");

    const Run second = runCommand(arguments + QStringList { resumed, QStringLiteral("--skip-existing") });
    const Run whole = runCommand(arguments + QStringList { reference });

    QCOMPARE(second.exitCode, 0);
    // If 3 files were left, the second run must report 13 filled and 3 skipped: finished files are
    // not filled again.
    QCOMPARE(second.out,
        QStringLiteral("%1 filled, %2 skipped, 0 failed\n").arg(ManyPhotos - left.size()).arg(left.size()).toUtf8());
    QCOMPARE(whole.exitCode, 0);
    QCOMPARE(filesIn(resumed), filesIn(reference));
    QCOMPARE(filesIn(resumed).size(), ManyPhotos);
    for (const QString& name : filesIn(reference)) {
        QImage decoded;
        PhotoMetadata metadata;
        // Decoding shows that each file is a complete image; the comparison after it shows that it
        // is also the same image file an undisturbed run gives.
        QVERIFY2(PhotoReader::readUpright(resumed + QLatin1Char('/') + name, &decoded, &metadata), qPrintable(name));
        QVERIFY2(fileBytes(resumed + QLatin1Char('/') + name) == fileBytes(reference + QLatin1Char('/') + name),
            qPrintable(name));
    }
}

// A polite stop (SIGTERM, as a job runner sends, or Ctrl+C) lets the photo
// being filled go, writes no part of it, says how many are left, and ends
// the process as the signal would.
void TestBatchFill::terminate_Should_StopCleanlyBetweenPhotos()
{
#ifdef Q_OS_WIN
    // QSKIP returns from the test, so on Windows nothing below it runs.
    QSKIP("QProcess::terminate() sends no signal to a console program on Windows");
#endif
    const QStringList arguments = manyPhotosArguments();
    const QString stopped = newFolder(QStringLiteral("many-stopped"));
    QProcess process;
    QVERIFY(startUntilFirstOutput(&process, arguments, stopped));
    process.terminate();
    QVERIFY(process.waitForFinished());

    const int written = filesIn(stopped).size();
    QVERIFY2(written < ManyPhotos, "the run finished before it could be stopped");
    // QProcess reports CrashExit when a signal ended the process. A command that caught the signal
    // and then returned an exit code of its own would show NormalExit here.
    QCOMPARE(process.exitStatus(), QProcess::CrashExit);
    // The summary must agree with the files on disk. With 2 files written it says 2 filled, and
    // the message on standard error says 14 of 16 not done, which includes the photo that was
    // interrupted.
    QCOMPARE(process.readAllStandardOutput(), QStringLiteral("%1 filled, 0 skipped, 0 failed\n").arg(written).toUtf8());
    QCOMPARE(process.readAllStandardError(),
        QStringLiteral("vellify-fill: stopped, %1 of %2 photos not done; --skip-existing resumes the batch\n")
            .arg(ManyPhotos - written)
            .arg(ManyPhotos)
            .toUtf8());
    for (const QString& name : filesIn(stopped)) {
        QImage decoded;
        PhotoMetadata metadata;
        QVERIFY2(PhotoReader::readUpright(stopped + QLatin1Char('/') + name, &decoded, &metadata), qPrintable(name));
    }
}

void TestBatchFill::refusedBatch_Should_WriteNothing_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("message");

    const QString mask = testsupport::fixture(SharedMask);
    const QString cat = testsupport::fixture("cat_451x300_rgb8_no_exif.png");
    const QString fixtures = QFileInfo(cat).path();

    QTest::newRow("output folder is a file") << QStringList { "--mask", mask, "--output-dir", "OUT/list.txt", cat } << 1
                                             << QByteArray("cannot make the folder");
    QTest::newRow("two results in one file") << QStringList { "--mask", mask, "--output-dir", "OUT", cat, cat } << 1
                                             << QByteArray("would both be written to");
    QTest::newRow("result over its photo") << QStringList { "--mask", mask, "--output-dir", fixtures, cat } << 1
                                           << QByteArray("would be written over the photo");
    QTest::newRow("mask unreadable") << QStringList { "--mask", testsupport::fixture("bad_text_file.png"),
        "--output-dir", "OUT", cat } << 1
                                     << QByteArray("cannot read mask");
    QTest::newRow("list missing") << QStringList { "--batch", "missing.txt" } << 1
                                  << QByteArray("cannot read the list missing.txt");
    QTest::newRow("batch with inputs") << QStringList { "--batch", "-", cat } << 2
                                       << QByteArray("--batch takes no INPUT");
    QTest::newRow("suffix naming a folder") << QStringList { "--mask", mask, "--output-dir", "OUT", "--suffix", "/x",
        cat } << 2 << QByteArray("bad --suffix");
    QTest::newRow("no jobs") << QStringList { "--mask", mask, "--output-dir", "OUT", "--jobs", "0", cat } << 2
                             << QByteArray("bad --jobs '0'");
    QTest::newRow("jobs for one photo") << QStringList { "--mask", mask, "--jobs", "2", cat, "out.png" } << 2
                                        << QByteArray("need --output-dir or --batch");
}

void TestBatchFill::refusedBatch_Should_WriteNothing()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QByteArray, message);
    const QString output = newFolder(QStringLiteral("refused"));
    arguments.replaceInStrings(QRegularExpression(QStringLiteral("^OUT(?=/|$)")), output);
    const QStringList before = filesIn(QFileInfo(testsupport::fixture(SharedMask)).path());

    QFile blocker(output + QStringLiteral("/list.txt"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    const Run run = runCommand(arguments, QByteArray(), folder.path());

    QCOMPARE(run.exitCode, status);
    QVERIFY2(run.errors.contains(message), run.errors.constData());
    QVERIFY(run.errors.startsWith("vellify-fill: "));
    QVERIFY(run.out.isEmpty());
    QCOMPARE(filesIn(output), QStringList { QStringLiteral("list.txt") });
    QCOMPARE(blocker.size(), qint64(0));
    QCOMPARE(filesIn(QFileInfo(testsupport::fixture(SharedMask)).path()), before);
}

// Refused before any photo is filled, and each cause named: a result that
// would replace a mask or donor (of the shared selection or of another line
// of a list), or OUTPUT folders that do not exist. The work folder holds the
// photos ph/d.png, ph/m.png and ph/n.png, the masks ms/m.png and ms/n.png,
// the donor ms/d.png and the list list.txt.
void TestBatchFill::resultOverASelectionOrMissingFolder_Should_RefuseTheBatch_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<QByteArray>("errors");

    QTest::newRow("result over the shared mask")
        << QStringList { "--mask", "ms/m.png", "--output-dir", "ms", "ph/m.png" } << QByteArray()
        << QByteArray("vellify-fill: the result of ph/m.png would be written over the mask ms/m.png\n"
                      "vellify-fill: nothing filled: every photo needs an output file of its own\n");
    QTest::newRow("result over the shared donor, photos of a folder")
        << QStringList { "--mask", "ms/m.png", "--donor", "ms/d.png", "--output-dir", "ms", "ph" } << QByteArray()
        << QByteArray("vellify-fill: the result of ph/d.png would be written over the donor ms/d.png\n"
                      "vellify-fill: the result of ph/m.png would be written over the mask ms/m.png\n"
                      "vellify-fill: nothing filled: every photo needs an output file of its own\n");
    QTest::newRow("line 1's OUTPUT is line 2's MASK")
        << QStringList { "--batch", "list.txt" }
        << QByteArray("ph/m.png\tms/m.png\tms/n.png\nph/n.png\tms/n.png\tn.png\n")
        << QByteArray("vellify-fill: the result of ph/m.png would be written over the mask ms/n.png\n"
                      "vellify-fill: nothing filled: every photo needs an output file of its own\n");
    QTest::newRow("OUTPUT folders missing")
        << QStringList { "--batch", "list.txt" }
        << QByteArray("ph/m.png\tms/m.png\tclean/m.png\nph/n.png\tms/n.png\tclean/n.png\nph/n.png\tms/n.png\tn.png\n")
        << QByteArray("vellify-fill: cannot write clean/m.png: the folder WORK/clean does not exist\n"
                      "vellify-fill: nothing filled: every OUTPUT needs a folder to be written to\n");
}

void TestBatchFill::resultOverASelectionOrMissingFolder_Should_RefuseTheBatch()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, list);
    QFETCH(QByteArray, errors);
    QTemporaryDir work;
    QVERIFY(QDir(work.path()).mkpath(QStringLiteral("ph")) && QDir(work.path()).mkpath(QStringLiteral("ms")));
    for (const char* name : { "d.png", "m.png", "n.png" })
        QVERIFY(copyFixture("cat_451x300_rgb8_no_exif.png", work.filePath(QStringLiteral("ph/") + name)));
    for (const char* name : { "m.png", "n.png" })
        QVERIFY(copyFixture(SharedMask, work.filePath(QStringLiteral("ms/") + name)));
    QImage donor(451, 300, QImage::Format_RGB32);
    donor.fill(Qt::white);
    QVERIFY(donor.save(work.filePath(QStringLiteral("ms/d.png"))));
    const QByteArray donorBytes = fileBytes(work.filePath(QStringLiteral("ms/d.png")));
    QFile listFile(work.filePath(QStringLiteral("list.txt")));
    QVERIFY(listFile.open(QIODevice::WriteOnly) && listFile.write(list) == list.size());
    listFile.close();
    const QByteArray mask = fileBytes(testsupport::fixture(SharedMask));

    const Run run = runCommand(arguments, QByteArray(), work.path());

    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.errors, QByteArray(errors).replace("WORK", QFile::encodeName(work.path())));
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(filesIn(work.path()), QStringList { QStringLiteral("list.txt") });
    QCOMPARE(filesIn(work.filePath(QStringLiteral("ms"))), QStringList({ "d.png", "m.png", "n.png" }));
    for (const char* name : { "m.png", "n.png" })
        QCOMPARE(fileBytes(work.filePath(QStringLiteral("ms/") + name)), mask);
    QCOMPARE(fileBytes(work.filePath(QStringLiteral("ms/d.png"))), donorBytes);
}

// As the README's job-runner example has it: slices of one shoot, started at
// once on a fresh folder, all write into it.
void TestBatchFill::outputFolder_Should_BeMade_When_SeveralRunsShareAFreshOne()
{
    const QString clean = folder.filePath(QStringLiteral("fresh/clean"));
    QVector<QProcess*> runs;
    for (const char* photo : MaskSizedPhotos) {
        auto* run = new QProcess(this);
        run->start(QStringLiteral(VELLIFY_FILL_COMMAND),
            { "--quiet", "--jobs", "1", "--skip-existing", "--mask", testsupport::fixture(SharedMask), "--output-dir",
                clean, testsupport::fixture(photo) });
        runs << run;
    }

    for (QProcess* run : runs) {
        QVERIFY(run->waitForFinished(300000));
        QCOMPARE(run->exitCode(), 0);
        QCOMPARE(run->readAllStandardError(), QByteArray());
        QCOMPARE(run->readAllStandardOutput(), QByteArray("1 filled, 0 skipped, 0 failed\n"));
        delete run;
    }
    QCOMPARE(filesIn(clean).size(), int(std::size(MaskSizedPhotos)));
}

// Creates a QCoreApplication and no GUI application, so the tests run without a display; QImage
// needs none.
QTEST_GUILESS_MAIN(TestBatchFill)
#include "test_batchfill.moc"
