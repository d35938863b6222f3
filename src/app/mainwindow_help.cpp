// Help: the help bar (the next thing to do, by photo, selection and current
// tool) and Show HelpBar, About, Welcome and Help.

#include "mainwindow.h"

#include "aboutdlg.h"
#include "helpbarlabel.h"
#include "lassotool.h"
#include "linetool.h"
#include "magicwandtool.h"
#include "markertool.h"
#include "polygonallassotool.h"
#include "scribblearea.h"
#include "vendorsite.h"
#include "welcomedlg.h"

#include <QAction>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDockWidget>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QToolBar>
#include <QUrl>

namespace {

// Gives only the opening tag, so the caller has to add the link text and the closing tag itself.
// The page goes between single quotes without escaping and must not contain one.
QString linkStart(const QString& page)
{
    return QStringLiteral("<a href='") + vendorPage(page) + QStringLiteral("' style='color: #307AD3;'>");
}

// What the help bar says, by state; see MainWindow::updateHelp().
enum class HelpTopic { OpenImage, Heal, DonorArea, Eraser, Marker, Lasso, PolygonalLasso, MagicWand, GuideLines };

// Has to name every HelpTopic once: createHelpDock() measures the help bar by this list, and a
// topic left out would not be counted in its height.
const HelpTopic AllHelpTopics[] = { HelpTopic::OpenImage, HelpTopic::Heal, HelpTopic::DonorArea, HelpTopic::Eraser,
    HelpTopic::Marker, HelpTopic::Lasso, HelpTopic::PolygonalLasso, HelpTopic::MagicWand, HelpTopic::GuideLines };

// Builds the text anew on each call. The same function feeds the height measurement and the
// display, so the label is sized for exactly the texts that updateHelp() can set.
QString helpText(HelpTopic topic)
{
    // There is no default label, so a compiler that checks enum switches can point out a topic
    // added without a text. A value outside the enum ends at the empty string below.
    switch (topic) {
    case HelpTopic::OpenImage:
        return MainWindow::tr("Open image.");
    case HelpTopic::Heal:
        return MainWindow::tr("Paint over a dust spot, a blemish or a wire: it is filled as soon as you let go.");
    case HelpTopic::DonorArea:
        // The markup stays outside the translated pieces, so a translation cannot break the
        // paragraph or the link. linkStart() opens the anchor that the last piece closes.
        return QStringLiteral("<p>")
            + MainWindow::tr(
                "Donor area (Green) allows you to control which pixels are used to fill the selection area. ")
            + linkStart(QStringLiteral("/vellify-how-to-change-donor-area.html")) + MainWindow::tr("Read the tutorial")
            + QStringLiteral("</a></p>");
    case HelpTopic::Eraser:
        return MainWindow::tr("Erase the unwanted selection.");
    case HelpTopic::Marker:
        return MainWindow::tr("Select the unwanted object by simply painting over it.");
    case HelpTopic::Lasso:
        return QStringLiteral("<p>")
            + MainWindow::tr(
                "The Lasso Tool is easy to use and understand.<br>You simply drag a freehand selection around the "
                "object or area you want to select, similar to the way you would outline something on a piece of "
                "paper with a pencil.")
            + QStringLiteral("</p>");
    case HelpTopic::PolygonalLasso:
        return MainWindow::tr("Polygonal Lasso tool allows to creates polygonal selection.");
    case HelpTopic::MagicWand:
        return QStringLiteral("<p>")
            + MainWindow::tr(
                "The Magic Wand tool automatically selects an area based on color values and the tolerance setting.")
            + QStringLiteral("<br>")
            + MainWindow::tr("Tolerance determines the range of colors that will be selected when you click on the "
                             "initial point.<br>The higher the tolerance, the larger the resulting selection.")
            + QStringLiteral("</p>");
    case HelpTopic::GuideLines:
        return QStringLiteral("<p>")
            + MainWindow::tr("The Guide Lines tool is for those complicated images where the object you want to "
                             "remove has two different kinds of background. ")
            + linkStart(QStringLiteral("/vellify-how-to-use-guide-lines.html")) + MainWindow::tr("Read the tutorial")
            + QStringLiteral("</a></p>");
    }
    return QString();
}

}

void MainWindow::createHelpActions()
{
    aboutAct = makeAction(tr("About"), tr("Show the application's About box"));
    aboutAct->setIcon(QIcon(QStringLiteral(":/img/information.svg")));
    connect(aboutAct, &QAction::triggered, this, &MainWindow::about);

    showHelpBarAct = makeAction(tr("Show HelpBar"), tr("Show HelpBar"));
    showHelpBarAct->setCheckable(true);
    // Checked before the connection below is made, so this first change does not reach
    // showHidetoggled(), which needs helpDock and writes the settings.
    showHelpBarAct->setChecked(true);
    // Uses toggled rather than triggered, because restoreHelpBar() changes the check mark from
    // code and must have the same effect as a click.
    connect(showHelpBarAct, &QAction::toggled, this, &MainWindow::showHidetoggled);

    welcomeAct = makeAction(tr("Welcome"), tr("Show the application's Welcome "));
    connect(welcomeAct, &QAction::triggered, this, &MainWindow::welcome);

    helpAct = makeAction(tr("Help"), tr("Show the application's Help"));
    helpAct->setIcon(QIcon(QStringLiteral(":/img/help.svg")));
    // Takes the platform's own keys for help, such as F1 on Windows.
    helpAct->setShortcuts(QKeySequence::HelpContents);
    connect(helpAct, &QAction::triggered, this, &MainWindow::help);
}

