#include "photowriter.h"

#include "photometadata.h"

#include <QBuffer>
#include <QByteArray>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QSaveFile>

#include <new>

namespace {

QByteArray formatFromSuffix(const QString& fileName)
{
    return QFileInfo(fileName).suffix().toLower().toLatin1();
}

bool writeUnguarded(
    const QImage& image, const QString& fileName, int quality, const PhotoMetadata& metadata, bool wasIndexed8)
{
    const QByteArray format = formatFromSuffix(fileName);
    if (format.isEmpty() || image.isNull())
        return false;
    QByteArray data;
    {
        const QImage source = wasIndexed8 ? image.convertToFormat(QImage::Format_Indexed8) : image;
        if (source.isNull())
            return false;
        data = PhotoWriter::encode(source, format, quality);
    }
    if (data.isEmpty())
        return false;
    // A failure here leaves data as encoded: the file gets the pixels only.
    metadata.writeInto(&data);
    return PhotoWriter::replaceFile(fileName, data);
}

}

bool PhotoWriter::write(
    const QImage& image, const QString& fileName, int quality, const PhotoMetadata& metadata, bool wasIndexed8)
{
    try {
        return writeUnguarded(image, fileName, quality, metadata, wasIndexed8);
    } catch (const std::bad_alloc&) {
        return false;
    }
}

QByteArray PhotoWriter::encode(const QImage& image, const QByteArray& format, int quality)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    if (!writer.write(image))
        return QByteArray();
    buffer.close();
    return data;
}

bool PhotoWriter::replaceFile(const QString& fileName, const QByteArray& data)
{
    QSaveFile file(fileName);
    // Unbuffered, so that a short write (a full disk) shows in write()'s
    // result: Qt's buffer would drop the rest of a small file at commit()
    // without reporting it.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    if (file.write(data) != data.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
