// The help bar follows the photo, the selection and the current tool.

#include "draggablescrollarea.h"
#include "mainwindow.h"
#include "scribblearea.h"
#include "startup.h"
#include "testenvironment.h"

#include <QAction>
#include <QDockWidget>
#include <QLabel>
#include <QTranslator>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// Compared in full with QCOMPARE, so even a changed full stop fails a test; the longer rich texts
// are matched by fragments or against the data table.
const QString OpenImage = QStringLiteral("Open image.");
const QString Paint = QStringLiteral("Select the unwanted object by simply painting over it.");
const QString Erase = QStringLiteral("Erase the unwanted selection.");

}

class TestHelpBar : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void text_Should_FollowPhotoToolAndSelection();
    void toolText_Should_DescribeTheCurrentTool_data();
    void toolText_Should_DescribeTheCurrentTool();
    void modeSwitch_Should_KeepText();
    void links_Should_PointToTheTutorials();
    void helpBar_Should_WrapAndKeepItsHeight_When_WindowIsAtMinimumSize_data();
    void helpBar_Should_WrapAndKeepItsHeight_When_WindowIsAtMinimumSize();

private:
    QString text() const
    {
        return label(window)->text();
    }
    // Takes the window as a parameter so that the minimum-size test can pass its own window
    // instead of the member. The cast gives null if the dock holds anything but a QLabel, and
    // callers dereference the result unchecked.
    static QLabel* label(MainWindow* window)
    {
        return qobject_cast<QLabel*>(window->helpDock->widget());
    }
    void openPhoto()
    {
        // The pixels stay uninitialised: the texts depend on a photo being open, not on its
        // content.
        window->installImage(new QImage(64, 48, QImage::Format_RGB32));
    }

    // Has to outlive the window: init() creates it first and cleanup() resets it last.
    std::unique_ptr<testsupport::TemporarySettings> settings;
    MainWindow* window = nullptr;
};

void TestHelpBar::initTestCase()
{
    // Qt needs this explicit call when resources are linked in from a static library.
    Q_INIT_RESOURCE(vellify);
}

void TestHelpBar::init()
{
    settings = std::make_unique<testsupport::TemporarySettings>();
    // Set before the window is constructed, so that the constructor can already see it.
    settings->set(QStringLiteral("Settings/ShowWelcomeScreen"), false);
    window = new MainWindow;
}

void TestHelpBar::cleanup()
{
    delete window;
    settings.reset();
}

// The steps share one window and build on each other, so their order matters.
void TestHelpBar::text_Should_FollowPhotoToolAndSelection()
{
    QCOMPARE(text(), OpenImage);

    openPhoto();
    QCOMPARE(text(), Paint);

    // The marker's text is already showing, so the eraser goes first; returning to the marker then
    // proves a change in both directions.
    window->eraserAct->trigger();
    QCOMPARE(text(), Erase);
    window->markerAct->trigger();
    QCOMPARE(text(), Paint);

    // From here a selection exists and its donor text outranks the tool's: switching to the line
    // tool and then the wand must not alter it.
    window->canvas->setMaskRect(QRect(3, 4, 5, 6));
    QVERIFY(text().contains(QStringLiteral("Donor area (Green)")));
    window->lineAct->trigger();
    QVERIFY(text().contains(QStringLiteral("Donor area (Green)")));
    window->magicWandAct->trigger();
    QVERIFY(text().contains(QStringLiteral("Donor area (Green)")));

    // A null rectangle clears the selection. The wand's text now appears, which shows that the
    // tool change made while the donor text was up took effect.
    window->canvas->setMaskRect(QRect());
    QVERIFY(text().contains(QStringLiteral("The Magic Wand tool")));

    QVERIFY(window->closeImage());
    QCOMPARE(text(), OpenImage);
}

void TestHelpBar::toolText_Should_DescribeTheCurrentTool_data()
{
    // Matched against the action's label, so it must equal that label exactly.
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QString>("expected");

    QTest::newRow("lasso") << "Lasso"
                           << "<p>The Lasso Tool is easy to use and understand.<br>You simply drag a freehand "
                              "selection around the object or area you want to select, similar to the way you would "
                              "outline something on a piece of paper with a pencil.</p>";
    QTest::newRow("polygon") << "Polygonal Lasso"
                             << "Polygonal Lasso tool allows to creates polygonal selection.";
    QTest::newRow("magic wand")
        << "Magic Wand"
        << "<p>The Magic Wand tool automatically selects an area based on color values and the tolerance "
           "setting.<br>Tolerance determines the range of colors that will be selected when you click on the initial "
           "point.<br>The higher the tolerance, the larger the resulting selection.</p>";
}

