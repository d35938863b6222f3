// The view: Zoom In, Zoom Out, Normal View, Zoom to Fit, the zoom label,
// scrolling after a wheel zoom, and View Original.

#include "mainwindow.h"

#include "abstracttool.h"
#include "draggablescrollarea.h"
#include "scribblearea.h"

#include <QAction>
#include <QColorSpace>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QTemporaryFile>
#include <QToolBar>
#include <QToolButton>

namespace {

// One Zoom In or Zoom Out step: as far as one wheel notch zooms.
constexpr double ZoomStep = 0.12;

}

void MainWindow::createViewActions()
{
    zoomInAct = makeAction(tr("Zoom In"), tr("Zoom In"));
    zoomInAct->setIcon(
        iconWithDisabled(QStringLiteral(":/img/zoom-in.svg"), QStringLiteral(":/img/zoom-in-disabled.svg")));
    // Ctrl+= as well: "+" shares its key with "=" on many keyboards, and the
    // standard binding would need Shift too.
    QList<QKeySequence> zoomInKeys = QKeySequence::keyBindings(QKeySequence::ZoomIn);
    zoomInKeys << QKeySequence(Qt::CTRL + Qt::Key_Equal);
    zoomInAct->setShortcuts(zoomInKeys);
    connect(zoomInAct, &QAction::triggered, this, &MainWindow::zoomIn);

    zoomOutAct = makeAction(tr("Zoom Out"), tr("Zoom Out"));
    zoomOutAct->setIcon(
        iconWithDisabled(QStringLiteral(":/img/zoom-out.svg"), QStringLiteral(":/img/zoom-out-disabled.svg")));
    zoomOutAct->setShortcuts(QKeySequence::ZoomOut);
    connect(zoomOutAct, &QAction::triggered, this, &MainWindow::zoomOut);

    normalSizeAct = makeAction(tr("Normal View"), tr("Normal View"));
    normalSizeAct->setIcon(
        iconWithDisabled(QStringLiteral(":/img/normal-view.svg"), QStringLiteral(":/img/normal-view-disabled.svg")));
    connect(normalSizeAct, &QAction::triggered, this, &MainWindow::normalSize);

    zoomToFitAct = makeAction(tr("Zoom to Fit"), tr("Zoom to Fit"));
    zoomToFitAct->setIcon(
        iconWithDisabled(QStringLiteral(":/img/zoom-to-fit.svg"), QStringLiteral(":/img/zoom-to-fit-disabled.svg")));
    connect(zoomToFitAct, &QAction::triggered, this, &MainWindow::zoomToFit);

    // A button rather than an action: the photo as opened shows only while it is held down.
    viewOriginalButton = new QToolButton(this);
    viewOriginalButton->setIcon(
        iconWithDisabled(QStringLiteral(":/img/view-diff.svg"), QStringLiteral(":/img/view-diff-disabled.svg")));
    viewOriginalButton->setToolTip(tr("View Original"));
    viewOriginalButton->setStatusTip(tr("View Original"));
    // Disabled until updateViewActions() reports a photo, as there is nothing to compare before
    // that.
    viewOriginalButton->setEnabled(false);
    connect(viewOriginalButton, &QToolButton::pressed, this, &MainWindow::viewOriginal);
    // The two signals work as a pair: pressing parks the edited photo in hiddenImage, and
    // releasing puts it back. clicked would come too late, after the release.
    connect(viewOriginalButton, &QToolButton::released, this, &MainWindow::hideOriginal);
}

void MainWindow::addZoomToViewMenu()
{
    viewMenu->addAction(zoomInAct);
    viewMenu->addAction(zoomOutAct);
    viewMenu->addAction(normalSizeAct);
    viewMenu->addAction(zoomToFitAct);
    viewMenu->addSeparator();
}

void MainWindow::addViewOriginalToFileToolBar()
{
    fileToolBar->addWidget(viewOriginalButton);
}

void MainWindow::createViewToolBar()
{
    viewToolBar = addTopToolBar(QStringLiteral("View"));
    viewToolBar->addAction(zoomInAct);
    viewToolBar->addAction(zoomOutAct);
    viewToolBar->addAction(normalSizeAct);
    viewToolBar->addAction(zoomToFitAct);
    nameToolButton(viewToolBar, zoomInAct, QStringLiteral("zoomInBtn"));
    nameToolButton(viewToolBar, zoomOutAct, QStringLiteral("zoomOutBtn"));
    nameToolButton(viewToolBar, normalSizeAct, QStringLiteral("normalSizeBtn"));
    nameToolButton(viewToolBar, zoomToFitAct, QStringLiteral("zoomToFitBtn"));
}

