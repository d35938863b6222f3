// Start-up and preferences: defaults, clamping of stored values, the moments
// the preferences are written, the style sheet resource.

#include "magicwandtool.h"
#include "mainwindow.h"
#include "markertool.h"
#include "qualitydlg.h"
#include "sliderspinbox.h"
#include "startup.h"
#include "testenvironment.h"
#include "welcomedlg.h"

#include <QAction>
#include <QCheckBox>
#include <QDockWidget>
#include <QLocale>
#include <QSlider>
#include <QTranslator>
#include <QtTest>

// Builds real main windows on top of a temporary settings store and compares what their controls,
// tools and dialogs hold with what was stored. Each window test creates the store first, fills it
// if needed and then constructs MainWindow, because the values are picked up during construction.
// Tests of writing then read the store back through a fresh QSettings. The remaining tests need no
// window: they call the startup functions directly for the style sheet, the translation catalogues
// and the decoding of a file name argument. Data-driven tests take their rows from the function of
// the same name ending in _data.
class TestStartup : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void settings_Should_TakeDefaults_When_StoreIsEmpty();
    void storedValues_Should_BeClampedByTheControls_data();
    void storedValues_Should_BeClampedByTheControls();
    void clampedMarkerSize_Should_BeStoredAtNextWrite();
    void debugSetting_Should_NeverBeWritten();
    void storedHiddenHelpBar_Should_HideDockAndWriteSettingsDuringConstruction();
    void styleSheet_Should_BeEmbedded();
    void unknownLocale_Should_LeaveEnglish();
    void qtCatalogue_Should_TranslateTheToolkitsTexts_data();
    void qtCatalogue_Should_TranslateTheToolkitsTexts();
    void photoArgument_Should_RefuseNames_When_EncodingCannotHoldThem_data();
    void photoArgument_Should_RefuseNames_When_EncodingCannotHoldThem();
};

void TestStartup::initTestCase()
{
    // Qt needs this explicit call when a resource is linked in from a static library, since
    // nothing else would register it. It runs once, before the tests that depend on embedded
    // files.
    Q_INIT_RESOURCE(vellify);
}

void TestStartup::settings_Should_TakeDefaults_When_StoreIsEmpty()
{
    // Must come before the window: the constructor reads the store, and reverse destruction order
    // keeps the store alive until the window is gone.
    testsupport::TemporarySettings settings;

    MainWindow window;

    QCOMPARE(window.defaultQuality, 85);
    // The slider and the tool keep separate copies of the size, so both are checked; the same goes
    // for the tolerance below.
    QCOMPARE(window.markerSizeBox->slider->value(), 20);
    QCOMPARE(window.markerTool->markerSize, 20);
    QVERIFY(window.autoAdjustMarkerSize);
    QCOMPARE(window.locale, QLocale::system().name());
    QVERIFY(!window.debugTiming);
    QCOMPARE(window.magicWandTool->tolerance, 32);
    QCOMPARE(window.toleranceBox->slider->value(), 32);
    QVERIFY(window.welcomeDlg->showOnStartupCheckBox->isChecked());
    QVERIFY(window.showHelpBarAct->isChecked());
    // The window is never shown, so isVisible() would be false in any case. isHidden() is false
    // unless the dock itself was hidden.
    QVERIFY(!window.helpDock->isHidden());
    QCOMPARE(window.qualityDlg->qualityBox->slider->value(), 85);
    QVERIFY(window.keepUnchangedJpegAreas);
}

