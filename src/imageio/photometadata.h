#pragma once

#include <QByteArray>

#include <memory>

class QString;

namespace Exiv2 {
class ExifData;
}

// The Exif metadata kept from an opened photo for the next save. The only
// class that includes Exiv2; every Exiv2 call is made inside it, each step
// guarded so that no exception of the library leaves it. The library's own
// warnings are muted: the program logs nothing.
class PhotoMetadata {
public:
    // orientation() of a photo without an orientation entry.
    static constexpr int NoOrientation = -1;

    PhotoMetadata();
    PhotoMetadata(const PhotoMetadata& other);
    PhotoMetadata& operator=(const PhotoMetadata& other);
    ~PhotoMetadata();

    // Replaces the content by the Exif of fileName without the thumbnail
    // directory (IFD1), so that no stale thumbnail reaches a saved file. False
    // when the library does not know the file type, cannot open it or fails
    // while reading; whatever was copied before the failure stays.
    // The file's ICC profile (JPEG, PNG, TIFF, WebP) is read beside it.
    bool read(const QString& fileName);

    // The ICC profile the file read embeds, as it is stored; empty when it
    // has none or the library could not read it. writeInto() writes it only
    // into a file the encoder wrote none into (the photo's profile was one
    // Qt could not read); otherwise the encoder's, from Qt's, stays.
    QByteArray iccProfile() const;

    // The first component of "Exif.Image.Orientation" as an integer, 0 when it
    // holds no number, NoOrientation when the entry is absent.
    int orientation() const;
    // Sets "Exif.Image.Orientation" to 1 (a short integer) once the pixels are
    // upright.
    void setOrientationUpright();
    // Sets an existing "Exif.Image.Orientation" to value (a short integer): a
    // photo written in its file's own pixel order gets its orientation back.
    // No entry is added.
    void setOrientation(int value);

    // Whether there is no Exif (the profile does not count).
    bool isEmpty() const;
    // Clears the Exif and the profile.
    void clear();

    // Writes into the encoded image file held in fileData the IPTC datasets
    // "Iptc.Envelope.CharacterSet" (ESC % G, UTF-8) and
    // "Iptc.Application2.Program" ("Vellify"), in that order, and this Exif
    // when it is not empty, its pixel dimensions set to the encoded picture's
    // size where it has them, and the profile read (see iccProfile()) where
    // the encoder wrote none. Any other IPTC or XMP goes; what the encoder wrote
    // besides (colour profile, comment) stays. False, with fileData unchanged,
    // when the library cannot handle the file's format or fails.
    bool writeInto(QByteArray* fileData) const;

private:
    std::unique_ptr<Exiv2::ExifData> exif;
    QByteArray icc;
};
