// The fill job: the Vellify command starts a run on a worker thread behind a
// modal progress dialog and turns its result into one undo step; a healing
// brush stroke is filled the same way once it is released, without a dialog
// for the first moments, and strokes made meanwhile wait their turn; Try
// Another Fill replaces the fill or heal just made by the next variant of it;
// Clear Selection drops the selection. While a run goes, each finished pyramid
// level is shown over the selection.
//
// The worker reads shallow copies of the photo and the layers taken here and
// fills its own buffer; only the GUI thread writes the photo, after the worker
// has finished. While a cancelled run is still finishing, the window takes no
// input, so neither the canvas nor a second run can interfere. A heal lets the
// user go on painting while it runs; its result is applied only to the photo
// it was made from (ScribbleArea::photoRevision), else it is dropped.

#include "mainwindow.h"

#include "defaultdonor.h"
#include "draggablescrollarea.h"
#include "fillinput.h"
#include "healtool.h"
#include "imagechangecommand.h"
#include "layerpixels.h"
#include "scribblearea.h"
#include "vellifythread.h"

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QMenu>
#include <QProgressDialog>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUndoStack>
#include <QWindow>

#include <algorithm>

namespace {

// A heal's progress dialog waits this long, so that a quick heal shows none.
constexpr int HealDialogDelayMs = 300;

// The layers of a heal, made on the worker: the stroke as the selection, and
// the user's donor area without the stroke's pixels or, without one, the
// default donor area around the stroke, as a fill of that selection would
// have them. False when memory runs out.
bool makeHealLayers(FillLayers* layers, const QSize& size, const HealTool::Stroke& stroke, const QImage& userDonor)
{
    QImage mask = LayerPixels::clearedLayer(size);
    if (mask.isNull())
        return false;
    LayerPixels::paste(&mask, stroke.piece, stroke.rect);
    QImage donor;
    if (userDonor.isNull()) {
        donor = LayerPixels::clearedLayer(size);
        if (donor.isNull())
            return false;
        layers->donorRect = paintDefaultDonorOnClearLayer(&donor, mask, stroke.rect);
    } else {
        donor = userDonor;
        // The detach copies the layer; the user's own one stays as it is.
        if (donor.bits() == nullptr)
            return false;
        const QRect& r = stroke.rect;
        for (int y = r.top(); y <= r.bottom(); ++y) {
            const auto* selected = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
            auto* row = reinterpret_cast<QRgb*>(donor.scanLine(y));
            for (int x = r.left(); x <= r.right(); ++x)
                if (selected[x] != 0)
                    row[x] = 0;
        }
    }
    layers->mask = mask;
    layers->donor = donor;
    layers->maskRect = stroke.rect;
    return true;
}

}

void MainWindow::createProgressDialog()
{
    progressTimer = new QTimer(this);
    connect(progressTimer, &QTimer::timeout, this, &MainWindow::updateProgress);

    progressDialog = new QProgressDialog(tr("Vellifying..."), tr("Cancel"), 0, 100, this);
    progressDialog->setWindowFlags(progressDialog->windowFlags() & ~Qt::WindowContextHelpButtonHint);
    // A new progress dialog shows itself after its minimum duration unless reset.
    progressDialog->reset();
    connect(progressDialog, &QProgressDialog::canceled, this, &MainWindow::cancel);

    healDialogTimer = new QTimer(this);
    healDialogTimer->setSingleShot(true);
    connect(healDialogTimer, &QTimer::timeout, this, &MainWindow::showHealProgress);

    // The window system may still hand the activation to the dialog after a
    // short fill has closed it: it is taken back once Qt has settled it.
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* window) {
        if (window && !window->isVisible())
            QTimer::singleShot(0, this, &MainWindow::takeBackKeyboard);
    });
}

