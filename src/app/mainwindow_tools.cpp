// Tools and modes: the tools with their actions and the left tool bars,
// the eraser, the mask and donor modes, the marker size and tolerance bars,
// the marker size keys and Clear Lines.

#include "mainwindow.h"

#include "healtool.h"
#include "lassotool.h"
#include "linetool.h"
#include "magicwandtool.h"
#include "markertool.h"
#include "polygonallassotool.h"
#include "scribblearea.h"
#include "sliderspinbox.h"

#include <QAction>
#include <QActionGroup>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QShortcut>
#include <QSlider>
#include <QSpinBox>
#include <QToolBar>
#include <QToolButton>

namespace {

// One press of "[" or "]" changes the marker size by this much.
constexpr int MarkerSizeKeyStep = 10;

}

// The canvas must exist before this, and createToolControls() must come after it, because it
// connects the size and tolerance controls to these tools.
void MainWindow::createTools()
{
    markerTool = new MarkerTool(canvas);
    lineTool = new LineTool(canvas);
    magicWandTool = new MagicWandTool(canvas);
    lassoTool = new LassoTool(canvas);
    polygonalLassoTool = new PolygonalLassoTool(canvas);
    healTool = new HealTool(canvas);
    connect(healTool, &HealTool::strokeQueued, this, &MainWindow::healNextStroke);
    // Matches markerAct, which createToolActions() checks at the start, so button and canvas agree
    // from the beginning.
    canvas->setTool(markerTool);
}

// Both size connections use one box, so the marker and the healing brush share a single size.
void MainWindow::createToolControls()
{
    markerSizeBox = new SliderSpinBox(this);
    markerSizeBox->label->setText(tr("Marker\nSize"));
    // Connected before the range is set, so the tool hears the clamped value too.
    connect(markerSizeBox, &SliderSpinBox::valueChanged, markerTool, &MarkerTool::setMarkerSize);
    connect(markerSizeBox, &SliderSpinBox::valueChanged, healTool, &HealTool::setMarkerSize);
    // Spin box and slider get the same range, so neither can hold a value that the other would
    // have to clamp.
    markerSizeBox->spinBox->setRange(1, 500);
    markerSizeBox->slider->setRange(1, 500);

    // The bracket keys work wherever the focus is within this window. The slots themselves check
    // whether the current tool has a marker size.
    auto* decrease = new QShortcut(QKeySequence(QStringLiteral("[")), this);
    decrease->setContext(Qt::WindowShortcut);
    connect(decrease, &QShortcut::activated, this, &MainWindow::decreaseMarkerSize);
    auto* increase = new QShortcut(QKeySequence(QStringLiteral("]")), this);
    increase->setContext(Qt::WindowShortcut);
    connect(increase, &QShortcut::activated, this, &MainWindow::increaseMarkerSize);

    toleranceBox = new SliderSpinBox(this);
    toleranceBox->label->setText(tr("Tolerance"));
    toleranceBox->spinBox->setRange(0, 255);
    toleranceBox->slider->setRange(0, 255);
    // Connected after the ranges are set, so the tool does not hear of those changes;
    // readSettings() gives it its tolerance.
    connect(toleranceBox, &SliderSpinBox::valueChanged, magicWandTool, &MagicWandTool::setTolerance);
}

