// The document: Open, the recent files list, Close and Exit, Undo and Redo,
// the clipboard and drag and drop; the file path and title and the
// unsaved-changes question.

#include "mainwindow.h"

#include "imagedecoder.h"
#include "messagedlg.h"
#include "scribblearea.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QSettings>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QUndoStack>

namespace {

// Carries the window from one photo to the next. Open, the recent entries and a drop pass a path
// to loadFile, while Paste takes its image from the clipboard; both ways go through closeImage
// first, and when that returns false the old photo stays and nothing is loaded. After a load or a
// save, setCurrentFile clears the modified mark and updates the path and the recent list, which is
// kept in QSettings and read back whenever the menu entries are refreshed. createDocumentActions
// needs the canvas with its undo stack, and must run before the functions that put the actions
// into menus and tool bars.
const QString RecentGroup = QStringLiteral("RecentFileList");

QStringList readRecentFiles()
{
    QSettings settings;
    settings.beginGroup(RecentGroup);
    QStringList files;
    for (const QString& key : settings.childKeys())
        files << settings.value(key).toString();
    return files;
}

void writeRecentFiles(const QStringList& files)
{
    QSettings settings;
    settings.beginGroup(RecentGroup);
    // Empties the group first, so a list shorter than the stored one leaves no old keys: after
    // three files, writing one leaves File1 alone.
    settings.remove(QString());
    for (int i = 0; i < files.size(); ++i)
        settings.setValue(QStringLiteral("File%1").arg(i + 1), files.at(i));
}

QString picturesFolder()
{
    const QStringList locations = QStandardPaths::standardLocations(QStandardPaths::PicturesLocation);
    // The system may name no pictures folder; the home folder then stands in.
    if (!locations.isEmpty())
        return locations.first();
    return QStandardPaths::writableLocation(QStandardPaths::HomeLocation);
}

}

void MainWindow::createDocumentActions()
{
    openAct = makeAction(tr("Open..."), tr("Open an existing file"));
    openAct->setIcon(QIcon(QStringLiteral(":/img/open.svg")));
    openAct->setShortcuts(QKeySequence::Open);
    connect(openAct, &QAction::triggered, this, &MainWindow::open);

    // The loop variable is a reference to the pointer, so each new action is stored in the array
    // itself. The entries stay hidden until updateRecentFileActions gives them a file.
    for (QAction*& recent : recentFileActs) {
        recent = new QAction(this);
        recent->setVisible(false);
        connect(recent, &QAction::triggered, this, &MainWindow::openRecentFile);
    }
    clearRecentAct = new QAction(tr("Clear List"), this);
    connect(clearRecentAct, &QAction::triggered, this, &MainWindow::clearRecentFilesList);

    closeAct = makeAction(tr("Close"), tr("Close this image"));
    // Takes the first of the platform's key bindings for Close; value(0) gives an empty shortcut
    // instead of failing when there is none.
    closeAct->setShortcut(QKeySequence::keyBindings(QKeySequence::Close).value(0));
    connect(closeAct, &QAction::triggered, this, &MainWindow::closeImage);

    exitAct = makeAction(tr("Exit"), tr("Exit the application"));
    exitAct->setShortcuts(QKeySequence::Quit);
    // Exit goes through closeEvent of each main window, so a running fill or a Cancel in the
    // unsaved-changes question can still stop it.
    connect(exitAct, &QAction::triggered, qApp, &QApplication::closeAllWindows);

    // The stack puts the step's own text after this prefix, so a macro named "Fill (variant 1)"
    // reads "Undo Fill (variant 1)".
    undoAct = canvas->undoStack->createUndoAction(this, tr("Undo"));
    undoAct->setIcon(iconWithDisabled(QStringLiteral(":/img/undo.svg"), QStringLiteral(":/img/undo-disabled.svg")));
    undoAct->setShortcuts(QKeySequence::Undo);
    undoAct->setStatusTip(tr("Undo the last action"));

    redoAct = canvas->undoStack->createRedoAction(this, tr("Redo"));
    redoAct->setIcon(iconWithDisabled(QStringLiteral(":/img/redo.svg"), QStringLiteral(":/img/redo-disabled.svg")));
    redoAct->setShortcuts(QKeySequence::Redo);
    redoAct->setStatusTip(tr("Redo the previously undone action"));

    copyAct = makeAction(tr("Copy to Clipboard"), tr("Copy image to clipboard"));
    copyAct->setShortcuts(QKeySequence::Copy);
    connect(copyAct, &QAction::triggered, this, &MainWindow::copyToClipboard);

    pasteAct = makeAction(tr("Paste from Clipboard"), tr("Load the image from clipboard"));
    pasteAct->setShortcuts(QKeySequence::Paste);
    connect(pasteAct, &QAction::triggered, this, &MainWindow::openFromClipboard);
}

