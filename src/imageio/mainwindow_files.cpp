// Reading and writing photos and mask files.

#include "mainwindow.h"

#include "abstracttool.h"
#include "scribblearea.h"
#include "sliderspinbox.h"

#include <QAction>
#include <QImage>
#include <QSlider>
#include <QStatusBar>

void MainWindow::loadFile(const QString& fileName)
{
    // A false result leaves the current image in place, and the new file is not even opened.
    if (!closeImage())
        return;
    auto* image = new QImage;
    if (!image->load(fileName)) {
        delete image;
        showError(tr("Cannot read file %1.").arg(fileName));
        return;
    }
    setCurrentFile(fileName);
    installImage(image);
}

// Takes over image: it is either deleted once converted or passed on to the canvas, so the caller
// must not use the pointer afterwards.
void MainWindow::installImage(QImage* image)
{
    if (!image)
        return;
    // Noted before the conversion below, which would erase the fact that the file was indexed.
    wasIndexed8 = image->format() == QImage::Format_Indexed8;
    if (image->format() != QImage::Format_RGB32 && image->format() != QImage::Format_ARGB32) {
        auto* converted = new QImage(image->convertToFormat(
            image->hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32));
        delete image;
        image = converted;
    }
    canvas->setImage(image);
    canvas->setZoomFactor(1.0f);
    canvas->tool->updateCursor();
    updateActions();
    // A twentieth of the width, so a photo 4000 pixels wide sets the slider to 200; this needs the
    // canvas to hold the new image already.
    if (autoAdjustMarkerSize && canvas->image)
        markerSizeBox->slider->setValue(canvas->image->width() / 20);
    zoomToFit();
    setMarker();
    setMaskMode();
    statusBar()->showMessage(tr("File loaded"), 2000);
}

bool MainWindow::save()
{
    return saveFile(windowFilePath(), defaultQuality);
}

bool MainWindow::saveAs()
{
    return false;
}

bool MainWindow::saveFile(const QString& fileName, int quality)
{
    // With no format given, Qt chooses one from the suffix of fileName.
    if (!canvas->image || !canvas->image->save(fileName, nullptr, quality)) {
        showError(tr("Cannot write file %1.").arg(fileName));
        return false;
    }
    setCurrentFile(fileName);
    statusBar()->showMessage(tr("File saved"), 2000);
    return true;
}

void MainWindow::saveMask()
{
}

void MainWindow::loadMask()
{
}
