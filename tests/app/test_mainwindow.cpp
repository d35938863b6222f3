// The main window's command surface: enable rules after start-up, the marker
// size keys, tool switching, the help bar toggle, the tool bars and menus.

#include "draggablescrollarea.h"
#include "mainwindow.h"
#include "markertool.h"
#include "scribblearea.h"
#include "sliderspinbox.h"
#include "startup.h"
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
#include <QTranslator>
#include <QtTest>

#include <memory>

namespace {

// Whether a button's icon shows on the program's dark bars: the style's own
// overflow arrows are dark.
bool showsOnDarkBars(const QToolButton* button)
{
    // The icon is drawn at the size the button uses and turned into an image, because single
    // pixels can be read only from the image.
    const QImage icon = button->icon().pixmap(button->iconSize()).toImage();
    // One bright pixel is enough. It must be more than half opaque (alpha above 128) and light
    // (grey above 192), so opaque white with grey 255 counts, while a black arrow or a faint white
    // edge does not.
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x)
            if (qAlpha(icon.pixel(x, y)) > 0x80 && qGray(icon.pixel(x, y)) > 0xC0)
                return true;
    // An icon that yields no pixmap also ends here: its image has height 0, so the loops never
    // run.
    return false;
}

}

// Every test function, and every data row of one, runs between its own init and cleanup, so each
// starts with a new window without a photo and leaves nothing selected or resized for the next.
// The language test builds a second window of its own beside that one.
class TestMainWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void action_Should_HaveItsStartState_data();
    void action_Should_HaveItsStartState();
    void toolBars_Should_ShowOnlyTheTopBars_When_Started();
    void toolBars_Should_HaveTitlesAndButtonNames();
    void menus_Should_ListTheirActionsInOrder();
    void markerSizeKeys_Should_StepBy10WithinRange_data();
    void markerSizeKeys_Should_StepBy10WithinRange();
    void markerSizeKeys_Should_DoNothing_When_AnotherToolIsCurrent();
    void toolChange_Should_ShowTheMatchingOptionBar_data();
    void toolChange_Should_ShowTheMatchingOptionBar();
    void hidingHelpBar_Should_HideDockAndStoreEveryPreference();
    void window_Should_NotBeSmallerThan900x600();
    void window_Should_FitIn900x600_InEveryLanguage_data();
    void window_Should_FitIn900x600_InEveryLanguage();
    void guideLinesButton_Should_OfferClearLines();
    void statusBar_Should_SayReady();
    void windowTitle_Should_NamePicturesFolder_When_NoPhoto();

private:
    // Must exist before the window is built and outlive it, so that what the window reads or
    // stores goes to the temporary settings.
    std::unique_ptr<testsupport::TemporarySettings> settings;
    // Owned by the fixture: init creates it and cleanup deletes it.
    MainWindow* window = nullptr;
};

void TestMainWindow::initTestCase()
{
    // Resources linked in from a static library are not registered by themselves. This has to
    // happen before the first window looks for its icons.
    Q_INIT_RESOURCE(vellify);
}

void TestMainWindow::init()
{
    settings = std::make_unique<testsupport::TemporarySettings>();
    // Set before the window is constructed, so the preference is already in place while it starts
    // up.
    settings->set(QStringLiteral("Settings/ShowWelcomeScreen"), false);
    window = new MainWindow;
    // With this off, closing the window cannot delete it, which leaves cleanup as the one place
    // that does.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->show();
    // The marker key tests send their keys to the window itself, and shortcuts react only in the
    // active window.
    QApplication::setActiveWindow(window);
    QVERIFY(QTest::qWaitForWindowActive(window));
}

void TestMainWindow::cleanup()
{
    // The window goes before the settings, in case it still uses them while being destroyed.
    delete window;
    window = nullptr;
    settings.reset();
}

void TestMainWindow::action_Should_HaveItsStartState_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("enabled");

    // Actions that need a photo, a selection or an earlier step, none of which a window fresh from
    // init has. The text doubles as the row name, so a failure names the action.
    for (const char* text : { "Save", "Save As...", "Close", "Copy to Clipboard", "Zoom In", "Zoom Out", "Normal View",
             "Zoom to Fit", "Load Mask", "Save Mask", "Clear Selection", "Vellify", "Undo", "Redo" })
        QTest::newRow(text) << QString::fromLatin1(text) << false;
    for (const char* text : { "Open...", "Paste from Clipboard", "Preferences", "Exit", "About", "Help", "Welcome",
             "Show HelpBar", "Marker", "Eraser", "Lasso", "Polygonal Lasso", "Magic Wand", "Guide Lines", "Clear Lines",
             "Mask", "Donor" })
        QTest::newRow(text) << QString::fromLatin1(text) << true;
}