void MainWindow::addOpenToFileMenu()
{
    fileMenu->addAction(openAct);
}

void MainWindow::addRecentFilesAndCloseToFileMenu()
{
    fileMenu->addSeparator();
    recentFilesMenu = fileMenu->addMenu(tr("Recent Files"));
    for (QAction* recent : recentFileActs)
        recentFilesMenu->addAction(recent);
    recentFilesMenu->addSeparator();
    recentFilesMenu->addAction(clearRecentAct);
    fileMenu->addSeparator();
    fileMenu->addAction(closeAct);
    fileMenu->addAction(exitAct);
    // Comes last because it sets the state of the recent entries and of Clear List, so the actions
    // must exist by now.
    updateRecentFileActions();
}

void MainWindow::addHistoryAndClipboardToEditMenu()
{
    editMenu->addAction(undoAct);
    editMenu->addAction(redoAct);
    editMenu->addSeparator();
    editMenu->addAction(copyAct);
    editMenu->addAction(pasteAct);
    editMenu->addSeparator();
}

void MainWindow::addOpenToFileToolBar()
{
    fileToolBar->addAction(openAct);
}

void MainWindow::createEditToolBar()
{
    editToolBar = addTopToolBar(QStringLiteral("Edit"));
    editToolBar->addAction(undoAct);
    editToolBar->addAction(redoAct);
    nameToolButton(editToolBar, undoAct, QStringLiteral("undoBtn"));
    nameToolButton(editToolBar, redoAct, QStringLiteral("redoBtn"));
}

// Open, Paste and Exit are always enabled; Undo and Redo follow the undo stack.
void MainWindow::updateDocumentActions(bool hasImage)
{
    copyAct->setEnabled(hasImage);
    closeAct->setEnabled(hasImage);
}

// An empty name means a photo without a file, or no photo: the window path becomes the pictures
// folder, where the file dialogs then start, and the recent list is left alone. Save tells this
// case by currentFile being empty, not by the window path.
void MainWindow::setCurrentFile(const QString& fileName)
{
    setWindowModified(false);
    currentFile = fileName;
    if (fileName.isEmpty()) {
        setWindowFilePath(picturesFolder());
        return;
    }
    const QString canonical = QFileInfo(fileName).canonicalFilePath();
    // canonicalFilePath is empty when the file does not exist, so the absolute path is used then.
    setWindowFilePath(canonical.isEmpty() ? QFileInfo(fileName).absoluteFilePath() : canonical);

    QStringList files = readRecentFiles();
    // Removing the name before putting it in front moves a known file to the top instead of
    // listing it twice. Names are compared as given, not in their canonical form.
    files.removeAll(fileName);
    files.prepend(fileName);
    while (files.size() > MaxRecentFiles)
        files.removeLast();
    writeRecentFiles(files);

    // The stored list is shared by all main windows of the application, so each of them refreshes
    // its menu, not just this one.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<MainWindow*>(widget))
            window->updateRecentFileActions();
    }
}

void MainWindow::updateRecentFileActions()
{
    const QStringList files = readRecentFiles();
    // The stored list may be longer than the fixed array of actions; the limit keeps the index
    // inside it.
    const int count = qMin(files.size(), int(MaxRecentFiles));
    for (int i = 0; i < count; ++i) {
        // The first entry for /photos/cat.png reads "1 cat.png", while its data keeps the full
        // path for openRecentFile. The name is filled in last, so a percent sign in it is not
        // taken for a place marker.
        recentFileActs[i]->setText(QStringLiteral("%1 %2").arg(i + 1).arg(QFileInfo(files.at(i)).fileName()));
        recentFileActs[i]->setData(files.at(i));
        recentFileActs[i]->setVisible(true);
    }
    for (int i = count; i < MaxRecentFiles; ++i)
        recentFileActs[i]->setVisible(false);
    clearRecentAct->setEnabled(count > 0);
}

