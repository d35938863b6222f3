/*
 * Saves selection masks as PNG and loads them back as ARGB32 words. Writing encodes the whole
 * picture in memory before replaceFile() touches the target. The reading methods all end in
 * readAccepted(), which is handed a test on the declared size and runs it between reading the
 * header and decoding the pixels.
 */
#include "maskfile.h"

#include "formatconversion.h"
#include "imagedecoder.h"
#include "photowriter.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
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
    // Reached when encoding gave no data or an allocation threw; a failing replaceFile() has
    // already returned with its own reason.
    if (whyNot)
        *whyNot = PhotoWriter::tr("Not enough memory.");
    return false;
}

MaskFile::ReadResult MaskFile::readPicture(
    const QString& fileName, const QSize& photoSize, QImage* words, QSize* declaredSize)
{
    return readAccepted(
        fileName, [&](const QSize& declared) { return declared == photoSize; }, words, declaredSize);
}

MaskFile::ReadResult MaskFile::readPictureUpTo(
    const QString& fileName, qint64 maxPixels, QImage* words, QSize* declaredSize)
{
    // Widened before multiplying: 65536 x 65536 is 2^32, which would overflow an int.
    const auto accepts
        = [&](const QSize& declared) { return qint64(declared.width()) * qint64(declared.height()) <= maxPixels; };
    return readAccepted(fileName, accepts, words, declaredSize);
}

MaskFile::ReadResult MaskFile::readAccepted(
    const QString& fileName, const std::function<bool(const QSize&)>& accepts, QImage* words, QSize* declaredSize)
{
    ImageDecoder decoder(fileName);
    const QSize declared = decoder.size();
    if (!declared.isValid())
        return ReadResult::Unreadable;
    // Stored before the test, so a caller learns the size of a refused picture too.
    if (declaredSize)
        *declaredSize = declared;
    if (!accepts(declared))
        return ReadResult::DeclaresOtherSize;
    const QImage picture = decoder.read();
    if (picture.isNull())
        return decoder.ranOutOfMemory() ? ReadResult::OutOfMemory : ReadResult::Unreadable;
    *words = FormatConversion::converted(picture, QImage::Format_ARGB32);
    // The picture did decode, so a null conversion is reported as a memory shortage, not as a bad
    // file.
    return words->isNull() ? ReadResult::OutOfMemory : ReadResult::Read;
}

QImage MaskFile::read(const QString& fileName, const QSize& photoSize)
{
    QImage words;
    return readPicture(fileName, photoSize, &words) == ReadResult::Read ? words : QImage();
}
