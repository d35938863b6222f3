// The document lifecycle: file path and title, the unsaved-changes question,
// closing, the ways of opening, the clipboard and the recent files list.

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
#include <QLabel>
#include <QMimeData>
#include <QSettings>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTimer>

namespace {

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
    settings.remove(QString());
    for (int i = 0; i < files.size(); ++i)
        settings.setValue(QStringLiteral("File%1").arg(i + 1), files.at(i));
}

QString picturesFolder()
{
    const QStringList locations = QStandardPaths::standardLocations(QStandardPaths::PicturesLocation);
    if (!locations.isEmpty())
        return locations.first();
    return QStandardPaths::writableLocation(QStandardPaths::HomeLocation);
}

}

void MainWindow::setCurrentFile(const QString& fileName)
{
    setWindowModified(false);
    if (fileName.isEmpty()) {
        setWindowFilePath(picturesFolder());
        return;
    }
    const QString canonical = QFileInfo(fileName).canonicalFilePath();
    setWindowFilePath(canonical.isEmpty() ? QFileInfo(fileName).absoluteFilePath() : canonical);

    QStringList files = readRecentFiles();
    files.removeAll(fileName);
    files.prepend(fileName);
    while (files.size() > MaxRecentFiles)
        files.removeLast();
    writeRecentFiles(files);

    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<MainWindow*>(widget))
            window->updateRecentFileActions();
    }
}

void MainWindow::updateRecentFileActions()
{
    const QStringList files = readRecentFiles();
    const int count = qMin(files.size(), int(MaxRecentFiles));
    for (int i = 0; i < count; ++i) {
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

bool MainWindow::maybeSave()
{
    if (!isWindowModified())
        return true;
    MessageDlg question(this);
    question.messageLabel->setText(tr("The image has been modified.\nDo you want to save your changes?"));
    question.buttonBox->addButton(tr("Yes"), QDialogButtonBox::YesRole);
    question.buttonBox->addButton(tr("No"), QDialogButtonBox::NoRole);
    question.buttonBox->addButton(tr("Cancel"), QDialogButtonBox::RejectRole);
    const int answer = question.exec();
    if (answer == QDialogButtonBox::RejectRole)
        return false;
    if (answer == QDialogButtonBox::YesRole)
        return saveAs();
    return true;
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
    canvas->setImage(nullptr);
    exifCopy.clear();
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
    if (auto* action = qobject_cast<QAction*>(sender()))
        loadFile(action->data().toString());
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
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
    if (!closeImage())
        return;
    const QImage pasted = QApplication::clipboard()->image(QClipboard::Clipboard);
    if (pasted.isNull()) {
        showError(tr("Cannot read image from clipboard."));
        return;
    }
    installImage(new QImage(pasted));
    if (!canvas->image)
        showError(tr("Cannot read image from clipboard."));
}

void MainWindow::copyToClipboard()
{
    // While View Original is held the edited photo is the parked one.
    const QImage* photo = canvas->hiddenImage ? canvas->hiddenImage : canvas->image;
    if (photo)
        QApplication::clipboard()->setImage(*photo, QClipboard::Clipboard);
}
