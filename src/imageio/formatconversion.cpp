#include "formatconversion.h"

#include <QColorSpace>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <exception>
#include <thread>
#include <vector>

namespace {

// Qt converts in parts of 2^16 pixels (or bytes) when it may; a band below
// that is converted on the calling thread.
constexpr qsizetype MaxBandUnits = 0xFFFF;
constexpr unsigned MaxThreads = 8;

int rowsPerBand(const QImage& image)
{
    const qsizetype widest = std::max<qsizetype>({ 1, image.width(), image.bytesPerLine() });
    return int(std::max<qsizetype>(1, MaxBandUnits / widest));
}

// Rows first to first + count of image as an image of their own, sharing its
// pixels (read-only) and its colour table.
QImage bandOf(const QImage& image, int first, int count)
{
    QImage band(image.constScanLine(first), image.width(), count, image.bytesPerLine(), image.format());
    if (!image.colorTable().isEmpty())
        band.setColorTable(image.colorTable());
    return band;
}

bool convertBand(const QImage& image, QImage* result, int first, int count)
{
    const QImage converted = bandOf(image, first, count).convertToFormat(result->format());
    if (converted.isNull())
        return false;
    const size_t bytes = size_t(std::min(converted.bytesPerLine(), result->bytesPerLine()));
    for (int y = 0; y < count; ++y)
        std::memcpy(result->scanLine(first + y), converted.constScanLine(y), bytes);
    return true;
}

void copyMetadata(const QImage& image, QImage* result)
{
    result->setDotsPerMeterX(image.dotsPerMeterX());
    result->setDotsPerMeterY(image.dotsPerMeterY());
    result->setOffset(image.offset());
    result->setColorSpace(image.colorSpace());
    for (const QString& key : image.textKeys())
        result->setText(key, image.text(key));
}

}

QImage FormatConversion::converted(const QImage& image, QImage::Format format)
{
    if (image.isNull() || image.format() == format)
        return image;
    if (QImage::toPixelFormat(format).bitsPerPixel() != 32)
        return image.convertToFormat(format);
    QImage result(image.size(), format);
    if (result.isNull())
        return result;
    const int rows = rowsPerBand(image);
    const int bands = (image.height() + rows - 1) / rows;
    std::atomic<int> nextBand(0);
    std::atomic<bool> failed(false);
    // Bands are taken one at a time, so a helper that never starts leaves
    // nothing undone; nothing may leave a helper thread.
    const auto convertBands = [&] {
        try {
            for (int band; !failed.load(std::memory_order_relaxed) && (band = nextBand++) < bands;) {
                const int first = band * rows;
                if (!convertBand(image, &result, first, std::min(rows, image.height() - first)))
                    failed = true;
            }
        } catch (const std::exception&) {
            failed = true;
        }
    };
    const unsigned wanted
        = std::min({ MaxThreads, std::max(1u, std::thread::hardware_concurrency()), unsigned(bands) });
    std::vector<std::thread> helpers;
    try {
        helpers.reserve(wanted);
        for (unsigned i = 1; i < wanted; ++i)
            helpers.emplace_back(convertBands);
    } catch (const std::exception&) {
        // Fewer helpers, or none: the caller's thread does the rest.
    }
    convertBands();
    for (std::thread& helper : helpers)
        helper.join();
    if (failed)
        return QImage();
    copyMetadata(image, &result);
    return result;
}
