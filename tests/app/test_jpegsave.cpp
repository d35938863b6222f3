// Saving a photo opened from a JPEG file as a JPEG from the window: Save and
// Save As keep the compressed data of every MCU a fill left unchanged (read
// back with libjpeg, see jpegtestfiles.h), also when saving again without
// opening again; the preference and the quality dialog's check box choose it;
// every case that cannot keep anything saves exactly as the ordinary save;
// a failing save leaves the old file byte for byte.

#include "canvashelpers.h"
#include "jpegtestfiles.h"
#include "mainwindow.h"
#include "modaldialogs.h"
#include "photowriter.h"
#include "qualitydlg.h"
#include "scribblearea.h"
#include "sliderspinbox.h"
#include "testenvironment.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QMessageBox>
#include <QSlider>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#if defined(Q_OS_UNIX)
#include <csignal>
#include <sys/resource.h>
#endif

using testsupport::fixture;

namespace {

const QString JpegFilter = QStringLiteral("JPEG (*.jpg *.jpeg)");
// A 4:2:0 and a 4:4:4 camera JPEG, both with Exif orientation 1 (or none).
const QString Cat = QStringLiteral("cat_451x300_exif_orientation1.jpg");
const QString Rocket = QStringLiteral("rocket_640x427_exif_iptc_xmp_icc.jpg");

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeContent(const QString& path, const QByteArray& content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
}

// What the Save As quality dialog showed.
struct QualityShown {
    bool offered = false;
    bool checked = false;
    bool qualityEnabled = false;
};

// Accepts the next quality dialog, noting what it showed; sets the check box
// and the quality first when asked to.
std::shared_ptr<QualityShown> answerQuality(QObject* owner, int keep = -1, int quality = 0)
{
    auto shown = std::make_shared<QualityShown>();
    testsupport::whenShown<QualityDlg>(owner, [shown, keep, quality](QualityDlg* dialog) {
        shown->offered = dialog->keepUnchangedCheckBox->isVisible();
        shown->checked = dialog->keepUnchangedCheckBox->isChecked();
        shown->qualityEnabled = dialog->qualityBox->slider->isEnabled();
        if (keep >= 0)
            dialog->keepUnchangedCheckBox->setChecked(keep == 1);
        if (quality > 0)
            dialog->qualityBox->slider->setValue(quality);
        dialog->accept();
    });
    return shown;
}

// Fails when saved has other coefficients than original anywhere but in the
// MCUs where edited differs from opened (photos in the file's pixel order),
// or nowhere at all.
void verifyOnlyChangedMcusRecoded(
    const QByteArray& original, const QByteArray& saved, const QImage& opened, const QImage& edited)
{
    const jpegtest::Coefficients before = jpegtest::readCoefficients(original);
    const jpegtest::Coefficients after = jpegtest::readCoefficients(saved);
    QVERIFY(!before.isEmpty());
    QVERIFY(!after.isEmpty());
    QCOMPARE(QSize(after.width, after.height), QSize(before.width, before.height));
    QCOMPARE(QSize(after.mcuWidth, after.mcuHeight), QSize(before.mcuWidth, before.mcuHeight));
    const QSet<int> changed = jpegtest::differingMcus(before, edited, opened);
    const QSet<int> recoded = jpegtest::mcusWithOtherCoefficients(before, after);
    QVERIFY(!changed.isEmpty());
    QVERIFY2(!recoded.isEmpty(), "the changed MCUs were not coded anew");
    QVERIFY2(changed.contains(recoded),
        qPrintable(QStringLiteral("%1 MCUs coded anew, %2 of them unchanged")
                       .arg(recoded.size())
                       .arg((recoded - changed).size())));
}

}

class TestJpegSave : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void save_Should_KeepUnchangedMcus_When_PhotoWasFilled_data();
    void save_Should_KeepUnchangedMcus_When_PhotoWasFilled();
    void save_Should_KeepUnchangedMcus_When_SavedAgainWithoutReopening();
    void save_Should_EncodeWholePhoto_When_PreferenceIsOff();
    void save_Should_EncodeWholePhoto_When_SourceChangedOnDisk();

    void saveAs_Should_OfferKeeping_When_ItApplies_data();
    void saveAs_Should_OfferKeeping_When_ItApplies();
    void saveAs_Should_EncodeAtDialogQuality_When_KeepingIsUnchecked();
    void saveAs_Should_SaveAsToday_When_KeepingCannotApply_data();
    void saveAs_Should_SaveAsToday_When_KeepingCannotApply();

    void save_Should_LeaveOldFile_When_WriteFails_data();
    void save_Should_LeaveOldFile_When_WriteFails();