void MainWindow::createFillActions()
{
    vellifyAct = makeAction(tr("Vellify"), tr("Start Restoration Process"));
    vellifyAct->setIconText(tr("Erase"));
    vellifyAct->setIcon(iconWithDisabled(QStringLiteral(":/img/run.svg"), QStringLiteral(":/img/run-disabled.svg")));
    vellifyAct->setShortcuts(QKeySequence::Refresh);
    connect(vellifyAct, &QAction::triggered, this, &MainWindow::vellify);

    tryAnotherFillAct = makeAction(tr("Try Another Fill"), tr("Fills the same selection once more, differently"));
    tryAnotherFillAct->setIcon(
        iconWithDisabled(QStringLiteral(":/img/run-again.svg"), QStringLiteral(":/img/run-again-disabled.svg")));
    tryAnotherFillAct->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F5));
    connect(tryAnotherFillAct, &QAction::triggered, this, &MainWindow::tryAnotherFill);
    connect(canvas->undoStack, &QUndoStack::indexChanged, this, &MainWindow::updateTryAnotherFillAction);

    clearSelectionAct = makeAction(tr("Clear Selection"), tr("Clear Selection"));
    clearSelectionAct->setIcon(
        iconWithDisabled(QStringLiteral(":/img/clear.svg"), QStringLiteral(":/img/clear-disabled.svg")));
    clearSelectionAct->setShortcuts(QKeySequence::Delete);
    connect(clearSelectionAct, &QAction::triggered, canvas, &ScribbleArea::clearMask);

    // Both need a selection: enabled exactly while the mask is not empty.
    for (QAction* action : { clearSelectionAct, vellifyAct })
        connect(canvas, &ScribbleArea::maskChanged, action, &QAction::setEnabled);
}

void MainWindow::addFillToEditMenu()
{
    editMenu->addAction(vellifyAct);
    editMenu->addAction(tryAnotherFillAct);
    editMenu->addAction(clearSelectionAct);
    editMenu->addSeparator();
}

void MainWindow::createVellifyToolBar()
{
    vellifyToolBar = addTopToolBar(QStringLiteral("Vellify"));
    vellifyToolBar->addAction(vellifyAct);
    vellifyToolBar->addAction(tryAnotherFillAct);
    vellifyToolBar->addAction(clearSelectionAct);
    auto* vellifyButton = qobject_cast<QToolButton*>(vellifyToolBar->widgetForAction(vellifyAct));
    vellifyButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    vellifyButton->setObjectName(QStringLiteral("vellifyBtn"));
    nameToolButton(vellifyToolBar, tryAnotherFillAct, QStringLiteral("tryAnotherBtn"));
    nameToolButton(vellifyToolBar, clearSelectionAct, QStringLiteral("clearBtn"));
}

// A new photo has no selection; maskChanged enables both again. Nor has it a
// fill to try again.
void MainWindow::updateFillActions()
{
    vellifyAct->setEnabled(false);
    clearSelectionAct->setEnabled(false);
    lastFill = nullptr;
    healTool->dropStrokes();
    updateTryAnotherFillAction();
}

// Enabled while the newest step in the history is the last fill made.
void MainWindow::updateTryAnotherFillAction()
{
    const int index = canvas->undoStack->index();
    tryAnotherFillAct->setEnabled(
        !workerRunning && lastFill && index > 0 && canvas->undoStack->command(index - 1) == lastFill);
}

void MainWindow::vellify()
{
    startFill(0);
}

void MainWindow::tryAnotherFill()
{
    if (workerRunning || !canvas->image || !tryAnotherFillAct->isEnabled())
        return;
    // Back to the photo, selection, donor area and guide lines the series
    // started from; the next fill's step then replaces this one in the history.
    canvas->undoStack->undo();
    const bool started = lastFillWasHeal ? startHeal(lastHeal, fillVariant + 1) : startFill(fillVariant + 1);
    if (!started)
        canvas->undoStack->redo();
}

bool MainWindow::startFill(int variant)
{
    if (workerRunning || !canvas->image)
        return false;
    if (canvas->maskRect.isValid() && !hasDonorPixel(*canvas->donorImage, canvas->donorRect)) {
        showError(tr("There are no pixels left to fill from. Make the selection smaller or mark a donor area."));
        return false;
    }
    // The fill works on the edited photo, never on the one shown while View
    // Original is held.
    if (canvas->viewingOriginal)
        hideOriginal();
    healing = false;
    previewRect = canvas->maskRect.intersected(canvas->image->rect());
    fillInput = makeFillInput(*canvas->image,
        { *canvas->maskImage, *canvas->donorImage, canvas->guideImage, canvas->maskRect, canvas->donorRect },
        canvas->lines, variant, runOptions());
    fillInput.preview = &levelPreview;
    startWorker(variant, fillProgressMaximum(fillInput));
    // The undo step's before-region is saved while the worker runs: both only
    // read the photo, and the result is applied only from the event loop below.
    pendingImageChange = new ImageChangeCommand(canvas);
    progressDialog->exec();
    takeBackKeyboard();

    // Cancel closes the dialog at once; the worker may still be finishing.
    if (workerRunning)
        holdOffInputWhileFinishing();
    return true;
}

