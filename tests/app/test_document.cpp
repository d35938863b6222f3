// The document lifecycle: recent files, the unsaved-changes question, closing,
// the window title, the ways of opening and the clipboard.

#include "mainwindow.h"
#include "modaldialogs.h"
#include "scribblearea.h"
#include "testenvironment.h"

#include <QAction>
#include <QClipboard>
#include <QDropEvent>
#include <QMimeData>
#include <QPointer>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QWindow>
#include <QtTest>

using testsupport::fixture;

namespace {

// Reads the list from the stored settings and not from the window, so a comparison shows what was
// really saved. The result has the order of childKeys(), hence a newest-first expectation also
// checks that the keys are numbered that way.
QStringList recentFiles()
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("RecentFileList"));
    QStringList files;
    for (const QString& key : settings.childKeys())
        files << settings.value(key).toString();
    return files;
}

// Hidden entries are skipped, so the number of texts can be compared with the length of the stored
// list.
QStringList visibleRecentTexts(const MainWindow& window)
{
    QStringList texts;
    for (QAction* action : window.recentFileActs) {
        if (action->isVisible())
            texts << action->text();
    }
    return texts;
}

// The folder a window without a photo shows as its file path. value(0) gives an empty string if
// the platform names no pictures folder.
QString picturesFolder()
{
    return QStandardPaths::standardLocations(QStandardPaths::PicturesLocation).value(0);
}

// A window showing the cat photo, marked modified as after a fill.
void openModifiedPhoto(MainWindow* window)
{
    window->loadFile(fixture(QStringLiteral("cat_451x300_exif_orientation1.jpg")));
    // Only the flag is set and no pixel is changed, which is enough to make closing ask the
    // question.
    window->setWindowModified(true);
}

// Ways to answer the question: "Escape" and "Close" are not button names but dismiss the box by
// key or by its window's close button; any other value is clicked as a button. It has to be called
// before the action that raises the question, because that action returns only once the question
// is answered.
void answerQuestion(QObject* owner, const QString& button, std::shared_ptr<QString> question)
{
    // The text is copied while the box is still open. The shared pointer keeps the string alive
    // however late the box appears, so the test can read it afterwards.
    testsupport::whenShown<MessageDlg>(owner, [button, question](MessageDlg* box) {
        *question = box->messageLabel->text();
        if (button == QStringLiteral("Escape"))
            QTest::keyClick(box, Qt::Key_Escape);
        else if (button == QStringLiteral("Close"))
            box->close();
        else
            testsupport::clickButton(box, button);
    });
}

// Qt delivers a drop only to a widget that accepted the drag's entry.
void dropUrls(MainWindow* window, const QList<QUrl>& urls)
{
    // Both events keep only a pointer to this object, so it has to live until the second one has
    // been delivered.
    QMimeData data;
    data.setUrls(urls);
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &enter);
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &drop);
}

}

// Most tests build their own MainWindow after init() has replaced the settings and the folder, so
// no recent file or saved photo carries over. A slot ending in _data supplies the rows for the
// slot of the same name, and init() runs again for each row.
class TestDocument : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void recentList_Should_KeepFiveNewestFirstWithoutRepeats_data();
    void recentList_Should_KeepFiveNewestFirstWithoutRepeats();
    void recentMenu_Should_ShowNamesAndKeepPaths();
    void clearList_Should_EmptyTheRecentFiles();
    void recentFile_Should_StayInList_When_Missing();
    void openRecentFile_Should_OpenTheChosenFile();

    void closeImage_Should_FollowTheUnsavedChangesAnswer_data();
    void closeImage_Should_FollowTheUnsavedChangesAnswer();
    void unsavedQuestion_Should_SaveUnderNewName_When_AnsweredYes();
    void closeImage_Should_AskNothing_When_PhotoIsUnmodified();
    void closeImage_Should_EmptyTheWindow();
    void closeEvent_Should_AskAndKeepWindow_When_Cancelled_data();
    void closeEvent_Should_AskAndKeepWindow_When_Cancelled();

    void title_Should_FollowFileAndModifiedFlag();
    void openDialog_Should_StartNextToCurrentFileWithImageFilter();
    void drop_Should_OpenTheFirstLocalFile_data();
    void drop_Should_OpenTheFirstLocalFile();

    void paste_Should_OpenClipboardImageWithoutFile();
    void paste_Should_ShowError_When_ClipboardHoldsNoImage();
    void copy_Should_PutCurrentPhotoOnClipboard();

