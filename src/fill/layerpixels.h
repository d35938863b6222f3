#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>

#include <vector>

// The pixel routines shared by everything that reads or writes a layer: the
// canvas and its commands, the default donor region, the headless command and
// the tests. A layer is a Format_ARGB32 image of the photo's size, one 32-bit
// word per photo pixel: MaskWord where the pixel is selected, DonorWord where
// it is a donor pixel, 0 elsewhere. Pure pixel work on scan lines; any thread.
class LayerPixels {
public:
    static constexpr QRgb MaskWord = 0xFFFF0000; // opaque red
    static constexpr QRgb DonorWord = 0xFF00FF00; // opaque green

    // image itself when its pixels are 32-bit words (Format_RGB32 or
    // Format_ARGB32), else its conversion to Format_ARGB32; null when the
    // conversion fails.
    static QImage asWords(const QImage& image);

    // An all-0 layer of the given size in zeroed memory: the system hands out
    // zero pages when they are first touched, far faster than filling a big
    // layer. Null when the memory cannot be had.
    static QImage clearedLayer(const QSize& size);

    // Bounding rectangle of the non-zero words of layer inside area, which
    // lies inside layer; null when there is none.
    static QRect contentRect(const QImage& layer, const QRect& area);

    // Bounding rectangle of the words inside area that are exactly MaskWord or
    // DonorWord; every other word there is reset to 0 on the way. area lies
    // inside layer.
    static QRect cleanContentRect(QImage* layer, const QRect& area);

    // True when some word of layer is exactly word.
    static bool containsWord(const QImage& layer, QRgb word);

    // Sets every word of r that lies inside layer to word.
    static void fillRect(QImage* layer, const QRect& r, QRgb word);

    // Copies the top-left r.width() x r.height() pixels of piece into layer at
    // r, word by word, clipped to layer and to piece; piece may be of any
    // format, layer holds 32-bit words.
    static void paste(QImage* layer, const QImage& piece, const QRect& r);

    // Gives every pixel of r whose source is not (-1, -1) the whole value of
    // its source pixel, alpha included, byte for byte: sources holds one
    // position of photo per pixel of r, row by row, as FillOutput gives them,
    // and no source lies among the pixels changed. photo may be of any format
    // of whole bytes per pixel (16 bits per channel included); r and every
    // source lie inside it.
    static void copyFromSources(QImage* photo, const QRect& r, const std::vector<QPoint>& sources);

    // Gives every word of region whose source is not (-1, -1) the alpha of its
    // source pixel in photo, keeping its colour: region holds photo's words of
    // r (Format_ARGB32 or Format_ARGB32_Premultiplied, as photo), sources one
    // position per pixel of r, row by row, as FillOutput gives them. In
    // premultiplied words no colour channel may exceed the alpha, so each is
    // held to it (a copied premultiplied colour already is).
    static void takeAlphaFromSources(
        QImage* region, const QImage& photo, const QRect& r, const std::vector<QPoint>& sources);
};
