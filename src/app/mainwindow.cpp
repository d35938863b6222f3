#include "mainwindow.h"

#include "aboutdlg.h"
#include "draggablescrollarea.h"
#include "imagechangecommand.h"
#include "lassotool.h"
#include "linetool.h"
#include "magicwandtool.h"
#include "markertool.h"
#include "messagedlg.h"
#include "polygonallassotool.h"
#include "qualitydlg.h"
#include "scribblearea.h"
#include "settingsdlg.h"
#include "sliderspinbox.h"
#include "vendorsite.h"
#include "welcomedlg.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDockWidget>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QProgressDialog>
#include <QSettings>
#include <QShortcut>
#include <QSlider>
#include <QSpinBox>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUndoStack>
#include <QUrl>

namespace {

QIcon iconWithDisabled(const QString& normal, const QString& disabled)
{
    QIcon icon(normal);
    icon.addFile(disabled, QSize(), QIcon::Disabled);
    return icon;
}

}

MainWindow::MainWindow()
    : QMainWindow(nullptr)
    , defaultQuality(85)
    , autoAdjustMarkerSize(true)
    , debugTiming(false)
    , cancelRequested(false)
    , levelCount(1)
    , levelsDone(0)
    , levelProgress(0)
    , wasIndexed8(false)
    , pendingImageChange(nullptr)
    , workerRunning(false)
    , fillOutputReady(false)
{
    progressTimer = new QTimer(this);
    connect(progressTimer, &QTimer::timeout, this, &MainWindow::updateProgress);

    setContextMenuPolicy(Qt::NoContextMenu);

    canvas = new ScribbleArea;
    canvas->setBackgroundRole(QPalette::Base);
    canvas->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);

    markerTool = new MarkerTool(canvas);
    lineTool = new LineTool(canvas);
    magicWandTool = new MagicWandTool(canvas);
    lassoTool = new LassoTool(canvas);
    polygonalLassoTool = new PolygonalLassoTool(canvas);
    canvas->setTool(markerTool);

    setAttribute(Qt::WA_DeleteOnClose);

    progressDialog = new QProgressDialog(tr("Vellifying..."), tr("Cancel"), 0, 100, this);
    progressDialog->setWindowFlags(progressDialog->windowFlags() & ~Qt::WindowContextHelpButtonHint);
    // A new progress dialog shows itself after its minimum duration unless reset.
    progressDialog->reset();
    connect(progressDialog, &QProgressDialog::canceled, this, &MainWindow::cancel);

    aboutDlg = new AboutDlg(this);
    settingsDlg = new SettingsDlg(this);
    qualityDlg = new QualityDlg(this);
    welcomeDlg = new WelcomeDlg(this);

    scrollArea = new DraggableScrollArea;
    scrollArea->setBackgroundRole(QPalette::Dark);
    scrollArea->setWidget(canvas);
    scrollArea->setWidgetResizable(true);
    canvas->installEventFilter(scrollArea);

    setMinimumSize(900, 600);
    setCentralWidget(scrollArea);

    markerSizeBox = new SliderSpinBox(this);
    markerSizeBox->label->setText(tr("Marker\nSize"));
    // Connected before the range is set, so the tool hears the clamped value too.
    connect(markerSizeBox, &SliderSpinBox::valueChanged, markerTool, &MarkerTool::setMarkerSize);
    markerSizeBox->spinBox->setRange(1, 500);
    markerSizeBox->slider->setRange(1, 500);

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
    connect(toleranceBox, &SliderSpinBox::valueChanged, magicWandTool, &MagicWandTool::setTolerance);

    setAcceptDrops(true);

    createActions();
    createHelpDock();
    readSettings();
    createMenus();
    createToolBars();
    createStatusBar();

    connect(canvas, &ImageViewer::zoomFactorChanged, this, &MainWindow::zoomFactorChanged);
    connect(canvas, &ScribbleArea::setWindowModified, this, &QWidget::setWindowModified);
    connect(canvas, &ScribbleArea::ensureVisible, this, &MainWindow::ensureVisible);
    connect(canvas, &ScribbleArea::toolChanged, this, &MainWindow::toolChanged);
    // The edit itself went through; only its undo or redo is incomplete.
    connect(canvas, &ScribbleArea::undoDataFailed, this,
        [this]() { statusBar()->showMessage(tr("Undo data could not be written or read."), 5000); });

    setCurrentFile(QString());
    canvas->setFocus();
    updateHelp();
    updateActions();
}

