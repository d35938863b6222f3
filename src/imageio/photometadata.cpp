#include "photometadata.h"

#include <exiv2/exiv2.hpp>

PhotoMetadata::PhotoMetadata()
    : exif(std::make_unique<Exiv2::ExifData>())
{
}

PhotoMetadata::PhotoMetadata(const PhotoMetadata& other)
    : exif(std::make_unique<Exiv2::ExifData>(*other.exif))
{
}

PhotoMetadata& PhotoMetadata::operator=(const PhotoMetadata& other)
{
    *exif = *other.exif;
    return *this;
}

PhotoMetadata::~PhotoMetadata() = default;

bool PhotoMetadata::isEmpty() const
{
    return exif->empty();
}

void PhotoMetadata::clear()
{
    exif->clear();
}
