// Files: reading a photo into the window, Save and Save As, Load Mask and Save
// Mask; thin callers of PhotoReader, PhotoWriter, JpegPatchWriter and
// MaskFile.

#include "mainwindow.h"

#include "abstracttool.h"
#include "jpegpatchwriter.h"
#include "maskfile.h"
#include "originalphotorows.h"
#include "photoreader.h"
#include "photowriter.h"
#include "qualitydlg.h"
#include "savefiledlg.h"
#include "scribblearea.h"
#include "sliderspinbox.h"

#include <QAction>
#include <QColorSpace>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QMenu>
#include <QSlider>
#include <QStatusBar>
#include <QToolBar>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

const QString JpegFilter = QStringLiteral("JPEG (*.jpg *.jpeg)");
const QString PngFilter = QStringLiteral("PNG (*.png)");

// The filter Save As preselects for the current file: the last one whose text
// contains the file's suffix, else JPEG.
QString preselectedFilter(const QStringList& filters, const QString& currentFile)
{
    const QString suffix = QFileInfo(currentFile).suffix().toLower();
    QString selected = JpegFilter;
    for (const QString& filter : filters) {
        if (!suffix.isEmpty() && filter.contains(suffix))
            selected = filter;
    }
    return selected;
}

// How much of a photo read from a file cut short is missing.
QString missingDataWarning(const QString& fileName, const PhotoReader::Findings& findings)
{
    if (findings.missingRows <= 0 || findings.fileRows <= 0)
        return MainWindow::tr("The file %1 is damaged: its data ends before the last scan. The photo may be shown "
                              "incomplete or blurred.")
            .arg(fileName);
    const int percent = std::max(1, int(std::lround(100.0 * findings.missingRows / findings.fileRows)));
    return MainWindow::tr("The file %1 is damaged: its data ends before the last row. %2 % of the photo is missing "
                          "and shown in grey.")
        .arg(fileName)
        .arg(percent);
}

// A write error with the reason on a line of its own, when there is one.
QString withReason(const QString& message, const QString& reason)
{
    return reason.isEmpty() ? message : message + QLatin1Char('\n') + reason;
}

// Mask dialogs start in the folder that holds the current file, canonical: for
// a pasted photo, whose path is the pictures folder, the folder above it.
QString maskFolder(const QString& currentFile)
{
    const QString folder = QFileInfo(currentFile).absolutePath();
    const QString canonical = QDir(folder).canonicalPath();
    return canonical.isEmpty() ? folder : canonical;
}

}

void MainWindow::createFileActions()
{
    saveAct = makeAction(tr("Save"), tr("Save the image"));
    saveAct->setShortcuts(QKeySequence::Save);
    connect(saveAct, &QAction::triggered, this, &MainWindow::save);

    saveAsAct = makeAction(tr("Save As..."), tr("Save the image under a new name"));
    saveAsAct->setIcon(iconWithDisabled(QStringLiteral(":/img/save.svg"), QStringLiteral(":/img/save-disabled.svg")));
    saveAsAct->setShortcuts(QKeySequence::SaveAs);
    connect(saveAsAct, &QAction::triggered, this, &MainWindow::saveAs);

    loadMaskAct = makeAction(tr("Load Mask"), tr("Load the mask from disk"));
    connect(loadMaskAct, &QAction::triggered, this, &MainWindow::loadMask);

    saveMaskAct = makeAction(tr("Save Mask"), tr("Save the mask to disk"));
    connect(saveMaskAct, &QAction::triggered, this, &MainWindow::saveMask);
    connect(canvas, &ScribbleArea::maskChanged, saveMaskAct, &QAction::setEnabled);
}

void MainWindow::addSaveToFileMenu()
{
    fileMenu->addAction(saveAct);
    fileMenu->addAction(saveAsAct);
}

void MainWindow::addMasksToEditMenu()
{
    editMenu->addAction(loadMaskAct);
    editMenu->addAction(saveMaskAct);
    editMenu->addSeparator();
}

void MainWindow::addSaveAsToFileToolBar()
{
    fileToolBar->addAction(saveAsAct);
}

// Save Mask is enabled exactly while there is a selection (maskChanged).
void MainWindow::updateFileActions(bool hasImage)
{
    saveAct->setEnabled(hasImage);
    saveAsAct->setEnabled(hasImage);
    loadMaskAct->setEnabled(hasImage);
    saveMaskAct->setEnabled(false);
}

void MainWindow::loadFile(const QString& fileName)
{
    if (!closeImage())
        return;
    auto image = std::make_unique<QImage>();
    PhotoMetadata metadata;
    PhotoSource source;
    PhotoReader::Findings findings;
    if (!PhotoReader::readUpright(fileName, image.get(), &metadata, &source, &findings)) {
        showError(tr("Cannot read file %1.").arg(fileName));
        return;
    }
    exifCopy = metadata;
    installImage(image.release());
    if (!canvas->image) {
        // No memory left for the canvas's layers.
        exifCopy.clear();
        showError(tr("Cannot read file %1.").arg(fileName));
        return;
    }
    photoSource = source;
    // A profile Qt could not read is still shown from (the file keeps it).
    if (!canvas->image->colorSpace().isValid())
        canvas->setDisplayProfile(metadata.iccProfile());
    setCurrentFile(fileName);
    // Before the first edit: the grey the decoder put where data is missing
    // looks like part of the photo.
    if (findings.cutShort)
        showError(missingDataWarning(fileName, findings));
}

