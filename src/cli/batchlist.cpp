/*
 * Turns the tab-separated text of a batch list into photo jobs. read() fetches the bytes from a
 * file or from standard input and hands them to parse(), which checks the encoding of every line
 * before it splits the decoded text into lines and fields. The jobs gather in a local vector that
 * is appended to the caller's after the last line has passed, so a refused list adds nothing. The
 * first bad line ends the work with a message that gives the list's name and the line number,
 * counted from 1.
 */
#include "batchlist.h"

#include "namebytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cstdio>

namespace {

const char* const StandardInput = "-";

// An absolute path, or an empty folder, leaves path as written. Otherwise the dots are folded too:
// folder "lists/a" and path "../in.png" give "lists/in.png".
QString resolved(const QString& folder, const QString& path)
{
    if (folder.isEmpty() || QDir::isAbsolutePath(path))
        return path;
    return QDir::cleanPath(folder + QLatin1Char('/') + path);
}

// Trimming serves this test only: the caller splits the untrimmed line, so spaces in a field stay
// part of the file name.
bool isLeftOut(const QString& line)
{
    const QString text = line.trimmed();
    return text.isEmpty() || text.startsWith(QLatin1Char('#'));
}

}

bool BatchList::read(const QString& list, const QString& outputDir, QVector<PhotoJob>* jobs, QString* error)
{
    const bool fromStandardInput = list == QLatin1String(StandardInput);
    QFile file(fromStandardInput ? QString() : list);
    const bool opened = fromStandardInput ? file.open(stdin, QIODevice::ReadOnly) : file.open(QIODevice::ReadOnly);
    if (!opened) {
        *error = QStringLiteral("cannot read the list %1").arg(list);
        return false;
    }
    // A read that breaks off still returns the bytes it got, so the error state has to be asked,
    // or a cut list would pass as a complete one.
    const QByteArray content = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        *error = QStringLiteral("cannot read the list %1").arg(list);
        return false;
    }
    // For "lists/a.txt" the folder is "lists"; for a bare "a.txt" it is ".", which cleanPath()
    // folds away again.
    return fromStandardInput ? parse(content, QStringLiteral("standard input"), QString(), outputDir, jobs, error)
                             : parse(content, list, QFileInfo(list).path(), outputDir, jobs, error);
}

bool BatchList::parse(const QByteArray& content, const QString& name, const QString& folder, const QString& outputDir,
    QVector<PhotoJob>* jobs, QString* error)
{
    // Bytes that are not UTF-8 would come out as replacement characters and
    // name another file: the list is refused before anything is filled.
    const QList<QByteArray> rawLines = content.split('\n');
    for (int number = 1; number <= rawLines.size(); ++number) {
        // The decoder drops a byte order mark.
        const QByteArray& raw = number == 1 && rawLines.first().startsWith("\xEF\xBB\xBF") ? rawLines.first().mid(3)
                                                                                           : rawLines.at(number - 1);
        // Only valid UTF-8 survives decoding and encoding unchanged: a lone byte E9 becomes the
        // replacement character, which encodes as EF BF BD.
        if (QString::fromUtf8(raw).toUtf8() != raw) {
            *error = QStringLiteral("%1, line %2: %3 is not valid UTF-8; rename the file and write the list in UTF-8")
                         .arg(name)
                         .arg(number)
                         .arg(NameBytes::shown(raw.endsWith('\r') ? raw.chopped(1) : raw));
            return false;
        }
    }
    QString text = QString::fromUtf8(content);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    const QStringList lines = text.split(QLatin1Char('\n'));
    QVector<PhotoJob> read;
    for (int number = 1; number <= lines.size(); ++number) {
        QString line = lines.at(number - 1);
        // Left in place, the carriage return would become the last character of the line's last
        // file name.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (isLeftOut(line))
            continue;
        const QStringList fields = line.split(QLatin1Char('\t'));
        const QString where = QStringLiteral("%1, line %2: ").arg(name).arg(number);
        if (fields.size() < 3 || fields.size() > 4) {
            *error = where
                + QStringLiteral("expected INPUT<TAB>MASK<TAB>OUTPUT[<TAB>DONOR], found %1 tab-separated fields")
                      .arg(fields.size());
            return false;
        }
        const char* const columns[] = { "INPUT", "MASK", "OUTPUT", "DONOR" };
        // Two tabs in a row enclose an empty field that counts towards the three or four, so the
        // check above lets it through and this one names its column.
        for (int column = 0; column < fields.size(); ++column) {
            if (fields.at(column).isEmpty()) {
                *error = where + QStringLiteral("%1 is empty").arg(QLatin1String(columns[column]));
                return false;
            }
        }
        PhotoJob job;
        job.input = resolved(folder, fields.at(0));
        job.mask = resolved(folder, fields.at(1));
        job.output = resolved(outputDir.isEmpty() ? folder : outputDir, fields.at(2));
        if (fields.size() == 4)
            job.donor = resolved(folder, fields.at(3));
        read << job;
    }
    *jobs += read;
    return true;
}
