// The main window's command surface: enable rules after start-up, the marker
// size keys, tool switching, the help bar toggle, the tool bars and menus.

#include "draggablescrollarea.h"
#include "mainwindow.h"
#include "markertool.h"
#include "scribblearea.h"
#include "sliderspinbox.h"
#include "testenvironment.h"

#include <QAction>
#include <QDockWidget>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSlider>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include <memory>

class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void actions_AfterStart_data();
    void actions_AfterStart();
    void toolBars_AfterStart();
    void toolBars_HaveTitlesAndButtonNames();
    void menus_ListTheirActionsInOrder();
    void markerSizeKeys_data();
    void markerSizeKeys();
    void markerSizeKeys_DoNothing_WithAnotherTool();
    void toolChange_ShowsTheMatchingOptionBar_data();
    void toolChange_ShowsTheMatchingOptionBar();
    void hidingHelpBar_HidesDock_And_StoresEveryPreference();
    void window_CannotBeSmallerThan900x600();
    void guideLinesButton_OffersClearLines();
    void statusBar_SaysReady();
    void windowTitle_NamesPicturesFolder_WithoutPhoto();

private:
    std::unique_ptr<testsupport::TemporarySettings> settings;
    MainWindow* window = nullptr;
};

void MainWindowTest::initTestCase()
{
    Q_INIT_RESOURCE(vellify);
}

void MainWindowTest::init()
{
    settings = std::make_unique<testsupport::TemporarySettings>();
    settings->set(QStringLiteral("Settings/ShowWelcomeScreen"), false);
    window = new MainWindow;
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->show();
    QApplication::setActiveWindow(window);
    QVERIFY(QTest::qWaitForWindowActive(window));
}

void MainWindowTest::cleanup()
{
    delete window;
    window = nullptr;
    settings.reset();
}

void MainWindowTest::actions_AfterStart_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("enabled");

    for (const char* text : { "Save", "Save As...", "Close", "Copy to Clipboard", "Zoom In", "Zoom Out", "Normal View",
             "Zoom to Fit", "Load Mask", "Save Mask", "Clear Selection", "Vellify", "Undo", "Redo" })
        QTest::newRow(text) << QString::fromLatin1(text) << false;
    for (const char* text : { "Open...", "Paste from Clipboard", "Preferences", "Exit", "About", "Help", "Welcome",
             "Show HelpBar", "Marker", "Eraser", "Lasso", "Polygonal Lasso", "Magic Wand", "Guide Lines", "Clear Lines",
             "Mask", "Donor" })
        QTest::newRow(text) << QString::fromLatin1(text) << true;
}

void MainWindowTest::actions_AfterStart()
{
    QFETCH(QString, text);
    QFETCH(bool, enabled);

    QAction* found = nullptr;
    for (QAction* action : window->findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (action->text() == text)
            found = action;
    }

    QVERIFY2(found, qPrintable(text));
    QCOMPARE(found->isEnabled(), enabled);
}

void MainWindowTest::toolBars_AfterStart()
{
    for (QToolBar* toolBar :
        { window->fileToolBar, window->editToolBar, window->viewToolBar, window->vellifyToolBar, window->helpToolBar })
        QVERIFY2(toolBar->isVisible(), qPrintable(toolBar->windowTitle()));
    for (QToolBar* toolBar :
        { window->toolsToolBar, window->modeToolBar, window->markerToolBar, window->magicWandToolBar })
        QVERIFY(!toolBar->isVisible());
    QVERIFY(!window->statusLabel->isVisible());
    QVERIFY(!window->viewOriginalButton->isEnabled());
}