MainWindow::~MainWindow()
{
    // The tools have no parent; the canvas (and its undo stack) goes with the
    // scroll area before them.
    delete scrollArea;
    delete markerTool;
    delete lineTool;
    delete magicWandTool;
    delete lassoTool;
    delete polygonalLassoTool;
    delete pendingImageChange;
}

QAction* MainWindow::makeAction(const QString& text, const QString& statusTip, const char* slot)
{
    auto* action = new QAction(text, this);
    action->setStatusTip(statusTip);
    if (slot)
        connect(action, SIGNAL(triggered()), this, slot);
    return action;
}

void MainWindow::createActions()
{
    openAct = makeAction(tr("Open..."), tr("Open an existing file"), SLOT(open()));
    openAct->setIcon(QIcon(QStringLiteral(":/img/open.svg")));
    openAct->setShortcuts(QKeySequence::Open);

    saveMaskAct = makeAction(tr("Save Mask"), tr("Save the mask to disk"), SLOT(saveMask()));
    loadMaskAct = makeAction(tr("Load Mask"), tr("Load the mask from disk"), SLOT(loadMask()));

    saveAct = makeAction(tr("Save"), tr("Save the image"), SLOT(save()));
    saveAct->setShortcuts(QKeySequence::Save);

    saveAsAct = makeAction(tr("Save As..."), tr("Save the image under a new name"), SLOT(saveAs()));
    saveAsAct->setIcon(iconWithDisabled(QStringLiteral(":/img/save.svg"), QStringLiteral(":/img/save-disabled.svg")));
    saveAsAct->setShortcuts(QKeySequence::SaveAs);

    closeAct = makeAction(tr("Close"), tr("Close this image"), SLOT(closeImage()));
    closeAct->setShortcut(QKeySequence::keyBindings(QKeySequence::Close).value(0));

    exitAct = makeAction(tr("Exit"), tr("Exit the application"), nullptr);
    exitAct->setShortcuts(QKeySequence::Quit);
    connect(exitAct, &QAction::triggered, qApp, &QApplication::closeAllWindows);

    copyAct = makeAction(tr("Copy to Clipboard"), tr("Copy image to clipboard"), SLOT(copyToClipboard()));
    copyAct->setShortcuts(QKeySequence::Copy);

    pasteAct = makeAction(tr("Paste from Clipboard"), tr("Load the image from clipboard"), SLOT(openFromClipboard()));
    pasteAct->setShortcuts(QKeySequence::Paste);

    for (QAction*& recent : recentFileActs) {
        recent = new QAction(this);
        recent->setVisible(false);
        connect(recent, &QAction::triggered, this, &MainWindow::openRecentFile);
    }
    clearRecentAct = new QAction(tr("Clear List"), this);
    connect(clearRecentAct, &QAction::triggered, this, &MainWindow::clearRecentFilesList);

    undoAct = canvas->undoStack->createUndoAction(this, tr("Undo"));
    undoAct->setIcon(iconWithDisabled(QStringLiteral(":/img/undo.svg"), QStringLiteral(":/img/undo-disabled.svg")));
    undoAct->setShortcuts(QKeySequence::Undo);
    undoAct->setStatusTip(tr("Undo the last action"));

    redoAct = canvas->undoStack->createRedoAction(this, tr("Redo"));
    redoAct->setIcon(iconWithDisabled(QStringLiteral(":/img/redo.svg"), QStringLiteral(":/img/redo-disabled.svg")));
    redoAct->setShortcuts(QKeySequence::Redo);
    redoAct->setStatusTip(tr("Redo the previously undone action"));

    preferencesAct = makeAction(tr("Preferences"), tr("Changes the general program settings"), SLOT(settings()));
    preferencesAct->setIcon(QIcon(QStringLiteral(":/img/preferences.png")));
    preferencesAct->setShortcuts(QKeySequence::Preferences);

    clearSelectionAct = makeAction(tr("Clear Selection"), tr("Clear Selection"), nullptr);
    clearSelectionAct->setIcon(
        iconWithDisabled(QStringLiteral(":/img/clear.svg"), QStringLiteral(":/img/clear-disabled.svg")));
    clearSelectionAct->setShortcuts(QKeySequence::Delete);
    connect(clearSelectionAct, &QAction::triggered, canvas, &ScribbleArea::clearMask);

    vellifyAct = makeAction(tr("Vellify"), tr("Start Restoration Process"), SLOT(vellify()));
    vellifyAct->setIconText(tr("Erase"));
    vellifyAct->setIcon(iconWithDisabled(QStringLiteral(":/img/run.svg"), QStringLiteral(":/img/run-disabled.svg")));
    vellifyAct->setShortcuts(QKeySequence::Refresh);

    zoomInAct = makeAction(tr("Zoom In"), tr("Zoom In"), SLOT(zoomIn()));
    zoomInAct->setIcon(
        iconWithDisabled(QStringLiteral(":/img/zoom-in.svg"), QStringLiteral(":/img/zoom-in-disabled.svg")));
    zoomInAct->setShortcuts(QKeySequence::ZoomIn);

    normalSizeAct = makeAction(tr("Normal View"), tr("Normal View"), SLOT(normalSize()));
    normalSizeAct->setIcon(
        iconWithDisabled(QStringLiteral(":/img/normal-view.svg"), QStringLiteral(":/img/normal-view-disabled.svg")));

    zoomOutAct = makeAction(tr("Zoom Out"), tr("Zoom Out"), SLOT(zoomOut()));
    zoomOutAct->setIcon(
        iconWithDisabled(QStringLiteral(":/img/zoom-out.svg"), QStringLiteral(":/img/zoom-out-disabled.svg")));
    zoomOutAct->setShortcuts(QKeySequence::ZoomOut);

    zoomToFitAct = makeAction(tr("Zoom to Fit"), tr("Zoom to Fit"), SLOT(zoomToFit()));
    zoomToFitAct->setIcon(
        iconWithDisabled(QStringLiteral(":/img/zoom-to-fit.svg"), QStringLiteral(":/img/zoom-to-fit-disabled.svg")));

    aboutAct = makeAction(tr("About"), tr("Show the application's About box"), SLOT(about()));
    aboutAct->setIcon(QIcon(QStringLiteral(":/img/information.svg")));

    helpAct = makeAction(tr("Help"), tr("Show the application's Help"), SLOT(help()));
    helpAct->setIcon(QIcon(QStringLiteral(":/img/help.svg")));
    helpAct->setShortcuts(QKeySequence::HelpContents);

    welcomeAct = makeAction(tr("Welcome"), tr("Show the application's Welcome "), SLOT(welcome()));

    eraserAct = makeAction(tr("Eraser"), tr("Erase markings"), SLOT(setEraser()));
    eraserAct->setIcon(QIcon(QStringLiteral(":/img/eraser.svg")));
    eraserAct->setCheckable(true);

    maskAct = makeAction(tr("Mask"), tr("Mask"), SLOT(setMaskMode()));
    maskAct->setIcon(QIcon(QStringLiteral(":/img/red.svg")));
    maskAct->setCheckable(true);
    maskAct->setChecked(true);

    donorAct = makeAction(tr("Donor"), tr("Donor"), SLOT(setDonorMode()));
    donorAct->setIcon(QIcon(QStringLiteral(":/img/green.svg")));
    donorAct->setCheckable(true);

    markerAct = makeAction(tr("Marker"), tr("Paint over unwanted object"), SLOT(setMarker()));
    markerAct->setIcon(QIcon(QStringLiteral(":/img/marker.svg")));
    markerAct->setCheckable(true);
    markerAct->setChecked(true);

    lineAct = makeAction(tr("Guide Lines"), tr("Place lines to guide the vellifying process"), SLOT(setLine()));
    lineAct->setIcon(QIcon(QStringLiteral(":/img/line.svg")));
    lineAct->setCheckable(true);

    clearLinesAct = makeAction(tr("Clear Lines"), tr("Remove all Guide Lines"), nullptr);
    connect(clearLinesAct, &QAction::triggered, canvas, &ScribbleArea::clearLines);

    magicWandAct = makeAction(
        tr("Magic Wand"), tr("Allows you to select an area of an image based on its colour."), SLOT(setMagicWand()));
    magicWandAct->setIcon(QIcon(QStringLiteral(":/img/magic-wand.svg")));
    magicWandAct->setCheckable(true);

    lassoAct = makeAction(tr("Lasso"), tr("Creates free-hand selection"), SLOT(setLasso()));
    lassoAct->setIcon(QIcon(QStringLiteral(":/img/lasso.svg")));
    lassoAct->setCheckable(true);

    polygonAct = makeAction(tr("Polygonal Lasso"), tr("Creates polygonal selection."), SLOT(setPolygon()));
    polygonAct->setIcon(QIcon(QStringLiteral(":/img/polygon.svg")));
    polygonAct->setCheckable(true);

    showHelpBarAct = new QAction(tr("Show HelpBar"), this);
    showHelpBarAct->setStatusTip(tr("Show HelpBar"));
    showHelpBarAct->setCheckable(true);
    showHelpBarAct->setChecked(true);
    connect(showHelpBarAct, &QAction::toggled, this, &MainWindow::showHidetoggled);

    toolGroup = new QActionGroup(this);
    for (QAction* action : { markerAct, lassoAct, polygonAct, magicWandAct, lineAct, eraserAct })
        toolGroup->addAction(action);
    modeGroup = new QActionGroup(this);
    modeGroup->addAction(maskAct);
    modeGroup->addAction(donorAct);

    viewOriginalButton = new QToolButton(this);
    viewOriginalButton->setIcon(
        iconWithDisabled(QStringLiteral(":/img/view-diff.svg"), QStringLiteral(":/img/view-diff-disabled.svg")));
    viewOriginalButton->setToolTip(tr("View Original"));
    viewOriginalButton->setStatusTip(tr("View Original"));
    viewOriginalButton->setEnabled(false);
    connect(viewOriginalButton, &QToolButton::pressed, this, &MainWindow::viewOriginal);
    connect(viewOriginalButton, &QToolButton::released, this, &MainWindow::hideOriginal);

    for (QAction* action : { clearSelectionAct, vellifyAct, saveMaskAct })
        connect(canvas, &ScribbleArea::maskChanged, action, &QAction::setEnabled);
    connect(canvas, &ScribbleArea::maskChanged, this, &MainWindow::updateHelp);
}

