#pragma once

#include <QImage>

// QImage::convertToFormat() without Qt's thread pool. Qt splits a large
// conversion over its pool's threads and waits for every part, also for one
// whose thread could not be started: under an address-space limit a photo's
// conversion then waits for ever. Here the parts are small enough for Qt to
// convert each on the thread that asks, and they are shared by the caller's
// thread and the helper threads that could be started.
class FormatConversion {
public:
    // image in format, pixel for pixel as image.convertToFormat(format) gives
    // it (with the default conversion flags); image itself when it is in
    // format already; null when image is null or memory is short. Only a
    // format of 32 bits a pixel is converted in parts (a pixel's value then
    // depends on that pixel alone); Qt converts to any other (a colour table
    // made for the whole image, dithering) on its own.
    static QImage converted(const QImage& image, QImage::Format format);
};