// The slots hang on triggered, which a click or shortcut emits but setChecked() does not. Slots
// can therefore check their own action without calling themselves again.
void MainWindow::createToolActions()
{
    markerAct = makeAction(tr("Marker"), tr("Paint over unwanted object"));
    markerAct->setIcon(QIcon(QStringLiteral(":/img/marker.svg")));
    markerAct->setCheckable(true);
    markerAct->setChecked(true);
    connect(markerAct, &QAction::triggered, this, &MainWindow::setMarker);

    healAct = makeAction(tr("Healing Brush"), tr("Paint over a spot to remove it"));
    healAct->setIcon(QIcon(QStringLiteral(":/img/heal.svg")));
    healAct->setShortcut(QKeySequence(Qt::Key_J));
    healAct->setCheckable(true);
    connect(healAct, &QAction::triggered, this, &MainWindow::setHeal);

    lassoAct = makeAction(tr("Lasso"), tr("Creates free-hand selection"));
    lassoAct->setIcon(QIcon(QStringLiteral(":/img/lasso.svg")));
    lassoAct->setCheckable(true);
    connect(lassoAct, &QAction::triggered, this, &MainWindow::setLasso);

    polygonAct = makeAction(tr("Polygonal Lasso"), tr("Creates polygonal selection."));
    polygonAct->setIcon(QIcon(QStringLiteral(":/img/polygon.svg")));
    polygonAct->setCheckable(true);
    connect(polygonAct, &QAction::triggered, this, &MainWindow::setPolygon);

    magicWandAct = makeAction(tr("Magic Wand"), tr("Allows you to select an area of an image based on its colour."));
    magicWandAct->setIcon(QIcon(QStringLiteral(":/img/magic-wand.svg")));
    magicWandAct->setCheckable(true);
    connect(magicWandAct, &QAction::triggered, this, &MainWindow::setMagicWand);

    eraserAct = makeAction(tr("Eraser"), tr("Erase markings"));
    eraserAct->setIcon(QIcon(QStringLiteral(":/img/eraser.svg")));
    eraserAct->setCheckable(true);
    connect(eraserAct, &QAction::triggered, this, &MainWindow::setEraser);

    lineAct = makeAction(tr("Guide Lines"), tr("Place lines to guide the vellifying process"));
    lineAct->setIcon(QIcon(QStringLiteral(":/img/line.svg")));
    lineAct->setCheckable(true);
    connect(lineAct, &QAction::triggered, this, &MainWindow::setLine);

    clearLinesAct = makeAction(tr("Clear Lines"), tr("Remove all Guide Lines"));
    // A command and not a state, so it is not checkable and stays out of the tool group. It goes
    // straight to the canvas.
    connect(clearLinesAct, &QAction::triggered, canvas, &ScribbleArea::clearLines);

    maskAct = makeAction(tr("Mask"), tr("Mask"));
    maskAct->setIcon(QIcon(QStringLiteral(":/img/red.svg")));
    maskAct->setCheckable(true);
    maskAct->setChecked(true);
    connect(maskAct, &QAction::triggered, this, &MainWindow::setMaskMode);

    donorAct = makeAction(tr("Donor"), tr("Donor"));
    donorAct->setIcon(QIcon(QStringLiteral(":/img/green.svg")));
    donorAct->setCheckable(true);
    connect(donorAct, &QAction::triggered, this, &MainWindow::setDonorMode);

    // An action group is exclusive by default: checking one action unchecks the others. The eraser
    // belongs here although it has no tool object of its own, so that it and the marker are never
    // shown as chosen together.
    toolGroup = new QActionGroup(this);
    for (QAction* action : { markerAct, healAct, lassoAct, polygonAct, magicWandAct, lineAct, eraserAct })
        toolGroup->addAction(action);
    // A group of its own, so that switching between mask and donor leaves the chosen tool alone.
    modeGroup = new QActionGroup(this);
    modeGroup->addAction(maskAct);
    modeGroup->addAction(donorAct);
}

// Both bars start hidden; toolChanged() shows the one that suits the tool.
void MainWindow::createToolOptionBars()
{
    markerToolBar = addTopToolBar(QStringLiteral("Marker"));
    markerToolBar->addWidget(markerSizeBox);
    markerToolBar->hide();

    magicWandToolBar = addTopToolBar(QStringLiteral("MagicWand"));
    magicWandToolBar->addWidget(toleranceBox);
    magicWandToolBar->hide();
}

void MainWindow::createToolAndModeBars()
{
    toolsToolBar = addLeftToolBar();
    toolsToolBar->addAction(markerAct);
    toolsToolBar->addAction(healAct);
    toolsToolBar->addAction(lassoAct);
    toolsToolBar->addAction(polygonAct);
    toolsToolBar->addAction(magicWandAct);
    toolsToolBar->addAction(eraserAct);
    toolsToolBar->addAction(lineAct);
    // The buttons exist only once their actions have been added, so the naming follows all the
    // addAction() calls.
    nameToolButton(toolsToolBar, markerAct, QStringLiteral("markerBtn"));
    nameToolButton(toolsToolBar, healAct, QStringLiteral("healBtn"));
    nameToolButton(toolsToolBar, lassoAct, QStringLiteral("lassoBtn"));
    nameToolButton(toolsToolBar, polygonAct, QStringLiteral("polygonalLassoBtn"));
    nameToolButton(toolsToolBar, magicWandAct, QStringLiteral("magicWandBtn"));
    nameToolButton(toolsToolBar, eraserAct, QStringLiteral("eraserBtn"));
    nameToolButton(toolsToolBar, lineAct, QStringLiteral("lineBtn"));
    // Clicking the guide lines button selects the tool; its arrow offers Clear Lines.
    auto* lineButton = qobject_cast<QToolButton*>(toolsToolBar->widgetForAction(lineAct));
    auto* lineMenu = new QMenu(this);
    lineMenu->addAction(clearLinesAct);
    lineButton->setMenu(lineMenu);
    lineButton->setPopupMode(QToolButton::MenuButtonPopup);
    // Hidden until updateToolBars() is told that there is a photo.
    toolsToolBar->hide();

    modeToolBar = addLeftToolBar();
    modeToolBar->addAction(maskAct);
    modeToolBar->addAction(donorAct);
    nameToolButton(modeToolBar, maskAct, QStringLiteral("maskBtn"));
    nameToolButton(modeToolBar, donorAct, QStringLiteral("donorBtn"));
    modeToolBar->hide();
}