void MainWindow::createHelpDock()
{
    helpDock = new QDockWidget(tr("Help"), this);
    helpDock->setObjectName(QStringLiteral("helpDockWidget"));
    helpDock->setAllowedAreas(Qt::TopDockWidgetArea | Qt::BottomDockWidgetArea);
    helpDock->setFeatures(QDockWidget::NoDockWidgetFeatures);
    addDockWidget(Qt::BottomDockWidgetArea, helpDock);
    helpDock->setTitleBarWidget(new QWidget(helpDock));

    helpLabel = new QLabel(helpDock);
    helpLabel->setTextFormat(Qt::RichText);
    helpLabel->setTextInteractionFlags(Qt::TextBrowserInteraction);
    helpLabel->setOpenExternalLinks(true);
    helpDock->setWidget(helpLabel);
}

void MainWindow::createMenus()
{
    fileMenu = menuBar()->addMenu(tr("File"));
    fileMenu->addAction(openAct);
    fileMenu->addAction(saveAct);
    fileMenu->addAction(saveAsAct);
    fileMenu->addSeparator();
    recentFilesMenu = fileMenu->addMenu(tr("Recent Files"));
    for (QAction* recent : recentFileActs)
        recentFilesMenu->addAction(recent);
    recentFilesMenu->addSeparator();
    recentFilesMenu->addAction(clearRecentAct);
    fileMenu->addSeparator();
    fileMenu->addAction(closeAct);
    fileMenu->addAction(exitAct);
    updateRecentFileActions();

    editMenu = menuBar()->addMenu(tr("Edit"));
    editMenu->addAction(undoAct);
    editMenu->addAction(redoAct);
    editMenu->addSeparator();
    editMenu->addAction(copyAct);
    editMenu->addAction(pasteAct);
    editMenu->addSeparator();
    editMenu->addAction(vellifyAct);
    editMenu->addAction(clearSelectionAct);
    editMenu->addSeparator();
    editMenu->addAction(loadMaskAct);
    editMenu->addAction(saveMaskAct);
    editMenu->addSeparator();
    editMenu->addAction(preferencesAct);

    viewMenu = menuBar()->addMenu(tr("View"));
    viewMenu->addAction(zoomInAct);
    viewMenu->addAction(zoomOutAct);
    viewMenu->addAction(normalSizeAct);
    viewMenu->addAction(zoomToFitAct);
    viewMenu->addSeparator();

    menuBar()->addSeparator();

    helpMenu = menuBar()->addMenu(tr("Help"));
    helpMenu->addAction(aboutAct);
    helpMenu->addAction(showHelpBarAct);
    helpMenu->addAction(welcomeAct);
    helpMenu->addAction(helpAct);
}