private:
    QString copyFixture(const QString& name, const QString& as = QString());
    void openFilled(const QString& path, const QRect& selection = QRect(200, 120, 50, 40));
    void fill(const QRect& selection);

    std::unique_ptr<testsupport::TemporarySettings> settings;
    std::unique_ptr<QTemporaryDir> folder;
    MainWindow* window = nullptr;
    // The photo as opened and as filled, upright (all photos here have
    // orientation 1, so also in their files' pixel order).
    QImage opened;
};

void TestJpegSave::initTestCase()
{
    Q_INIT_RESOURCE(vellify);
    // The file dialogs must be Qt's own widgets, which a test can answer.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
}

void TestJpegSave::init()
{
    settings = std::make_unique<testsupport::TemporarySettings>();
    settings->set(QStringLiteral("Settings/ShowWelcomeScreen"), false);
    folder = std::make_unique<QTemporaryDir>();
}

void TestJpegSave::cleanup()
{
    if (window) {
        QTRY_VERIFY(!window->fillRunning());
        window->setWindowModified(false);
        delete window;
        window = nullptr;
    }
    settings.reset();
}

QString TestJpegSave::copyFixture(const QString& name, const QString& as)
{
    const QString path = folder->filePath(as.isEmpty() ? name : as);
    QFile::remove(path);
    writeContent(path, contentOf(fixture(name)));
    return path;
}

// A window showing path, with selection filled by the fill job.
void TestJpegSave::openFilled(const QString& path, const QRect& selection)
{
    window = new MainWindow;
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->resize(1000, 800);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    window->loadFile(path);
    QVERIFY(window->canvas->image);
    opened = window->canvas->image->copy();
    fill(selection);
}

void TestJpegSave::fill(const QRect& selection)
{
    const QImage before = window->canvas->image->copy();
    testsupport::selectRect(window->canvas, selection);
    window->vellifyAct->trigger();
    QVERIFY(window->isWindowModified());
    QVERIFY(*window->canvas->image != before);
}

void TestJpegSave::save_Should_KeepUnchangedMcus_When_PhotoWasFilled_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QRect>("selection");
    QTest::addColumn<bool>("viewingOriginal");

    QTest::newRow("camera 4:2:0") << Cat << QRect(200, 120, 50, 40) << false;
    QTest::newRow("camera 4:4:4, Exif, IPTC, XMP, profile") << Rocket << QRect(420, 300, 70, 60) << false;
    QTest::newRow("View Original held") << Cat << QRect(60, 200, 40, 40) << true;
}

void TestJpegSave::save_Should_KeepUnchangedMcus_When_PhotoWasFilled()
{
    QFETCH(QString, source);
    QFETCH(QRect, selection);
    QFETCH(bool, viewingOriginal);
    const QString path = copyFixture(source);
    const QByteArray original = contentOf(path);
    openFilled(path, selection);
    const QImage edited = window->canvas->image->copy();
    if (viewingOriginal)
        window->viewOriginal();

    const bool saved = window->save();

    if (viewingOriginal)
        window->hideOriginal();
    QVERIFY(saved);
    QVERIFY(!window->isWindowModified());
    verifyOnlyChangedMcusRecoded(original, contentOf(path), opened, edited);
    // The file written is the source of the next save.
    QCOMPARE(window->photoSource.fileName(), QFileInfo(path).canonicalFilePath());
}

// Save, Save, Save: each save's file is the next one's source, so what the
// second fill did not touch still has the original file's coefficients.
void TestJpegSave::save_Should_KeepUnchangedMcus_When_SavedAgainWithoutReopening()
{
    const QString path = copyFixture(Rocket);
    const QByteArray original = contentOf(path);
    openFilled(path, QRect(420, 300, 70, 60));
    QVERIFY(window->save());
    const QByteArray first = contentOf(path);
    const QImage once = window->canvas->image->copy();

    fill(QRect(80, 60, 50, 50));
    QVERIFY(window->save());
    const QByteArray second = contentOf(path);
    QVERIFY(window->save());

    // A save without a change since the last one writes the same file.
    QCOMPARE(contentOf(path), second);
    const QImage twice = *window->canvas->image;
    verifyOnlyChangedMcusRecoded(original, second, opened, twice);
    // Against the first save, only the second fill's MCUs changed: the first
    // fill's keep what the first save gave them.
    const jpegtest::Coefficients afterFirst = jpegtest::readCoefficients(first);
    const QSet<int> secondFill = jpegtest::differingMcus(afterFirst, twice, once);
    QVERIFY(!secondFill.isEmpty());
    QVERIFY(secondFill.contains(jpegtest::mcusWithOtherCoefficients(afterFirst, jpegtest::readCoefficients(second))));
}

