#pragma once

#include <QImage>
#include <QSize>

// A photo-sized image whose pixels lie in a LargeBuffer: zeroed memory, on
// transparent huge pages where the system has them. Filling a 13-megapixel
// image touches 13 000 small pages otherwise, and each first touch is a page
// fault that costs more than the writes (in a virtual machine, several times
// more). The image behaves as any QImage: a copy shares it, a change to a
// shared copy detaches into ordinary memory, and the buffer is freed with the
// last copy.
class LargeImage {
public:
    // Below this many pixels an image is left to Qt's own allocation: its own
    // mapping would cost more than the faults it saves.
    static constexpr qint64 WorthFromPixels = qint64(1) << 18;

    // A zeroed image of size and format, or a null image when memory is short
    // or the size or format is invalid.
    static QImage zeroed(const QSize& size, QImage::Format format);
};
