#include "startup.h"

#include <QFile>
#include <QLocale>
#include <QSettings>
#include <QTranslator>

namespace startup {

QString storedLocaleName()
{
    return QSettings().value(QStringLiteral("Settings/Locale"), QLocale::system().name()).toString();
}

bool loadCatalogue(QTranslator& translator, const QString& localeName)
{
    return translator.load(QStringLiteral("vellify_") + localeName, QStringLiteral(":/translations"));
}

QString styleSheetText()
{
    QFile file(QStringLiteral(":/style.css"));
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    const int end = bytes.indexOf('\0');
    return QString::fromUtf8(end < 0 ? bytes : bytes.left(end));
}

}
