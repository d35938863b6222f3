// The fill job: the Vellify command starts a run on a worker thread behind a
// modal progress dialog and turns its result into one undo step; Try Another
// Fill replaces the fill just made by the next variant of it; Clear Selection
// drops the selection.
//
// The worker reads shallow copies of the photo and the layers taken here and
// fills its own buffer; only the GUI thread writes the photo, after the worker
// has finished. While a cancelled run is still finishing, the window takes no
// input, so neither the canvas nor a second run can interfere.

#include "mainwindow.h"

#include "defaultdonor.h"
#include "fillinput.h"
#include "imagechangecommand.h"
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

void MainWindow::createProgressDialog()
{
    progressTimer = new QTimer(this);
    connect(progressTimer, &QTimer::timeout, this, &MainWindow::updateProgress);

    progressDialog = new QProgressDialog(tr("Vellifying..."), tr("Cancel"), 0, 100, this);
    progressDialog->setWindowFlags(progressDialog->windowFlags() & ~Qt::WindowContextHelpButtonHint);
    // A new progress dialog shows itself after its minimum duration unless reset.
    progressDialog->reset();
    connect(progressDialog, &QProgressDialog::canceled, this, &MainWindow::cancel);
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
    if (!startFill(fillVariant + 1))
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
    pendingVariant = variant;
    FillRunOptions options;
    options.method = fillMethod;
    options.debugTiming = debugTiming;
    fillInput = makeFillInput(*canvas->image,
        { *canvas->maskImage, *canvas->donorImage, canvas->guideImage, canvas->maskRect, canvas->donorRect },
        canvas->lines, variant, options);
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
    progressDialog->setMaximum(fillProgressMaximum(fillInput));
    workerRunning = true;
    updateTryAnotherFillAction();
    worker->start(QThread::InheritPriority);
    // The undo step's before-region is saved while the worker runs: both only
    // read the photo, and the result is applied only from the event loop below.
    pendingImageChange = new ImageChangeCommand(canvas);
    progressTimer->start(100);
    progressDialog->exec();

    // Cancel closes the dialog at once; the worker may still be finishing.
    if (workerRunning)
        holdOffInputWhileFinishing();
    return true;
}

void MainWindow::vellifyProc()
{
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
    // Pairs with the worker's release store: all it wrote is visible from here
    // on. The queued finished() signal already orders the two threads, but
    // through locks inside Qt, which ThreadSanitizer cannot see (Qt is not
    // instrumented); this pair states the hand-over in the program's own code,
    // so the sanitizer checks it instead of taking Qt's word for it.
    (void)fillOutputReady.load(std::memory_order_acquire);
    // Drop the run's copies first, so applying the result does not copy the photo.
    fillInput = FillInput();
    const FillOutput output = fillOutput;
    fillOutput = FillOutput();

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
    updateTryAnotherFillAction();

    progressDialog->reset();
    resumeInput();
    setWindowModified(true);
}

void MainWindow::cancel()
{
    cancelRequested.store(true, std::memory_order_relaxed);
}

void MainWindow::updateProgress()
{
    progressDialog->setValue(
        levelsDone.load(std::memory_order_relaxed) * 100 + levelProgress.load(std::memory_order_relaxed));
}

void MainWindow::holdOffInputWhileFinishing()
{
    setEnabled(false);
    QApplication::setOverrideCursor(Qt::BusyCursor);
    statusBar()->showMessage(tr("Finishing the cancelled fill..."));
}

// Gives the window its input back if a cancelled run's finishing held it off.
void MainWindow::resumeInput()
{
    if (isEnabled())
        return;
    setEnabled(true);
    QApplication::restoreOverrideCursor();
    statusBar()->showMessage(tr("Ready"));
}
