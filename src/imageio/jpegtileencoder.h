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

    // tiles (RGB32, a whole number of like's MCUs in each direction) encoded
    // with the parameters of like (after its header was read) into *file.
    // False on a libjpeg error or when memory is short.
    bool encode(const QImage& tiles, jpeg_decompress_struct* like, QByteArray* file);

private:
    void release();

    JpegErrorManager errors;
    jpeg_compress_struct encoder;
    bool created;
    unsigned char* output;
    unsigned long outputSize;
};
