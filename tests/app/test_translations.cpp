// The catalogues: every source text of the program is in every catalogue and
// translated there (Serbian lacks exactly its listed texts), the compiled
// catalogues are embedded and found by the start-up loader, and the
// preferences list their languages.

#include "mainwindow.h"
#include "settingsdlg.h"
#include "startup.h"
#include "testenvironment.h"
#include "welcomedlg.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QProcess>
#include <QTranslator>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

// One entry of a catalogue. The same source text may occur in several contexts with different
// translations, so an entry is identified by context and source together.
struct Message {
    QString context;
    QString source;
    QString translation;
    // Stays false unless a translation element without a type attribute is read.
    bool finished = false;
};

// Walks through the XML once and carries state along: the last context name applies to all
// messages after it, until the next name. An entry is added to the list when its translation
// element is reached, so context and source must come before it, as they do in the TS format. A
// file that cannot be opened gives an empty list, which the callers have to check for.
QList<Message> readCatalogue(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<Message> messages;
    QXmlStreamReader xml(&file);
    QString context;
    Message current;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("message")) {
            current = Message();
            current.context = context;
        } else if (xml.name() == QLatin1String("source")) {
            current.source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            // Translation files mark entries that are unfinished or no longer used with a type
            // attribute. A finished one has none.
            current.finished = xml.attributes().value(QLatin1String("type")).isEmpty();
            // Reads past the closing tag, so the attributes have to be taken before this call.
            current.translation = xml.readElementText();
            messages << current;
        }
    }
    return messages;
}

// Makes one string per entry, such as "MainWindow|Eraser", and sorts them, so that two catalogues
// compare equal whatever the order of their entries. Duplicates are kept, so their number counts
// too.
QStringList keys(const QList<Message>& messages)
{
    QStringList result;
    for (const Message& message : messages)
        result << message.context + QLatin1Char('|') + message.source;
    result.sort();
    return result;
}

// Source texts of the MainWindow context, compared character by character. The blank at the end of
// the "Welcome " tip belongs to the text and must stay.
const QStringList SerbianUntranslated = {
    QStringLiteral("Clear List"),
    QStringLiteral("Erase markings"),
    QStringLiteral("Erase the unwanted selection."),
    QStringLiteral("Eraser"),
    QStringLiteral("Recent Files"),
    QStringLiteral("Remove all Guide Lines"),
    QStringLiteral("Show HelpBar"),
    QStringLiteral("Show the application's Welcome "),
    QStringLiteral("Start Restoration Process"),
    QStringLiteral("Welcome"),
};

// The order matters: the preferences must list the languages in exactly this sequence, after
// English.
const QStringList Codes = { "ar", "de", "es", "fr", "it", "ja", "ko", "nb_NO", "pt_BR", "ru", "sr", "tr", "zh" };

QString cataloguePath(const QString& code)
{
    // The macro has to expand to a string literal, because it is joined with its neighbour at
    // compile time. For "de" the path ends in /vellify_de.ts.
    return QStringLiteral(VELLIFY_TS_DIR "/vellify_") + code + QStringLiteral(".ts");
}

// Covers the whole welcome dialog, whatever its texts, but in the main window only those listed
// above.
bool serbianKeepsEnglish(const Message& message)
{
    return message.context == QLatin1String("WelcomeDlg")
        || (message.context == QLatin1String("MainWindow") && SerbianUntranslated.contains(message.source));
}

}

// Checks the catalogues at three stages: the TS files in the source tree, read as XML; the
// compiled ones, loaded through the start-up helper; and the texts that finally appear in a window
// and in the preferences. The helpers above serve the first stage, and the list of codes ties the
// stages together.
class TestTranslations : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void catalogue_Should_TranslateEverySourceText_data();
    void catalogue_Should_TranslateEverySourceText();
    void catalogues_Should_HoldExactlyTheProgramsTexts();
    void loader_Should_FindCatalogueByLocale_data();
    void loader_Should_FindCatalogueByLocale();
    void serbian_Should_LeaveListedTextsAndWelcomeInEnglish();
    void preferences_Should_ListLanguagesInCatalogueOrder();
};

void TestTranslations::initTestCase()
{
    Q_INIT_RESOURCE(vellify);
}

void TestTranslations::catalogue_Should_TranslateEverySourceText_data()
{
    QTest::addColumn<QString>("code");
    // One row per language, so that a gap in one catalogue does not hide the results of the
    // others.
    for (const QString& code : Codes)
        QTest::newRow(qPrintable(code)) << code;
}

void TestTranslations::catalogue_Should_TranslateEverySourceText()
{
    QFETCH(QString, code);

    const QList<Message> messages = readCatalogue(cataloguePath(code));

    // Without this check a missing file would pass, because the loop below would have nothing to
    // look at.
    QVERIFY(!messages.isEmpty());
    for (const Message& message : messages) {
        const QString where = message.context + QStringLiteral(": ") + message.source;
        if (code == QLatin1String("sr") && serbianKeepsEnglish(message)) {
            // The exception works in both directions: once a listed Serbian text gets a
            // translation, this fails until the text is taken off the list.
            QVERIFY2(!message.finished && message.translation.isEmpty(), qPrintable(where));
            continue;
        }
        QVERIFY2(message.finished && !message.translation.isEmpty(), qPrintable(where));
        // A lost %1 would drop the value that the program fills in. Only the number is compared,
        // since another language may need the placeholder elsewhere in the sentence.
        QCOMPARE(message.translation.count(QStringLiteral("%1")), message.source.count(QStringLiteral("%1")));
        QCOMPARE(message.translation.count(QStringLiteral("<br>")), message.source.count(QStringLiteral("<br>")));
    }
}