private:
    // Has to start without recent files: recentMenu_Should_ShowNamesAndKeepPaths() expects the
    // clear action of a fresh window to be disabled.
    std::unique_ptr<testsupport::TemporarySettings> settings;
    // A new, empty directory for each test, removed with its contents when the object is
    // destroyed. That is why a name such as gone.jpg is sure to be missing in it.
    std::unique_ptr<QTemporaryDir> folder;
};

void TestDocument::initTestCase()
{
    // The helpers answer file dialogs through Qt's own widgets, which a native dialog would not
    // offer. The attribute has to be set before the first dialog is created.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
}

void TestDocument::init()
{
    settings = std::make_unique<testsupport::TemporarySettings>();
    // Stored before the test creates its window, so that no welcome screen gets in the way of the
    // dialogs and checks.
    settings->set(QStringLiteral("Settings/ShowWelcomeScreen"), false);
    folder = std::make_unique<QTemporaryDir>();
}

void TestDocument::recentList_Should_KeepFiveNewestFirstWithoutRepeats_data()
{
    QTest::addColumn<QStringList>("opened");
    QTest::addColumn<QStringList>("expected");

    // Opening a.jpg again moves it to the front instead of adding it twice: the list goes from a
    // to b, a and then to a, b.
    QTest::newRow("a, b, a") << QStringList { "/p/a.jpg", "/p/b.jpg", "/p/a.jpg" }
                             << QStringList { "/p/a.jpg", "/p/b.jpg" };
    // The sixth file pushes out the oldest one, so 6, 5, 4, 3, 2 remain and 1 is gone.
    QTest::newRow("six keep five") << QStringList { "/p/1.jpg", "/p/2.jpg", "/p/3.jpg", "/p/4.jpg", "/p/5.jpg",
        "/p/6.jpg" } << QStringList { "/p/6.jpg", "/p/5.jpg", "/p/4.jpg", "/p/3.jpg", "/p/2.jpg" };
    // Paths that differ only in letter case count as two files, so both stay in the list.
    QTest::newRow("letter case differs") << QStringList { "/p/a.jpg", "/p/A.jpg" }
                                         << QStringList { "/p/A.jpg", "/p/a.jpg" };
    // The same file given once by a relative and once by an absolute path makes two entries, since
    // the paths are kept as they were passed.
    QTest::newRow("relative and absolute") << QStringList { "a.jpg", QDir::current().absoluteFilePath("a.jpg") }
                                           << QStringList { QDir::current().absoluteFilePath("a.jpg"), "a.jpg" };
}

void TestDocument::recentList_Should_KeepFiveNewestFirstWithoutRepeats()
{
    QFETCH(QStringList, opened);
    QFETCH(QStringList, expected);
    MainWindow window;

    // The files in the rows need not exist, because only the list is under test and no photo is
    // loaded.
    for (const QString& file : opened)
        window.setCurrentFile(file);

    QCOMPARE(recentFiles(), expected);
    // The menu has to show as many entries as are stored, so unused actions must be hidden.
    QCOMPARE(visibleRecentTexts(window).size(), expected.size());
}

void TestDocument::recentMenu_Should_ShowNamesAndKeepPaths()
{
    MainWindow window;
    QVERIFY(!window.clearRecentAct->isEnabled());

    window.setCurrentFile(QStringLiteral("/photos/first.jpg"));
    window.setCurrentFile(QStringLiteral("/photos/second.png"));

    // An entry's text is its position and the bare file name. The folder is lost there, so the
    // full path has to travel in the action's data, which the next check reads.
    QCOMPARE(visibleRecentTexts(window), QStringList({ "1 second.png", "2 first.jpg" }));
    QCOMPARE(window.recentFileActs[0]->data().toString(), QStringLiteral("/photos/second.png"));
    QVERIFY(window.clearRecentAct->isEnabled());
}