void TestStartup::storedValues_Should_BeClampedByTheControls_data()
{
    QTest::addColumn<QVariant>("markerSize");
    QTest::addColumn<QVariant>("tolerance");
    QTest::addColumn<QVariant>("quality");
    QTest::addColumn<int>("shownMarkerSize");
    QTest::addColumn<int>("shownTolerance");
    QTest::addColumn<int>("shownQuality");

    QTest::newRow("too large") << QVariant(1000) << QVariant(999) << QVariant(400) << 500 << 255 << 100;
    QTest::newRow("too small") << QVariant(-3) << QVariant(-1) << QVariant(5) << 1 << 0 << 10;
    // Text that is no number converts to the integer 0, which the lower limits then turn into 1, 0
    // and 10. The result is thus the minimum, not the defaults 20, 32 and 85.
    QTest::newRow("not a number") << QVariant("abc") << QVariant("x") << QVariant("q") << 1 << 0 << 10;
    QTest::newRow("in range") << QVariant(321) << QVariant(17) << QVariant(55) << 321 << 17 << 55;
}

void TestStartup::storedValues_Should_BeClampedByTheControls()
{
    QFETCH(QVariant, markerSize);
    QFETCH(QVariant, tolerance);
    QFETCH(QVariant, quality);
    QFETCH(int, shownMarkerSize);
    QFETCH(int, shownTolerance);
    QFETCH(int, shownQuality);
    // The values must be stored before the window is built; setting them later would leave its
    // controls at the defaults.
    testsupport::TemporarySettings settings;
    settings.set(QStringLiteral("Settings/MarkerSize"), markerSize);
    settings.set(QStringLiteral("Settings/MagicWandTolerance"), tolerance);
    settings.set(QStringLiteral("Settings/DefaultQuality"), quality);

    MainWindow window;

    QCOMPARE(window.markerSizeBox->slider->value(), shownMarkerSize);
    QCOMPARE(window.markerTool->markerSize, shownMarkerSize);
    QCOMPARE(window.toleranceBox->slider->value(), shownTolerance);
    QCOMPARE(window.magicWandTool->tolerance, shownTolerance);
    // The quality is checked in the dialog's slider only; defaultQuality of the window is not
    // compared here.
    QCOMPARE(window.qualityDlg->qualityBox->slider->value(), shownQuality);
}

void TestStartup::clampedMarkerSize_Should_BeStoredAtNextWrite()
{
    testsupport::TemporarySettings settings;
    settings.set(QStringLiteral("Settings/MarkerSize"), 1000);
    MainWindow window;

    // Clamping alone is not expected to change the store. This call writes the value in use, so
    // the stored 1000 becomes 500.
    window.writeSettings();

    QCOMPARE(QSettings().value(QStringLiteral("Settings/MarkerSize")).toInt(), 500);
}

void TestStartup::debugSetting_Should_NeverBeWritten()
{
    testsupport::TemporarySettings settings;
    settings.set(QStringLiteral("Settings/Debug"), true);
    MainWindow window;
    QVERIFY(window.debugTiming);

    window.writeSettings();

    QCOMPARE(QSettings().value(QStringLiteral("Settings/Debug")).toBool(), true);
    // The test never stored a quality, so 85 shows that the write did take place; without it
    // toInt() would give 0.
    QCOMPARE(QSettings().value(QStringLiteral("Settings/DefaultQuality")).toInt(), 85);
}

void TestStartup::storedHiddenHelpBar_Should_HideDockAndWriteSettingsDuringConstruction()
{
    testsupport::TemporarySettings settings;
    settings.set(QStringLiteral("Settings/ShowHelpBar"), false);

    MainWindow window;

    QVERIFY(!window.showHelpBarAct->isChecked());
    QVERIFY(window.helpDock->isHidden());
    QSettings store;
    QCOMPARE(store.value(QStringLiteral("Settings/ShowHelpBar")).toBool(), false);
    // Neither the marker size nor the tolerance was stored by the test, and writeSettings() is not
    // called here. Finding 20 and 32 therefore shows that the constructor wrote them.
    QCOMPARE(store.value(QStringLiteral("Settings/MarkerSize")).toInt(), 20);
    QCOMPARE(store.value(QStringLiteral("Settings/MagicWandTolerance")).toInt(), 32);
}

