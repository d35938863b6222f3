// The preferences dialog: preselection from the system locale (this test runs
// once with a German and once with a Brazilian system locale), and the
// settings() slot storing only on OK.

#include "mainwindow.h"
#include "modaldialogs.h"
#include "settingsdlg.h"
#include "testenvironment.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLocale>
#include <QPushButton>
#include <QtTest>

class TestPreferences : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void preselection_Should_FollowSystemLanguage();
    void ok_Should_StoreChosenCodeAndSwitches();
    void cancel_Should_StoreNothing();
    void dialog_Should_ShowTheStoredSwitches_data();
    void dialog_Should_ShowTheStoredSwitches();
};

void TestPreferences::initTestCase()
{
    Q_INIT_RESOURCE(vellify);
}

void TestPreferences::preselection_Should_FollowSystemLanguage()
{
    // de_DE is cut to "de", which has a catalogue; pt_BR is cut to "pt", which
    // has none, so English stays selected.
    const QString system = QLocale::system().name();
    const QString expected = system == QLatin1String("de_DE") ? QStringLiteral("de") : QStringLiteral("en");
    QVERIFY2(system == QLatin1String("de_DE") || system == QLatin1String("pt_BR"), qPrintable(system));

    SettingsDlg dialog(nullptr);

    QCOMPARE(dialog.selectedLocale(), expected);
}

void TestPreferences::ok_Should_StoreChosenCodeAndSwitches()
{
    testsupport::TemporarySettings settings;
    MainWindow window;
    testsupport::whenShown<SettingsDlg>(&window, [](SettingsDlg* dialog) {
        dialog->selectLocale(QStringLiteral("fr"));
        dialog->autoAdjustCheckBox->setChecked(false);
        dialog->keepJpegAreasCheckBox->setChecked(false);
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });

    window.settings();

    QCOMPARE(window.locale, QStringLiteral("fr"));
    QVERIFY(!window.autoAdjustMarkerSize);
    QVERIFY(!window.keepUnchangedJpegAreas);
    QSettings store;
    QCOMPARE(store.value(QStringLiteral("Settings/Locale")).toString(), QStringLiteral("fr"));
    QCOMPARE(store.value(QStringLiteral("Settings/AutoAdjustMarkerSize")).toBool(), false);
    QCOMPARE(store.value(QStringLiteral("Settings/KeepUnchangedJpegAreas")).toBool(), false);
}

void TestPreferences::cancel_Should_StoreNothing()
{
    testsupport::TemporarySettings settings;
    MainWindow window;
    const QString before = window.locale;
    testsupport::whenShown<SettingsDlg>(&window, [](SettingsDlg* dialog) {
        dialog->selectLocale(QStringLiteral("ja"));
        dialog->autoAdjustCheckBox->setChecked(false);
        dialog->keepJpegAreasCheckBox->setChecked(false);
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
    });

    window.settings();

    QCOMPARE(window.locale, before);
    QVERIFY(window.autoAdjustMarkerSize);
    QVERIFY(window.keepUnchangedJpegAreas);
    QVERIFY(!QSettings().contains(QStringLiteral("Settings/Locale")));
    QVERIFY(!QSettings().contains(QStringLiteral("Settings/KeepUnchangedJpegAreas")));
}

void TestPreferences::dialog_Should_ShowTheStoredSwitches_data()
{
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
    auto shown = std::make_shared<bool>(!shownKeep);
    testsupport::whenShown<SettingsDlg>(&window, [shown](SettingsDlg* dialog) {
        *shown = dialog->keepJpegAreasCheckBox->isChecked();
        dialog->reject();
    });

    window.settings();

    QCOMPARE(window.keepUnchangedJpegAreas, shownKeep);
    QCOMPARE(*shown, shownKeep);
}

QTEST_MAIN(TestPreferences)
#include "test_preferences.moc"
