#pragma once

#include <QHash>
#include <QImage>
#include <QRect>

// The before-state of a layer that is being edited in place, kept only where the
// editor announced a change. Pixels are saved in square tiles the first time a
// rectangle touching them is announced, so each announcement costs in proportion
// to its rectangle, not to the layer; everywhere else the layer itself still
// holds the before-state.
class LayerBackup {
public:
    LayerBackup() = default;
    explicit LayerBackup(const QImage* layer);

    // Saves the current pixels of the tiles of r that are not saved yet. Returns
    // false when memory runs out; the caller must then leave r unchanged.
    bool save(const QRect& r);
    // The layer's pixels inside r as they were before the first save, or a null
    // image when memory runs out.
    QImage beforeState(const QRect& r) const;
    // Union of every rectangle saved, clipped to the layer.
    QRect savedArea() const;
    void release();

private:
    static constexpr int TileSize = 64;

    QRect tileRect(int column, int row) const;

    const QImage* layer = nullptr;
    int columns = 0;
    QHash<int, QImage> tiles;
    QRect saved;
};