void MainWindow::installImage(QImage* image)
{
    if (!image)
        return;
    // A new photo has no source until loadFile gives it its file's.
    photoSource = PhotoSource();
    wasIndexed8 = image->format() == QImage::Format_Indexed8;
    openedAtFullDepth = PhotoReader::isFullDepth(*image);
    *image = PhotoReader::toWorkingFormat(*image);
    if (image->isNull()) {
        delete image;
        return;
    }
    canvas->setImage(image);
    if (!canvas->image) {
        updateActions();
        return;
    }
    canvas->setZoomFactor(1.0f);
    canvas->tool->updateCursor();
    updateActions();
    if (autoAdjustMarkerSize)
        markerSizeBox->slider->setValue(canvas->image->width() / 20);
    zoomToFit();
    setMarker();
    setMaskMode();
    statusBar()->showMessage(
        openedAtFullDepth ? tr("File loaded; it is edited and saved with 8 bits per channel") : tr("File loaded"),
        openedAtFullDepth ? 8000 : 2000);
}

bool MainWindow::save()
{
    // A pasted photo has no file yet: its window file path is the pictures folder.
    if (currentFile.isEmpty())
        return saveAs();
    return saveFile(
        windowFilePath(), defaultQuality, keepUnchangedJpegAreas ? JpegAreas::KeepUnchanged : JpegAreas::EncodeAll);
}

bool MainWindow::saveAs()
{
    const QStringList filters
        = { JpegFilter, QStringLiteral("BMP (*.bmp)"), PngFilter, QStringLiteral("TIFF(*.tif *.tiff)") };
    QString selectedFilter = preselectedFilter(filters, windowFilePath());
    const QString fileName
        = SaveFileDlg::getSaveFileName(this, tr("Save As"), windowFilePath(), filters, &selectedFilter);
    if (fileName.isEmpty())
        return false;
    if (selectedFilter == JpegFilter) {
        qualityDlg->offerKeepingUnchangedAreas(keepingApplies(fileName), keepUnchangedJpegAreas);
        if (qualityDlg->exec() != QDialog::Accepted)
            return false;
        defaultQuality = qualityDlg->qualityBox->slider->value();
        return saveFile(fileName, defaultQuality,
            qualityDlg->keepsUnchangedAreas() ? JpegAreas::KeepUnchanged : JpegAreas::EncodeAll);
    }
    return saveFile(fileName, qualityDlg->qualityBox->slider->value());
}

// Whether a save of the photo to fileName can keep the unchanged MCUs of the
// file it came from.
bool MainWindow::keepingApplies(const QString& fileName)
{
    const QImage* photo = canvas->editedImage();
    if (!photo)
        return false;
    OriginalPhotoRows opened(canvas);
    const JpegPatchWriter::OpenedRows rows = [&opened](int y) { return opened.row(y); };
    return JpegPatchWriter::check(*photo, rows, photoSource, fileName) == JpegPatchWriter::Verdict::Applies;
}

bool MainWindow::saveFile(const QString& fileName, int quality, JpegAreas areas)
{
    // While View Original is held the canvas shows the photo as opened; the
    // photo being edited is the parked one.
    const QImage* photo = canvas->editedImage();
    QString reason;
    if (!photo || !writePhoto(*photo, fileName, quality, areas, &reason)) {
        showError(withReason(tr("Cannot write file %1.").arg(fileName), reason));
        return false;
    }
    setCurrentFile(fileName);
    statusBar()->showMessage(openedAtFullDepth ? tr("File saved with 8 bits per channel") : tr("File saved"), 2000);
    return true;
}

bool MainWindow::writePhoto(const QImage& photo, const QString& fileName, int quality, JpegAreas areas, QString* whyNot)
{
    if (areas == JpegAreas::EncodeAll)
        return PhotoWriter::write(photo, fileName, quality, exifCopy, wasIndexed8, whyNot);
    OriginalPhotoRows opened(canvas);
    const JpegPatchWriter::OpenedRows rows = [&opened](int y) { return opened.row(y); };
    // The file written becomes the source of the next save, so saving again
    // keeps the unchanged MCUs without opening the photo again.
    PhotoSource next;
    if (!JpegPatchWriter::write(
            photo, rows, photoSource, fileName, quality, exifCopy, wasIndexed8, &next, nullptr, whyNot))
        return false;
    photoSource = next;
    return true;
}

void MainWindow::saveMask()
{
    if (!canvas->maskImage)
        return;
    QString selectedFilter = PngFilter;
    const QString fileName = SaveFileDlg::getSaveFileName(
        this, tr("Save As"), maskFolder(windowFilePath()), { PngFilter }, &selectedFilter);
    if (fileName.isEmpty())
        return;
    QString reason;
    if (!MaskFile::write(*canvas->maskImage, fileName, &reason))
        showError(withReason(tr("Cannot write file %1.").arg(fileName), reason));
}

void MainWindow::loadMask()
{
    if (!canvas->image)
        return;
    const QString fileName
        = QFileDialog::getOpenFileName(this, tr("Open Mask"), maskFolder(windowFilePath()), PngFilter);
    if (fileName.isEmpty())
        return;
    QImage mask = MaskFile::read(fileName, canvas->image->size());
    if (mask.isNull()) {
        showError(tr("Mask size not equal image size."));
        return;
    }
    canvas->loadMaskImage(&mask);
}
