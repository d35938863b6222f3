#include "photoreader.h"

#include "imagedecoder.h"
#include "photometadata.h"

#include <QImage>
#include <QTransform>

#include <new>

namespace {

// Pixels of fileName as decoded, or a null image. A picture larger than
// MaxPixels is refused from its header, before the decoder allocates anything.
QImage decode(const QString& fileName)
{
    ImageDecoder decoder(fileName);
    const QSize size = decoder.size();
    if (!size.isValid() || qint64(size.width()) * qint64(size.height()) > PhotoReader::MaxPixels)
        return QImage();
    return decoder.read();
}

// Clockwise angle on screen for an Exif orientation value.
int uprightAngle(int orientation)
{
    switch (orientation) {
    case 3:
        return 180;
    case 6:
        return 90;
    case 8:
        return 270;
    default:
        return 0;
    }
}

bool readUprightUnguarded(const QString& fileName, QImage* image, PhotoMetadata* metadata)
{
    QImage decoded = decode(fileName);
    if (decoded.isNull())
        return false;
    metadata->read(fileName);
    const int orientation = metadata->orientation();
    if (orientation != PhotoMetadata::NoOrientation && orientation != 1) {
        const int angle = uprightAngle(orientation);
        if (angle != 0) {
            decoded = decoded.transformed(QTransform().rotate(angle), Qt::FastTransformation);
            if (decoded.isNull())
                return false;
        }
        metadata->setOrientationUpright();
    }
    *image = decoded;
    return true;
}

}

bool PhotoReader::readUpright(const QString& fileName, QImage* image, PhotoMetadata* metadata)
{
    *image = QImage();
    metadata->clear();
    bool read = false;
    try {
        read = readUprightUnguarded(fileName, image, metadata);
    } catch (const std::bad_alloc&) {
        read = false;
    }
    if (!read) {
        *image = QImage();
        metadata->clear();
    }
    return read;
}

QImage PhotoReader::toWorkingFormat(const QImage& image)
{
    if (image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32)
        return image;
    return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
}

bool PhotoReader::read(const QString& fileName, QImage* image, PhotoMetadata* metadata, bool* wasIndexed8)
{
    *wasIndexed8 = false;
    if (!readUpright(fileName, image, metadata))
        return false;
    const bool indexed = image->format() == QImage::Format_Indexed8;
    *image = toWorkingFormat(*image);
    if (image->isNull()) {
        metadata->clear();
        return false;
    }
    *wasIndexed8 = indexed;
    return true;
}