void TestDocument::clearList_Should_EmptyTheRecentFiles()
{
    MainWindow window;
    window.setCurrentFile(QStringLiteral("/photos/first.jpg"));

    window.clearRecentAct->trigger();

    QCOMPARE(recentFiles(), QStringList());
    QCOMPARE(visibleRecentTexts(window), QStringList());
    QVERIFY(!window.clearRecentAct->isEnabled());
    // A file opened after clearing must stand alone in the list. An old entry kept in memory would
    // come back here.
    window.setCurrentFile(QStringLiteral("/photos/next.jpg"));
    QCOMPARE(recentFiles(), QStringList { QStringLiteral("/photos/next.jpg") });
}

void TestDocument::recentFile_Should_StayInList_When_Missing()
{
    MainWindow window;
    const QString missing = folder->filePath(QStringLiteral("gone.jpg"));
    window.setCurrentFile(missing);
    // Set up before the trigger, since the message is shown and answered while the action runs.
    // The returned pointer then holds the message's text.
    const auto message = testsupport::answerMessage(&window);

    window.recentFileActs[0]->trigger();

    QCOMPARE(*message, QStringLiteral("Cannot read file %1.").arg(missing));
    // A failed load must not remove the entry.
    QCOMPARE(recentFiles(), QStringList { missing });
}

void TestDocument::openRecentFile_Should_OpenTheChosenFile()
{
    MainWindow window;
    const QString file = fixture(QStringLiteral("cat_451x300_rgb8_no_exif.png"));
    window.setCurrentFile(file);
    window.setCurrentFile(QStringLiteral("/photos/other.jpg"));

    // Index 1 is the older entry, because other.jpg was recorded last and took index 0. Opening
    // the older file moves it back to the front, which the last check confirms.
    window.recentFileActs[1]->trigger();

    QVERIFY(window.canvas->image);
    QCOMPARE(recentFiles().value(0), file);
}

void TestDocument::closeImage_Should_FollowTheUnsavedChangesAnswer_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("saveAsShown");

    // Yes leads to the Save As dialog. That one is cancelled, so nothing has been saved and the
    // photo has to stay open.
    QTest::newRow("Yes, Save As cancelled") << "Yes" << false << true;
    QTest::newRow("No") << "No" << true << false;
    QTest::newRow("Cancel") << "Cancel" << false << false;
    // Escape or the window's close button must never throw the changes away.
    QTest::newRow("Escape, like Cancel") << "Escape" << false << false;
    QTest::newRow("window closed, like Cancel") << "Close" << false << false;
}

void TestDocument::closeImage_Should_FollowTheUnsavedChangesAnswer()
{
    QFETCH(QString, answer);
    QFETCH(bool, closed);
    QFETCH(bool, saveAsShown);
    MainWindow window;
    openModifiedPhoto(&window);
    auto question = std::make_shared<QString>();
    answerQuestion(&window, answer, question);
    // Prepared for every row, although only Yes brings up a file dialog. In the other rows the
    // caption is never filled with "Save As", which is how the test sees that no dialog came.
    const auto saveAs = testsupport::cancelFileDialog(&window);

    const bool result = window.closeImage();

    QCOMPARE(*question, QStringLiteral("The image has been modified.\nDo you want to save your changes?"));
    QCOMPARE(result, closed);
    QCOMPARE(window.canvas->image == nullptr, closed);
    // The modified mark must last exactly as long as the photo: refusing to close keeps both, and
    // answering No drops both.
    QCOMPARE(window.isWindowModified(), !closed);
    QCOMPARE(saveAs->caption == QStringLiteral("Save As"), saveAsShown);
}

void TestDocument::unsavedQuestion_Should_SaveUnderNewName_When_AnsweredYes()
{
    MainWindow window;
    openModifiedPhoto(&window);
    auto question = std::make_shared<QString>();
    // Two dialogs follow each other inside closeImage(), first the question and then Save As, so
    // both answers have to be ready before the call.
    answerQuestion(&window, QStringLiteral("Yes"), question);
    const QString path = folder->filePath(QStringLiteral("kept.png"));
    testsupport::chooseFile(&window, path, QStringLiteral("PNG (*.png)"));

    QVERIFY(window.closeImage());

    QVERIFY(!window.canvas->image);
    // Reading the file back proves that it was written: a missing or unreadable file gives a null
    // image, whose size is not 451 x 300.
    QCOMPARE(QImage(path).size(), QSize(451, 300));
}