void TestStartup::styleSheet_Should_BeEmbedded()
{
    const QString css = startup::styleSheetText();

    QVERIFY(css.contains(QStringLiteral("#helpDockWidget QLabel")));
    QVERIFY(css.contains(QStringLiteral("#ffffdb")));
    // contains() would still succeed with stray NUL characters in the text, so they are ruled out
    // separately.
    QVERIFY(!css.contains(QChar(0)));
}

void TestStartup::unknownLocale_Should_LeaveEnglish()
{
    QTranslator translator;

    QVERIFY(!startup::loadCatalogue(translator, QStringLiteral("en_GB")));
    // A failed load must also leave the translator empty, so that the English source texts stay in
    // use.
    QVERIFY(translator.isEmpty());
}

void TestStartup::qtCatalogue_Should_TranslateTheToolkitsTexts_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("translated");

    QTest::newRow("de") << "de" << true;
    // A locale with a country must find the catalogue of its language.
    QTest::newRow("de_DE") << "de_DE" << true;
    QTest::newRow("pt_BR") << "pt_BR" << true;
    QTest::newRow("zh finds Simplified Chinese") << "zh" << true;
    QTest::newRow("ja") << "ja" << true;
    // Qt has no catalogue of its own for these: its texts stay English.
    QTest::newRow("sr") << "sr" << false;
    QTest::newRow("en") << "en" << false;
}

void TestStartup::qtCatalogue_Should_TranslateTheToolkitsTexts()
{
    QFETCH(QString, locale);
    QFETCH(bool, translated);
    QTranslator translator;

    // No return value is checked: the texts looked up below decide whether a usable catalogue was
    // loaded.
    startup::loadQtCatalogue(translator, locale);

    // The file dialog's own caption and a key name in a shortcut.
    const QString lookIn = translator.translate("QFileDialog", "Look in:");
    const QString ctrl = translator.translate("QShortcut", "Ctrl");
    // translate() returns an empty string for an unknown text, and a catalogue may also map a text
    // to itself, so both count as untranslated. The key name is only checked for being present,
    // because a language may keep "Ctrl" as it is.
    QCOMPARE(!lookIn.isEmpty() && lookIn != QStringLiteral("Look in:"), translated);
    QCOMPARE(!ctrl.isEmpty(), translated);
}

void TestStartup::photoArgument_Should_RefuseNames_When_EncodingCannotHoldThem_data()
{
    QTest::addColumn<QByteArray>("argument");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("undecodable");

    QTest::newRow("ASCII") << QByteArray("/photos/cat.jpg") << "/photos/cat.jpg" << false;
    // The bytes c3 a9 are the UTF-8 form of U+00E9. The dot after them ends the hex escape, which
    // would otherwise swallow further hex digits.
    QTest::newRow("UTF-8") << QByteArray("/photos/caf\xc3\xa9.jpg") << QStringLiteral("/photos/caf\u00e9.jpg") << false;
#if !defined(Q_OS_WIN)
    // Qt decodes names as UTF-8 on Linux whatever the locale.
    QTest::newRow("Latin-1") << QByteArray("/photos/caf\xe9.jpg") << "/photos/caf\\xe9.jpg" << true;
#endif
}

void TestStartup::photoArgument_Should_RefuseNames_When_EncodingCannotHoldThem()
{
    QFETCH(QByteArray, argument);
    QFETCH(QString, name);
    QFETCH(bool, undecodable);
    // Starts as the opposite of the expected value, so the test fails if photoArgument() leaves
    // the flag untouched in either case.
    bool found = !undecodable;

    const QString result = startup::photoArgument(argument, &found);

    // For an undecodable name the result is still readable: the byte e9 comes back as the four
    // characters \xe9.
    QCOMPARE(result, name);
    QCOMPARE(found, undecodable);
}

// The class has Q_OBJECT in a .cpp file, so the generated moc code has to be included at the end,
// after the class is complete.
QTEST_MAIN(TestStartup)
#include "test_startup.moc"