void MainWindow::clearRecentFilesList()
{
    QSettings settings;
    settings.remove(RecentGroup);
    updateRecentFileActions();
}

// Returns true when the caller may drop the photo: nothing was changed, it was saved, or the user
// chose No. Yes leads to saveAs, so a cancelled file dialog or a failed write also returns false
// and keeps the photo.
bool MainWindow::maybeSave()
{
    if (!isWindowModified())
        return true;
    MessageDlg question(this);
    question.messageLabel->setText(tr("The image has been modified.\nDo you want to save your changes?"));
    question.buttonBox->addButton(tr("Yes"), QDialogButtonBox::YesRole);
    question.buttonBox->addButton(tr("No"), QDialogButtonBox::NoRole);
    question.buttonBox->addButton(tr("Cancel"), QDialogButtonBox::RejectRole);
    // Only an explicit No discards the changes: Escape and the window's close
    // button end the question without a button, and mean Cancel.
    const int answer = question.exec();
    if (answer == QDialogButtonBox::YesRole)
        return saveAs();
    return answer == QDialogButtonBox::NoRole;
}

bool MainWindow::closeImage()
{
    // A shortcut can close or replace the photo while View Original is held:
    // the edited photo comes back first, so it is the one offered for saving
    // and the button's release finds nothing left to restore.
    if (canvas->viewingOriginal)
        hideOriginal();
    if (!maybeSave())
        return false;
    // From here the photo is gone, and what belonged to it goes too: kept metadata, source file
    // and path. The actions are updated last, when the canvas is already empty.
    canvas->setImage(nullptr);
    exifCopy.clear();
    photoSource = PhotoSource();
    setCurrentFile(QString());
    updateActions();
    return true;
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // A fill worker that is still finishing reads the canvas: the window stays.
    if (fillRunning()) {
        event->ignore();
        return;
    }
    // Written before the question, so the settings are stored even if the user then keeps the
    // window open.
    writeSettings();
    if (maybeSave())
        event->accept();
    else
        event->ignore();
}

void MainWindow::open()
{
    const QString fileName
        = QFileDialog::getOpenFileName(this, tr("Open Image"), windowFilePath(), ImageDecoder::nameFilter());
    if (!fileName.isEmpty())
        loadFile(fileName);
}

void MainWindow::openRecentFile()
{
    // The path travels in the action's data, so this works only as a slot of a recent entry;
    // called directly there is no sender and nothing happens.
    if (auto* action = qobject_cast<QAction*>(sender()))
        loadFile(action->data().toString());
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    // Only the first dragged item counts, and toLocalFile gives an empty path for one that is not
    // a local file.
    if (!urls.isEmpty() && ImageDecoder::canOpen(urls.first().toLocalFile()))
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty())
        return;
    const QString path = urls.first().toLocalFile();
    // Opened once the drop has returned: the unsaved-changes question or an
    // error box must not hold the application the file was dragged from.
    if (!path.isEmpty())
        QTimer::singleShot(0, this, [this, path]() { loadFile(path); });
}

void MainWindow::openFromClipboard()
{
    // closeImage also clears the current file, so the pasted photo starts without one and its
    // first Save asks for a name.
    if (!closeImage())
        return;
    const QImage pasted = QApplication::clipboard()->image(QClipboard::Clipboard);
    if (pasted.isNull()) {
        showError(tr("Cannot read image from clipboard."));
        return;
    }
    // installImage takes over the new image. It returns nothing, so the canvas is checked
    // afterwards to learn whether the photo was taken.
    installImage(new QImage(pasted));
    if (!canvas->image)
        showError(tr("Cannot read image from clipboard."));
}

// Without a photo the clipboard keeps what it held.
void MainWindow::copyToClipboard()
{
    // While View Original is held the edited photo is the parked one.
    if (const QImage* photo = canvas->editedImage())
        QApplication::clipboard()->setImage(*photo, QClipboard::Clipboard);
}