void MainWindow::healNextStroke()
{
    if (workerRunning || healTool->queue.isEmpty())
        return;
    if (!startHeal(healTool->queue.first(), 0))
        healTool->dropStrokes();
}

bool MainWindow::startHeal(const HealTool::Stroke& stroke, int variant)
{
    if (workerRunning || !canvas->image)
        return false;
    const bool userDonor = !canvas->defaultDonor && canvas->donorRect.isValid();
    if (userDonor && !hasDonorPixel(*canvas->donorImage, canvas->donorRect)) {
        showError(tr("There are no pixels left to fill from. Make the selection smaller or mark a donor area."));
        return false;
    }
    if (canvas->viewingOriginal)
        hideOriginal();
    healing = true;
    healJob.photo = *canvas->image;
    healJob.stroke = stroke;
    healJob.userDonor = userDonor ? *canvas->donorImage : QImage();
    healJob.options = runOptions();
    healRevision = canvas->photoRevision;
    previewRect = stroke.rect;
    // The worker makes the fill's input (see vellifyProc()); the progress
    // follows from the stroke's rectangle alone.
    FillInput rectOnly;
    rectOnly.maskRect = stroke.rect;
    startWorker(variant, fillProgressMaximum(rectOnly));
    pendingImageChange = new ImageChangeCommand(canvas, stroke.rect);
    healDialogTimer->start(HealDialogDelayMs);
    return true;
}

FillRunOptions MainWindow::runOptions() const
{
    FillRunOptions options;
    options.method = fillMethod;
    options.debugTiming = debugTiming;
    return options;
}

void MainWindow::startWorker(int variant, int progressMaximum)
{
    pendingVariant = variant;
    levelPreview.clear();
    fillOutput = FillOutput();
    fillOutputReady.store(false, std::memory_order_relaxed);

    auto* worker = new VellifyThread(*this);
    connect(worker, &QThread::finished, this, &MainWindow::vellifyFinished);
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);

    cancelRequested.store(false, std::memory_order_relaxed);
    // A Cancel click that arrived just after the last run ended must not
    // count for this one.
    progressDialog->reset();
    progressDialog->setValue(0);
    progressDialog->setMaximum(progressMaximum);
    workerRunning = true;
    updateTryAnotherFillAction();
    worker->start(QThread::InheritPriority);
    progressTimer->start(100);
}

void MainWindow::showHealProgress()
{
    if (!workerRunning || !healing)
        return;
    progressDialog->setWindowModality(Qt::WindowModal);
    progressDialog->show();
}

void MainWindow::vellifyProc()
{
    if (healing) {
        FillLayers layers;
        if (!makeHealLayers(&layers, healJob.photo.size(), healJob.stroke, healJob.userDonor)) {
            fillOutput.status = FillStatus::OutOfMemory;
            fillOutputReady.store(true, std::memory_order_release);
            return;
        }
        // Guide lines belong to the selection's fill; the brush leaves them for it.
        fillInput = makeFillInput(healJob.photo, layers, {}, pendingVariant, healJob.options);
        fillInput.preview = &levelPreview;
    }
    fillOutput = runFill(fillInput, cancelRequested, levelsDone, levelProgress);
    // Hands fillOutput over to the GUI thread; see vellifyFinished().
    fillOutputReady.store(true, std::memory_order_release);
}

bool MainWindow::fillRunning() const
{
    return workerRunning;
}

