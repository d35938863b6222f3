/*
 * Supplies what the program needs while it starts: display scaling, the stored language with its
 * translation catalogues, the style sheet and the decoding of a photo argument. The functions keep
 * no state and report failure by their result, so the caller sets their order.
 */
#include "startup.h"

#include "namebytes.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QSettings>
#include <QTranslator>

namespace startup {

// Must run before the application object is created. PassThrough keeps a factor of 1.5 instead of
// rounding it.
void enableHighDpiScaling()
{
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
}

// Uses the same key and fallback as MainWindow::readSettings().
QString storedLocaleName()
{
    return QSettings().value(QStringLiteral("Settings/Locale"), QLocale::system().name()).toString();
}

bool loadCatalogue(QTranslator& translator, const QString& localeName)
{
    // QTranslator shortens the name when nothing matches: vellify_de_AT falls back to vellify_de.
    return translator.load(QStringLiteral("vellify_") + localeName, QStringLiteral(":/translations"));
}

QString catalogueFile(const QString& localeName)
{
    QTranslator translator;
    return loadCatalogue(translator, localeName) ? translator.filePath() : QString();
}

bool loadQtCatalogue(QTranslator& translator, const QString& localeName)
{
    // By locale rather than by name: "zh" then finds the catalogue of zh_CN.
    const QLocale locale(localeName);
    // The program's own folder comes first and wins over Qt's.
    const QStringList folders = { QCoreApplication::applicationDirPath() + QStringLiteral("/translations"),
        QLibraryInfo::location(QLibraryInfo::TranslationsPath) };
    for (const QString& folder : folders) {
        if (translator.load(locale, QStringLiteral("qt"), QStringLiteral("_"), folder))
            return true;
    }
    return false;
}

QString styleSheetText()
{
    QFile file(QStringLiteral(":/style.css"));
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    // The text ends at the first zero byte, if there is one.
    const int end = bytes.indexOf('\0');
    return QString::fromUtf8(end < 0 ? bytes : bytes.left(end));
}

QString photoArgument(const QByteArray& argument, bool* undecodable)
{
    *undecodable = !NameBytes::survivesDecoding(argument);
    return *undecodable ? NameBytes::shown(argument) : QFile::decodeName(argument);
}

}
