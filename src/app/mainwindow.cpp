// Construction of the window, the frame of its menus and tool bars, the status
// bar and the error box. Every command lives in the file of its concern (see
// mainwindow.h); the functions here only call into them, in the order of the
// menus and tool bars.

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
#include "welcomedlg.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QIcon>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>

MainWindow::MainWindow()
    : QMainWindow(nullptr)
    , defaultQuality(85)
    , autoAdjustMarkerSize(true)
    , debugTiming(false)
    , keepUnchangedJpegAreas(true)
    , fillMethod(FillMethod::Classic)
    , wasIndexed8(false)
    , openedAtFullDepth(false)
    , fitToWindow(false)
    , cancelRequested(false)
    , levelsDone(0)
    , levelProgress(0)
    , pendingImageChange(nullptr)
    , pendingVariant(0)
    , fillVariant(0)
    , lastFill(nullptr)
    , workerRunning(false)
    , fillOutputReady(false)
    , healing(false)
    , healRevision(0)
    , healDialogTimer(nullptr)
    , lastFillWasHeal(false)
    , selectionPixels(1)
{
    setContextMenuPolicy(Qt::NoContextMenu);

    canvas = new ScribbleArea;
    canvas->setBackgroundRole(QPalette::Base);
    canvas->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    createTools();

    setAttribute(Qt::WA_DeleteOnClose);

    createProgressDialog();

    aboutDlg = new AboutDlg(this);
    settingsDlg = new SettingsDlg(this);
    qualityDlg = new QualityDlg(this);
    welcomeDlg = new WelcomeDlg(this);

    scrollArea = new DraggableScrollArea;
    scrollArea->setBackgroundRole(QPalette::Dark);
    scrollArea->setWidget(canvas);
    scrollArea->setWidgetResizable(true);
    canvas->installEventFilter(scrollArea);
    scrollArea->installEventFilter(this);

    setMinimumSize(900, 600);
    setCentralWidget(scrollArea);

    createToolControls();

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
    // The temporary folder did not take an edit's undo data: it is kept in
    // memory (undo and redo still work), or, with memory short as well, the
    // restoring step is skipped.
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
    delete healTool;
    delete pendingImageChange;
}

void MainWindow::createActions()
{
    createDocumentActions();
    createFileActions();
    createPreferencesActions();
    createFillActions();
    createSelectionActions();
    createViewActions();
    createHelpActions();
    createToolActions();
}

void MainWindow::createMenus()
{
    // All the menus exist before the first add call, since those calls append to them.
    fileMenu = menuBar()->addMenu(tr("File"));
    editMenu = menuBar()->addMenu(tr("Edit"));
    viewMenu = menuBar()->addMenu(tr("View"));
    menuBar()->addSeparator();
    helpMenu = menuBar()->addMenu(tr("Help"));

    // Each call appends its concern's entries: their order is the menus' order.
    addOpenToFileMenu();
    addSaveToFileMenu();
    addRecentFilesAndCloseToFileMenu();
    addHistoryAndClipboardToEditMenu();
    addFillToEditMenu();
    addSelectionToEditMenu();
    addMasksToEditMenu();
    addPreferencesToEditMenu();
    addZoomToViewMenu();
    fillHelpMenu();
}

void MainWindow::createToolBars()
{
    // Made first because its default icon size decides the size for the other bars: a default of
    // 24 gives 32, one of 48 gives 64.
    fileToolBar = addTopToolBar(QStringLiteral("File"));
    // High-density screens give tool bars icons wider than 32 pixels by default.
    const QSize iconSize = fileToolBar->iconSize().width() > 32 ? QSize(64, 64) : QSize(32, 32);

    // Each call adds its concern's tool bar or buttons, from left to right.
    addOpenToFileToolBar();
    addSaveAsToFileToolBar();
    addViewOriginalToFileToolBar();
    createEditToolBar();
    createViewToolBar();
    createVellifyToolBar();
    createHelpToolBar();
    createToolOptionBars();
    createToolAndModeBars();

    for (QToolBar* toolBar :
        { fileToolBar, editToolBar, viewToolBar, vellifyToolBar, helpToolBar, toolsToolBar, modeToolBar })
        toolBar->setIconSize(iconSize);
}

void MainWindow::createStatusBar()
{
    statusLabel = new QLabel(this);
    // A permanent widget sits at the right end, where temporary messages do not cover it.
    statusBar()->addPermanentWidget(statusLabel, 0);
    statusBar()->showMessage(tr("Ready"));
}

