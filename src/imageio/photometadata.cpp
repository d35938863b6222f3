#include "photometadata.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <exiv2/exiv2.hpp>

#include <cstdint>
#include <exception>
#include <mutex>
#include <utility>

namespace {

const char* const OrientationKey = "Exif.Image.Orientation";

std::recursive_mutex xmpToolkitMutex;

void lockXmpToolkit(void*, bool lock)
{
    if (lock)
        xmpToolkitMutex.lock();
    else
        xmpToolkitMutex.unlock();
}

// Once per process: the library reports odd files on stderr unless told
// otherwise, and its XMP toolkit, which reading a photo with an XMP packet
// uses, is not thread-safe unless handed a lock before its first use, and
// photos may be read on several threads at once.
void prepareLibrary()
{
    static const bool prepared = [] {
        Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
        Exiv2::XmpParser::initialize(lockXmpToolkit);
        return true;
    }();
    Q_UNUSED(prepared);
}

// Runs one metadata step; an exception of the library (or a failed
// allocation inside it) only makes the step fail.
template <typename Step> bool guarded(Step step)
{
    prepareLibrary();
    try {
        step();
        return true;
    } catch (const Exiv2::AnyError&) {
        return false;
    } catch (const std::exception&) {
        return false;
    }
}

// By absolute path and without network access: the library would read a name
// that starts like a URL ("http:", "data:") as a remote or inline source.
Exiv2::Image::AutoPtr openFile(const QString& fileName)
{
    const QString path = QFileInfo(fileName).absoluteFilePath();
#ifdef EXV_UNICODE_PATH
    return Exiv2::ImageFactory::open(QDir::toNativeSeparators(path).toStdWString(), false);
#else
    return Exiv2::ImageFactory::open(QFile::encodeName(path).toStdString(), false);
#endif
}

// IFD1, the directory that describes the embedded thumbnail, is the library's
// group "Thumbnail".
void removeThumbnailDirectory(Exiv2::ExifData* exif)
{
    for (auto entry = exif->begin(); entry != exif->end();) {
        if (entry->groupName() == "Thumbnail")
            entry = exif->erase(entry);
        else
            ++entry;
    }
}

// The pixel dimensions of the Exif go with the encoded picture, which may have
// been turned upright or otherwise differ from the photo the Exif came from.
// Only entries that are there are updated.
void setPixelDimensions(Exiv2::ExifData* exif, long width, long height)
{
    if (width <= 0 || height <= 0)
        return;
    const std::pair<const char*, long> dimensions[]
        = { { "Exif.Photo.PixelXDimension", width }, { "Exif.Photo.PixelYDimension", height } };
    for (const auto& dimension : dimensions) {
        const auto entry = exif->findKey(Exiv2::ExifKey(dimension.first));
        if (entry != exif->end())
            *entry = uint32_t(dimension.second);
    }
}

Exiv2::IptcData programIptc()
{
    Exiv2::IptcData iptc;
    iptc["Iptc.Envelope.CharacterSet"] = "\x1b%G";
    iptc["Iptc.Application2.Program"] = "Vellify";
    return iptc;
}

}

PhotoMetadata::PhotoMetadata()
    : exif(std::make_unique<Exiv2::ExifData>())
{
}

PhotoMetadata::PhotoMetadata(const PhotoMetadata& other)
    : exif(std::make_unique<Exiv2::ExifData>(*other.exif))
    , icc(other.icc)
{
}

PhotoMetadata& PhotoMetadata::operator=(const PhotoMetadata& other)
{
    *exif = *other.exif;
    icc = other.icc;
    return *this;
}

PhotoMetadata::~PhotoMetadata() = default;

bool PhotoMetadata::read(const QString& fileName)
{
    exif->clear();
    icc.clear();
    return guarded([&] {
        Exiv2::Image::AutoPtr image = openFile(fileName);
        if (!image.get())
            throw Exiv2::Error(Exiv2::kerFileOpenFailed);
        image->readMetadata();
        *exif = image->exifData();
        removeThumbnailDirectory(exif.get());
        if (image->iccProfileDefined()) {
            const Exiv2::DataBuf* profile = image->iccProfile();
            icc = QByteArray(reinterpret_cast<const char*>(profile->pData_), int(profile->size_));
        }
    });
}

int PhotoMetadata::orientation() const
{
    int value = NoOrientation;
    guarded([&] {
        const auto entry = exif->findKey(Exiv2::ExifKey(OrientationKey));
        if (entry == exif->end())
            return;
        // Read through the text of the first component: the library would give
        // a character code for a text entry. An entry without a number is 0.
        const Exiv2::Value& components = entry->value();
        if (components.count() > 0)
            value = QString::fromStdString(components.toString(0)).trimmed().toInt();
        else
            value = 0;
    });
    return value;
}

void PhotoMetadata::setOrientationUpright()
{
    setOrientation(1);
}

void PhotoMetadata::setOrientation(int value)
{
    guarded([&] {
        const auto entry = exif->findKey(Exiv2::ExifKey(OrientationKey));
        // As the short integer the entry is defined as, whatever type it had.
        if (entry != exif->end())
            *entry = uint16_t(value);
    });
}

bool PhotoMetadata::isEmpty() const
{
    return exif->empty();
}

void PhotoMetadata::clear()
{
    exif->clear();
    icc.clear();
}

QByteArray PhotoMetadata::iccProfile() const
{
    return icc;
}

namespace {

// A profile the library finds unsound is left out; the rest is written.
void setProfile(Exiv2::Image* image, const QByteArray& profile)
{
    try {
        Exiv2::DataBuf bytes(reinterpret_cast<const Exiv2::byte*>(profile.constData()), long(profile.size()));
        image->setIccProfile(bytes, true);
    } catch (const Exiv2::Error&) {
        image->clearIccProfile();
    }
}

}

bool PhotoMetadata::writeInto(QByteArray* fileData) const
{
    return guarded([&] {
        Exiv2::Image::AutoPtr image = Exiv2::ImageFactory::open(
            reinterpret_cast<const Exiv2::byte*>(fileData->constData()), long(fileData->size()));
        if (!image.get())
            throw Exiv2::Error(Exiv2::kerMemoryContainsUnknownImageType);
        // Reading first keeps what the encoder wrote besides Exif, IPTC and
        // XMP; without it the library would drop the colour profile.
        image->readMetadata();
        // The encoder writes the profile Qt read; one Qt could not read is
        // the file's own, written back as it was.
        if (!icc.isEmpty() && !image->iccProfileDefined())
            setProfile(image.get(), icc);
        image->setIptcData(programIptc());
        image->clearXmpData();
        if (!exif->empty()) {
            Exiv2::ExifData written = *exif;
            setPixelDimensions(&written, image->pixelWidth(), image->pixelHeight());
            image->setExifData(written);
        }
        image->writeMetadata();

        Exiv2::BasicIo& io = image->io();
        const QByteArray written(reinterpret_cast<const char*>(io.mmap()), int(io.size()));
        io.munmap();
        *fileData = written;
    });
}
