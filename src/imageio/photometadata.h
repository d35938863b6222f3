#pragma once

#include <memory>

namespace Exiv2 {
class ExifData;
}

// The Exif metadata kept from an opened photo for the next save. The only
// class that includes Exiv2; every Exiv2 call is made inside it.
class PhotoMetadata
{
public:
    PhotoMetadata();
    PhotoMetadata(const PhotoMetadata& other);
    PhotoMetadata& operator=(const PhotoMetadata& other);
    ~PhotoMetadata();

    bool isEmpty() const;
    void clear();

private:
    std::unique_ptr<Exiv2::ExifData> exif;
};