void MainWindowTest::toolBars_HaveTitlesAndButtonNames()
{
    QCOMPARE(window->fileToolBar->windowTitle(), QStringLiteral("File"));
    QCOMPARE(window->magicWandToolBar->windowTitle(), QStringLiteral("MagicWand"));
    QCOMPARE(window->toolBarArea(window->toolsToolBar), Qt::LeftToolBarArea);
    QCOMPARE(window->toolBarArea(window->modeToolBar), Qt::LeftToolBarArea);

    const QList<QPair<QAction*, QString>> named = {
        { window->undoAct, "undoBtn" },
        { window->redoAct, "redoBtn" },
        { window->zoomInAct, "zoomInBtn" },
        { window->zoomOutAct, "zoomOutBtn" },
        { window->normalSizeAct, "normalSizeBtn" },
        { window->zoomToFitAct, "zoomToFitBtn" },
        { window->vellifyAct, "vellifyBtn" },
        { window->clearSelectionAct, "clearBtn" },
        { window->helpAct, "helpBtn" },
        { window->markerAct, "markerBtn" },
        { window->lassoAct, "lassoBtn" },
        { window->polygonAct, "polygonalLassoBtn" },
        { window->magicWandAct, "magicWandBtn" },
        { window->eraserAct, "eraserBtn" },
        { window->lineAct, "lineBtn" },
        { window->maskAct, "maskBtn" },
        { window->donorAct, "donorBtn" },
    };
    for (const auto& [action, name] : named) {
        const auto* button = window->findChild<QToolButton*>(name);
        QVERIFY2(button, qPrintable(name));
        QCOMPARE(button->defaultAction(), action);
    }
    const auto* vellifyButton = window->findChild<QToolButton*>(QStringLiteral("vellifyBtn"));
    QCOMPARE(vellifyButton->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
    QCOMPARE(window->vellifyAct->iconText(), QStringLiteral("Erase"));
}

void MainWindowTest::menus_ListTheirActionsInOrder()
{
    const auto texts = [](QMenu* menu) {
        QStringList result;
        for (QAction* action : menu->actions())
            result << (action->isSeparator() ? QStringLiteral("-") : action->text());
        return result;
    };

    QCOMPARE(texts(window->fileMenu),
        QStringList({ "Open...", "Save", "Save As...", "-", "Recent Files", "-", "Close", "Exit" }));
    QCOMPARE(texts(window->editMenu),
        QStringList({ "Undo", "Redo", "-", "Copy to Clipboard", "Paste from Clipboard", "-", "Vellify",
            "Clear Selection", "-", "Load Mask", "Save Mask", "-", "Preferences" }));
    QCOMPARE(texts(window->viewMenu), QStringList({ "Zoom In", "Zoom Out", "Normal View", "Zoom to Fit", "-" }));
    QCOMPARE(texts(window->helpMenu), QStringList({ "About", "Show HelpBar", "Welcome", "Help" }));
    QCOMPARE(texts(window->recentFilesMenu).mid(5), QStringList({ "-", "Clear List" }));
    QVERIFY(!window->clearRecentAct->isEnabled());
}

void MainWindowTest::markerSizeKeys_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<char>("key");
    QTest::addColumn<int>("expected");

    QTest::newRow("] at 495") << 495 << ']' << 500;
    QTest::newRow("] at 20") << 20 << ']' << 30;
    QTest::newRow("[ at 5") << 5 << '[' << 1;
    QTest::newRow("[ at 40") << 40 << '[' << 30;
}

void MainWindowTest::markerSizeKeys()
{
    QFETCH(int, start);
    QFETCH(char, key);
    QFETCH(int, expected);
    window->markerSizeBox->slider->setValue(start);

    QTest::keyClick(window, key);

    QCOMPARE(window->markerSizeBox->slider->value(), expected);
    QCOMPARE(window->markerTool->markerSize, expected);
}

void MainWindowTest::markerSizeKeys_DoNothing_WithAnotherTool()
{
    window->markerSizeBox->slider->setValue(100);
    window->setLasso();

    QTest::keyClick(window, ']');
    QTest::keyClick(window, '[');

    QCOMPARE(window->markerSizeBox->slider->value(), 100);
}