void TestMainWindow::action_Should_HaveItsStartState()
{
    QFETCH(QString, text);
    QFETCH(bool, enabled);

    QAction* found = nullptr;
    // Looks only at actions the window owns directly, which leaves out those belonging to its
    // menus and tool bars, such as a menu's own title action.
    for (QAction* action : window->findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly)) {
        // Compares the whole text, so "Save" does not find "Save As...". The texts are the English
        // ones because no translator is installed here.
        if (action->text() == text)
            found = action;
    }

    // Leaves the test when nothing was found, before the pointer is used.
    QVERIFY2(found, qPrintable(text));
    QCOMPARE(found->isEnabled(), enabled);
}

void TestMainWindow::toolBars_Should_ShowOnlyTheTopBars_When_Started()
{
    for (QToolBar* toolBar :
        { window->fileToolBar, window->editToolBar, window->viewToolBar, window->vellifyToolBar, window->helpToolBar })
        QVERIFY2(toolBar->isVisible(), qPrintable(toolBar->windowTitle()));
    // No photo has been loaded, so the bars for working on one are still hidden.
    for (QToolBar* toolBar :
        { window->toolsToolBar, window->modeToolBar, window->markerToolBar, window->magicWandToolBar })
        QVERIFY(!toolBar->isVisible());
    QVERIFY(!window->statusLabel->isVisible());
    QVERIFY(!window->viewOriginalButton->isEnabled());
}

void TestMainWindow::toolBars_Should_HaveTitlesAndButtonNames()
{
    QCOMPARE(window->fileToolBar->windowTitle(), QStringLiteral("File"));
    QCOMPARE(window->magicWandToolBar->windowTitle(), QStringLiteral("MagicWand"));
    // A bar has its area even while hidden, so this holds without opening a photo.
    QCOMPARE(window->toolBarArea(window->toolsToolBar), Qt::LeftToolBarArea);
    QCOMPARE(window->toolBarArea(window->modeToolBar), Qt::LeftToolBarArea);

    // Pairs each action with the object name of its button. Renaming a button in the window breaks
    // the lookup here, even if the button still works.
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
        // The default action is what a click triggers and what gives the button its icon and
        // enabled state, so a button with the right name but another action fails.
        QCOMPARE(button->defaultAction(), action);
    }
    const auto* vellifyButton = window->findChild<QToolButton*>(QStringLiteral("vellifyBtn"));
    QCOMPARE(vellifyButton->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
    // A tool button shows the icon text, while menus show the action's text: the same action reads
    // "Erase" on the bar and "Vellify" in the Edit menu.
    QCOMPARE(window->vellifyAct->iconText(), QStringLiteral("Erase"));
}

void TestMainWindow::menus_Should_ListTheirActionsInOrder()
{
    // Separators become "-", so one comparison covers the texts, their order and their grouping.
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
            "Try Another Fill", "Clear Selection", "-", "Grow Selection...", "Shrink Selection...", "-", "Load Mask",
            "Save Mask", "-", "Preferences" }));
    QCOMPARE(texts(window->viewMenu), QStringList({ "Zoom In", "Zoom Out", "Normal View", "Zoom to Fit", "-" }));
    QCOMPARE(texts(window->helpMenu), QStringList({ "About", "Show HelpBar", "Welcome", "Help" }));
    // Skips the first five entries and compares the rest, so this passes only if exactly five
    // entries come before the separator. Their own texts are not compared.
    QCOMPARE(texts(window->recentFilesMenu).mid(5), QStringList({ "-", "Clear List" }));
    QVERIFY(!window->clearRecentAct->isEnabled());
}

void TestMainWindow::markerSizeKeys_Should_StepBy10WithinRange_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<char>("key");
    QTest::addColumn<int>("expected");

    // The rows at the ends show the clamping: 495 + 10 would be 505 and stops at 500, and 5 - 10
    // would be -5 and stops at 1. The other two rows take the full step of 10.
    QTest::newRow("] at 495") << 495 << ']' << 500;
    QTest::newRow("] at 20") << 20 << ']' << 30;
    QTest::newRow("[ at 5") << 5 << '[' << 1;
    QTest::newRow("[ at 40") << 40 << '[' << 30;
}

void TestMainWindow::markerSizeKeys_Should_StepBy10WithinRange()
{
    QFETCH(int, start);
    QFETCH(char, key);
    QFETCH(int, expected);
    window->markerSizeBox->slider->setValue(start);

    // No tool is chosen first, so this also relies on the marker being the current tool after
    // start-up.
    QTest::keyClick(window, key);

    QCOMPARE(window->markerSizeBox->slider->value(), expected);
    // The slider and the tool each hold the size, and the key has to change both.
    QCOMPARE(window->markerTool->markerSize, expected);
}