void TestTranslations::catalogues_Should_HoldExactlyTheProgramsTexts()
{
    QTemporaryDir folder;
    const QString fresh = folder.filePath(QStringLiteral("fresh.ts"));
    QProcess lupdate;
    // Lets Qt's own extraction tool collect the texts from the sources into a new file, which
    // serves as the reference. Nothing in the source tree is changed, and the folder disappears
    // with the test.
    lupdate.start(QStringLiteral(VELLIFY_LUPDATE),
        { QStringLiteral("-silent"), QStringLiteral("-no-obsolete"), QStringLiteral("-locations"),
            QStringLiteral("none"), QStringLiteral(VELLIFY_SOURCE_DIR), QStringLiteral("-ts"), fresh });
    // Allows up to two minutes. The call also returns false if the tool could not be started.
    QVERIFY(lupdate.waitForFinished(120000));
    QCOMPARE(lupdate.exitCode(), 0);

    const QStringList programTexts = keys(readCatalogue(fresh));

    QVERIFY(!programTexts.isEmpty());
    // Equality catches both kinds of drift: a text added to the program but missing in a
    // catalogue, and one left in a catalogue after the program dropped it. Entries marked as
    // obsolete are read like the others, so they have to be removed from the files.
    for (const QString& code : Codes)
        QCOMPARE(keys(readCatalogue(cataloguePath(code))), programTexts);
}

void TestTranslations::loader_Should_FindCatalogueByLocale_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("found");

    // There are catalogues for "de" and "zh" but none for these territories, so the loader has to
    // fall back to the language. The Brazilian and Norwegian ones carry the full code and match
    // directly.
    QTest::newRow("de_DE") << "de_DE" << true;
    QTest::newRow("zh_CN") << "zh_CN" << true;
    QTest::newRow("pt_BR") << "pt_BR" << true;
    QTest::newRow("nb_NO") << "nb_NO" << true;
    QTest::newRow("en_GB") << "en_GB" << false;
    QTest::newRow("en") << "en" << false;
}

void TestTranslations::loader_Should_FindCatalogueByLocale()
{
    QFETCH(QString, locale);
    QFETCH(bool, found);
    QTranslator translator;

    QCOMPARE(startup::loadCatalogue(translator, locale), found);
    // A loaded file could still be the wrong one or hold no texts, so a known text is looked up as
    // well.
    if (found)
        QVERIFY(!translator.translate("MainWindow", "Open...").isEmpty());
}

void TestTranslations::serbian_Should_LeaveListedTextsAndWelcomeInEnglish()
{
    testsupport::TemporarySettings settings;
    QTranslator serbian;
    QVERIFY(startup::loadCatalogue(serbian, QStringLiteral("sr")));
    // Must happen before the window is built, because that is when its actions take their texts.
    QCoreApplication::installTranslator(&serbian);

    MainWindow window;

    // The texts already taken stay Serbian, as the next two checks show.
    QCoreApplication::removeTranslator(&serbian);
    QVERIFY(window.openAct->text() != QLatin1String("Open..."));
    QVERIFY(window.markerAct->text() != QLatin1String("Marker"));
    // For an entry without a translation Qt falls back to the source text, so these appear in
    // English within an otherwise Serbian window.
    QCOMPARE(window.eraserAct->text(), QStringLiteral("Eraser"));
    QCOMPARE(window.eraserAct->statusTip(), QStringLiteral("Erase markings"));
    QCOMPARE(window.welcomeAct->text(), QStringLiteral("Welcome"));
    QCOMPARE(window.welcomeDlg->windowTitle(), QStringLiteral("Welcome"));
    QCOMPARE(window.welcomeDlg->showOnStartupCheckBox->text(), QStringLiteral("Show this on startup"));
}

void TestTranslations::preferences_Should_ListLanguagesInCatalogueOrder()
{
    SettingsDlg dialog(nullptr);

    QStringList codes;
    for (int i = 0; i < dialog.languageCombo->count(); ++i)
        codes << dialog.languageCombo->itemData(i).toString();

    // English has no catalogue and is therefore not among the codes; it is put in front as the
    // first choice.
    QCOMPARE(codes, QStringList { QStringLiteral("en") } + Codes);
    // English takes index 0, which shifts the codes by one: "ar" is 1, "de" is 2 and "pt_BR" is 9.
    // This ties the visible names to the codes at two places in the list.
    QCOMPARE(dialog.languageCombo->itemText(2), QStringLiteral("German"));
    QCOMPARE(dialog.languageCombo->itemText(9), QStringLiteral("Portuguese"));
}

QTEST_MAIN(TestTranslations)
#include "test_translations.moc"
