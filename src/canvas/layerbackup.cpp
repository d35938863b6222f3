/*
 * Keeps the earlier pixels of a layer by copying whole tiles before they change. save has to be
 * called before each edit; beforeState then copies the layer's current pixels and lays the saved
 * tiles over them. The layer is held by pointer and must keep its width, since the tile keys
 * depend on it.
 */
#include "layerbackup.h"

#include <cstring>

// The column count rounds up so that a partial tile at the right edge gets its own key: a width of
// 130 gives (130 + 63) / 64 = 3 columns.
LayerBackup::LayerBackup(const QImage* layer)
    : layer(layer)
    , columns((layer->width() + TileSize - 1) / TileSize)
{
}

QRect LayerBackup::tileRect(int column, int row) const
{
    return QRect(column * TileSize, row * TileSize, TileSize, TileSize).intersected(layer->rect());
}

bool LayerBackup::save(const QRect& r)
{
    const QRect clipped = r.intersected(layer->rect());
    if (clipped.isEmpty())
        return true;
    for (int row = clipped.top() / TileSize; row <= clipped.bottom() / TileSize; ++row) {
        for (int column = clipped.left() / TileSize; column <= clipped.right() / TileSize; ++column) {
            const int key = row * columns + column;
            // A tile saved earlier holds the older pixels; copying it again would record edited
            // ones as the before-state.
            if (tiles.contains(key))
                continue;
            const QImage tile = layer->copy(tileRect(column, row));
            if (tile.isNull())
                return false;
            tiles.insert(key, tile);
        }
    }
    saved = saved.united(clipped);
    return true;
}

QImage LayerBackup::beforeState(const QRect& r) const
{
    QImage piece = layer->copy(r);
    if (piece.isNull() || tiles.isEmpty())
        return piece;
    const QRect clipped = r.intersected(layer->rect());
    for (int row = clipped.top() / TileSize; row <= clipped.bottom() / TileSize; ++row) {
        for (int column = clipped.left() / TileSize; column <= clipped.right() / TileSize; ++column) {
            const auto tile = tiles.constFind(row * columns + column);
            if (tile == tiles.constEnd())
                continue;
            const QRect tileArea = tileRect(column, row);
            const QRect common = tileArea.intersected(clipped);
            for (int y = common.top(); y <= common.bottom(); ++y) {
                const auto* from = reinterpret_cast<const QRgb*>(tile->constScanLine(y - tileArea.top()))
                    + (common.left() - tileArea.left());
                // Reading is offset from the tile's corner, writing from r's: with r.left() at 70,
                // column 1 is read from offset 6 and written at 0.
                auto* to = reinterpret_cast<QRgb*>(piece.scanLine(y - r.top())) + (common.left() - r.left());
                std::memcpy(to, from, size_t(common.width()) * sizeof(QRgb));
            }
        }
    }
    return piece;
}

QRect LayerBackup::savedArea() const
{
    return saved;
}

void LayerBackup::release()
{
    tiles.clear();
    saved = QRect();
}