// The tool and mode actions are never disabled: they are reachable only while
// their bars show, that is while there is a photo.
void MainWindow::updateToolBars(bool hasImage)
{
    modeToolBar->setVisible(hasImage);
    toolsToolBar->setVisible(hasImage);
    // The option bars are hidden even with a photo, because which of them belongs on screen
    // depends on the tool; toolChanged() decides that.
    markerToolBar->hide();
    magicWandToolBar->hide();
}

void MainWindow::setMarker()
{
    // A click has already checked the action, but a call from code has not; this keeps the button
    // right in both cases, and the group unchecks the rest.
    markerAct->setChecked(true);
    // Cleared before the tool is set, so a help text chosen on the change of tool does not find
    // the eraser still on.
    canvas->setEraser(false);
    canvas->setTool(markerTool);
}

// The eraser is the marker tool with a flag on the canvas, so it also uses the marker's size.
void MainWindow::setEraser()
{
    eraserAct->setChecked(true);
    canvas->setTool(markerTool);
    canvas->setEraser(true);
    // The flag changes after the tool does, and a text chosen during setTool() could not take it
    // into account, so the help bar is refreshed once more.
    updateHelp();
}

void MainWindow::setHeal()
{
    healAct->setChecked(true);
    canvas->setEraser(false);
    canvas->setTool(healTool);
}

// Leaves the check mark to the click that triggered it; a caller from code would have to check
// lassoAct itself. The same goes for setPolygon() and setMagicWand().
void MainWindow::setLasso()
{
    canvas->setEraser(false);
    canvas->setTool(lassoTool);
}

void MainWindow::setPolygon()
{
    canvas->setEraser(false);
    canvas->setTool(polygonalLassoTool);
}

void MainWindow::setMagicWand()
{
    canvas->setEraser(false);
    canvas->setTool(magicWandTool);
}

void MainWindow::setLine()
{
    canvas->setTool(lineTool);
}

void MainWindow::setMaskMode()
{
    // Moves the check mark as well, so a call from code takes it off the donor button.
    maskAct->setChecked(true);
    canvas->setMode(ScribbleArea::MaskMode);
}

void MainWindow::setDonorMode()
{
    canvas->setMode(ScribbleArea::DonorMode);
}

// Hides both option bars first and then shows at most one, so no bar of the previous tool stays
// behind. The canvas must already hold the new tool, because updateHelp() reads it from there and
// not from the argument.
void MainWindow::toolChanged(AbstractTool* tool)
{
    markerToolBar->hide();
    magicWandToolBar->hide();
    if (tool == markerTool || tool == healTool)
        markerToolBar->show();
    else if (tool == magicWandTool)
        magicWandToolBar->show();
    updateHelp();
}

void MainWindow::increaseMarkerSize()
{
    if (!usesMarkerSize(canvas->tool))
        return;
    // Setting the slider lets its range do the limiting: 20 becomes 30, while 495 would give 505
    // and stops at 500.
    markerSizeBox->slider->setValue(markerSizeBox->slider->value() + MarkerSizeKeyStep);
}

void MainWindow::decreaseMarkerSize()
{
    if (!usesMarkerSize(canvas->tool))
        return;
    // The lower end is limited in the same way: 5 would give -5 and stops at 1, from where the
    // next "]" leads to 11.
    markerSizeBox->slider->setValue(markerSizeBox->slider->value() - MarkerSizeKeyStep);
}

// Covers the eraser too, since that runs on markerTool. toolChanged() makes the same test to show
// the size bar, so a new tool with a marker size has to be added in both places.
bool MainWindow::usesMarkerSize(const AbstractTool* tool) const
{
    return tool == markerTool || tool == healTool;
}
