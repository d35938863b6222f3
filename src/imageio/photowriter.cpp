#include "photowriter.h"

#include "photometadata.h"
#include "pngbandencoder.h"

#include <QBuffer>
#include <QByteArray>
#include <QColorSpace>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QImageWriter>
#include <QSaveFile>
#include <QStorageInfo>
#include <QVector>

#include <algorithm>
#include <climits>
#include <limits>
#include <new>

#if defined(Q_OS_UNIX)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

QByteArray formatFromSuffix(const QString& fileName)
{
    return QFileInfo(fileName).suffix().toLower().toLatin1();
}

// Leaves the reason, when the caller asked for one, and reports the failure.
bool failed(QString* whyNot, const QString& reason)
{
    if (whyNot)
        *whyNot = reason;
    return false;
}

// The system's own words, as a sentence.
QString systemReason(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || trimmed.endsWith(QLatin1Char('.')))
        return trimmed;
    return trimmed + QLatin1Char('.');
}

// The longest path, and the longest name in it, the file system takes: in
// UTF-16 units on Windows (with the long-path prefix Qt adds), in bytes of the
// local encoding elsewhere.
#ifdef _WIN32
constexpr int MaxPathLength = 32767;
constexpr int MaxNameLength = 255;

int pathLength(const QString& path)
{
    return path.size();
}
#else
constexpr int MaxPathLength = PATH_MAX - 1;
constexpr int MaxNameLength = NAME_MAX;

int pathLength(const QString& path)
{
    return QFile::encodeName(path).size();
}
#endif

QString tooLong(const QString& path)
{
    if (pathLength(path) > MaxPathLength)
        return PhotoWriter::tr("The path is longer than the system allows.");
    for (const QString& name : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (pathLength(name) > MaxNameLength)
            return PhotoWriter::tr("A name in the path is longer than the system allows.");
    }
    return QString();
}

// Why the file could not even be started: the usual causes are named in the
// program's words, checked on the file system after the fact.
QString openFailure(const QString& fileName, const QSaveFile& file)
{
    const QFileInfo target(fileName);
    if (target.isDir())
        return PhotoWriter::tr("A folder of that name already exists.");
    const QString problem = PhotoWriter::folderProblem(fileName);
    if (!problem.isEmpty())
        return problem;
    const QFileInfo folder(target.absolutePath());
    if (QStorageInfo(folder.filePath()).isReadOnly())
        return PhotoWriter::tr("The disk is read-only.");
    if (!folder.isWritable() || (target.exists() && !target.isWritable()))
        return PhotoWriter::tr("Permission denied.");
    return systemReason(file.errorString());
}

QString writeFailure(const QSaveFile& file)
{
    if (file.error() == QFileDevice::ResourceError)
        return PhotoWriter::tr("The disk is full.");
    return systemReason(file.errorString());
}

// image as an 8-bit indexed image of exactly its colours, transparency
// included; image itself when it has more than 256 (a fill only copies
// colours the photo has, but a pasted photo may have any), so that no colour
// is ever approximated. Qt's own conversion would choose an approximate
// palette and lose partial transparency.
QImage indexedExactly(const QImage& image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    if (argb.isNull())
        return QImage();
    QHash<QRgb, int> indexOf;
    QVector<QRgb> colours;
    QImage indexed(argb.size(), QImage::Format_Indexed8);
    if (indexed.isNull())
        return QImage();
    // Neighbours mostly share a colour: the last one found is tried first.
    QRgb last = 0;
    int lastIndex = -1;
    for (int y = 0; y < argb.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        uchar* indices = indexed.scanLine(y);
        for (int x = 0; x < argb.width(); ++x) {
            if (lastIndex < 0 || row[x] != last) {
                auto found = indexOf.constFind(row[x]);
                if (found == indexOf.constEnd()) {
                    if (colours.size() == 256)
                        return image;
                    found = indexOf.insert(row[x], colours.size());
                    colours.append(row[x]);
                }
                last = row[x];
                lastIndex = found.value();
            }
            indices[x] = uchar(lastIndex);
        }
    }
    indexed.setColorTable(colours);
    indexed.setDotsPerMeterX(image.dotsPerMeterX());
    indexed.setDotsPerMeterY(image.dotsPerMeterY());
    indexed.setOffset(image.offset());
    indexed.setColorSpace(image.colorSpace());
    for (const QString& key : image.textKeys())
        indexed.setText(key, image.text(key));
    return indexed;
}

bool writeWithMetadata(QByteArray& data, const QString& fileName, const PhotoMetadata& metadata, QString* whyNot)
{
    // A failure here leaves data as encoded: the file gets the pixels only.
    metadata.writeInto(&data);
    return PhotoWriter::replaceFile(fileName, data, whyNot);
}

