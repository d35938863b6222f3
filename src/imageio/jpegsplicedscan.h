#pragma once

#include "largebuffer.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <vector>

#include <jpeglib.h>

class JpegCoefficients;

// A JPEG file's image data written anew with chosen MCUs coded afresh and
// the entropy-coded bits of every other MCU copied from the file as they are,
// instead of decoding and coding again all that did not change. The bytes are
// exactly those libjpeg writes for the same coefficients
// (JpegCoefficients::write()), so it applies only where a copy gives them: a
// sequential file of one scan whose Huffman tables are those libjpeg codes
// the new file with, every block coded as libjpeg codes it, nothing in the
// image data but restart markers. parse() and write() fail on anything else,
// and the caller then goes libjpeg's way.
//
// parse() may run on a thread of its own: it uses only what the constructor
// copied and the file's bytes, which must not change while it runs. Nothing
// else may be used meanwhile.
class JpegSplicedScan {
public:
    // header: a decompressor after jpeg_read_header() from memory that must
    // outlive this object. tables: the Huffman tables libjpeg codes the new
    // file with, DC and AC for each component of its scan in turn
    // (JpegCoefficients::writeHeader()).
    JpegSplicedScan(jpeg_decompress_struct* header, const std::vector<JHUFF_TBL>& tables);
    ~JpegSplicedScan();
    JpegSplicedScan(const JpegSplicedScan&) = delete;
    JpegSplicedScan& operator=(const JpegSplicedScan&) = delete;

    // Whether the header allows a copy: one sequential scan of every
    // component, 8-bit Huffman coding with the new file's tables, at most
    // 256 MB of image data.
    bool fits() const;
    // Finds where each MCU starts in the image data and the DC predictions
    // there. False when the data holds anything a copy could not keep
    // exactly: a code or value libjpeg would not write, padding blocks not
    // as libjpeg makes them, a damaged scan, any marker but restart markers
    // before the end of the image.
    bool parse();
    // The new file in *file (after parse()): header (the bytes before the
    // image data, JpegCoefficients::writeHeader()), the image data with MCU k
    // of tiles (row by row through its MCU grid; coded with the file's
    // sampling factors) at MCU mcus[k] (row-major index, ascending), the end
    // of the image. False, with *file left alone, when a coefficient is out
    // of the range libjpeg codes or memory is short.
    bool write(
        QByteArray* file, const QByteArray& header, const JpegCoefficients& tiles, const std::vector<int>& mcus) const;

private:
    struct Table;
    struct Component {
        int dcTable;
        int acTable;
        int across; // blocks of an MCU side by side
        int down;
        int widthInBlocks;
        int heightInBlocks;
    };
    struct BlockPlace {
        int component;
        int x;
        int y;
    };
    class Reader;
    class Writer;

    bool unstuff(uint8_t* out);
    bool isPadding(int column, int row, const BlockPlace& place) const;
    int predictionAt(int mcu, int component) const;
    bool writeChangedMcu(Writer* writer, int mcu, const JpegCoefficients& tiles, int tile, int* dc) const;
    bool writeDecodedMcu(Writer* writer, int mcu, int* dc) const;
    bool codeMcu(Writer* writer, const JCOEF* blocks, int* dc) const;
    static bool readDc(Reader* reader, const Table& dc, int* prediction, bool padding);
    static bool skipBlock(Reader* reader, const Table& dc, const Table& ac, int* prediction, bool padding);
    static bool decodeBlock(
        Reader* reader, const Table& dc, const Table& ac, int* prediction, bool padding, JCOEF* block);
    static bool codeBlock(Writer* writer, const JCOEF* block, int* prediction, const Table& dc, const Table& ac);

    bool headerFits;
    const unsigned char* scan;
    size_t scanBytes;
    std::vector<Table> tables;
    std::vector<Component> components;
    std::vector<BlockPlace> places;
    int mcuColumns;
    int mcuRows;
    int restartInterval;

    // Found by parse(), in memory: the image data without byte stuffing and
    // restart markers, each restart interval starting on a byte; the bit
    // where each MCU starts; the DC predictions at the start of each MCU,
    // component after component. And where each restart interval starts and
    // its last MCU ends.
    LargeBuffer memory;
    const uint8_t* data;
    size_t dataBytes;
    const uint32_t* mcuStarts;
    const int16_t* predictions;
    std::vector<size_t> intervalStarts;
    std::vector<uint64_t> intervalEnds;
};
