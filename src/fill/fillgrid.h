#pragma once

#include "fillcell.h"
#include "largearray.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <opencv2/core.hpp>

#include <optional>
#include <vector>

// The cells of one fill run at the photo's full resolution. Every pyramid level
// visits them through a lattice of its own size, so a match found on a coarse
// level is directly the starting guess on every finer one.
//
// The cells are kept as parallel arrays rather than one record each, so the
// patch distance, which reads little more than colours, touches as few cache
// lines as possible: one 32-bit word per cell holds the colour (0xRRGGBB) and, in
// its top byte, what the cell is and whether its colour may be used (a Code).
// Only hole cells ever get a source and only donor cells a stamp, so those two
// are kept for the bounding box of the holes and of the donors alone: for a
// small object in a big photo they take a few bytes per photo pixel, not twelve.
//
// Created, used and destroyed by the fill worker; nothing else touches it.
class FillGrid {
public:
    // Kind and state of a cell in one byte. Zero is the one unusable colour, so
    // "may be used in distances" is a single comparison of the word.
    enum Code : quint8 {
        EmptyHole = 0, // kind Hole, state Empty
        FilledHole = 1, // kind Hole, state Valid
        KnownCell = 2, // kind Known, state Valid
        DonorCell = 3 // kind Donor, state Source
    };
    static constexpr quint32 CodeShift = 24;
    static constexpr quint32 ColourBits = 0x00FFFFFF;
    static constexpr quint32 FirstUsableWord = quint32(FilledHole) << CodeShift;
    // What a neighbourhood entry adds to a patch distance where the candidate's
    // cell is outside the grid or has no usable colour.
    static constexpr int MissingCellPenalty = 0x30000;

    struct Position {
        qint32 x;
        qint32 y;
    };

    // Lattice step for a level of levelSize pixels over gridSize cells:
    // float(gridSize) / float(levelSize) + 0.5, truncated, in single precision.
    static int latticeStep(int gridSize, int levelSize);

    // Allocates width x height cells with no colour, no source, code EmptyHole
    // and no stamp, and guide colours (0) when withGuide is set. Throws
    // std::bad_alloc, leaving the grid empty, when the cells cannot be allocated.
    void allocate(int width, int height, bool withGuide = false);

    // Makes the grid of the size of level0 (CV_8UC3 or CV_8UC4, channels B, G,
    // R and one that is not used) and fills the cells inside window, which
    // lies in it (a null window: every cell); only those are kept. mask and
    // donor are 32-bit images of the same size whose non-zero words mark
    // selected and donor pixels (a donor pixel is never a hole); every selected
    // and donor pixel lies inside window. guide gives the guide colours and
    // may be null (no guide colours are kept; they read as 0). Throws
    // std::bad_alloc, leaving the grid empty, when memory is short. With
    // secondThread, another thread fills the lower half of the cells (the same
    // cells: each row's words depend on that row alone).
    void load(const cv::Mat& level0, const QImage& mask, const QImage& donor, const QImage& guide,
        bool secondThread = false, const QRect& window = QRect());

    // Brings the known and donor cells of the level's lattice up to the level's
    // colours and clears the stamps of every lattice cell. level (CV_8UC3 or
    // CV_8UC4) holds the pixels of a level of levelSize pixels from origin on
    // (an invalid levelSize: the level is level itself); only the kept cells under
    // them change.
    void resampleFrom(const cv::Mat& level, const QPoint& origin = QPoint(), const QSize& levelSize = QSize());

    // region holds the photo's words inside rect (rect lies inside the kept
    // cells). Replaces the words of the filled hole pixels by their opaque
    // colour and leaves every other word exactly as it is.
    void writeBack(QImage* region, const QRect& rect) const;
    // The sources of rect's pixels (rect lies inside the grid), row by row:
    // where each filled hole pixel's colour was copied from, (-1, -1) for every
    // other pixel.
    std::vector<QPoint> sourcesOf(const QRect& rect) const;

    // Copies the colours (0xRRGGBB) of columns x rows lattice positions of
    // steps stepX, stepY, from lattice position first on, into out, row by row:
    // a level's result as it stands, for a picture of it. Every position lies
    // inside the kept cells.
    void copyLatticeColours(QPoint first, int columns, int rows, int stepX, int stepY, quint32* out) const;

    // The photo's size: every grid position lies in it, whether its cell is kept or not.
    int width() const;
    int height() const;
    // The cells kept, in grid positions.
    QRect window() const;

    // The cell word (code << CodeShift | 0xRRGGBB) at a kept position.
    quint32 wordAt(int x, int y) const
    {
        return words[indexOf(x, y)];
    }

    // The cell at (x, y) as a record, or none outside the kept cells. setCell() stores
    // a record's colour, guide colour and state; its kind must be the cell's
    // own (only the kind and state pairs listed under Code exist), and its
    // source is kept for a hole and its stamp for a donor only, the only cells
    // the fill gives them to.
    std::optional<FillCell> cellAt(int x, int y) const;
    void setCell(int x, int y, const FillCell& cell);

private:
    // The search reads and writes the cells directly, on the hot path.
    friend class LevelSolver;
    friend class Neighbourhood;
    friend class PatchScorer;
    friend class RandomDonors;

    // A rectangle of cells with an array of its own, row by row.
    struct Box {
        int left = 0;
        int top = 0;
        int width = 0;
        int height = 0;

        bool contains(int x, int y) const
        {
            return unsigned(x - left) < unsigned(width) && unsigned(y - top) < unsigned(height);
        }
        size_t indexOf(int x, int y) const
        {
            return size_t(x - left) + size_t(y - top) * size_t(width);
        }
        size_t area() const
        {
            return size_t(width) * size_t(height);
        }
    };

    // Where the word of a kept cell lies: the kept cells are a box of the grid, row by row.
    size_t indexOf(int x, int y) const
    {
        return kept.indexOf(x, y);
    }
    // The distance between vertically neighbouring cells' words.
    ptrdiff_t rowStride() const
    {
        return ptrdiff_t(kept.width);
    }
    void allocateSourcesAndStamps(const Box& holes, const Box& donors);
    template <int Channels>
    void loadWords(const cv::Mat& level0, const QImage& mask, const QImage& donor, bool secondThread);
    template <int Channels> void resampleLattice(const cv::Mat& level, const QPoint& origin, const QSize& levelSize);

    int gridWidth = 0;
    int gridHeight = 0;
    Box kept; // the cells that have words
    LargeArray<quint32> words; // of kept's cells: code << 24 | 0xRRGGBB
    LargeArray<quint32> guides; // of kept's cells: 0xRRGGBB; empty when the run has no guide colours
    Box holeBox; // every hole cell lies inside
    Box donorBox; // every donor cell lies inside
    LargeArray<Position> sources; // of holeBox's cells: where the colour was copied from; -1, -1 = none yet
    LargeArray<qint32> stamps; // of donorBox's cells: pass position of the last hole that proposed it; -1 = none
};
