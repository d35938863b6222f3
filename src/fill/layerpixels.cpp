/*
 * Scans, clears, fills and copies image pixels row by row, as 32-bit words except in
 * copyFromSources, which moves whole pixels of any byte size. Rows are reached through wordsOf,
 * whose writable form makes QImage detach, so an image sharing the same pixels keeps its old
 * content. The two source-driven routines walk their position list in step with the rectangle's
 * pixels.
 */
#include "layerpixels.h"

#include <cstdlib>

#include "contentbounds.h"

#include <algorithm>
#include <cstring>

namespace {

bool pixelsAreWords(const QImage& image)
{
    return image.format() == QImage::Format_ARGB32 || image.format() == QImage::Format_RGB32;
}

const QRgb* wordsOf(const QImage& image, int y)
{
    return reinterpret_cast<const QRgb*>(image.constScanLine(y));
}

QRgb* wordsOf(QImage* image, int y)
{
    return reinterpret_cast<QRgb*>(image->scanLine(y));
}

}

QImage LayerPixels::asWords(const QImage& image)
{
    // An image already in words is returned as a shared copy, so no pixels are copied until one
    // side is written.
    return pixelsAreWords(image) ? image : image.convertToFormat(QImage::Format_ARGB32);
}

QImage LayerPixels::clearedLayer(const QSize& size)
{
    const size_t bytesPerLine = size_t(size.width()) * sizeof(QRgb);
    void* bits = std::calloc(bytesPerLine * size_t(size.height()), 1);
    if (!bits)
        return QImage();
    // QImage does not own a buffer passed in; the cleanup function frees it when the last image
    // sharing it goes.
    return QImage(static_cast<uchar*>(bits), size.width(), size.height(), int(bytesPerLine), QImage::Format_ARGB32,
        std::free, bits);
}

QRect LayerPixels::contentRect(const QImage& layer, const QRect& area)
{
    ContentBounds bounds;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const QRgb* row = wordsOf(layer, y);
        for (int x = area.left(); x <= area.right(); ++x) {
            if (row[x] != 0)
                bounds.add(x, y);
        }
    }
    return bounds.rect();
}

QRect LayerPixels::cleanContentRect(QImage* layer, const QRect& area)
{
    ContentBounds bounds;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        QRgb* row = wordsOf(layer, y);
        for (int x = area.left(); x <= area.right(); ++x) {
            if (row[x] == MaskWord || row[x] == DonorWord)
                bounds.add(x, y);
            else
                row[x] = 0;
        }
    }
    return bounds.rect();
}

bool LayerPixels::containsWord(const QImage& layer, QRgb word)
{
    for (int y = 0; y < layer.height(); ++y) {
        const QRgb* row = wordsOf(layer, y);
        if (std::find(row, row + layer.width(), word) != row + layer.width())
            return true;
    }
    return false;
}

void LayerPixels::fillRect(QImage* layer, const QRect& r, QRgb word)
{
    const QRect clipped = r.intersected(layer->rect());
    for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
        QRgb* row = wordsOf(layer, y);
        std::fill(row + clipped.left(), row + clipped.right() + 1, word);
    }
}

void LayerPixels::paste(QImage* layer, const QImage& piece, const QRect& r)
{
    const QImage source = asWords(piece);
    const QRect target = r.intersected(layer->rect());
    const int columns = qMin(target.width(), source.width() - (target.left() - r.left()));
    // Clipping on the left or top skips as much of the piece: with r.left() at -3 and a piece 10
    // wide, copying starts at its column 3 and at most 7 columns remain.
    const int rows = qMin(target.height(), source.height() - (target.top() - r.top()));
    for (int row = 0; row < rows; ++row) {
        const QRgb* from = wordsOf(source, target.top() - r.top() + row) + (target.left() - r.left());
        QRgb* to = wordsOf(layer, target.top() + row) + target.left();
        // columns is negative when the piece ends before the clipped part begins; unclamped, it
        // would become a huge size_t.
        std::memcpy(to, from, size_t(qMax(columns, 0)) * sizeof(QRgb));
    }
}

void LayerPixels::copyFromSources(QImage* photo, const QRect& r, const std::vector<QPoint>& sources)
{
    const size_t pixelBytes = size_t(photo->depth() / 8);
    const QPoint* source = sources.data();
    for (int y = r.top(); y <= r.bottom(); ++y) {
        uchar* row = photo->scanLine(y);
        // source advances in the loop header, so that skipped pixels also use up their entry and
        // the list stays aligned.
        for (int x = r.left(); x <= r.right(); ++x, ++source) {
            if (source->x() < 0)
                continue;
            // Sources are photo positions, not relative to r. constScanLine does not detach, so
            // row stays valid.
            const uchar* from = photo->constScanLine(source->y()) + size_t(source->x()) * pixelBytes;
            std::memcpy(row + size_t(x) * pixelBytes, from, pixelBytes);
        }
    }
}

void LayerPixels::takeAlphaFromSources(
    QImage* region, const QImage& photo, const QRect& r, const std::vector<QPoint>& sources)
{
    const bool premultiplied = photo.format() == QImage::Format_ARGB32_Premultiplied;
    const QPoint* source = sources.data();
    for (int y = 0; y < r.height(); ++y) {
        QRgb* word = wordsOf(region, y);
        for (int x = 0; x < r.width(); ++x, ++source) {
            if (source->x() < 0)
                continue;
            // The source indexes the whole photo, while x and y count from region's own corner.
            const int alpha = qAlpha(wordsOf(photo, source->y())[source->x()]);
            const QRgb colour = word[x];
            // A premultiplied red of 180 with alpha 100 becomes 100; otherwise only the top byte
            // changes.
            word[x] = premultiplied
                ? qRgba(qMin(qRed(colour), alpha), qMin(qGreen(colour), alpha), qMin(qBlue(colour), alpha), alpha)
                : (QRgb(alpha) << 24) | (colour & 0x00FFFFFF);
        }
    }
}
