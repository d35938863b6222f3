// Grow Selection and Shrink Selection: the selection widened or narrowed by a
// number of pixels the user gives, as one undo step.

#include "mainwindow.h"

#include "scribblearea.h"

#include <QAction>
#include <QInputDialog>
#include <QMenu>

namespace {

// These limits serve both the dialog and the stored value. The lower one must stay above 0, which
// askSelectionPixels() returns for "no change".
constexpr int MinSelectionPixels = 1;
constexpr int MaxSelectionPixels = 100;

}

void MainWindow::createSelectionActions()
{
    growSelectionAct = makeAction(tr("Grow Selection..."), tr("Widens the selection by a number of pixels"));
    connect(growSelectionAct, &QAction::triggered, this, &MainWindow::growSelection);
    shrinkSelectionAct = makeAction(tr("Shrink Selection..."), tr("Narrows the selection by a number of pixels"));
    connect(shrinkSelectionAct, &QAction::triggered, this, &MainWindow::shrinkSelection);

    // The signal's argument goes straight to setEnabled(), so both commands follow the mask
    // without a slot in between.
    for (QAction* action : { growSelectionAct, shrinkSelectionAct })
        connect(canvas, &ScribbleArea::maskChanged, action, &QAction::setEnabled);
}

void MainWindow::addSelectionToEditMenu()
{
    editMenu->addAction(growSelectionAct);
    editMenu->addAction(shrinkSelectionAct);
    editMenu->addSeparator();
}

// A new photo has no selection; maskChanged enables both again.
void MainWindow::updateSelectionActions()
{
    growSelectionAct->setEnabled(false);
    shrinkSelectionAct->setEnabled(false);
}

// A result of 0 skips growMask() altogether, so a cancelled dialog brings no error. Only a false
// from the canvas is reported, as lack of memory.
void MainWindow::growSelection()
{
    const int pixels = askSelectionPixels(tr("Grow Selection"), tr("Grow the selection by (pixels):"));
    if (pixels > 0 && !canvas->growMask(pixels))
        showError(tr("Not enough memory to change this selection."));
}

void MainWindow::shrinkSelection()
{
    const int pixels = askSelectionPixels(tr("Shrink Selection"), tr("Shrink the selection by (pixels):"));
    if (pixels > 0 && !canvas->shrinkMask(pixels))
        showError(tr("Not enough memory to change this selection."));
}

// Returns 0 when there is no photo, no valid mask or the user cancels, else 1 to 100. An accepted
// number is kept in selectionPixels, which both commands share, so the next dialog opens with it.
int MainWindow::askSelectionPixels(const QString& title, const QString& label)
{
    if (!canvas->image || !canvas->maskRect.isValid())
        return 0;
    QInputDialog dialog(this);
    // Removes the "?" button that Qt 5 puts in dialog title bars on Windows.
    dialog.setWindowFlags(dialog.windowFlags() & ~Qt::WindowContextHelpButtonHint);
    dialog.setWindowTitle(title);
    dialog.setLabelText(label);
    dialog.setInputMode(QInputDialog::IntInput);
    // The range has to come before the value, because the spin box clamps to the range it has:
    // with its default upper limit of 99, a remembered 100 would turn into 99.
    dialog.setIntRange(MinSelectionPixels, MaxSelectionPixels);
    dialog.setIntValue(selectionPixels);
    dialog.setCancelButtonText(tr("Cancel"));
    if (dialog.exec() != QDialog::Accepted)
        return 0;
    selectionPixels = dialog.intValue();
    return selectionPixels;
}

// Brings a number from the settings store into the dialog's range: 0 becomes 1, 250 becomes 100,
// and 5 stays 5.
int MainWindow::storedSelectionPixels(int value)
{
    return qBound(MinSelectionPixels, value, MaxSelectionPixels);
}
