// A write that fails says why, in the program's message and in vellify-fill's
// one line: a missing folder, a folder in the way, a full or read-only disk,
// no permission, a name without a writable format.

#include "commandrun.h"
#include "mainwindow.h"
#include "modaldialogs.h"
#include "scribblearea.h"
#include "testenvironment.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#if defined(Q_OS_UNIX)
#include <unistd.h>
#endif

using testsupport::fixture;

namespace {

// Provokes failing writes and compares the whole message, once through MainWindow and its message
// box and once through the error output and exit code of the command-line program. Before each
// test, and each data row, init() prepares a fresh settings store and a folder that already holds
// the obstacles. The rows name a path inside that folder and a reason in which %1 stands for the
// folder, filled in when the test runs because the folder's name is not known earlier. Conditions
// that cannot be set up on a machine lead to a skipped test instead of a failure.
QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// Uses the effective user id, since that is what decides file access. Root ignores the permission
// bits, so the permission test cannot work for it. Systems other than Unix report false.
bool runsAsRoot()
{
#if defined(Q_OS_UNIX)
    return geteuid() == 0;
#else
    return false;
#endif
}

}

class TestWriteReasons : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void save_Should_SayWhy_data();
    void save_Should_SayWhy();
    void saveMask_Should_SayWhy();
    void save_Should_SayPermissionDenied();
    void command_Should_SayWhy_data();
    void command_Should_SayWhy();
    void command_Should_SayDiskIsFullOrReadOnly_data();
    void command_Should_SayDiskIsFullOrReadOnly();

private:
    std::unique_ptr<testsupport::TemporarySettings> settings;
    std::unique_ptr<QTemporaryDir> folder;
};

void TestWriteReasons::initTestCase()
{
    // Native dialogs are not Qt widgets the test can operate; with Qt's own file dialog,
    // saveMask_Should_SayWhy() can choose a name and accept it.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
}

void TestWriteReasons::init()
{
    settings = std::make_unique<testsupport::TemporarySettings>();
    folder = std::make_unique<QTemporaryDir>();
    // A folder with the name of a photo: saving to photo.jpg must fail because of it. Tests that
    // need another reason have to use a different name.
    QVERIFY(QDir(folder->path()).mkdir(QStringLiteral("photo.jpg")));
    QFile file(folder->filePath(QStringLiteral("afile")));
    // Opening for writing creates an empty file, which the rows then use as if it were a folder.
    // It is closed when the local QFile goes out of scope.
    QVERIFY(file.open(QIODevice::WriteOnly));
}

void TestWriteReasons::save_Should_SayWhy_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");

    QTest::newRow("folder missing") << "missing/photo.jpg"
                                    << "The folder %1/missing does not exist.";
    QTest::newRow("a file where the folder should be") << "afile/photo.jpg"
                                                       << "%1/afile is a file, not a folder.";
    QTest::newRow("a folder of that name") << "photo.jpg"
                                           << "A folder of that name already exists.";
    QTest::newRow("no suffix") << "photo"
                               << "The file name has no suffix that names an image format.";
    // Qt can read GIF but has no writer for it.
    QTest::newRow("no writer for the suffix") << "photo.gif"
                                              << "Files ending in .gif cannot be written.";
}

void TestWriteReasons::save_Should_SayWhy()
{
    QFETCH(QString, name);
    QFETCH(QString, reason);
    const QString path = folder->filePath(name);
    MainWindow window;
    window.loadFile(fixture(QStringLiteral("cat_451x300_exif_orientation1.jpg")));
    // Has to be set up before saveFile(), because the message box is modal and would block the
    // test. The text behind the pointer is read after the call returns.
    const auto shown = testsupport::answerMessage(&window);

    QVERIFY(!window.saveFile(path, 85));

    // The two parts are filled separately, so the %1 of each gets its own value: the path as
    // passed in, then the folder with native separators. A reason without %1 stays as it is.
    QCOMPARE(*shown, QStringLiteral("Cannot write file %1.\n").arg(path) + reason.arg(native(folder->path())));
}

void TestWriteReasons::saveMask_Should_SayWhy()
{
    const QString path = folder->filePath(QStringLiteral("missing/sel.png"));
    MainWindow window;
    window.loadFile(fixture(QStringLiteral("cat_451x300_rgb8_no_exif.png")));
    QImage mask(fixture(QStringLiteral("mask_cat_451x300_rgba_red.png")));
    window.canvas->loadMaskImage(&mask);
    const auto shown = testsupport::answerMessage(&window);
    // The dialog only offers names in folders that exist; this one is gone
    // by the time the mask is written.
    const QString missing = folder->filePath(QStringLiteral("missing"));
    // The folder has to exist while the name is selected and is removed just before the dialog is
    // accepted. The lambda may capture locals by reference because it runs inside saveMask().
    QVERIFY(QDir().mkdir(missing));
    testsupport::whenShown<QFileDialog>(&window, [&](QFileDialog* dialog) {
        testsupport::selectFileName(dialog, path);
        QDir(missing).removeRecursively();
        // accept() is protected in QFileDialog but public in QDialog. The call is virtual, so the
        // file dialog's own version still runs.
        static_cast<QDialog*>(dialog)->accept();
    });

    window.saveMask();

    // Both values go into one arg() call, so a percent sign with a digit in the path is not taken
    // for a placeholder.
    QCOMPARE(*shown, QStringLiteral("Cannot write file %1.\nThe folder %2 does not exist.").arg(path, native(missing)));
}

