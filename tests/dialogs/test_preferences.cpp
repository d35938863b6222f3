// The preferences dialog: preselection from the system locale (this test runs
// once with a German and once with a Brazilian system locale), the settings()
// slot storing only on OK, and the fill method read from and written to the
// store.

#include "mainwindow.h"
#include "modaldialogs.h"
#include "settingsdlg.h"
#include "startup.h"
#include "testenvironment.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLocale>
#include <QPushButton>
#include <QtTest>

// The fillMethod round-trip table has a FillMethod column. QTest::addColumn() and QFETCH look the
// column's type up in Qt's meta-type system, and this registers it there.
Q_DECLARE_METATYPE(FillMethod)

namespace {

// What the window fills with when the store holds no valid choice.
constexpr FillMethod DefaultMethod = FillMethod::Classic;

// The result differs from the argument for both methods, so a test that picks it makes a real
// change whatever the window started with: Classic gives Detailed, Detailed gives Classic.
FillMethod otherThan(FillMethod method)
{
    return method == FillMethod::Classic ? FillMethod::Detailed : FillMethod::Classic;
}

}

// Qt Test runs the private slots in the order of their declaration, after initTestCase(). A slot
// ending in _data fills the table for the slot of the same name without that ending, which then
// runs once per row.
class TestPreferences : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void preselection_Should_FollowSystemLanguage();
    void ok_Should_StoreChosenCodeAndSwitches();
    void cancel_Should_StoreNothing();
    void dialog_Should_ShowTheStoredSwitches_data();
    void dialog_Should_ShowTheStoredSwitches();
    void fillMethod_Should_RoundTripThroughTheStore_data();
    void fillMethod_Should_RoundTripThroughTheStore();
    void languageChange_Should_SayItNeedsARestart_data();
    void languageChange_Should_SayItNeedsARestart();
    void languageList_Should_ShowWholeNames();
};

void TestPreferences::initTestCase()
{
    // Resources linked in from a static library may not register themselves, so this does it by
    // hand, before the first test runs.
    Q_INIT_RESOURCE(vellify);
}

void TestPreferences::preselection_Should_FollowSystemLanguage()
{
    // de_DE is cut to "de", which has a catalogue; pt_BR is cut to "pt", which
    // has none, so English stays selected.
    const QString system = QLocale::system().name();
    const QString expected = system == QLatin1String("de_DE") ? QStringLiteral("de") : QStringLiteral("en");
    // Any other system locale stops the test here. Under fr_FR, for example, the line above would
    // expect "en", a result this test has no grounds for.
    QVERIFY2(system == QLatin1String("de_DE") || system == QLatin1String("pt_BR"), qPrintable(system));

    SettingsDlg dialog(nullptr);

    QCOMPARE(dialog.selectedLocale(), expected);
}

void TestPreferences::ok_Should_StoreChosenCodeAndSwitches()
{
    // Declared ahead of the window, so it is in place while the window is built and is destroyed
    // only after the window is gone.
    testsupport::TemporarySettings settings;
    MainWindow window;
    const FillMethod other = otherThan(window.fillMethod);
    // This and the whenShown() handler are set up before settings() is called, because they have
    // to act while the dialog and the message are open. The text is read through the pointer once
    // settings() has returned.
    const auto restartNote = testsupport::answerMessage(&window);
    testsupport::whenShown<SettingsDlg>(&window, [other](SettingsDlg* dialog) {
        dialog->selectLocale(QStringLiteral("fr"));
        dialog->autoAdjustCheckBox->setChecked(false);
        dialog->keepJpegAreasCheckBox->setChecked(false);
        QVERIFY(dialog->selectFillMethod(fillMethodName(other)));
        // Clicks the real OK button and does not call accept(), so the button's own connection is
        // tested as well.
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });

    window.settings();

    QCOMPARE(window.locale, QStringLiteral("fr"));
    QCOMPARE(window.fillMethod, other);
    QCOMPARE(*restartNote, QStringLiteral("The new language will be used the next time you start Vellify."));
    QVERIFY(!window.autoAdjustMarkerSize);
    QVERIFY(!window.keepUnchangedJpegAreas);
    // Reads the values back through a QSettings object of its own, so these checks cover what was
    // stored and not just what the window remembers.
    QSettings store;
    QCOMPARE(store.value(QStringLiteral("Settings/Locale")).toString(), QStringLiteral("fr"));
    QCOMPARE(store.value(QStringLiteral("Settings/AutoAdjustMarkerSize")).toBool(), false);
    QCOMPARE(store.value(QStringLiteral("Settings/KeepUnchangedJpegAreas")).toBool(), false);
    QCOMPARE(store.value(QStringLiteral("Settings/FillMethod")).toString(), fillMethodName(other));
}

