#include "maskfile.h"

#include "imagedecoder.h"
#include "photowriter.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <new>

bool MaskFile::write(const QImage& mask, const QString& fileName, QString* whyNot)
{
    try {
        const QByteArray data = PhotoWriter::encode(mask, QByteArrayLiteral("png"), -1);
        // The PNG encoder fails on a mask layer only when memory is short.
        if (!data.isEmpty())
            return PhotoWriter::replaceFile(fileName, data, whyNot);
    } catch (const std::bad_alloc&) {
    }
    if (whyNot)
        *whyNot = PhotoWriter::tr("Not enough memory.");
    return false;
}

QImage MaskFile::read(const QString& fileName, const QSize& photoSize)
{
    ImageDecoder decoder(fileName);
    if (decoder.size() != photoSize)
        return QImage();
    const QImage image = decoder.read();
    return image.isNull() ? image : image.convertToFormat(QImage::Format_ARGB32);
}