// With a photo, zoomFactorChanged() then narrows Zoom In, Zoom Out and Normal View.
void MainWindow::updateViewActions(bool hasImage)
{
    for (QAction* action : { zoomInAct, zoomOutAct, zoomToFitAct, normalSizeAct })
        action->setEnabled(hasImage);
    viewOriginalButton->setEnabled(hasImage);
}

// Clearing fitToWindow makes the new zoom last; otherwise the next keepFitted() would fit the
// photo again. The step is added, not multiplied: 1.0 goes to 1.12 and then to 1.24.
void MainWindow::zoomIn()
{
    fitToWindow = false;
    canvas->setZoomFactor(float(double(canvas->zoomFactor) + ZoomStep));
    // Comes after the new factor is set, so that a tool whose cursor depends on the zoom works
    // with the new value.
    canvas->tool->updateCursor();
    centerView();
}

// Takes off the same fixed step, so 1.0 goes to 0.88. Near the lower end one step is therefore a
// larger relative change than near the upper end.
void MainWindow::zoomOut()
{
    fitToWindow = false;
    canvas->setZoomFactor(float(double(canvas->zoomFactor) - ZoomStep));
    canvas->tool->updateCursor();
    centerView();
}

// At factor 1 a photo pixel covers one device pixel, so on a screen scaled to 200 % a photo 1000
// pixels wide takes up 500 logical pixels.
void MainWindow::normalSize()
{
    fitToWindow = false;
    canvas->setZoomFactor(1.0f);
    canvas->tool->updateCursor();
    centerView();
}

// Picks the largest zoom at which the whole photo shows. maximumViewportSize() is the room there
// would be without scroll bars, so bars that show at the moment do not make the result smaller.
void MainWindow::zoomToFit()
{
    if (!canvas->image)
        return;
    // In device pixels: the zoom factor counts device pixels per photo pixel.
    const QSize viewport = scrollArea->maximumViewportSize();
    // For example, a viewport of 800 x 600 at ratio 1.5 has 1200 x 900 device pixels. A photo of
    // 4000 x 2000 then gives 0.3 across and 0.45 down, and the smaller one, 0.3, is used so that
    // neither side is cut off.
    const qreal ratio = canvas->devicePixelRatioF();
    const float fx = float(double(viewport.width()) * ratio) / float(canvas->image->width());
    const float fy = float(double(viewport.height()) * ratio) / float(canvas->image->height());
    canvas->setZoomFactor(qMin(fx, fy));
    canvas->tool->updateCursor();
    // From here on keepFitted() repeats the fit, until a zoom command or the wheel clears the
    // flag.
    fitToWindow = true;
}

// Works out the fit anew from the present viewport size, but leaves a zoom the user chose alone.
void MainWindow::keepFitted()
{
    if (fitToWindow)
        zoomToFit();
}

// Scrolls so that the middle of the canvas lies in the middle of the viewport; the canvas must
// already have its new size. With a canvas 2000 wide and a viewport of 800, the bar goes to 999 -
// 400 = 599. A canvas smaller than the viewport gives a negative value, which the scroll bar
// clamps to its minimum.
void MainWindow::centerView()
{
    const QWidget* viewport = scrollArea->viewport();
    scrollArea->horizontalScrollBar()->setValue((canvas->width() - 1) / 2 - viewport->width() / 2);
    scrollArea->verticalScrollBar()->setValue((canvas->height() - 1) / 2 - viewport->height() / 2);
}

// The label cuts off the fraction, so 0.129 shows as 12%. Normal View is disabled only at exactly
// 1, the value normalSize() sets, and each zoom command goes off once its limit is reached.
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
    // Sent after a wheel zoom.
    fitToWindow = false;
    // The bars are set so that canvas point pos lands under the mouse: with pos.x() at 1500 and
    // the mouse 300 into the viewport, the bar goes to 1200. Near the edges the scroll bars clamp,
    // and the point may shift.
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
        // Shown in the photo's colour space, as the edited photo is.
        original->setColorSpace(canvas->image->colorSpace());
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
    // Only with a parked photo is canvas->image the temporary copy. Without this check, a release
    // after a failed read would delete the edited photo itself.
    if (canvas->hiddenImage) {
        delete canvas->image;
        canvas->image = canvas->hiddenImage;
        canvas->hiddenImage = nullptr;
    }
    canvas->setDonorVisible(true);
    canvas->viewingOriginal = false;
    canvas->update();
}