void TestWriteReasons::save_Should_SayPermissionDenied()
{
    if (runsAsRoot())
        QSKIP("root may write into any folder");
    // Read and execute without write: the folder can be entered, but no file can be created in it.
    QVERIFY(QFile::setPermissions(folder->path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    // Not photo.jpg, which init() made a folder and which would give another reason.
    const QString path = folder->filePath(QStringLiteral("photo.png"));
    MainWindow window;
    window.loadFile(fixture(QStringLiteral("cat_1x1_rgb8.png")));
    const auto shown = testsupport::answerMessage(&window);

    // The result is kept and checked only after the permissions are restored. A failing QVERIFY
    // returns at once and would leave a folder that QTemporaryDir cannot clear.
    const bool saved = window.saveFile(path, 85);

    QFile::setPermissions(folder->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QVERIFY(!saved);
    QCOMPARE(*shown, QStringLiteral("Cannot write file %1.\nPermission denied.").arg(path));
}

void TestWriteReasons::command_Should_SayWhy_data()
{
    // These reasons follow a colon on one line, so unlike those of the message box they start in
    // lower case and have no full stop.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");

    QTest::newRow("folder missing") << "missing/out.png"
                                    << "the folder %1/missing does not exist";
    QTest::newRow("a file where the folder should be") << "afile/photo.jpg"
                                                       << "%1/afile is a file, not a folder";
    QTest::newRow("a folder of that name") << "photo.jpg"
                                           << "a folder of that name already exists";
}

void TestWriteReasons::command_Should_SayWhy()
{
    QFETCH(QString, name);
    QFETCH(QString, reason);
    const QString path = folder->filePath(name);

    const testsupport::CommandRun run = testsupport::runProgram(QStringLiteral(VELLIFY_FILL_COMMAND),
        { QStringLiteral("--quiet"), QStringLiteral("--mask"), fixture(QStringLiteral("mask_cat_451x300_rgba_red.png")),
            fixture(QStringLiteral("cat_451x300_rgb8_no_exif.png")), path });

    QCOMPARE(run.exitCode, 1);
    // The complete error output is compared, so any additional line makes the test fail.
    QCOMPARE(QString::fromUtf8(run.errors),
        QStringLiteral("vellify-fill: cannot write %1: %2\n").arg(path, reason.arg(native(folder->path()))));
}

void TestWriteReasons::command_Should_SayDiskIsFullOrReadOnly_data()
{
    QTest::addColumn<QString>("mountOptions");
    QTest::addColumn<QString>("reason");

    // 64 KiB hold no filled cat PNG (about 200 KB).
    QTest::newRow("full") << "size=64k"
                          << "the disk is full";
    QTest::newRow("read-only") << "size=64k,ro"
                               << "the disk is read-only";
}

void TestWriteReasons::command_Should_SayDiskIsFullOrReadOnly()
{
#if defined(Q_OS_LINUX)
    QFETCH(QString, mountOptions);
    QFETCH(QString, reason);
    // A small file system of its own, mounted in a private mount namespace
    // of the command, so that neither root nor the machine's disks are needed.
    const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
    if (unshare.isEmpty())
        QSKIP("needs unshare(1)");
    const QString disk = folder->filePath(QStringLiteral("disk"));
    QVERIFY(QDir().mkdir(disk));
    const QString output = disk + QStringLiteral("/out.png");
    // The shell gets the mount point as $1, drops it with shift and replaces itself with the
    // remaining words, so the exit code seen is that of vellify-fill. Code 99 marks a failed
    // mount, distinct from the 1 expected of a failed write.
    const QString script = QStringLiteral("mount -t tmpfs -o %1 tmpfs \"$1\" || exit 99; shift; exec \"$@\"");

    const testsupport::CommandRun run = testsupport::runProgram(unshare,
        { QStringLiteral("--user"), QStringLiteral("--map-root-user"), QStringLiteral("--mount"), QStringLiteral("sh"),
            QStringLiteral("-c"), script.arg(mountOptions), QStringLiteral("sh"), disk,
            QStringLiteral(VELLIFY_FILL_COMMAND), QStringLiteral("--quiet"), QStringLiteral("--mask"),
            fixture(QStringLiteral("mask_cat_451x300_rgba_red.png")),
            fixture(QStringLiteral("cat_451x300_rgb8_no_exif.png")), output });

    // Machines that forbid user namespaces fail in unshare itself or in the mount; neither says
    // anything about the program.
    if (run.exitCode == 99 || run.errors.startsWith("unshare:"))
        QSKIP("no private mount namespace here");
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(QString::fromUtf8(run.errors), QStringLiteral("vellify-fill: cannot write %1: %2\n").arg(output, reason));
#else
    QSKIP("needs Linux mount namespaces");
#endif
}

QTEST_MAIN(TestWriteReasons)
#include "test_writereasons.moc"
