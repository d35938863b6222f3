/*
 * Reduces every input and output path to a comparable key, indexes the inputs by key, then walks
 * the jobs in order and looks each output up among the earlier outputs and all inputs.
 */
#include "outputclash.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

namespace {

// The file path reaches, the same for every way of writing it.
QString fileKey(const QString& path)
{
    const QFileInfo info(path);
    QString key = info.canonicalFilePath();
    // canonicalFilePath() is empty for a file that does not exist yet, as most outputs; its folder
    // is then resolved instead and the name appended, so two routes to one folder still give one
    // key.
    if (key.isEmpty()) {
        const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
        key = QDir::cleanPath((folder.isEmpty() ? info.absolutePath() : folder) + QLatin1Char('/') + info.fileName());
    }
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    key = key.toCaseFolded();
#endif
    return key;
}

}

QStringList OutputClash::find(const QVector<PhotoJob>& jobs)
{
    QHash<QString, int> inputs;
    // Backwards, because insert() replaces: of a photo listed twice, the first job's index
    // remains.
    for (int i = jobs.size() - 1; i >= 0; --i)
        inputs.insert(fileKey(jobs.at(i).input), i);

    QStringList clashes;
    QHash<QString, int> outputs;
    for (int i = 0; i < jobs.size(); ++i) {
        const PhotoJob& job = jobs.at(i);
        const QString key = fileKey(job.output);
        const auto earlier = outputs.constFind(key);
        if (earlier != outputs.constEnd())
            clashes << QStringLiteral("the results of %1 and %2 would both be written to %3")
                           .arg(jobs.at(earlier.value()).input, job.input, job.output);
        else
            outputs.insert(key, i);
        // Checked against all jobs, this one included, so an output equal to its own input is
        // reported too; one job can add two lines.
        const auto photo = inputs.constFind(key);
        if (photo != inputs.constEnd())
            clashes << QStringLiteral("the result of %1 would be written over the photo %2")
                           .arg(job.input, jobs.at(photo.value()).input);
    }
    return clashes;
}