void TestJpegSave::save_Should_EncodeWholePhoto_When_PreferenceIsOff()
{
    settings->set(QStringLiteral("Settings/KeepUnchangedJpegAreas"), false);
    const QString path = copyFixture(Cat);
    openFilled(path);
    QVERIFY(!window->keepUnchangedJpegAreas);
    window->defaultQuality = 70;
    const QString ordinary = folder->filePath(QStringLiteral("ordinary.jpg"));
    QVERIFY(PhotoWriter::write(*window->canvas->image, ordinary, 70, window->exifCopy, false));

    QVERIFY(window->save());

    QCOMPARE(contentOf(path), contentOf(ordinary));
}

// The file was replaced behind the window's back: its coefficients no longer
// belong to the photo as opened, so the save encodes the whole photo, and
// the replaced file is overwritten only once that is written.
void TestJpegSave::save_Should_EncodeWholePhoto_When_SourceChangedOnDisk()
{
    const QString path = copyFixture(Cat);
    openFilled(path);
    QVERIFY(writeContent(path, contentOf(fixture(QStringLiteral("cat_451x300_exif_orientation3.jpg")))));
    const QString ordinary = folder->filePath(QStringLiteral("ordinary.jpg"));
    QVERIFY(PhotoWriter::write(*window->canvas->image, ordinary, 85, window->exifCopy, false));

    QVERIFY(window->save());

    QCOMPARE(contentOf(path), contentOf(ordinary));
}

void TestJpegSave::saveAs_Should_OfferKeeping_When_ItApplies_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("preference");
    QTest::addColumn<bool>("offered");
    QTest::addColumn<bool>("checked");

    QTest::newRow("another JPEG file") << "other.jpg" << true << true << true;
    QTest::newRow("the source itself") << "photo.jpg" << true << true << true;
    QTest::newRow("suffix jpeg") << "other.jpeg" << true << true << true;
    QTest::newRow("preference off: offered unchecked") << "other.jpg" << false << true << false;
    QTest::newRow("PNG name with the JPEG filter") << "other.png" << true << false << false;
}

// The check box is shown only where the unchanged MCUs can be kept, checked
// as the preference says; while it is checked the quality is disabled and
// the save keeps the unchanged MCUs of the opened file.
void TestJpegSave::saveAs_Should_OfferKeeping_When_ItApplies()
{
    QFETCH(QString, target);
    QFETCH(bool, preference);
    QFETCH(bool, offered);
    QFETCH(bool, checked);
    settings->set(QStringLiteral("Settings/KeepUnchangedJpegAreas"), preference);
    const QString source = copyFixture(Cat, QStringLiteral("photo.jpg"));
    const QByteArray original = contentOf(source);
    openFilled(source);
    const QString path = folder->filePath(target);
    testsupport::chooseFile(window, path, JpegFilter);
    if (QFile::exists(path))
        testsupport::whenShown<QMessageBox>(
            window, [](QMessageBox* question) { question->button(QMessageBox::Yes)->click(); });
    const auto shown = answerQuality(window);

    const QString ordinary = folder->filePath(QStringLiteral("ordinary.") + QFileInfo(target).suffix());
    QVERIFY(PhotoWriter::write(*window->canvas->image, ordinary, 85, window->exifCopy, false));

    QVERIFY(window->saveAs());

    QCOMPARE(shown->offered, offered);
    QCOMPARE(shown->offered && shown->checked, checked);
    QCOMPARE(shown->qualityEnabled, !checked);
    if (checked)
        verifyOnlyChangedMcusRecoded(original, contentOf(path), opened, *window->canvas->image);
    else
        QCOMPARE(contentOf(path), contentOf(ordinary));
    if (path != source)
        QCOMPARE(contentOf(source), original);
}

void TestJpegSave::saveAs_Should_EncodeAtDialogQuality_When_KeepingIsUnchecked()
{
    openFilled(copyFixture(Cat));
    const QString path = folder->filePath(QStringLiteral("whole.jpg"));
    const QString ordinary = folder->filePath(QStringLiteral("ordinary.jpg"));
    QVERIFY(PhotoWriter::write(*window->canvas->image, ordinary, 40, window->exifCopy, false));
    testsupport::chooseFile(window, path, JpegFilter);
    const auto shown = answerQuality(window, 0, 40);

    QVERIFY(window->saveAs());

    QVERIFY(shown->offered);
    QCOMPARE(window->defaultQuality, 40);
    QCOMPARE(contentOf(path), contentOf(ordinary));
}

enum class NoKeeping { Pasted, Installed, PngSource, SourceChanged, SourceDeleted };