bool writeUnguarded(const QImage& image, const QString& fileName, int quality, const PhotoMetadata& metadata,
    bool wasIndexed8, QString* whyNot)
{
    const QByteArray format = formatFromSuffix(fileName);
    if (format.isEmpty())
        return failed(whyNot, PhotoWriter::tr("The file name has no suffix that names an image format."));
    if (!QImageWriter::supportedImageFormats().contains(format))
        return failed(
            whyNot, PhotoWriter::tr("Files ending in .%1 cannot be written.").arg(QString::fromLatin1(format)));
    if (image.isNull())
        return failed(whyNot, PhotoWriter::tr("Not enough memory."));
    QByteArray data;
    // The band encoder takes every photo it can encode; it fails only when
    // memory runs short.
    bool failsOnlyForMemory = false;
    {
        const QImage source = wasIndexed8 ? indexedExactly(image) : image;
        if (source.isNull())
            return failed(whyNot, PhotoWriter::tr("Not enough memory."));
        failsOnlyForMemory = format == "png" && PngBandEncoder::canEncode(source);
        data = PhotoWriter::encode(source, format, quality);
    }
    if (data.isEmpty() && failsOnlyForMemory)
        return failed(whyNot, PhotoWriter::tr("Not enough memory."));
    if (data.isEmpty())
        return failed(
            whyNot, PhotoWriter::tr("The photo cannot be stored as %1.").arg(QString::fromLatin1(format.toUpper())));
    return writeWithMetadata(data, fileName, metadata, whyNot);
}

}

bool PhotoWriter::write(const QImage& image, const QString& fileName, int quality, const PhotoMetadata& metadata,
    bool wasIndexed8, QString* whyNot)
{
    try {
        return writeUnguarded(image, fileName, quality, metadata, wasIndexed8, whyNot);
    } catch (const std::bad_alloc&) {
        return failed(whyNot, tr("Not enough memory."));
    }
}

bool PhotoWriter::writeEncoded(QByteArray data, const QString& fileName, const PhotoMetadata& metadata, QString* whyNot)
{
    try {
        return writeWithMetadata(data, fileName, metadata, whyNot);
    } catch (const std::bad_alloc&) {
        return failed(whyNot, tr("Not enough memory."));
    }
}

QByteArray PhotoWriter::encode(const QImage& image, const QByteArray& format, int quality)
{
    if (format == "png" && PngBandEncoder::canEncode(image))
        return PngBandEncoder::encodeWhole(image, quality);
    QByteArray data;
    // Room for the file at once: grown step by step, the buffer is copied
    // again and again and every new page of it is a fault. Pages the file
    // does not reach are never touched.
    data.reserve(int(std::min<qint64>(image.sizeInBytes() + (qint64(1) << 20), std::numeric_limits<int>::max() / 2)));
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    if (!writer.write(image))
        return QByteArray();
    buffer.close();
    return data;
}

QString PhotoWriter::folderProblem(const QString& fileName)
{
    const QString path = QFileInfo(fileName).absoluteFilePath();
    const QString length = tooLong(path);
    if (!length.isEmpty())
        return length;
    const QFileInfo folder(QFileInfo(path).absolutePath());
    if (folder.isDir())
        return QString();
    // The nearest part of the path that exists says what is wrong with it.
    for (QFileInfo above = folder; !above.isRoot(); above = QFileInfo(above.absolutePath())) {
        if (above.exists() && !above.isDir())
            return tr("%1 is a file, not a folder.").arg(QDir::toNativeSeparators(above.filePath()));
        if (above.exists())
            break;
    }
    return tr("The folder %1 does not exist.").arg(QDir::toNativeSeparators(folder.filePath()));
}

namespace {

// After a power loss the folder may still hold the name as it was before a
// rename it was not flushed after: the old file, or none. QSaveFile flushes
// the new file's data itself (fdatasync, FlushFileBuffers on Windows) before
// the rename; the folder is this function's. On Windows there is no folder to
// flush: NTFS journals the rename, and a volume can only be flushed with
// administrator rights. A file system that cannot flush a folder (some
// network ones) leaves the save as durable as it makes renames.
void flushFolderOf(const QString& fileName)
{
#if defined(Q_OS_UNIX)
    const QByteArray folder = QFile::encodeName(QFileInfo(fileName).absolutePath());
    const int descriptor = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return;
    ::fsync(descriptor);
    ::close(descriptor);
#else
    Q_UNUSED(fileName);
#endif
}

}

bool PhotoWriter::replaceFile(const QString& fileName, const QByteArray& data, QString* whyNot)
{
    QSaveFile file(fileName);
    // Unbuffered, so that a short write (a full disk) shows in write()'s
    // result: Qt's buffer would drop the rest of a small file at commit()
    // without reporting it.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return failed(whyNot, openFailure(fileName, file));
    // A short write is retried: only the next attempt reports the cause
    // (a full disk, for example).
    for (qint64 written = 0; written < data.size();) {
        const qint64 count = file.write(data.constData() + written, data.size() - written);
        if (count <= 0) {
            const QString reason = writeFailure(file);
            file.cancelWriting();
            return failed(whyNot, reason);
        }
        written += count;
    }
    if (!file.commit())
        return failed(whyNot, writeFailure(file));
    flushFolderOf(fileName);
    return true;
}