QToolBar* MainWindow::makeToolBar(const QString& title)
{
    auto* toolBar = new QToolBar(title, this);
    toolBar->setMovable(false);
    return toolBar;
}

void MainWindow::nameToolButton(QToolBar* toolBar, QAction* action, const QString& objectName)
{
    toolBar->widgetForAction(action)->setObjectName(objectName);
}

void MainWindow::createToolBars()
{
    fileToolBar = makeToolBar(QStringLiteral("File"));
    addToolBar(Qt::TopToolBarArea, fileToolBar);
    // High-density screens give tool bars icons wider than 32 pixels by default.
    const QSize iconSize = fileToolBar->iconSize().width() > 32 ? QSize(64, 64) : QSize(32, 32);
    fileToolBar->addAction(openAct);
    fileToolBar->addAction(saveAsAct);
    fileToolBar->addWidget(viewOriginalButton);

    editToolBar = makeToolBar(QStringLiteral("Edit"));
    addToolBar(Qt::TopToolBarArea, editToolBar);
    editToolBar->addAction(undoAct);
    editToolBar->addAction(redoAct);
    nameToolButton(editToolBar, undoAct, QStringLiteral("undoBtn"));
    nameToolButton(editToolBar, redoAct, QStringLiteral("redoBtn"));

    viewToolBar = makeToolBar(QStringLiteral("View"));
    addToolBar(Qt::TopToolBarArea, viewToolBar);
    viewToolBar->addAction(zoomInAct);
    viewToolBar->addAction(zoomOutAct);
    viewToolBar->addAction(normalSizeAct);
    viewToolBar->addAction(zoomToFitAct);
    nameToolButton(viewToolBar, zoomInAct, QStringLiteral("zoomInBtn"));
    nameToolButton(viewToolBar, zoomOutAct, QStringLiteral("zoomOutBtn"));
    nameToolButton(viewToolBar, normalSizeAct, QStringLiteral("normalSizeBtn"));
    nameToolButton(viewToolBar, zoomToFitAct, QStringLiteral("zoomToFitBtn"));

    vellifyToolBar = makeToolBar(QStringLiteral("Vellify"));
    addToolBar(Qt::TopToolBarArea, vellifyToolBar);
    vellifyToolBar->addAction(vellifyAct);
    vellifyToolBar->addAction(clearSelectionAct);
    auto* vellifyButton = qobject_cast<QToolButton*>(vellifyToolBar->widgetForAction(vellifyAct));
    vellifyButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    vellifyButton->setObjectName(QStringLiteral("vellifyBtn"));
    nameToolButton(vellifyToolBar, clearSelectionAct, QStringLiteral("clearBtn"));

    helpToolBar = makeToolBar(QStringLiteral("Help"));
    addToolBar(Qt::TopToolBarArea, helpToolBar);
    helpToolBar->addAction(helpAct);
    nameToolButton(helpToolBar, helpAct, QStringLiteral("helpBtn"));

    markerToolBar = makeToolBar(QStringLiteral("Marker"));
    addToolBar(Qt::TopToolBarArea, markerToolBar);
    markerToolBar->addWidget(markerSizeBox);
    markerToolBar->hide();

    magicWandToolBar = makeToolBar(QStringLiteral("MagicWand"));
    addToolBar(Qt::TopToolBarArea, magicWandToolBar);
    magicWandToolBar->addWidget(toleranceBox);
    magicWandToolBar->hide();

    toolsToolBar = makeToolBar(QString());
    addToolBar(Qt::LeftToolBarArea, toolsToolBar);
    toolsToolBar->addAction(markerAct);
    toolsToolBar->addAction(lassoAct);
    toolsToolBar->addAction(polygonAct);
    toolsToolBar->addAction(magicWandAct);
    toolsToolBar->addAction(eraserAct);
    toolsToolBar->addAction(lineAct);
    nameToolButton(toolsToolBar, markerAct, QStringLiteral("markerBtn"));
    nameToolButton(toolsToolBar, lassoAct, QStringLiteral("lassoBtn"));
    nameToolButton(toolsToolBar, polygonAct, QStringLiteral("polygonalLassoBtn"));
    nameToolButton(toolsToolBar, magicWandAct, QStringLiteral("magicWandBtn"));
    nameToolButton(toolsToolBar, eraserAct, QStringLiteral("eraserBtn"));
    nameToolButton(toolsToolBar, lineAct, QStringLiteral("lineBtn"));
    auto* lineButton = qobject_cast<QToolButton*>(toolsToolBar->widgetForAction(lineAct));
    auto* lineMenu = new QMenu(this);
    lineMenu->addAction(clearLinesAct);
    lineButton->setMenu(lineMenu);
    lineButton->setPopupMode(QToolButton::MenuButtonPopup);
    toolsToolBar->hide();

    modeToolBar = makeToolBar(QString());
    addToolBar(Qt::LeftToolBarArea, modeToolBar);
    modeToolBar->addAction(maskAct);
    modeToolBar->addAction(donorAct);
    nameToolButton(modeToolBar, maskAct, QStringLiteral("maskBtn"));
    nameToolButton(modeToolBar, donorAct, QStringLiteral("donorBtn"));
    modeToolBar->hide();

    for (QToolBar* toolBar :
        { fileToolBar, editToolBar, viewToolBar, vellifyToolBar, helpToolBar, toolsToolBar, modeToolBar })
        toolBar->setIconSize(iconSize);
}