void TestJpegSave::saveAs_Should_SaveAsToday_When_KeepingCannotApply_data()
{
    QTest::addColumn<int>("how");

    QTest::newRow("pasted photo") << int(NoKeeping::Pasted);
    QTest::newRow("another photo installed over it") << int(NoKeeping::Installed);
    QTest::newRow("PNG source") << int(NoKeeping::PngSource);
    QTest::newRow("source changed since opening") << int(NoKeeping::SourceChanged);
    QTest::newRow("source deleted") << int(NoKeeping::SourceDeleted);
}

// No check box, and exactly the file the ordinary save writes at the
// dialog's quality.
void TestJpegSave::saveAs_Should_SaveAsToday_When_KeepingCannotApply()
{
    QFETCH(int, how);
    const QString source = copyFixture(Cat);
    openFilled(source);
    switch (NoKeeping(how)) {
    case NoKeeping::Pasted:
        // The filled photo, pasted again: the file it came from is not its
        // source any more.
        QApplication::clipboard()->setImage(*window->canvas->image, QClipboard::Clipboard);
        window->setWindowModified(false);
        window->openFromClipboard();
        QVERIFY(window->canvas->image);
        QVERIFY(window->photoSource.isNull());
        break;
    case NoKeeping::Installed:
        window->installImage(new QImage(*window->canvas->image));
        break;
    case NoKeeping::PngSource: {
        const QString png = folder->filePath(QStringLiteral("photo.png"));
        QVERIFY(opened.save(png));
        window->setWindowModified(false);
        window->loadFile(png);
        fill(QRect(200, 120, 50, 40));
        break;
    }
    case NoKeeping::SourceChanged: {
        QByteArray changed = contentOf(source);
        changed[changed.size() - 10] = char(changed[changed.size() - 10] ^ 1);
        QVERIFY(writeContent(source, changed));
        break;
    }
    case NoKeeping::SourceDeleted:
        QVERIFY(QFile::remove(source));
        break;
    }
    const QString path = folder->filePath(QStringLiteral("saved.jpg"));
    const QString ordinary = folder->filePath(QStringLiteral("ordinary.jpg"));
    QVERIFY(PhotoWriter::write(*window->canvas->image, ordinary, 60, window->exifCopy, false));
    testsupport::chooseFile(window, path, JpegFilter);
    const auto shown = answerQuality(window, -1, 60);

    QVERIFY(window->saveAs());

    QVERIFY(!shown->offered);
    QVERIFY(shown->qualityEnabled);
    QCOMPARE(contentOf(path), contentOf(ordinary));
}

void TestJpegSave::save_Should_LeaveOldFile_When_WriteFails_data()
{
    QTest::addColumn<bool>("toSource");

    QTest::newRow("Save to the source") << true;
    QTest::newRow("Save As another existing file") << false;
}

// A save that cannot be written completely changes no file, keeps the
// source it had, and the next save keeps the unchanged MCUs again.
void TestJpegSave::save_Should_LeaveOldFile_When_WriteFails()
{
#if defined(Q_OS_UNIX)
    QFETCH(bool, toSource);
    const QString source = copyFixture(Rocket);
    const QByteArray original = contentOf(source);
    const QString path = toSource ? source : copyFixture(Cat, QStringLiteral("existing.jpg"));
    const QByteArray before = contentOf(path);
    openFilled(source, QRect(420, 300, 70, 60));
    const PhotoSource recorded = window->photoSource;
    const auto message = testsupport::answerMessage(window);
    // Root may write anywhere, so the write is made to fail by a file size
    // limit below the new file's size, as a full disk would.
    rlimit previous {};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &previous), 0);
    rlimit limited = previous;
    limited.rlim_cur = rlim_t(4096);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &limited), 0);

    const bool saved = window->saveFile(path, 85, MainWindow::JpegAreas::KeepUnchanged);

    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);
    QVERIFY(!saved);
    const QStringList lines = message->split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines.first(), QStringLiteral("Cannot write file %1.").arg(path));
    QVERIFY2(!lines.last().isEmpty(), "the message says why the file could not be written");
    QCOMPARE(contentOf(path), before);
    QVERIFY(window->isWindowModified());
    QCOMPARE(window->photoSource.fileName(), recorded.fileName());
    QCOMPARE(QDir(folder->path()).entryList(QDir::Files).size(), toSource ? 1 : 2);

    QVERIFY(window->saveFile(path, 85, MainWindow::JpegAreas::KeepUnchanged));
    verifyOnlyChangedMcusRecoded(original, contentOf(path), opened, *window->canvas->image);
#else
    QSKIP("needs a file size limit (POSIX)");
#endif
}

QTEST_MAIN(TestJpegSave)
#include "test_jpegsave.moc"
