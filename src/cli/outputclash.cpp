/*
 * Reduces the paths of a run to keys and looks up each output's key among the inputs, the
 * selection pictures and the outputs seen so far. A batch gathers its inputs and pictures before
 * it checks the first output, so a clash with a later job's files is found as well. One job can
 * add up to three lines.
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
    // An output that does not exist yet has no canonical path, so its folder is resolved and the
    // name appended: with "out" a link to "/data", "out/a.png" gives "/data/a.png".
    if (key.isEmpty()) {
        const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
        key = QDir::cleanPath((folder.isEmpty() ? info.absolutePath() : folder) + QLatin1Char('/') + info.fileName());
    }
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    key = key.toCaseFolded();
#endif
    return key;
}

// The selection pictures of a run by their keys, each named as the user gave
// it ("the mask ms/m.png").
class SelectionPictures {
public:
    void addMask(const QString& path)
    {
        add(path, QStringLiteral("the mask %1"));
    }

    void addDonor(const QString& path)
    {
        add(path, QStringLiteral("the donor %1"));
    }

    // The clash line when output is one of the pictures, else empty.
    QString clashWith(const QString& input, const QString& output) const
    {
        const auto picture = named.constFind(fileKey(output));
        if (picture == named.constEnd())
            return QString();
        return QStringLiteral("the result of %1 would be written over %2").arg(input, picture.value());
    }

private:
    void add(const QString& path, const QString& name)
    {
        // The first name for a file stays: a picture that is both mask and donor of one job is
        // reported as the mask.
        if (!path.isEmpty() && !named.contains(fileKey(path)))
            named.insert(fileKey(path), name.arg(path));
    }

    QHash<QString, QString> named;
};

}

QStringList OutputClash::find(const QVector<PhotoJob>& jobs, const QStringList& sharedPictures)
{
    QHash<QString, int> inputs;
    SelectionPictures pictures;
    if (!sharedPictures.isEmpty())
        pictures.addMask(sharedPictures.first());
    for (int i = 1; i < sharedPictures.size(); ++i)
        pictures.addDonor(sharedPictures.at(i));
    // Backwards, as insert() replaces: when jobs 0 and 2 read the same photo, the entry ends as 0.
    for (int i = jobs.size() - 1; i >= 0; --i)
        inputs.insert(fileKey(jobs.at(i).input), i);
    for (const PhotoJob& job : jobs) {
        pictures.addMask(job.mask);
        pictures.addDonor(job.donor);
    }

    QStringList clashes;
    QHash<QString, int> outputs;
    for (int i = 0; i < jobs.size(); ++i) {
        const PhotoJob& job = jobs.at(i);
        const QString key = fileKey(job.output);
        // A clashing output is not inserted, so a third job with the same output is also reported
        // against the first.
        const auto earlier = outputs.constFind(key);
        if (earlier != outputs.constEnd())
            clashes << QStringLiteral("the results of %1 and %2 would both be written to %3")
                           .arg(jobs.at(earlier.value()).input, job.input, job.output);
        else
            outputs.insert(key, i);
        // The job's own input is among these, so a batch may not write a photo over itself.
        const auto photo = inputs.constFind(key);
        if (photo != inputs.constEnd())
            clashes << QStringLiteral("the result of %1 would be written over the photo %2")
                           .arg(job.input, jobs.at(photo.value()).input);
        const QString overPicture = pictures.clashWith(job.input, job.output);
        if (!overPicture.isEmpty())
            clashes << overPicture;
    }
    return clashes;
}

QStringList OutputClash::findForOnePhoto(const PhotoJob& job)
{
    SelectionPictures pictures;
    pictures.addMask(job.mask);
    pictures.addDonor(job.donor);
    const QString clash = pictures.clashWith(job.input, job.output);
    return clash.isEmpty() ? QStringList() : QStringList { clash };
}