void MainWindow::createStatusBar()
{
    statusLabel = new QLabel(this);
    statusBar()->addPermanentWidget(statusLabel, 0);
    statusBar()->showMessage(tr("Ready"));
}

void MainWindow::updateActions()
{
    const bool hasImage = canvas->image != nullptr;
    statusLabel->setVisible(hasImage);
    for (QAction* action :
        { copyAct, closeAct, zoomInAct, zoomOutAct, zoomToFitAct, normalSizeAct, saveAct, saveAsAct, loadMaskAct })
        action->setEnabled(hasImage);
    viewOriginalButton->setEnabled(hasImage);
    for (QAction* action : { saveMaskAct, vellifyAct, clearSelectionAct })
        action->setEnabled(false);
    modeToolBar->setVisible(hasImage);
    toolsToolBar->setVisible(hasImage);
    markerToolBar->hide();
    magicWandToolBar->hide();
    updateHelp();
}

// ---- Start-up and settings

void MainWindow::readSettings()
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("Settings"));
    defaultQuality = settings.value(QStringLiteral("DefaultQuality"), 85).toInt();
    markerSizeBox->slider->setValue(settings.value(QStringLiteral("MarkerSize"), 20).toInt());
    autoAdjustMarkerSize = settings.value(QStringLiteral("AutoAdjustMarkerSize"), true).toBool();
    locale = settings.value(QStringLiteral("Locale"), QLocale::system().name()).toString();
    debugTiming = settings.value(QStringLiteral("Debug"), false).toBool();
    magicWandTool->tolerance = settings.value(QStringLiteral("MagicWandTolerance"), 32).toInt();
    toleranceBox->slider->setValue(magicWandTool->tolerance);
    // An out-of-range stored value that the slider clamped to its current value
    // emits nothing; the tool must still use the clamped value.
    magicWandTool->tolerance = toleranceBox->slider->value();
    welcomeDlg->showOnStartupCheckBox->setChecked(settings.value(QStringLiteral("ShowWelcomeScreen"), true).toBool());
    showHelpBarAct->setChecked(settings.value(QStringLiteral("ShowHelpBar"), true).toBool());
    settings.endGroup();
    qualityDlg->qualityBox->slider->setValue(defaultQuality);
}

