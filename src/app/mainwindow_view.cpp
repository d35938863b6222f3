// Zoom actions, the zoom label, scrolling after a wheel zoom and View Original.

#include "mainwindow.h"

#include "abstracttool.h"
#include "draggablescrollarea.h"
#include "scribblearea.h"

#include <QAction>
#include <QLabel>
#include <QScrollBar>
#include <QTemporaryFile>

void MainWindow::zoomIn()
{
    canvas->setZoomFactor(float(double(canvas->zoomFactor) + 0.12));
    canvas->tool->updateCursor();
    centerView();
}

void MainWindow::zoomOut()
{
    canvas->setZoomFactor(float(double(canvas->zoomFactor) - 0.12));
    canvas->tool->updateCursor();
    centerView();
}

void MainWindow::normalSize()
{
    canvas->setZoomFactor(1.0f);
    canvas->tool->updateCursor();
    centerView();
}

void MainWindow::zoomToFit()
{
    if (!canvas->image)
        return;
    const QSize viewport = scrollArea->maximumViewportSize();
    const float fx = float(viewport.width()) / float(canvas->image->width());
    const float fy = float(viewport.height()) / float(canvas->image->height());
    canvas->setZoomFactor(qMin(fx, fy));
    canvas->tool->updateCursor();
}

void MainWindow::centerView()
{
    const QWidget* viewport = scrollArea->viewport();
    scrollArea->horizontalScrollBar()->setValue((canvas->width() - 1) / 2 - viewport->width() / 2);
    scrollArea->verticalScrollBar()->setValue((canvas->height() - 1) / 2 - viewport->height() / 2);
}

void MainWindow::zoomFactorChanged(float zoomFactor)
{
    const float percent = zoomFactor * 100.0f;
    statusLabel->setText(QStringLiteral("%1%").arg(int(percent)));
    normalSizeAct->setEnabled(zoomFactor != 1.0f);
    zoomInAct->setEnabled(zoomFactor < ImageViewer::MaxZoom);
    zoomOutAct->setEnabled(zoomFactor > ImageViewer::MinZoom);
}

void MainWindow::ensureVisible(QPoint pos, QPoint globalPos)
{
    const QPoint v = scrollArea->viewport()->mapFromGlobal(globalPos);
    scrollArea->horizontalScrollBar()->setValue(pos.x() - v.x());
    scrollArea->verticalScrollBar()->setValue(pos.y() - v.y());
}

void MainWindow::viewOriginal()
{
    // A second press without a release would park the copy over the edited
    // photo and lose it.
    if (!canvas->image || canvas->viewingOriginal)
        return;
    auto* original = new QImage(canvas->image->size(), canvas->image->format());
    bool read = false;
    if (!original->isNull() && canvas->originalFile) {
        canvas->originalFile->reset();
        read = ScribbleArea::readRawImage(original, canvas->originalFile);
    }
    if (read) {
        canvas->hiddenImage = canvas->image;
        canvas->image = original;
    } else {
        delete original;
        canvas->hiddenImage = nullptr;
    }
    canvas->setDonorVisible(false);
    canvas->viewingOriginal = true;
    canvas->update();
}

void MainWindow::hideOriginal()
{
    if (canvas->hiddenImage) {
        delete canvas->image;
        canvas->image = canvas->hiddenImage;
        canvas->hiddenImage = nullptr;
    }
    canvas->setDonorVisible(true);
    canvas->viewingOriginal = false;
    canvas->update();
}
