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
    void ok_Should_StoreChosenCodeAndMarkerSwitch();
    void cancel_Should_StoreNothing();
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

void TestPreferences::ok_Should_StoreChosenCodeAndMarkerSwitch()
{
    testsupport::TemporarySettings settings;
    MainWindow window;
    testsupport::whenShown<SettingsDlg>(&window, [](SettingsDlg* dialog) {
        dialog->selectLocale(QStringLiteral("fr"));
        dialog->autoAdjustCheckBox->setChecked(false);
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });

    window.settings();

    QCOMPARE(window.locale, QStringLiteral("fr"));
    QVERIFY(!window.autoAdjustMarkerSize);
    QSettings store;
    QCOMPARE(store.value(QStringLiteral("Settings/Locale")).toString(), QStringLiteral("fr"));
    QCOMPARE(store.value(QStringLiteral("Settings/AutoAdjustMarkerSize")).toBool(), false);
}

void TestPreferences::cancel_Should_StoreNothing()
{
    testsupport::TemporarySettings settings;
    MainWindow window;
    const QString before = window.locale;
    testsupport::whenShown<SettingsDlg>(&window, [](SettingsDlg* dialog) {
        dialog->selectLocale(QStringLiteral("ja"));
        dialog->autoAdjustCheckBox->setChecked(false);
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
    });

    window.settings();

    QCOMPARE(window.locale, before);
    QVERIFY(window.autoAdjustMarkerSize);
    QVERIFY(!QSettings().contains(QStringLiteral("Settings/Locale")));
}

QTEST_MAIN(TestPreferences)
#include "test_preferences.moc"
