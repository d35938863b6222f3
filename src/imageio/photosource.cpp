#include "photosource.h"

#include "photometadata.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include <new>

namespace {

// To notice a changed file, not to resist forgery: the fastest of Qt's
// digests, which a save computes once more over the whole file.
QByteArray digestOf(const QByteArray& content)
{
    return QCryptographicHash::hash(content, QCryptographicHash::Md5);
}

}

PhotoSource::PhotoSource()
    : byteCount(-1)
    , fileOrientation(PhotoMetadata::NoOrientation)
{
}

PhotoSource PhotoSource::record(const QString& fileName)
{
    // Size and time first: a write while the content is read changes them, so
    // a later isUnchangedOnDisk() fails rather than vouching for a mixture.
    const QFileInfo info(fileName);
    const QString path = info.absoluteFilePath();
    const qint64 size = info.size();
    const QDateTime modified = info.lastModified();
    PhotoSource source;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return source;
    try {
        const QByteArray content = file.readAll();
        if (content.size() != size)
            return source;
        source.digest = digestOf(content);
    } catch (const std::bad_alloc&) {
        return source;
    }
    source.path = path;
    source.byteCount = size;
    source.modified = modified;
    return source;
}

PhotoSource PhotoSource::written(const QString& fileName, const QByteArray& content)
{
    const QFileInfo info(fileName);
    PhotoSource source;
    source.path = info.absoluteFilePath();
    source.byteCount = content.size();
    source.modified = info.lastModified();
    source.digest = digestOf(content);
    return source;
}

bool PhotoSource::isNull() const
{
    return path.isEmpty();
}

QString PhotoSource::fileName() const
{
    return path;
}

qint64 PhotoSource::size() const
{
    return byteCount;
}

int PhotoSource::orientation() const
{
    return fileOrientation;
}

void PhotoSource::setOrientation(int orientation)
{
    fileOrientation = orientation;
}

QVector<int> PhotoSource::recodedMcus() const
{
    return recoded;
}

void PhotoSource::setRecodedMcus(const QVector<int>& mcus)
{
    recoded = mcus;
}

bool PhotoSource::isUnchangedOnDisk() const
{
    if (isNull())
        return false;
    const QFileInfo info(path);
    return info.exists() && info.size() == byteCount && info.lastModified() == modified;
}

bool PhotoSource::matches(const QByteArray& content) const
{
    return !isNull() && content.size() == byteCount && digestOf(content) == digest;
}