// Makes the same kinds of change as the OK test but leaves with Cancel. The earlier locale and
// fill method are remembered, not written as constants, because the starting locale depends on the
// system.
void TestPreferences::cancel_Should_StoreNothing()
{
    testsupport::TemporarySettings settings;
    MainWindow window;
    const QString before = window.locale;
    const FillMethod methodBefore = window.fillMethod;
    testsupport::whenShown<SettingsDlg>(&window, [methodBefore](SettingsDlg* dialog) {
        dialog->selectLocale(QStringLiteral("ja"));
        dialog->autoAdjustCheckBox->setChecked(false);
        dialog->keepJpegAreasCheckBox->setChecked(false);
        QVERIFY(dialog->selectFillMethod(fillMethodName(otherThan(methodBefore))));
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
    });

    window.settings();

    QCOMPARE(window.locale, before);
    QCOMPARE(window.fillMethod, methodBefore);
    // With an empty store both switches start on. The handler unticked them, so finding them still
    // on shows that the dialog's state was not taken over.
    QVERIFY(window.autoAdjustMarkerSize);
    QVERIFY(window.keepUnchangedJpegAreas);
    // Asks for the key's presence, not its value: writing back an unchanged default would also
    // count as storing.
    QVERIFY(!QSettings().contains(QStringLiteral("Settings/Locale")));
    QVERIFY(!QSettings().contains(QStringLiteral("Settings/KeepUnchangedJpegAreas")));
    QVERIFY(!QSettings().contains(QStringLiteral("Settings/FillMethod")));
}

void TestPreferences::dialog_Should_ShowTheStoredSwitches_data()
{
    // The column is a QVariant and not a bool, so that an invalid one can stand for a key that is
    // absent from the store.
    QTest::addColumn<QVariant>("storedKeep");
    QTest::addColumn<bool>("shownKeep");

    QTest::newRow("nothing stored: keep") << QVariant() << true;
    QTest::newRow("keep stored off") << QVariant(false) << false;
    QTest::newRow("keep stored on") << QVariant(true) << true;
}

void TestPreferences::dialog_Should_ShowTheStoredSwitches()
{
    QFETCH(QVariant, storedKeep);
    QFETCH(bool, shownKeep);
    testsupport::TemporarySettings settings;
    if (storedKeep.isValid())
        settings.set(QStringLiteral("Settings/KeepUnchangedJpegAreas"), storedKeep);
    MainWindow window;
    // Starts as the opposite of the expected value, so the test fails if the handler never ran:
    // the row "keep stored off" expects false and starts with true. The lambda holds a shared
    // pointer by value, which keeps the bool alive as long as the lambda.
    auto shown = std::make_shared<bool>(!shownKeep);
    testsupport::whenShown<SettingsDlg>(&window, [shown](SettingsDlg* dialog) {
        *shown = dialog->keepJpegAreasCheckBox->isChecked();
        // Leaves without OK, so the window's switch checked below is the one read from the store
        // and not one written back by the dialog.
        dialog->reject();
    });

    window.settings();

    QCOMPARE(window.keepUnchangedJpegAreas, shownKeep);
    QCOMPARE(*shown, shownKeep);
}

void TestPreferences::fillMethod_Should_RoundTripThroughTheStore_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<FillMethod>("method");
    QTest::addColumn<QString>("name");

    // The first two rows spell the names out, so a changed spelling in fillMethodName() fails
    // here. The default rows follow DefaultMethod instead.
    QTest::newRow("detailed") << QVariant(QStringLiteral("detailed")) << FillMethod::Detailed << "detailed";
    QTest::newRow("classic") << QVariant(QStringLiteral("classic")) << FillMethod::Classic << "classic";
    QTest::newRow("nothing stored: the default") << QVariant() << DefaultMethod << fillMethodName(DefaultMethod);
    QTest::newRow("garbage: the default")
        << QVariant(QStringLiteral("smooth")) << DefaultMethod << fillMethodName(DefaultMethod);
    // A stored number is not taken as a position or enum value: 1 has to lead to the default just
    // as an unknown name does.
    QTest::newRow("a number: the default") << QVariant(1) << DefaultMethod << fillMethodName(DefaultMethod);
}

