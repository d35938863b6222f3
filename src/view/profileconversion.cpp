#include "profileconversion.h"

#include <lcms2.h>

#include <memory>
#include <new>

namespace {

struct ProfileCloser {
    void operator()(void* profile) const
    {
        cmsCloseProfile(profile);
    }
};

struct TransformDeleter {
    void operator()(void* transform) const
    {
        cmsDeleteTransform(transform);
    }
};

using Profile = std::unique_ptr<void, ProfileCloser>;
using Transform = std::unique_ptr<void, TransformDeleter>;

// A 32-bit word's bytes in memory: B, G, R, A on a little-endian machine,
// A, R, G, B on a big-endian one.
constexpr cmsUInt32Number WordLayout = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? TYPE_BGRA_8 : TYPE_ARGB_8;
// The grey level of a word whose three colours are equal, read from its first
// colour byte, the other three bytes passed over.
constexpr cmsUInt32Number GreyOfWord = Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    ? (COLORSPACE_SH(PT_GRAY) | CHANNELS_SH(1) | BYTES_SH(1) | EXTRA_SH(3))
    : (COLORSPACE_SH(PT_GRAY) | CHANNELS_SH(1) | BYTES_SH(1) | EXTRA_SH(3) | SWAPFIRST_SH(1));

}

QImage ProfileConversion::toSrgb(const QImage& image, const QByteArray& profile)
{
    if (profile.isEmpty() || (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32))
        return QImage();
    const Profile source(cmsOpenProfileFromMem(profile.constData(), cmsUInt32Number(profile.size())));
    const Profile srgb(cmsCreate_sRGBProfile());
    if (!source || !srgb)
        return QImage();
    const cmsColorSpaceSignature space = cmsGetColorSpace(source.get());
    if (space != cmsSigRgbData && space != cmsSigGrayData)
        return QImage();
    // The output bytes' alpha is not written: the copy keeps the photo's.
    const Transform transform(cmsCreateTransform(source.get(), space == cmsSigRgbData ? WordLayout : GreyOfWord,
        srgb.get(), WordLayout, INTENT_PERCEPTUAL, cmsFLAGS_NOCACHE));
    if (!transform)
        return QImage();
    try {
        QImage converted = image.copy();
        if (converted.isNull())
            return QImage();
        for (int y = 0; y < image.height(); ++y)
            cmsDoTransform(
                transform.get(), image.constScanLine(y), converted.scanLine(y), cmsUInt32Number(image.width()));
        return converted;
    } catch (const std::bad_alloc&) {
        return QImage();
    }
}