void MainWindow::writeSettings()
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("Settings"));
    settings.setValue(QStringLiteral("DefaultQuality"), defaultQuality);
    settings.setValue(QStringLiteral("MarkerSize"), markerSizeBox->slider->value());
    settings.setValue(QStringLiteral("AutoAdjustMarkerSize"), autoAdjustMarkerSize);
    settings.setValue(QStringLiteral("MagicWandTolerance"), magicWandTool->tolerance);
    settings.setValue(QStringLiteral("Locale"), locale);
    settings.setValue(QStringLiteral("ShowWelcomeScreen"), welcomeDlg->showOnStartupCheckBox->isChecked());
    // Visible as soon as the window is, so the answer does not depend on
    // whether the window itself is shown yet.
    settings.setValue(QStringLiteral("ShowHelpBar"), helpDock->isVisibleTo(this));
    settings.endGroup();
}

// ---- Tools and modes

void MainWindow::setMarker()
{
    markerAct->setChecked(true);
    canvas->setEraser(false);
    canvas->setTool(markerTool);
}

void MainWindow::setEraser()
{
    eraserAct->setChecked(true);
    canvas->setTool(markerTool);
    canvas->setEraser(true);
    updateHelp();
}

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
    maskAct->setChecked(true);
    canvas->setMode(ScribbleArea::MaskMode);
}