void TestMainWindow::markerSizeKeys_Should_DoNothing_When_AnotherToolIsCurrent()
{
    window->markerSizeBox->slider->setValue(100);
    window->setLasso();

    QTest::keyClick(window, ']');
    QTest::keyClick(window, '[');

    QCOMPARE(window->markerSizeBox->slider->value(), 100);
}

void TestMainWindow::toolChange_Should_ShowTheMatchingOptionBar_data()
{
    // The slot is given by name and called through the meta-object, so one test body serves all
    // the tools.
    QTest::addColumn<QString>("slot");
    QTest::addColumn<bool>("markerBar");
    QTest::addColumn<bool>("wandBar");

    QTest::newRow("magic wand") << "setMagicWand" << false << true;
    QTest::newRow("lasso") << "setLasso" << false << false;
    QTest::newRow("polygon") << "setPolygon" << false << false;
    QTest::newRow("guide lines") << "setLine" << false << false;
    // The eraser shares the marker's option bar, so both rows expect the same.
    QTest::newRow("eraser") << "setEraser" << true << false;
    QTest::newRow("marker") << "setMarker" << true << false;
}

void TestMainWindow::toolChange_Should_ShowTheMatchingOptionBar()
{
    QFETCH(QString, slot);
    QFETCH(bool, markerBar);
    QFETCH(bool, wandBar);
    // Starting from the magic wand puts its bar on show, so the rows that expect it hidden prove
    // that the tool change hid it.
    window->setMagicWand();

    // The call returns false when the window has no invokable method of that name, so a misspelt
    // slot fails here. In the same thread it runs at once, and the bars can be checked right
    // after.
    QVERIFY(QMetaObject::invokeMethod(window, qPrintable(slot)));

    QCOMPARE(window->markerToolBar->isVisible(), markerBar);
    QCOMPARE(window->magicWandToolBar->isVisible(), wandBar);
}

void TestMainWindow::hidingHelpBar_Should_HideDockAndStoreEveryPreference()
{
    // Neither value is saved by the test itself. Finding 77 and 12 in the store afterwards shows
    // that toggling the help bar writes the other preferences too, not just its own.
    window->markerSizeBox->slider->setValue(77);
    window->toleranceBox->slider->setValue(12);

    window->showHelpBarAct->trigger();

    QVERIFY(!window->helpDock->isVisible());
    QSettings store;
    QCOMPARE(store.value(QStringLiteral("Settings/ShowHelpBar")).toBool(), false);
    QCOMPARE(store.value(QStringLiteral("Settings/MarkerSize")).toInt(), 77);
    QCOMPARE(store.value(QStringLiteral("Settings/MagicWandTolerance")).toInt(), 12);
    // Not set by this test, so this is the window's own default being written out, as is the true
    // for keeping unchanged JPEG areas below.
    QCOMPARE(store.value(QStringLiteral("Settings/DefaultQuality")).toInt(), 85);
    // Checked for presence only, with no value expected.
    QVERIFY(store.contains(QStringLiteral("Settings/Locale")));
    QVERIFY(store.contains(QStringLiteral("Settings/AutoAdjustMarkerSize")));
    QVERIFY(store.contains(QStringLiteral("Settings/ShowWelcomeScreen")));
    QCOMPARE(store.value(QStringLiteral("Settings/KeepUnchangedJpegAreas")).toBool(), true);

    window->showHelpBarAct->trigger();

    QVERIFY(window->helpDock->isVisible());
    QCOMPARE(QSettings().value(QStringLiteral("Settings/ShowHelpBar")).toBool(), true);
}

void TestMainWindow::window_Should_NotBeSmallerThan900x600()
{
    window->resize(300, 200);

    // Qt raises a requested size to the minimum, so asking for 300 x 200 ends at 900 x 600 or
    // more.
    QCOMPARE(window->minimumSize(), QSize(900, 600));
    QVERIFY(window->width() >= 900);
    QVERIFY(window->height() >= 600);
}

void TestMainWindow::window_Should_FitIn900x600_InEveryLanguage_data()
{
    QTest::addColumn<QString>("locale");

    for (const char* locale :
        { "en", "ar", "de", "es", "fr", "it", "ja", "ko", "nb_NO", "pt_BR", "ru", "sr", "tr", "zh" })
        QTest::newRow(locale) << locale;
}

