#pragma once

// Test-side JPEG tools on libjpeg directly, independent of the program's own
// JPEG code: reading a file's DCT coefficients and comparing them MCU by MCU,
// making variants of the fixtures (progressive, grey, arithmetic coding, other
// sampling, colour spaces and restart intervals) and stripping metadata
// segments.

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QSet>

#include <cstdio>
#include <vector>

#include <jpeglib.h>

namespace jpegtest {

struct Component {
    int across = 1; // h_samp_factor
    int down = 1; // v_samp_factor
    int widthInBlocks = 0;
    int heightInBlocks = 0;
    std::vector<JCOEF> coefficients; // DCTSIZE2 per block, row by row
};

// Every coefficient of a JPEG file; empty when libjpeg cannot read it.
struct Coefficients {
    int width = 0;
    int height = 0;
    int mcuWidth = 8;
    int mcuHeight = 8;
    std::vector<Component> components;

    bool isEmpty() const
    {
        return components.empty();
    }
    int mcuColumns() const
    {
        return (width + mcuWidth - 1) / mcuWidth;
    }
    int mcuRows() const
    {
        return (height + mcuHeight - 1) / mcuHeight;
    }
    // The coefficients of every block of MCU (column, row) that lies in a
    // component's image area, component after component.
    std::vector<JCOEF> mcu(int column, int row) const;
};

Coefficients readCoefficients(const QByteArray& jpeg);

// The pixels of MCU (column, row) of file, within the image.
QRect mcuRect(const Coefficients& file, int column, int row);
// MCUs (row-major) holding a pixel that differs between two photos in file's
// pixel order.
QSet<int> differingMcus(const Coefficients& file, const QImage& a, const QImage& b);
// MCUs (row-major) whose coefficients differ between two files of the same
// size and sampling.
QSet<int> mcusWithOtherCoefficients(const Coefficients& a, const Coefficients& b);

enum class Recoding {
    Progressive, // the same coefficients as a progressive file
    Grey, // the luminance coefficients alone, as a one-component file
    Arithmetic, // the same coefficients, arithmetic-coded
};
// jpeg's coefficients written anew; empty on failure.
QByteArray recode(const QByteArray& jpeg, Recoding how);

struct Encoding {
    int quality = 90;
    int across = 2; // luminance sampling factors, chroma 1 x 1
    int down = 2;
    J_COLOR_SPACE space = JCS_YCbCr; // JCS_YCbCr, JCS_RGB or JCS_CMYK
    int restartRows = 0;
    int restartMcus = 0; // when restartRows is 0
};
// image (RGB32) encoded by libjpeg; for CMYK the four bytes of each pixel are
// taken as C, M, Y and K.
QByteArray encode(const QImage& image, const Encoding& how);
// image (RGB32, in like's pixel order) encoded with like's colour space,
// sampling factors and quantisation tables.
QByteArray encodeLike(const QImage& image, const QByteArray& like);

// jpeg without its APPn and COM segments: the image data alone.
QByteArray withoutMetadata(const QByteArray& jpeg);

}
