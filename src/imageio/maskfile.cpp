#include "maskfile.h"

#include "photowriter.h"

#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QSize>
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

MaskFile::ReadResult MaskFile::readPicture(
    const QString& fileName, const QSize& photoSize, QImage* words, QSize* declaredSize)
{
    QImageReader reader(fileName);
    reader.setAutoTransform(false);
    const QSize declared = reader.size();
    if (declared.isValid() && declared != photoSize) {
        if (declaredSize)
            *declaredSize = declared;
        return ReadResult::DeclaresOtherSize;
    }
    QImage picture;
    if (!reader.read(&picture))
        return ReadResult::Unreadable;
    if (picture.size() != photoSize)
        return ReadResult::OtherSize;
    *words = picture.convertToFormat(QImage::Format_ARGB32);
    return words->isNull() ? ReadResult::OutOfMemory : ReadResult::Read;
}

QImage MaskFile::read(const QString& fileName, const QSize& photoSize)
{
    QImage words;
    return readPicture(fileName, photoSize, &words) == ReadResult::Read ? words : QImage();
}
