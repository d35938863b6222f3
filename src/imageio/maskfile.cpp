#include "maskfile.h"

#include "imagedecoder.h"
#include "photowriter.h"

#include <QByteArray>
#include <QImage>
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
    ImageDecoder decoder(fileName);
    if (decoder.size() != photoSize)
        return QImage();
    const QImage image = decoder.read();
    return image.isNull() ? image : image.convertToFormat(QImage::Format_ARGB32);
}
