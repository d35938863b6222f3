#pragma once

#include "jpegblockarrays.h"
#include "jpegerrormanager.h"

#include <QByteArray>

#include <vector>

// A JPEG file's quantised DCT coefficients, read with libjpeg from the file's
// bytes and written out again as a new file, with the coefficients of chosen
// MCUs replaced in between. Positions are in the file's own pixel order and in
// iMCUs: the units of max_h_samp_factor x max_v_samp_factor blocks (8 x 8 for
// a grey photo, 16 x 16 for 4:2:0) that every component covers whole.
// Every function returns false instead of leaving through a libjpeg error.
class JpegCoefficients {
public:
    JpegCoefficients();
    ~JpegCoefficients();
    JpegCoefficients(const JpegCoefficients&) = delete;
    JpegCoefficients& operator=(const JpegCoefficients&) = delete;

    // Reads the header of the JPEG held in data, which must outlive this
    // object; the colour profile and comments are kept for write().
    bool readHeader(const QByteArray& data);
    // Reads every coefficient (after readHeader()); false on a damaged file
    // or when memory is short.
    bool readCoefficients();

    // The decompressor after readHeader(): size, components, colour space,
    // coding, sampling factors, quantisation tables.
    jpeg_decompress_struct* info();
    // Corrupt-data warnings libjpeg gave while reading (a damaged file that
    // still decodes).
    long warnings() const;

    int mcuWidth() const;
    int mcuHeight() const;
    int mcuColumns() const;
    int mcuRows() const;

    // Puts the coefficients of tiles' MCU k (row by row through its MCU grid)
    // at MCU mcus[k] of this file (row-major index), for every block that
    // lies in a component's image area. tiles must have been coded with this
    // file's sampling factors.
    bool replaceMcus(JpegCoefficients* tiles, const std::vector<int>& mcus);

    // The coefficients of a block read (natural order): row and column in
    // blocks of the component.
    const JCOEF* block(int component, int row, int column) const;

    // A new JPEG in *file with these coefficients: the same colour space,
    // sampling factors, quantisation tables and restart interval, progressive
    // when the source was, with the standard Huffman tables when the source
    // used them and optimised ones otherwise, and the source's colour profile
    // and comments.
    bool write(QByteArray* file);
    // The part of that file before its image data, written from the header
    // alone (no coefficients needed): everything up to and including the
    // scan header, and in *tables the Huffman tables it codes the image data
    // with, DC and AC for each component of the scan in turn. Only for a file
    // that write() writes in one pass (a sequential one with the standard
    // Huffman tables); false otherwise.
    bool writeHeader(QByteArray* header, std::vector<JHUFF_TBL>* tables);

    // The compressor's output buffer, for the destination manager's
    // functions.
    struct Destination : jpeg_destination_mgr {
        QByteArray bytes;
    };

private:
    bool writeUnguarded(QByteArray* file, std::vector<JHUFF_TBL>* headerTables);
    bool scanTables(std::vector<JHUFF_TBL>* tables) const;
    static JBLOCKARRAY stopAtImageData(j_common_ptr info, jvirt_barray_ptr, JDIMENSION, JDIMENSION, boolean);
    bool usesStandardHuffmanTables();
    void writeKeptMarkers();
    void releaseTarget();

    JpegBlockArrays blockArrays;
    JpegErrorManager readErrors;
    jpeg_decompress_struct source;
    size_t sourceBytes;
    jvirt_barray_ptr* arrays;
    JpegErrorManager writeErrors;
    jpeg_compress_struct target;
    bool targetCreated;
    Destination destination;
    bool reachedImageData;
};
