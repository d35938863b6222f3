#include "maskfile.h"

#include "photowriter.h"

#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QString>

#include <new>

bool MaskFile::write(const QImage& mask, const QString& fileName)
{
    try {
        const QByteArray data = PhotoWriter::encode(mask, QByteArrayLiteral("png"), -1);
        return !data.isEmpty() && PhotoWriter::replaceFile(fileName, data);
    } catch (const std::bad_alloc&) {
        return false;
    }
}

QImage MaskFile::read(const QString& fileName, const QSize& photoSize)
{
    QImageReader reader(fileName);
    reader.setAutoTransform(false);
    const QSize declared = reader.size();
    if (declared.isValid() && declared != photoSize)
        return QImage();
    QImage image;
    if (!reader.read(&image) || image.size() != photoSize)
        return QImage();
    return image.convertToFormat(QImage::Format_ARGB32);
}