// Brings every concern's enable state in line with the current state. A null canvas image means
// that no photo is open.
void MainWindow::updateActions()
{
    const bool hasImage = canvas->image != nullptr;
    statusLabel->setVisible(hasImage);
    updateDocumentActions(hasImage);
    updateFileActions(hasImage);
    updateViewActions(hasImage);
    updateFillActions();
    updateSelectionActions();
    updateToolBars(hasImage);
    updateHelp();
}

void MainWindow::showError(const QString& text)
{
    showMessage(text);
}

// Blocks in a local event loop until the box is closed, so timers and other events still run
// meanwhile.
void MainWindow::showMessage(const QString& text)
{
    MessageDlg box(this);
    box.messageLabel->setText(text);
    box.buttonBox->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    box.exec();
}

// A window that was never shown has no native handle to wait for, so the step then runs at once;
// to have it wait, show the window first, as main() does.
void MainWindow::whenShown(std::function<void()> step)
{
    QWindow* window = windowHandle();
    if (!window || window->isExposed()) {
        step();
        return;
    }
    stepsWhenShown.append(std::move(step));
    // Installing the same filter again does not double it, so several steps may wait together.
    window->installEventFilter(this);
}

void MainWindow::runStepsWhenShown()
{
    // After the expose event has been handled: a step may open a modal dialog.
    QTimer::singleShot(0, this, [this]() {
        // The list is emptied before any step runs: a step that queues another one does not alter
        // the list being walked, and a second timer started by a further expose event finds
        // nothing left to run.
        const QVector<std::function<void()>> steps = std::move(stepsWhenShown);
        stepsWhenShown.clear();
        for (const auto& step : steps)
            step();
    });
}

// Only watches: the events handled here still go on to their receivers, as the base class decides
// the result.
bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == scrollArea && event->type() == QEvent::Resize)
        keepFitted();
    else if (watched == windowHandle() && event->type() == QEvent::Expose && windowHandle()->isExposed()
        && !stepsWhenShown.isEmpty())
        runStepsWhenShown();
    return QMainWindow::eventFilter(watched, event);
}

QAction* MainWindow::makeAction(const QString& text, const QString& statusTip)
{
    auto* action = new QAction(text, this);
    action->setStatusTip(statusTip);
    return action;
}

QToolBar* MainWindow::addTopToolBar(const QString& title)
{
    auto* toolBar = new QToolBar(title, this);
    toolBar->setMovable(false);
    addToolBar(Qt::TopToolBarArea, toolBar);
    showOverflowButton(toolBar, QStringLiteral(":/img/more-horizontal.svg"));
    return toolBar;
}

QToolBar* MainWindow::addLeftToolBar()
{
    auto* toolBar = new QToolBar(QString(), this);
    toolBar->setMovable(false);
    addToolBar(Qt::LeftToolBarArea, toolBar);
    showOverflowButton(toolBar, QStringLiteral(":/img/more-vertical.svg"));
    return toolBar;
}

// A bar too long for the window keeps its last buttons behind the bar's
// overflow button, whose arrows the style draws dark: unseen on these dark
// bars, so they get white ones. The button is set up once the bar has its
// orientation, which would give it the style's arrows again.
void MainWindow::showOverflowButton(QToolBar* toolBar, const QString& icon)
{
    if (auto* overflow = toolBar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button")))
        overflow->setIcon(QIcon(icon));
}

// The smallest window is 900 x 600 pixels of its screen, also where the
// screen scales the layout's units (900 units are 938 pixels at 100 dpi), and
// never smaller than its contents need. Runs at every show and screen change.
void MainWindow::keepMinimumScreenSize()
{
    const qreal ratio = devicePixelRatioF();
    const QSize screenPixels(qRound(900 / ratio), qRound(600 / ratio));
    setMinimumSize(screenPixels.expandedTo(minimumSizeHint()));
    if (windowHandle())
        connect(
            windowHandle(), &QWindow::screenChanged, this, &MainWindow::keepMinimumScreenSize, Qt::UniqueConnection);
}

// The action must already be in this tool bar, because widgetForAction() returns null otherwise.
void MainWindow::nameToolButton(QToolBar* toolBar, QAction* action, const QString& objectName)
{
    toolBar->widgetForAction(action)->setObjectName(objectName);
}

QIcon MainWindow::iconWithDisabled(const QString& normal, const QString& disabled)
{
    QIcon icon(normal);
    // Without this file Qt would derive the disabled look by greying the normal picture. The empty
    // size leaves the size to the file itself.
    icon.addFile(disabled, QSize(), QIcon::Disabled);
    return icon;
}