void TestDocument::closeImage_Should_AskNothing_When_PhotoIsUnmodified()
{
    MainWindow window;
    window.loadFile(fixture(QStringLiteral("cat_451x300_exif_orientation1.jpg")));
    // No message is expected. Should one appear, its text lands here and the comparison with an
    // empty string fails.
    const auto message = testsupport::answerMessage(&window);

    QVERIFY(window.closeImage());

    QCOMPARE(*message, QString());
}

void TestDocument::closeImage_Should_EmptyTheWindow()
{
    MainWindow window;
    window.loadFile(fixture(QStringLiteral("cat_451x300_exif_orientation1.jpg")));
    const QStringList recentBefore = recentFiles();

    QVERIFY(window.closeImage());

    QVERIFY(!window.canvas->image);
    QVERIFY(!window.canvas->maskImage);
    QVERIFY(window.exifCopy.isEmpty());
    // With no photo open the window points at the pictures folder again, no longer at the closed
    // file.
    QCOMPARE(window.windowFilePath(), picturesFolder());
    QVERIFY(!window.saveAct->isEnabled());
    QVERIFY(!window.closeAct->isEnabled());
    QVERIFY(!window.zoomInAct->isEnabled());
    QVERIFY(window.openAct->isEnabled());
    // Closing a photo neither removes nor adds a recent file.
    QCOMPARE(recentFiles(), recentBefore);
}

void TestDocument::closeEvent_Should_AskAndKeepWindow_When_Cancelled_data()
{
    QTest::addColumn<QString>("answer");
    QTest::newRow("Cancel") << "Cancel";
    QTest::newRow("Escape") << "Escape";
}

void TestDocument::closeEvent_Should_AskAndKeepWindow_When_Cancelled()
{
    QFETCH(QString, answer);
    // The window is on the heap because it deletes itself once it is closed. The QPointer turns
    // null at that moment, which the last check waits for.
    QPointer<MainWindow> window = new MainWindow;
    openModifiedPhoto(window);
    auto question = std::make_shared<QString>();
    answerQuestion(window, answer, question);

    // close() returns false when the close event was refused, so Cancel and Escape both have to
    // keep the window.
    QVERIFY(!window->close());

    QVERIFY(window->canvas->image);
    QVERIFY(window->isWindowModified());
    // The settings must be stored by now even though the window stayed open.
    QVERIFY(QSettings().contains(QStringLiteral("Settings/MarkerSize")));
    answerQuestion(window, QStringLiteral("No"), question);
    QVERIFY(window->close());
    // Deletion after closing is left to the event loop, so the pointer becomes null only after
    // events have run.
    QTRY_VERIFY(window.isNull());
}

void TestDocument::title_Should_FollowFileAndModifiedFlag()
{
    MainWindow window;
    window.show();
    // The titles are read from the platform window, which exists only once the window has been
    // shown.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QString name = QFileInfo(picturesFolder()).fileName();
    QTRY_COMPARE(window.windowHandle()->title(), name);

    window.loadFile(fixture(QStringLiteral("cat_451x300_exif_orientation1.jpg")));
    QTRY_COMPARE(window.windowHandle()->title(), QStringLiteral("cat_451x300_exif_orientation1.jpg"));
    window.setWindowModified(true);
    QTRY_COMPARE(window.windowHandle()->title(), QStringLiteral("cat_451x300_exif_orientation1.jpg*"));
    // Cleared before closing, or closeImage() would stop at the unsaved-changes question, which
    // nobody answers here.
    window.setWindowModified(false);
    window.closeImage();
    QTRY_COMPARE(window.windowHandle()->title(), name);
}

void TestDocument::openDialog_Should_StartNextToCurrentFileWithImageFilter()
{
    MainWindow window;
    const QString file = fixture(QStringLiteral("cat_451x300_rgb8_no_exif.png"));
    // Only the path is set and no photo is loaded. Both fixtures share a folder, so the dialog is
    // expected to start in the folder of either file.
    window.setCurrentFile(fixture(QStringLiteral("cat_1x1_rgb8.png")));
    const auto seen = testsupport::cancelFileDialog(&window);

    window.open();

    QCOMPARE(seen->caption, QStringLiteral("Open Image"));
    QCOMPARE(seen->filters,
        QStringList { QStringLiteral(
            "*.jpg *.jpeg *.bmp *.png *.tif *.tiff *.gif *.webp *.pbm *.pgm *.ppm *.tga *.wbmp *.xbm *.xpm") });
    QCOMPARE(seen->directory, QFileInfo(file).canonicalPath());
    QVERIFY(!window.canvas->image);

    // The first dialog was cancelled and opened nothing; this second one picks the file, which
    // must become the window's file path.
    testsupport::chooseFile(&window, file);
    window.open();
    QVERIFY(window.canvas->image);
    QCOMPARE(window.windowFilePath(), QFileInfo(file).canonicalFilePath());
}

