#pragma once

#include "jpegerrormanager.h"

class QByteArray;
class QImage;

// Encodes pixels the way a JPEG file's own encoder would have had to: with the
// file's colour space, sampling factors and quantisation tables (libjpeg's
// colour transform, box downsampling and accurate integer DCT), so that the
// coefficients of the result can take the place of the file's own.
class JpegTileEncoder {
public:
    JpegTileEncoder();
    ~JpegTileEncoder();
    JpegTileEncoder(const JpegTileEncoder&) = delete;
    JpegTileEncoder& operator=(const JpegTileEncoder&) = delete;

    // Whether like's quantisation tables can be coded with: libjpeg's
    // decoder takes any 16-bit value, its encoder divides by eight times the
    // value held in 16 bits, so 0 and values from 8192 up would divide by 0
    // (a signal, not an error) and others past 8191 by a wrong divisor.
    static bool canEncodeLike(const jpeg_decompress_struct& like);

    // tiles (RGB32, a whole number of like's MCUs in each direction) encoded
    // with the parameters of like (after its header was read) into *file.
    // False on a libjpeg error, when memory is short or when like's tables
    // cannot be coded with.
    bool encode(const QImage& tiles, jpeg_decompress_struct* like, QByteArray* file);

private:
    void release();

    JpegErrorManager errors;
    jpeg_compress_struct encoder;
    bool created;
    unsigned char* output;
    unsigned long outputSize;
};