void TestHelpBar::toolText_Should_DescribeTheCurrentTool()
{
    QFETCH(QString, tool);
    QFETCH(QString, expected);
    openPhoto();

    for (QAction* action : { window->lassoAct, window->polygonAct, window->magicWandAct }) {
        // Equality rather than a substring test keeps "Lasso" from also triggering "Polygonal
        // Lasso". If no label matches, nothing is triggered, the painting text stays and the
        // comparison below fails.
        if (action->text() == tool)
            action->trigger();
    }

    QCOMPARE(text(), expected);
}

void TestHelpBar::modeSwitch_Should_KeepText()
{
    openPhoto();

    window->donorAct->trigger();

    QCOMPARE(text(), Paint);
}

void TestHelpBar::links_Should_PointToTheTutorials()
{
    openPhoto();
    window->lineAct->trigger();
    // Only the start and end are checked, which leaves the address in between free to vary.
    QVERIFY(text().startsWith(QStringLiteral("<p>The Guide Lines tool is for those complicated images where the "
                                             "object you want to remove has two different kinds of background. <a "
                                             "href='")));
    QVERIFY(text().endsWith(
        QStringLiteral("/vellify-how-to-use-guide-lines.html' style='color: #307AD3;'>Read the tutorial</a></p>")));

    // One selected pixel is enough to replace the guide line text, and with it the link, although
    // the line tool is still current.
    window->canvas->setMaskRect(QRect(0, 0, 1, 1));
    QVERIFY(text().endsWith(
        QStringLiteral("/vellify-how-to-change-donor-area.html' style='color: #307AD3;'>Read the tutorial</a></p>")));
    QVERIFY(label(window)->openExternalLinks());
    QCOMPARE(label(window)->textFormat(), Qt::RichText);
}

void TestHelpBar::helpBar_Should_WrapAndKeepItsHeight_When_WindowIsAtMinimumSize_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("English") << QString();
    QTest::newRow("German") << QStringLiteral("de");
}

void TestHelpBar::helpBar_Should_WrapAndKeepItsHeight_When_WindowIsAtMinimumSize()
{
    QFETCH(QString, language);
    QTranslator translator;
    if (!language.isEmpty()) {
        // Installed before the window below is constructed, so that texts translated during
        // construction are covered too.
        QVERIFY(startup::loadCatalogue(translator, language));
        QApplication::installTranslator(&translator);
    }
    MainWindow small;
    small.resize(900, 600);
    small.show();
    QVERIFY(QTest::qWaitForWindowExposed(&small));
    // Run in this order. Closing the photo must stay last, because the loop leaves the final step
    // out of the position check.
    const QVector<std::function<void()>> steps = {
        [&small]() { small.installImage(new QImage(640, 480, QImage::Format_RGB32)); },
        [&small]() { small.lassoAct->trigger(); },
        [&small]() { small.magicWandAct->trigger(); },
        [&small]() { small.polygonAct->trigger(); },
        [&small]() { small.lineAct->trigger(); },
        [&small]() { small.eraserAct->trigger(); },
        [&small]() { small.canvas->setMaskRect(QRect(3, 4, 5, 6)); },
        [&small]() { small.closeImage(); },
    };

    // While the photo is open the help bar's top edge, the bottom of the view,
    // stays where it is.
    QSet<int> helpTops;
    for (int i = 0; i < steps.size(); ++i) {
        steps.at(i)();
        // Lets pending layout work finish, so that the sizes read next belong to this step.
        QCoreApplication::processEvents();
        QLabel* help = label(&small);
        // Wrapped and tall enough: the whole text shows, its link included.
        QVERIFY(help->wordWrap());
        // Compares the height the wrapped text needs at the current width with the height it has:
        // 48 needed in a label 40 high would fail.
        QVERIFY2(help->heightForWidth(help->width()) <= help->height(), qPrintable(help->text()));
        // With eight steps, indexes 0 to 6 record a position and 7, the closed photo, does not.
        if (i < steps.size() - 1)
            helpTops << small.helpDock->y();
    }
    // Comes before the last comparison, since a failing QCOMPARE returns at once and would skip
    // it.
    QApplication::removeTranslator(&translator);

    // A set keeps equal values once, so size 1 means the bar never moved; tops of 540 and 520
    // would give 2.
    QCOMPARE(helpTops.size(), 1);
}

QTEST_MAIN(TestHelpBar)
#include "test_helpbar.moc"
