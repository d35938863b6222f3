/*
 * Turns the INPUT paths of a run into jobs, walking them in the order given. A file becomes a job
 * as it stands; a folder's entries are sorted into jobs and skipped files, with the selection
 * pictures dropped silently. Both lists grow during the walk, so after a false return they still
 * hold what was gathered until then.
 */
#include "inputphotos.h"

#include "imagedecoder.h"
#include "namebytes.h"

#include <QDir>
#include <QFileInfo>
#include <QTextCodec>

QString InputPhotos::outputName(const QString& input, const QString& suffix)
{
    // Only the last dot splits the name: "a.b.jpg" with "-x" gives "a.b-x.jpg", and "scan" gives
    // "scan-x".
    const QFileInfo info(input);
    const QString extension = info.suffix();
    return info.completeBaseName() + suffix + (extension.isEmpty() ? QString() : QLatin1Char('.') + extension);
}

bool InputPhotos::collect(const QStringList& inputs, const QString& outputDir, const QString& suffix,
    const QStringList& leftOut, QVector<PhotoJob>* jobs, QVector<Skipped>* skipped, QString* error)
{
    QStringList leftOutFiles;
    for (const QString& path : leftOut) {
        if (!path.isEmpty())
            leftOutFiles << QFileInfo(path).canonicalFilePath();
    }
    const QDir target(outputDir);
    const auto add = [&](const QString& photo) {
        jobs->append({ photo, target.filePath(outputName(photo, suffix)), QString(), QString() });
    };

    for (const QString& input : inputs) {
        // A path that does not exist is no folder either and becomes a job unchecked.
        if (!QFileInfo(input).isDir()) {
            add(input);
            continue;
        }
        const QDir folder(input);
        int photos = 0;
        for (const QString& name : folder.entryList(QDir::Files, QDir::Name)) {
            const QString path = folder.filePath(name);
            if (leftOutFiles.contains(QFileInfo(path).canonicalFilePath()))
                continue;
            if (!ImageDecoder::canOpen(path)) {
                skipped->append({ path, QStringLiteral("not a photo") });
                continue;
            }
            add(path);
            ++photos;
        }
        for (const QString& name : NameBytes::undecodableIn(input)) {
            skipped->append({ folder.filePath(name),
                QStringLiteral("its name is not valid %1; rename it")
                    .arg(QString::fromLatin1(QTextCodec::codecForLocale()->name())) });
        }
        // Counted per folder: one holding nothing but selection pictures fails too.
        if (photos == 0) {
            *error = QStringLiteral("the folder %1 holds no photo").arg(input);
            return false;
        }
    }
    return true;
}
