#pragma once

#include <QByteArray>
#include <QImage>

// Converts a photo to sRGB for the screen with Little CMS, from an embedded
// ICC profile that Qt's colour spaces cannot read (a grey profile, or an RGB
// one built from lookup tables). The pixels given are never changed. No
// widgets.
class ProfileConversion {
public:
    // image (Format_RGB32 or Format_ARGB32, as the canvas holds it) converted
    // from profile to sRGB, alpha kept: a grey profile reads each pixel's
    // grey level (its red, green and blue are the same), an RGB one its
    // colour. Null when Little CMS cannot open the profile, the profile
    // describes another colour space (CMYK, Lab: the decoder has already
    // turned such pixels into RGB), the format is another, or memory is short.
    static QImage toSrgb(const QImage& image, const QByteArray& profile);
};