void TestDocument::drop_Should_OpenTheFirstLocalFile_data()
{
    QTest::addColumn<QList<QUrl>>("urls");
    QTest::addColumn<QSize>("opened");

    // The three pictures have different sizes, so the size of the opened photo tells which file
    // was taken.
    const QUrl first = QUrl::fromLocalFile(fixture(QStringLiteral("cat_1x1_rgb8.png")));
    const QUrl second = QUrl::fromLocalFile(fixture(QStringLiteral("retina_1000x1_rgb8.png")));
    const QUrl third = QUrl::fromLocalFile(fixture(QStringLiteral("retina_1x1000_rgb8.png")));
    QTest::newRow("three files open the first") << QList<QUrl> { first, second, third } << QSize(1, 1);
    // An invalid QSize stands for no photo at all, the value the check uses when the canvas has no
    // image.
    QTest::newRow("web link does nothing")
        << QList<QUrl> { QUrl(QStringLiteral("https://example.org/a.jpg")) } << QSize();
    QTest::newRow("no URL does nothing") << QList<QUrl>() << QSize();
}

void TestDocument::drop_Should_OpenTheFirstLocalFile()
{
    QFETCH(QList<QUrl>, urls);
    QFETCH(QSize, opened);
    MainWindow window;

    dropUrls(&window, urls);
    // Gives work that the drop left in the event queue its turn before the result is checked.
    QCoreApplication::processEvents();

    QCOMPARE(window.canvas->image ? window.canvas->image->size() : QSize(), opened);
}

void TestDocument::paste_Should_OpenClipboardImageWithoutFile()
{
    MainWindow window;
    // A photo from a file comes first, so that its path and its Exif data are there to be dropped
    // by the paste.
    window.loadFile(fixture(QStringLiteral("cat_451x300_exif_orientation1.jpg")));
    QImage pasted(40, 30, QImage::Format_RGB32);
    pasted.fill(0xff336699);
    QApplication::clipboard()->setImage(pasted);

    window.openFromClipboard();

    QVERIFY(window.canvas->image);
    // Images of different formats never compare equal in Qt, so the canvas image is converted to
    // the format of the pasted one.
    QCOMPARE(window.canvas->image->convertToFormat(QImage::Format_RGB32), pasted);
    QCOMPARE(window.windowFilePath(), picturesFolder());
    QVERIFY(window.exifCopy.isEmpty());
    QCOMPARE(window.statusBar()->currentMessage(), QStringLiteral("File loaded"));
}

void TestDocument::paste_Should_ShowError_When_ClipboardHoldsNoImage()
{
    MainWindow window;
    window.loadFile(fixture(QStringLiteral("cat_451x300_exif_orientation1.jpg")));
    // Setting text replaces the whole clipboard, including an image left there by an earlier test.
    QApplication::clipboard()->setText(QStringLiteral("only text"));
    const auto message = testsupport::answerMessage(&window);

    window.openFromClipboard();

    QCOMPARE(*message, QStringLiteral("Cannot read image from clipboard."));
    // The photo that was open before the failed paste is expected to be closed as well.
    QVERIFY(!window.canvas->image);
}

void TestDocument::copy_Should_PutCurrentPhotoOnClipboard()
{
    MainWindow window;
    window.loadFile(fixture(QStringLiteral("cat_451x300_exif_orientation1.jpg")));
    // This pixel differs from the file on disk, so the test passes only if the copy is taken from
    // the photo in memory.
    window.canvas->image->setPixel(3, 4, 0xff00ff00);

    window.copyToClipboard();

    QCOMPARE(QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), *window.canvas->image);
}

// Creates the application object and runs the slots in the order they are declared. The moc file
// is included below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestDocument)
#include "test_document.moc"
