#pragma once

#include "fillgrid.h"

#include <QRect>
#include <opencv2/core.hpp>

// Starts a finer level of a detailed fill from what the coarser one found,
// in the finer level's own colours. Left alone, a hole keeps the colour it
// was given on the coarser level, a colour of the blurred coarse image, and
// the holes new to the finer lattice stay empty: the level's first pass then
// matches blurred neighbourhoods and settles on smooth donors, which the
// second pass keeps. Seeded, every hole of the lattice starts with the colour
// of a real donor cell of this level, so the search compares the photo's
// texture with texture.
//
// Runs in the fill worker between the grid's resampling and the level's
// search; touches nothing but the grid.
class LevelSeeder {
public:
    // levelSize is the size of the level about to be searched, whose colours
    // the grid's known and donor cells hold already; coarserSize that of the
    // level searched before it. A hole of the level's lattice with a source
    // moves it to the nearest donor cell of the lattice and takes its colour;
    // a hole without one takes the source of the nearest hole of the coarser
    // lattice shifted by their distance, when that lands on a donor cell. A
    // hole with neither takes the source of a seeded neighbour on the lattice
    // shifted by one step, where that is a donor cell, until no more holes can
    // be reached that way. Copies only from donor cells. Returns whether every
    // hole of the lattice has a source.
    static bool seed(FillGrid& grid, const QRect& holeRect, const cv::Size& levelSize, const cv::Size& coarserSize);
};