// The window reads the stored method, the dialog shows it, and the next
// writeSettings() stores its name, replacing what could not be read.
void TestPreferences::fillMethod_Should_RoundTripThroughTheStore()
{
    QFETCH(QVariant, stored);
    QFETCH(FillMethod, method);
    QFETCH(QString, name);
    testsupport::TemporarySettings settings;
    if (stored.isValid())
        settings.set(QStringLiteral("Settings/FillMethod"), stored);
    MainWindow window;
    auto shown = std::make_shared<QString>();
    testsupport::whenShown<SettingsDlg>(&window, [shown](SettingsDlg* dialog) {
        *shown = dialog->selectedFillMethod();
        // Presses OK with nothing changed in the dialog. In the garbage row the store goes in with
        // "smooth" and has to come out with the default's name.
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });

    window.settings();

    QCOMPARE(window.fillMethod, method);
    QCOMPARE(*shown, name);
    QCOMPARE(QSettings().value(QStringLiteral("Settings/FillMethod")).toString(), name);
}

// The note depends on whether another catalogue is needed, not on whether the codes differ:
// "de_DE" and "de" are different strings but share one catalogue, so no note is due.
void TestPreferences::languageChange_Should_SayItNeedsARestart_data()
{
    QTest::addColumn<QString>("running");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<bool>("told");

    QTest::newRow("German to French") << QStringLiteral("de") << QStringLiteral("fr") << true;
    QTest::newRow("English to Japanese") << QStringLiteral("en") << QStringLiteral("ja") << true;
    QTest::newRow("German to English") << QStringLiteral("de") << QStringLiteral("en") << true;
    QTest::newRow("de_DE to its own catalogue") << QStringLiteral("de_DE") << QStringLiteral("de") << false;
    QTest::newRow("en_GB to English") << QStringLiteral("en_GB") << QStringLiteral("en") << false;
}

void TestPreferences::languageChange_Should_SayItNeedsARestart()
{
    QFETCH(QString, running);
    QFETCH(QString, chosen);
    QFETCH(bool, told);
    testsupport::TemporarySettings settings;
    settings.set(QStringLiteral("Settings/Locale"), running);
    MainWindow window;
    const auto note = testsupport::answerMessage(&window);
    testsupport::whenShown<SettingsDlg>(&window, [chosen](SettingsDlg* dialog) {
        dialog->selectLocale(chosen);
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });

    window.settings();

    QCOMPARE(window.locale, chosen);
    // Where no note is due, the text must have stayed empty, which shows that no message was
    // caught.
    QCOMPARE(
        *note, told ? QStringLiteral("The new language will be used the next time you start Vellify.") : QString());
}

void TestPreferences::languageList_Should_ShowWholeNames()
{
    // The program's style sheet gives list items margins, borders and padding.
    qApp->setStyleSheet(startup::styleSheetText());
    SettingsDlg dialog(nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    dialog.languageCombo->showPopup();
    QAbstractItemView* list = dialog.languageCombo->view();
    // The popup is a window of its own, so waiting for the dialog does not cover it.
    QVERIFY(QTest::qWaitForWindowExposed(list->window()));

    // A name cut at the list's right edge leaves part of a letter in its last
    // pixel columns; a whole one leaves them one plain colour.
    const QImage shown = list->viewport()->grab().toImage();
    for (int row = 0; row < list->model()->rowCount(); ++row) {
        // Cutting to the image keeps pixel() within range. A row wholly out of view gives an empty
        // rectangle, collects no colour and fails the check below, so each name has to be visible
        // without scrolling.
        const QRect item = list->visualRect(list->model()->index(row, 0)) & shown.rect();
        for (const int x : { shown.width() - 2, shown.width() - 1 }) {
            QSet<QRgb> colours;
            for (int y = item.top(); y <= item.bottom(); ++y)
                colours << shown.pixel(x, y);
            QVERIFY2(colours.size() == 1, qPrintable(list->model()->index(row, 0).data().toString()));
        }
    }
    dialog.languageCombo->hidePopup();
    // The style sheet belongs to the whole application, so it is taken off again once the popup is
    // closed.
    qApp->setStyleSheet(QString());
}

// QTEST_MAIN creates a QApplication here, which the widgets need. The moc file is included because
// the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestPreferences)
#include "test_preferences.moc"