void MainWindowTest::toolChange_ShowsTheMatchingOptionBar_data()
{
    QTest::addColumn<QString>("slot");
    QTest::addColumn<bool>("markerBar");
    QTest::addColumn<bool>("wandBar");

    QTest::newRow("magic wand") << "setMagicWand" << false << true;
    QTest::newRow("lasso") << "setLasso" << false << false;
    QTest::newRow("polygon") << "setPolygon" << false << false;
    QTest::newRow("guide lines") << "setLine" << false << false;
    QTest::newRow("eraser") << "setEraser" << true << false;
    QTest::newRow("marker") << "setMarker" << true << false;
}

void MainWindowTest::toolChange_ShowsTheMatchingOptionBar()
{
    QFETCH(QString, slot);
    QFETCH(bool, markerBar);
    QFETCH(bool, wandBar);
    window->setMagicWand();

    QVERIFY(QMetaObject::invokeMethod(window, qPrintable(slot)));

    QCOMPARE(window->markerToolBar->isVisible(), markerBar);
    QCOMPARE(window->magicWandToolBar->isVisible(), wandBar);
}

void MainWindowTest::hidingHelpBar_HidesDock_And_StoresEveryPreference()
{
    window->markerSizeBox->slider->setValue(77);
    window->toleranceBox->slider->setValue(12);

    window->showHelpBarAct->trigger();

    QVERIFY(!window->helpDock->isVisible());
    QSettings store;
    QCOMPARE(store.value(QStringLiteral("Settings/ShowHelpBar")).toBool(), false);
    QCOMPARE(store.value(QStringLiteral("Settings/MarkerSize")).toInt(), 77);
    QCOMPARE(store.value(QStringLiteral("Settings/MagicWandTolerance")).toInt(), 12);
    QCOMPARE(store.value(QStringLiteral("Settings/DefaultQuality")).toInt(), 85);
    QVERIFY(store.contains(QStringLiteral("Settings/Locale")));
    QVERIFY(store.contains(QStringLiteral("Settings/AutoAdjustMarkerSize")));
    QVERIFY(store.contains(QStringLiteral("Settings/ShowWelcomeScreen")));

    window->showHelpBarAct->trigger();

    QVERIFY(window->helpDock->isVisible());
    QCOMPARE(QSettings().value(QStringLiteral("Settings/ShowHelpBar")).toBool(), true);
}

void MainWindowTest::window_CannotBeSmallerThan900x600()
{
    window->resize(300, 200);

    QCOMPARE(window->minimumSize(), QSize(900, 600));
    QVERIFY(window->width() >= 900);
    QVERIFY(window->height() >= 600);
}

void MainWindowTest::guideLinesButton_OffersClearLines()
{
    const auto* button = window->findChild<QToolButton*>(QStringLiteral("lineBtn"));

    QCOMPARE(button->popupMode(), QToolButton::MenuButtonPopup);
    QVERIFY(button->menu());
    QCOMPARE(button->menu()->actions(), QList<QAction*>({ window->clearLinesAct }));
}

void MainWindowTest::statusBar_SaysReady()
{
    QCOMPARE(window->statusBar()->currentMessage(), QStringLiteral("Ready"));
    QCOMPARE(window->contextMenuPolicy(), Qt::NoContextMenu);
    QCOMPARE(window->helpDock->objectName(), QStringLiteral("helpDockWidget"));
    QCOMPARE(window->helpDock->features(), QDockWidget::NoDockWidgetFeatures);
    QCOMPARE(window->dockWidgetArea(window->helpDock), Qt::BottomDockWidgetArea);
}

void MainWindowTest::windowTitle_NamesPicturesFolder_WithoutPhoto()
{
    const QString pictures = QStandardPaths::standardLocations(QStandardPaths::PicturesLocation).value(0);

    QCOMPARE(window->windowFilePath(), pictures);
    QCOMPARE(window->windowTitle(), QFileInfo(pictures).fileName() + QStringLiteral("[*]"));
    QVERIFY(!window->isWindowModified());
}

QTEST_MAIN(MainWindowTest)
#include "test_mainwindow.moc"