void MainWindow::vellifyFinished()
{
    workerRunning = false;
    updateTryAnotherFillAction();
    progressTimer->stop();
    healDialogTimer->stop();
    canvas->clearFillPreview();
    // Pairs with the worker's release store: all it wrote is visible from here
    // on. The queued finished() signal already orders the two threads, but
    // through locks inside Qt, which ThreadSanitizer cannot see (Qt is not
    // instrumented); this pair states the hand-over in the program's own code,
    // so the sanitizer checks it instead of taking Qt's word for it.
    (void)fillOutputReady.load(std::memory_order_acquire);
    // Drop the run's copies first, so applying the result does not copy the photo.
    fillInput = FillInput();
    healJob.photo = QImage();
    healJob.userDonor = QImage();
    const FillOutput output = fillOutput;
    fillOutput = FillOutput();
    if (healing) {
        finishHeal(output);
        return;
    }

    const bool cancelled = progressDialog->wasCanceled() || output.status == FillStatus::Cancelled;
    if (cancelled || output.status == FillStatus::OutOfMemory) {
        // The photo was never written, so there is nothing to restore, and its
        // modified state stays as it was.
        delete pendingImageChange;
        pendingImageChange = nullptr;
        progressDialog->reset();
        resumeInput();
        // A variant that did not come about leaves the fill it was to replace.
        if (pendingVariant > 0)
            canvas->undoStack->redo();
        if (output.status == FillStatus::OutOfMemory && !cancelled)
            showError(tr("Not enough memory to fill this selection."));
        return;
    }

    if (output.status == FillStatus::Filled) {
        ScribbleArea::pasteImage(canvas->image, output.region, output.regionRect);
        canvas->updateImageRect(output.regionRect);
    }
    pendingImageChange->storeResult();
    canvas->undoStack->beginMacro(pendingVariant == 0 ? QString() : tr("Fill (variant %1)").arg(pendingVariant));
    canvas->undoStack->push(pendingImageChange);
    pendingImageChange = nullptr;
    canvas->clearMask();
    canvas->undoStack->endMacro();
    fillVariant = pendingVariant;
    lastFill = canvas->undoStack->command(canvas->undoStack->index() - 1);
    lastFillWasHeal = false;
    updateTryAnotherFillAction();

    progressDialog->reset();
    resumeInput();
    setWindowModified(true);
}

void MainWindow::finishHeal(const FillOutput& output)
{
    const bool cancelled = progressDialog->wasCanceled() || output.status == FillStatus::Cancelled;
    progressDialog->reset();
    resumeInput();
    // A heal replaces exactly the photo it was made from; one made before an
    // undo, or of another photo, is dropped with the strokes after it.
    const bool photoChanged = canvas->photoRevision != healRevision || !canvas->image;
    if (cancelled || photoChanged || output.status == FillStatus::OutOfMemory) {
        delete pendingImageChange;
        pendingImageChange = nullptr;
        healTool->dropStrokes();
        if (pendingVariant > 0 && !photoChanged)
            canvas->undoStack->redo();
        if (output.status == FillStatus::OutOfMemory && !cancelled)
            showError(tr("Not enough memory to fill this selection."));
        return;
    }

    if (output.status == FillStatus::Filled) {
        ScribbleArea::pasteImage(canvas->editedImage(), output.region, output.regionRect);
        canvas->notePhotoChanged();
        canvas->updateImageRect(output.regionRect);
    }
    pendingImageChange->storeResult();
    pendingImageChange->setText(pendingVariant == 0 ? tr("Heal") : tr("Heal (variant %1)").arg(pendingVariant));
    canvas->undoStack->push(pendingImageChange);
    pendingImageChange = nullptr;
    fillVariant = pendingVariant;
    lastFill = canvas->undoStack->command(canvas->undoStack->index() - 1);
    lastFillWasHeal = true;
    lastHeal = healJob.stroke;
    if (pendingVariant == 0)
        healTool->dropFirstStroke();
    updateTryAnotherFillAction();
    setWindowModified(true);
    healNextStroke();
}

void MainWindow::cancel()
{
    cancelRequested.store(true, std::memory_order_relaxed);
    // A heal's dialog is not run by the fill's own loop, which holds input
    // off after a Cancel for a selection's fill.
    if (healing && workerRunning)
        holdOffInputWhileFinishing();
}

void MainWindow::updateProgress()
{
    progressDialog->setValue(
        levelsDone.load(std::memory_order_relaxed) * 100 + levelProgress.load(std::memory_order_relaxed));
    showLevelPreview();
}

void MainWindow::showLevelPreview()
{
    LevelPreview::Picture picture;
    if (!levelPreview.take(&picture))
        return;
    // A heal's photo may be closed or replaced while it runs; its picture
    // belongs to the photo it started on.
    if (!canvas->image || (healing && canvas->photoRevision != healRevision))
        return;
    const QImage overlay = previewOverlay(picture);
    if (overlay.isNull())
        return;
    canvas->showFillPreview(overlay, previewRect.topLeft());
    moveProgressDialogAside();
}