// Needs the canvas to exist already, because the help text follows its maskChanged signal.
void MainWindow::createHelpDock()
{
    helpDock = new QDockWidget(tr("Help"), this);
    helpDock->setObjectName(QStringLiteral("helpDockWidget"));
    helpDock->setAllowedAreas(Qt::TopDockWidgetArea | Qt::BottomDockWidgetArea);
    // Without these features the user cannot close, float or drag the dock, which leaves the Show
    // HelpBar action as the way to hide it.
    helpDock->setFeatures(QDockWidget::NoDockWidgetFeatures);
    addDockWidget(Qt::BottomDockWidgetArea, helpDock);
    // An empty widget in place of the title bar removes the bar; passing null would bring the
    // standard one back.
    helpDock->setTitleBarWidget(new QWidget(helpDock));

    // Wrapped, and as tall as its longest text at the window's width, so the
    // photo above does not move when the text changes.
    helpLabel = new HelpBarLabel(helpDock);
    helpLabel->setTextInteractionFlags(Qt::TextBrowserInteraction);
    // Lets the label hand a clicked link to the browser itself, so no slot for linkActivated is
    // needed. The interaction flags above make the links clickable.
    helpLabel->setOpenExternalLinks(true);
    QStringList texts;
    for (const HelpTopic topic : AllHelpTopics)
        texts << helpText(topic);
    helpLabel->setPossibleTexts(texts);
    helpDock->setWidget(helpLabel);
    // A selection that appears or vanishes changes the topic without any change of tool, so the
    // mask has to trigger an update too.
    connect(canvas, &ScribbleArea::maskChanged, this, &MainWindow::updateHelp);
}

// Checking Show HelpBar shows the dock and stores the choice (showHidetoggled).
void MainWindow::restoreHelpBar(bool shown)
{
    showHelpBarAct->setChecked(shown);
}

void MainWindow::fillHelpMenu()
{
    helpMenu->addAction(aboutAct);
    helpMenu->addAction(showHelpBarAct);
    helpMenu->addAction(welcomeAct);
    helpMenu->addAction(helpAct);
}

void MainWindow::createHelpToolBar()
{
    helpToolBar = addTopToolBar(QStringLiteral("Help"));
    helpToolBar->addAction(helpAct);
    // The tool bar creates the button when the action is added, so naming it has to come
    // afterwards.
    nameToolButton(helpToolBar, helpAct, QStringLiteral("helpBtn"));
}

void MainWindow::about()
{
    // Set before show(), since a change of modality has no effect on a window that is already
    // visible.
    aboutDlg->setWindowModality(Qt::ApplicationModal);
    aboutDlg->show();
}

void MainWindow::help()
{
    QDesktopServices::openUrl(QUrl(vendorPage(QStringLiteral("/tutorials.html"))));
}

// Runs from the Welcome action and also from showEvent() when the start-up box is checked.
void MainWindow::welcome()
{
    welcomeDlg->setWindowModality(Qt::ApplicationModal);
    welcomeDlg->show();
    writeSettings();
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    keepMinimumScreenSize();
    // Asks the check box, not the store, so readSettings() must have restored the box before the
    // window is first shown. The dialog is handed to whenShown() instead of being opened from
    // inside the event handler.
    if (welcomeDlg->showOnStartupCheckBox->isChecked())
        whenShown([this]() { welcome(); });
}

void MainWindow::showHidetoggled(bool checked)
{
    // The dock has to change before the settings are written, because writeSettings() takes
    // ShowHelpBar from the dock's visibility and not from the action.
    helpDock->setVisible(checked);
    writeSettings();
}

// Picks the topic from the first condition that holds, so the order is the priority: no photo,
// then the brush, then an existing selection, then the hint for the current tool. It has to run
// after a change of photo, tool, eraser or mask, since it reads them afresh from the canvas.
void MainWindow::updateHelp()
{
    const QRect& mask = canvas->maskRect;
    // QRect edges are inclusive, so a single pixel has left equal to right and counts as a
    // selection. A default QRect runs from 0 to -1 and does not.
    const bool hasSelection = mask.left() <= mask.right() && mask.top() <= mask.bottom();
    const AbstractTool* tool = canvas->tool;

    // The eraser shares markerTool with the marker, so its test has to come before the plain
    // marker test or it would never be reached. A tool that matches no branch returns early and
    // leaves the previous text standing.
    HelpTopic topic;
    if (!canvas->image)
        topic = HelpTopic::OpenImage;
    // The brush neither needs nor changes the selection, so the donor hint is
    // no next step for it.
    else if (tool == healTool)
        topic = HelpTopic::Heal;
    else if (hasSelection)
        topic = HelpTopic::DonorArea;
    else if (tool == markerTool && canvas->eraser == 1)
        topic = HelpTopic::Eraser;
    else if (tool == markerTool)
        topic = HelpTopic::Marker;
    else if (tool == lassoTool)
        topic = HelpTopic::Lasso;
    else if (tool == polygonalLassoTool)
        topic = HelpTopic::PolygonalLasso;
    else if (tool == magicWandTool)
        topic = HelpTopic::MagicWand;
    else if (tool == lineTool)
        topic = HelpTopic::GuideLines;
    else
        return;
    helpLabel->setText(helpText(topic));
}
