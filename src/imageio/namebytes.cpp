/*
 * Finds file names that Qt cannot carry, by taking raw bytes from the directory, round-tripping
 * them through QFile's decoding and escaping those that come back different.
 */
#include "namebytes.h"

#include <QFile>
#include <QStringList>

#if defined(Q_OS_UNIX)
#include <dirent.h>
#endif

bool NameBytes::survivesDecoding(const QByteArray& name)
{
    return QFile::encodeName(QFile::decodeName(name)) == name;
}

QString NameBytes::shown(const QByteArray& name)
{
    QString text;
    for (const char byte : name) {
        // Where char is signed, 0xE9 is negative and fails the first test; where unsigned, it
        // fails the second. Either way it becomes \xe9.
        if (byte >= 0x20 && byte < 0x7F)
            text += QLatin1Char(byte);
        else
            text += QStringLiteral("\\x%1").arg(uint(uchar(byte)), 2, 16, QLatin1Char('0'));
    }
    return text;
}

QStringList NameBytes::undecodableIn(const QString& folder)
{
    QStringList names;
#if defined(Q_OS_UNIX)
    DIR* listing = opendir(QFile::encodeName(folder).constData());
    if (!listing)
        return names;
    while (const dirent* entry = readdir(listing)) {
        const QByteArray name(entry->d_name);
        if (!name.startsWith('.') && entry->d_type != DT_DIR && !survivesDecoding(name))
            names << shown(name);
    }
    closedir(listing);
    names.sort();
#else
    Q_UNUSED(folder);
#endif
    return names;
}