// With a photo open every tool bar is shown; at the smallest size the window
// keeps, every action stays reachable: on its bar, or behind the bar's
// overflow button.
void TestMainWindow::window_Should_FitIn900x600_InEveryLanguage()
{
    QFETCH(QString, locale);
    QTranslator catalogue;
    // English is the language of the source texts and has no catalogue to load, so the translator
    // stays empty and changes nothing.
    if (locale != QLatin1String("en"))
        QVERIFY(startup::loadCatalogue(catalogue, locale));
    // Must come before the window is constructed, since texts are translated as the widgets are
    // set up. The catalogue is declared before the window and so outlives it.
    QCoreApplication::installTranslator(&catalogue);
    // The style sheet affects fonts and spacing, and with them the room the bars need.
    qApp->setStyleSheet(startup::styleSheetText());
    MainWindow translated;
    translated.setAttribute(Qt::WA_DeleteOnClose, false);
    translated.loadFile(testsupport::fixture(QStringLiteral("cat_451x300_rgb8_no_exif.png")));
    translated.show();
    QVERIFY(QTest::qWaitForWindowExposed(&translated));

    translated.resize(900, 600);
    // Lets the event loop finish the layout, including moving actions behind the overflow buttons,
    // before anything is measured.
    QTest::qWait(200);

    // Both sizes are taken before the translator and style sheet are removed, as removing them can
    // change the layout. The removal in turn comes before the check, because a failing check
    // returns at once and would leave the style sheet set for the following rows.
    const QSize kept = translated.size();
    const QSize needed = translated.minimumSizeHint();
    QCoreApplication::removeTranslator(&catalogue);
    qApp->setStyleSheet(QString());
    QVERIFY2(kept == QSize(900, 600),
        qPrintable(QStringLiteral("kept %1 x %2, needs %3 x %4")
                       .arg(kept.width())
                       .arg(kept.height())
                       .arg(needed.width())
                       .arg(needed.height())));
    for (QToolBar* bar : translated.findChildren<QToolBar*>()) {
        if (!bar->isVisible())
            continue;
        // The object name Qt itself gives to a tool bar's overflow button.
        auto* overflow = bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
        for (QAction* action : bar->actions()) {
            QWidget* shown = bar->widgetForAction(action);
            // The button's geometry is in the bar's coordinates and must lie wholly inside: in a
            // bar 900 wide, a button reaching from 880 to 910 counts as not on the bar.
            const bool onBar = shown && shown->isVisible() && bar->rect().contains(shown->geometry());
            if (onBar || action->isSeparator())
                continue;
            // The order matters: the overflow button may be null, and its icon is looked at only
            // once it is known to be visible.
            QVERIFY2(overflow && overflow->isVisible() && showsOnDarkBars(overflow),
                qPrintable(bar->windowTitle() + QStringLiteral(": ") + action->text()));
        }
    }
}

void TestMainWindow::guideLinesButton_Should_OfferClearLines()
{
    const auto* button = window->findChild<QToolButton*>(QStringLiteral("lineBtn"));

    // In this mode the arrow beside the button opens the menu, while the button itself still
    // triggers the guide line action.
    QCOMPARE(button->popupMode(), QToolButton::MenuButtonPopup);
    QVERIFY(button->menu());
    QCOMPARE(button->menu()->actions(), QList<QAction*>({ window->clearLinesAct }));
}

void TestMainWindow::statusBar_Should_SayReady()
{
    QCOMPARE(window->statusBar()->currentMessage(), QStringLiteral("Ready"));
    // Otherwise a right click would bring up Qt's built-in menu for showing and hiding tool bars
    // and docks.
    QCOMPARE(window->contextMenuPolicy(), Qt::NoContextMenu);
    QCOMPARE(window->helpDock->objectName(), QStringLiteral("helpDockWidget"));
    // Without features the dock cannot be closed, moved or floated by hand.
    QCOMPARE(window->helpDock->features(), QDockWidget::NoDockWidgetFeatures);
    QCOMPARE(window->dockWidgetArea(window->helpDock), Qt::BottomDockWidgetArea);
}

void TestMainWindow::windowTitle_Should_NamePicturesFolder_When_NoPhoto()
{
    // value(0) gives an empty string when the system names no such folder, where indexing an empty
    // list would fail.
    const QString pictures = QStandardPaths::standardLocations(QStandardPaths::PicturesLocation).value(0);

    QCOMPARE(window->windowFilePath(), pictures);
    // Qt puts the modified mark in place of "[*]" only on display, and windowTitle() returns it as
    // set: a folder ending in Pictures gives "Pictures[*]".
    QCOMPARE(window->windowTitle(), QFileInfo(pictures).fileName() + QStringLiteral("[*]"));
    QVERIFY(!window->isWindowModified());
}

// Supplies main() with a QApplication, which widgets need, and runs the private slots as tests.
QTEST_MAIN(TestMainWindow)
#include "test_mainwindow.moc"