void MainWindow::setDonorMode()
{
    canvas->setMode(ScribbleArea::DonorMode);
}

void MainWindow::toolChanged(AbstractTool* tool)
{
    markerToolBar->hide();
    magicWandToolBar->hide();
    if (tool == markerTool)
        markerToolBar->show();
    else if (tool == magicWandTool)
        magicWandToolBar->show();
    updateHelp();
}

void MainWindow::increaseMarkerSize()
{
    if (canvas->tool != markerTool)
        return;
    markerSizeBox->slider->setValue(markerSizeBox->slider->value() + 10);
}

void MainWindow::decreaseMarkerSize()
{
    if (canvas->tool != markerTool)
        return;
    markerSizeBox->slider->setValue(markerSizeBox->slider->value() - 10);
}

// ---- Window

void MainWindow::about()
{
    aboutDlg->setWindowModality(Qt::ApplicationModal);
    aboutDlg->show();
}

void MainWindow::help()
{
    QDesktopServices::openUrl(QUrl(vendorPage(QStringLiteral("/tutorials.html"))));
}

void MainWindow::welcome()
{
    welcomeDlg->setWindowModality(Qt::ApplicationModal);
    welcomeDlg->show();
    writeSettings();
}

void MainWindow::settings()
{
    settingsDlg->selectLocale(locale);
    settingsDlg->autoAdjustCheckBox->setChecked(autoAdjustMarkerSize);
    if (settingsDlg->exec() != QDialog::Accepted)
        return;
    locale = settingsDlg->selectedLocale();
    autoAdjustMarkerSize = settingsDlg->autoAdjustCheckBox->isChecked();
    writeSettings();
}

void MainWindow::showHidetoggled(bool checked)
{
    helpDock->setVisible(checked);
    writeSettings();
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (welcomeDlg->showOnStartupCheckBox->isChecked())
        welcome();
}

void MainWindow::showError(const QString& text)
{
    MessageDlg box(this);
    box.messageLabel->setText(text);
    box.buttonBox->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    box.exec();
}
