/*
 * Turns a photo file into upright pixels with metadata and, in the longer overloads, a record of
 * the file. Data passes through decode(), then the rotation in readUprightUnguarded(), then, for
 * read(), convertToWorkingFormat(). readUprightGuarded() wraps the first two steps and empties the
 * outputs before the attempt. One Findings object travels down the chain so that each stage can
 * report a memory shortage; callers that pass none get a local one.
 */
#include "photoreader.h"

#include "formatconversion.h"
#include "imagedecoder.h"
#include "photometadata.h"
#include "photosource.h"
#include "uprightmapping.h"

#include <QImage>
#include <QTransform>

#include <new>

namespace {

using Findings = PhotoReader::Findings;

// Pixels of fileName as decoded, or a null image. A picture larger than
// MaxPixels is refused from its header, before the decoder allocates anything.
QImage decode(const QString& fileName, Findings* findings)
{
    ImageDecoder decoder(fileName);
    const QSize size = decoder.size();
    // The product is taken in 64 bits so that it cannot wrap. Exactly 16384 x 16384 still passes,
    // one more row does not.
    if (!size.isValid() || qint64(size.width()) * qint64(size.height()) > PhotoReader::MaxPixels)
        return QImage();
    const QImage decoded = decoder.read();
    // Asked after read() and copied even when the image is null, so the caller can tell a memory
    // shortage from a bad file.
    findings->outOfMemory = decoder.ranOutOfMemory();
    findings->cutShort = decoder.isCutShort();
    findings->missingRows = decoder.missingRows();
    findings->fileRows = size.height();
    return decoded;
}

bool readUprightUnguarded(
    const QString& fileName, QImage* image, PhotoMetadata* metadata, int* fileOrientation, Findings* findings)
{
    QImage decoded = decode(fileName, findings);
    if (decoded.isNull())
        return false;
    // The result is ignored on purpose: without a readable orientation entry the photo is still
    // returned, just not rotated.
    metadata->read(fileName);
    // Handed out before the entry is reset below, because PhotoSource needs the file's own value.
    const int orientation = metadata->orientation();
    *fileOrientation = orientation;
    if (orientation != PhotoMetadata::NoOrientation && orientation != 1) {
        const int angle = UprightMapping::angleFor(orientation);
        // An angle of 0 leaves the pixels alone, yet the entry is still set to 1 afterwards.
        if (angle != 0) {
            decoded = decoded.transformed(QTransform().rotate(angle), Qt::FastTransformation);
            if (decoded.isNull()) {
                findings->outOfMemory = true;
                return false;
            }
        }
        metadata->setOrientationUpright();
    }
    *image = decoded;
    return true;
}

bool readUprightGuarded(
    const QString& fileName, QImage* image, PhotoMetadata* metadata, int* fileOrientation, Findings* findings)
{
    *image = QImage();
    metadata->clear();
    *fileOrientation = PhotoMetadata::NoOrientation;
    *findings = Findings();
    bool read = false;
    try {
        read = readUprightUnguarded(fileName, image, metadata, fileOrientation, findings);
    } catch (const std::bad_alloc&) {
        // An allocation can throw after the metadata was filled, so the cleanup below must run for
        // this path as well.
        read = false;
        findings->outOfMemory = true;
    }
    if (!read) {
        *image = QImage();
        metadata->clear();
    }
    return read;
}

// The upright photo read into the working format; false, with image null and
// metadata empty, when memory is short.
bool convertToWorkingFormat(QImage* image, PhotoMetadata* metadata, bool* wasIndexed8, Findings* findings)
{
    // Noted before the conversion replaces the image, since the 32-bit result no longer shows that
    // the file was indexed.
    const bool indexed = image->format() == QImage::Format_Indexed8;
    *image = PhotoReader::toWorkingFormat(*image);
    if (image->isNull()) {
        metadata->clear();
        findings->outOfMemory = true;
        return false;
    }
    *wasIndexed8 = indexed;
    return true;
}

}

bool PhotoReader::readUpright(const QString& fileName, QImage* image, PhotoMetadata* metadata)
{
    int fileOrientation = PhotoMetadata::NoOrientation;
    Findings findings;
    return readUprightGuarded(fileName, image, metadata, &fileOrientation, &findings);
}

bool PhotoReader::readUpright(
    const QString& fileName, QImage* image, PhotoMetadata* metadata, PhotoSource* source, Findings* findings)
{
    Findings found;
    if (!findings)
        findings = &found;
    // Recorded before the decoder reads the file and confirmed after it: a
    // file rewritten in between gives no source rather than one that does not
    // match the pixels.
    PhotoSource recorded = PhotoSource::record(fileName);
    int fileOrientation = PhotoMetadata::NoOrientation;
    const bool read = readUprightGuarded(fileName, image, metadata, &fileOrientation, findings);
    // The reset comes before setOrientation(), so even a null source carries the orientation that
    // was read.
    if (!read || !recorded.isUnchangedOnDisk())
        recorded = PhotoSource();
    recorded.setOrientation(fileOrientation);
    *source = recorded;
    return read;
}

QImage PhotoReader::toWorkingFormat(const QImage& image)
{
    // Returning the image itself shares its pixels, so a photo already in a working format costs
    // no second buffer.
    if (image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32)
        return image;
    return FormatConversion::converted(image, image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
}

bool PhotoReader::read(const QString& fileName, QImage* image, PhotoMetadata* metadata, bool* wasIndexed8)
{
    *wasIndexed8 = false;
    Findings findings;
    // Conversion runs only after a successful read; if either step fails, *wasIndexed8 keeps the
    // false set above.
    return readUpright(fileName, image, metadata) && convertToWorkingFormat(image, metadata, wasIndexed8, &findings);
}

bool PhotoReader::read(const QString& fileName, QImage* image, PhotoMetadata* metadata, bool* wasIndexed8,
    PhotoSource* source, QImage* fullDepth, Findings* findings)
{
    *wasIndexed8 = false;
    if (fullDepth)
        *fullDepth = QImage();
    Findings found;
    if (!findings)
        findings = &found;
    if (readUpright(fileName, image, metadata, source, findings)) {
        // This shared copy keeps the original pixels alive while *image is replaced by its 32-bit
        // version. For a Format_RGBA64 photo, *image becomes ARGB32 and *fullDepth receives the
        // 16-bit pixels.
        const QImage decoded = *image;
        // A failure here comes after *source was recorded, so control falls through to the reset
        // below and no source outlives its photo.
        if (convertToWorkingFormat(image, metadata, wasIndexed8, findings)) {
            if (fullDepth && isFullDepth(decoded))
                *fullDepth = decoded;
            return true;
        }
    }
    *source = PhotoSource();
    return false;
}

bool PhotoReader::isFullDepth(const QImage& image)
{
    return image.format() == QImage::Format_RGBX64 || image.format() == QImage::Format_RGBA64
        || image.format() == QImage::Format_Grayscale16;
}