bool MainWindow::isHoleForPreview(int x, int y) const
{
    if (healing) {
        const HealTool::Stroke& stroke = healJob.stroke;
        const QPoint p = QPoint(x, y) - stroke.rect.topLeft();
        return stroke.piece.valid(p) && reinterpret_cast<const QRgb*>(stroke.piece.constScanLine(p.y()))[p.x()];
    }
    const QRgb mask = reinterpret_cast<const QRgb*>(fillInput.mask.constScanLine(y))[x];
    const QRgb donor = reinterpret_cast<const QRgb*>(fillInput.donor.constScanLine(y))[x];
    return mask != 0 && donor == 0;
}

QImage MainWindow::previewOverlay(const LevelPreview::Picture& picture) const
{
    const QRect& rect = previewRect;
    // Smooth, so that a coarse level reads as a blurred guess, not as blocks.
    const QImage scaled = picture.colours.scaled(picture.colours.width() * picture.step.x(),
        picture.colours.height() * picture.step.y(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QImage overlay(rect.size(), QImage::Format_ARGB32);
    if (scaled.isNull() || overlay.isNull())
        return QImage();
    for (int y = 0; y < rect.height(); ++y) {
        const int photoY = rect.top() + y;
        const int sourceY = std::clamp(photoY - picture.origin.y(), 0, scaled.height() - 1);
        const auto* source = reinterpret_cast<const QRgb*>(scaled.constScanLine(sourceY));
        auto* row = reinterpret_cast<QRgb*>(overlay.scanLine(y));
        for (int x = 0; x < rect.width(); ++x) {
            const int photoX = rect.left() + x;
            const int sourceX = std::clamp(photoX - picture.origin.x(), 0, scaled.width() - 1);
            row[x] = isHoleForPreview(photoX, photoY) ? (0xFF000000 | source[sourceX]) : 0;
        }
    }
    return overlay;
}

// Puts the progress dialog in the corner of the view farthest from the
// selection when it covers the selection, so the preview can be seen.
void MainWindow::moveProgressDialogAside()
{
    if (!progressDialog->isVisible())
        return;
    const QRect& rect = previewRect;
    const QRect selection(canvas->mapToGlobal(canvas->imageToWidget(rect.topLeft())),
        canvas->mapToGlobal(canvas->imageToWidget(rect.bottomRight())));
    const QRect dialog = progressDialog->frameGeometry();
    if (!dialog.intersects(selection))
        return;
    const QRect view(scrollArea->mapToGlobal(QPoint(0, 0)), scrollArea->size());
    constexpr int margin = 16;
    const QPoint corners[] = { view.topLeft() + QPoint(margin, margin),
        QPoint(view.right() - dialog.width() - margin, view.top() + margin),
        QPoint(view.left() + margin, view.bottom() - dialog.height() - margin),
        QPoint(view.right() - dialog.width() - margin, view.bottom() - dialog.height() - margin) };
    const QPoint* best = nullptr;
    qint64 bestDistance = -1;
    for (const QPoint& corner : corners) {
        const QPoint centre = QRect(corner, dialog.size()).center() - selection.center();
        const qint64 distance = qint64(centre.x()) * centre.x() + qint64(centre.y()) * centre.y();
        if (distance > bestDistance) {
            bestDistance = distance;
            best = &corner;
        }
    }
    progressDialog->move(*best + (progressDialog->pos() - dialog.topLeft()));
}

void MainWindow::holdOffInputWhileFinishing()
{
    setEnabled(false);
    QApplication::setOverrideCursor(Qt::BusyCursor);
    statusBar()->showMessage(tr("Finishing the cancelled fill..."));
}

// Gives the window its input back if a cancelled run's finishing held it off.
// Keys go to the window Qt holds active. A progress dialog that closes while
// the window manager is still activating it (a fill of a small photo) can
// stay that window, hidden, or leave none, and the keys then reach nothing
// until the user clicks a menu.
void MainWindow::takeBackKeyboard()
{
    QWidget* active = QApplication::activeWindow();
    if (active == this || !isVisible() || (active && active->isVisible()))
        return;
    QApplication::setActiveWindow(this);
    activateWindow();
}

void MainWindow::resumeInput()
{
    if (isEnabled())
        return;
    setEnabled(true);
    QApplication::restoreOverrideCursor();
    statusBar()->showMessage(tr("Ready"));
}
