#include "jpegsplicedscan.h"

#include "jpegcoefficients.h"

#include <QtEndian>

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <new>

namespace {

// Codes up to this long are decoded with one table look-up.
constexpr int FastBits = 9;
// AC symbols whose codes and values take up to this many bits, one or two
// of them, are skipped with one table look-up.
constexpr int SkipBits = 12;
constexpr int MaxDcBits = 11;
constexpr int MaxAcBits = 10;
constexpr int ZeroRun = 0xF0;
constexpr int EndOfBlock = 0x00;
constexpr int MaxBlocksInMcu = 10;
// How far the end of a block moves in it when skipping: beyond any position.
constexpr int EndSkip = 128;
// The parts of an entry of Table::skips.
namespace Skip {
    constexpr int First = 13;
    constexpr int ZeroRun = 26;
    constexpr int End = 27;
}
// The most bytes one block can take, stuffing aside: a DC code and value,
// 63 AC codes and values.
constexpr size_t MaxBlockBytes = (16 + MaxDcBits + 63 * (16 + MaxAcBits)) / 8 + 1;
// Zero bytes after the image data, so that reading one MCU beyond its end
// stays in the buffer.
constexpr size_t Slack = MaxBlocksInMcu * MaxBlockBytes + 8;
// Bit positions fit in 31 bits.
constexpr size_t MaxScanBytes = size_t(1) << 28;

// Zigzag position to natural position in a block.
constexpr int NaturalOrder[DCTSIZE2] = { 0, 1, 8, 16, 9, 2, 3, 10, 17, 24, 32, 25, 18, 11, 4, 5, 12, 19, 26, 33, 40, 48,
    41, 34, 27, 20, 13, 6, 7, 14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23, 30, 37, 44, 51, 58, 59, 52,
    45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63 };

// The bits from bit on at the top of a word: at least 57 of them.
uint64_t bitsAt(const uint8_t* data, uint64_t bit)
{
    return qFromBigEndian<quint64>(data + bit / 8) << (bit % 8);
}

// The size bits of a value after a code of length bits at the top of window.
int valueAfter(uint64_t window, int length, int size)
{
    const int bits = int((window << length) >> (64 - size));
    return bits < (1 << (size - 1)) ? bits - (1 << size) + 1 : bits;
}

int bitLength(int magnitude)
{
    int length = 0;
    for (; magnitude; magnitude >>= 1)
        ++length;
    return length;
}

bool hasByteFF(uint64_t word)
{
    const uint64_t inverted = ~word;
    return ((inverted - 0x0101010101010101ull) & ~inverted & 0x8080808080808080ull) != 0;
}

bool sameTable(const JHUFF_TBL& a, const JHUFF_TBL& b)
{
    int count = 0;
    for (int length = 1; length <= 16; ++length) {
        if (a.bits[length] != b.bits[length])
            return false;
        count += a.bits[length];
    }
    return count <= 256 && std::memcmp(a.huffval, b.huffval, size_t(count)) == 0;
}

}

// Bits of the image data read from a bit on, most significant first, at
// least 29 of them at the top of window(): enough for any code and its value.
// consume() loads more bits before it drops those used, so that the load does
// not wait for the code just looked up.
class JpegSplicedScan::Reader {
public:
    Reader(const uint8_t* data, uint64_t bit)
        : data(data)
        , next(data + bit / 8)
        , buffer(0)
        , count(0)
    {
        consume(int(bit % 8));
    }

    uint64_t window() const
    {
        return buffer;
    }

    // At most 27 bits.
    void consume(int bits)
    {
        buffer |= qFromBigEndian<quint64>(next) >> count;
        next += (63 - count) >> 3;
        count |= 56;
        buffer <<= bits;
        count -= bits;
    }

    uint64_t position() const
    {
        return uint64_t(next - data) * 8 - uint64_t(count);
    }

private:
    const uint8_t* data;
    const uint8_t* next;
    uint64_t buffer;
    int count;
};

// A Huffman table for decoding and for coding.
struct JpegSplicedScan::Table {
    uint16_t fast[1 << FastBits]; // length << 8 | symbol; 0 for a longer code
    int32_t maxCode[18]; // the largest code of each length, -1 for none
    int32_t valueOffset[18];
    uint8_t values[256];
    uint16_t code[256];
    uint8_t length[256]; // 0 for a symbol without a code
    // For skipping AC symbols (see skipBlock()): what the symbols at the top
    // of the bits do, 0 where skipping needs the slower way.
    uint32_t skips[1 << SkipBits];

    // False for a table libjpeg rejects.
    bool build(const JHUFF_TBL& table, bool isDc)
    {
        int count = 0;
        for (int bits = 1; bits <= 16; ++bits)
            count += table.bits[bits];
        if (count > 256)
            return false;
        uint16_t codes[256];
        uint8_t sizes[256];
        uint32_t next = 0;
        for (int bits = 1, p = 0; bits <= 16; ++bits, next <<= 1) {
            for (int i = 0; i < table.bits[bits]; ++i, ++p, ++next) {
                codes[p] = uint16_t(next);
                sizes[p] = uint8_t(bits);
            }
            // No code may be all ones.
            if (next >= (1u << bits))
                return false;
        }
        for (int bits = 1, p = 0; bits <= 16; ++bits) {
            maxCode[bits] = table.bits[bits] ? codes[p + table.bits[bits] - 1] : -1;
            valueOffset[bits] = table.bits[bits] ? p - codes[p] : 0;
            p += table.bits[bits];
        }
        maxCode[17] = INT32_MAX;
        std::memset(fast, 0, sizeof(fast));
        std::memset(length, 0, sizeof(length));
        for (int p = 0; p < count; ++p) {
            const int symbol = table.huffval[p];
            if ((isDc && symbol > 15) || length[symbol])
                return false;
            values[p] = uint8_t(symbol);
            code[symbol] = codes[p];
            length[symbol] = sizes[p];
            if (sizes[p] <= FastBits) {
                const int spread = 1 << (FastBits - sizes[p]);
                std::fill_n(fast + codes[p] * spread, spread, uint16_t(sizes[p] << 8 | symbol));
            }
        }
        if (!isDc)
            buildSkips();
        return true;
    }

    // The AC symbol libjpeg writes (a coefficient, a zero run or the end of a
    // block) at the top of window, if its code and value are all among the
    // top known bits: its bits, how far it moves in the block (the end of a
    // block by EndSkip) and whether it is a zero run. False otherwise.
    bool skipOf(uint64_t window, int known, int* bits, int* advance, bool* zeroRun) const
    {
        const int entry = fast[window >> (64 - FastBits)];
        const int symbol = entry & 0xFF;
        const int size = symbol & 15;
        *bits = (entry >> 8) + size;
        *zeroRun = symbol == ZeroRun;
        *advance = symbol == EndOfBlock ? EndSkip : *zeroRun ? 16 : (symbol >> 4) + 1;
        const bool written = size > 0 ? size <= MaxAcBits : symbol == EndOfBlock || *zeroRun;
        return entry != 0 && written && *bits <= known;
    }

    // Each entry: a coefficient followed by a coefficient or by the end of
    // the block where both fit, else one symbol. Packed: the bits taken
    // (bits 0 to 4) and the advance (5 to 12) for all of it, the same for the
    // first symbol alone from Skip::First on, and whether that symbol is a
    // zero run or the end of the block.
    void buildSkips()
    {
        for (uint32_t index = 0; index < (1u << SkipBits); ++index) {
            const uint64_t window = uint64_t(index) << (64 - SkipBits);
            int bits = 0;
            int advance = 0;
            bool zeroRun = false;
            if (!skipOf(window, SkipBits, &bits, &advance, &zeroRun)) {
                skips[index] = 0;
                continue;
            }
            const uint32_t first = uint32_t(bits | advance << 5);
            uint32_t all = first;
            int secondBits = 0;
            int secondAdvance = 0;
            bool secondZeroRun = false;
            const bool coefficient = advance <= 16 && !zeroRun;
            if (coefficient && skipOf(window << bits, SkipBits - bits, &secondBits, &secondAdvance, &secondZeroRun)
                && !secondZeroRun)
                all = uint32_t((bits + secondBits) | (advance + secondAdvance) << 5);
            skips[index] = all | first << Skip::First | uint32_t(zeroRun) << Skip::ZeroRun
                | uint32_t(advance == EndSkip) << Skip::End;
        }
    }

    // The symbol whose code is at the top of window and the code's length;
    // length 0 for bits that are no code.
    void decode(uint64_t window, int* codeLength, int* symbol) const
    {
        const int entry = fast[window >> (64 - FastBits)];
        if (entry) {
            *codeLength = entry >> 8;
            *symbol = entry & 0xFF;
            return;
        }
        int bits = FastBits + 1;
        while (int64_t(window >> (64 - bits)) > maxCode[bits])
            ++bits;
        if (bits > 16) {
            *codeLength = 0;
            return;
        }
        *codeLength = bits;
        *symbol = values[valueOffset[bits] + int(window >> (64 - bits))];
    }
};

// Entropy-coded bytes, stuffed, into a buffer large enough for them.
class JpegSplicedScan::Writer {
public:
    explicit Writer(uint8_t* out)
        : start(out)
        , at(out)
        , pending(0)
        , count(0)
    {
    }

    // The low n bits of bits (n at most 24).
    void put(uint32_t bits, int n)
    {
        pending = pending << n | bits;
        count += n;
        while (count >= 8) {
            count -= 8;
            byte(uint8_t(pending >> count));
        }
    }

    // bits bits of data from bit from on.
    void copy(const uint8_t* data, uint64_t from, uint64_t bits)
    {
        const int head = int(std::min<uint64_t>(bits, uint64_t((8 - count) % 8)));
        if (head > 0)
            put(uint32_t(bitsAt(data, from) >> (64 - head)), head);
        from += uint64_t(head);
        bits -= uint64_t(head);
        const uint8_t* source = data + from / 8;
        const int shift = int(from % 8);
        uint64_t bytes = bits / 8;
        // Eight bytes at once while none of them needs stuffing.
        for (; bytes >= 8; bytes -= 8, source += 8) {
            uint64_t word = qFromBigEndian<quint64>(source);
            if (shift)
                word = word << shift | source[8] >> (8 - shift);
            if (hasByteFF(word)) {
                for (int b = 56; b >= 0; b -= 8)
                    byte(uint8_t(word >> b));
            } else {
                qToBigEndian<quint64>(word, at);
                at += 8;
            }
        }
        for (; bytes > 0; --bytes, ++source)
            byte(uint8_t(shift ? source[0] << shift | source[1] >> (8 - shift) : source[0]));
        const int tail = int(bits % 8);
        if (tail > 0)
            put(uint32_t(bitsAt(data, uint64_t(source - data) * 8 + uint64_t(shift)) >> (64 - tail)), tail);
    }

    // To the next byte, as libjpeg pads: with ones.
    void padWithOnes()
    {
        if (count > 0)
            put((1u << (8 - count)) - 1, 8 - count);
    }

    // After padWithOnes().
    void marker(int code)
    {
        *at++ = 0xFF;
        *at++ = uint8_t(code);
    }

    size_t size() const
    {
        return size_t(at - start);
    }

private:
    void byte(uint8_t value)
    {
        *at++ = value;
        if (value == 0xFF)
            *at++ = 0;
    }

    uint8_t* start;
    uint8_t* at;
    uint64_t pending;
    int count;
};

// A block's DC difference at the reader, the prediction brought up to date.
// False for a code libjpeg rejects or would not write, for a DC beyond the
// coefficients' range, and in a padding block (which libjpeg writes with the
// DC of the block before) for a difference.
bool JpegSplicedScan::readDc(Reader* reader, const Table& dc, int* prediction, bool padding)
{
    const uint64_t window = reader->window();
    int length = 0;
    int size = 0;
    dc.decode(window, &length, &size);
    if (length == 0 || size > MaxDcBits)
        return false;
    const int difference = size ? valueAfter(window, length, size) : 0;
    reader->consume(length + size);
    *prediction += difference;
    return *prediction >= SHRT_MIN && *prediction <= SHRT_MAX && !(padding && difference != 0);
}

// The codes of one block at the reader, as libjpeg reads them, checked to be
// what libjpeg writes for the coefficients read: no code or value of more
// bits than libjpeg codes, no coefficient beyond the block, a zero run
// always followed by a coefficient, no end of block other than libjpeg's,
// padding blocks without AC coefficients.
bool JpegSplicedScan::skipBlock(Reader* reader, const Table& dc, const Table& ac, int* prediction, bool padding)
{
    if (!readDc(reader, dc, prediction, padding))
        return false;
    // Past the last coefficient read (plus EndSkip after the end of the
    // block); whether the last symbol was a zero run; whether an end of
    // block followed a zero run.
    int k = 1;
    uint32_t zeroRun = 0;
    uint32_t endAfterZeroRun = 0;
    while (k < DCTSIZE2) {
        const uint64_t window = reader->window();
        const uint32_t entry = ac.skips[window >> (64 - SkipBits)];
        if (entry != 0) {
            // The first symbol alone where it ends the block.
            const bool firstOnly = k + int(entry >> (Skip::First + 5) & 255) >= DCTSIZE2;
            const uint32_t taken = firstOnly ? entry >> Skip::First : entry;
            reader->consume(int(taken & 31));
            k += int(taken >> 5 & 255);
            endAfterZeroRun |= zeroRun & entry >> Skip::End;
            zeroRun = entry >> Skip::ZeroRun & 1;
            continue;
        }
        int length = 0;
        int symbol = 0;
        ac.decode(window, &length, &symbol);
        const int size = symbol & 15;
        if (length == 0 || size > MaxAcBits || (size == 0 && symbol != ZeroRun && symbol != EndOfBlock))
            return false;
        reader->consume(length + size);
        endAfterZeroRun |= zeroRun & uint32_t(symbol == EndOfBlock);
        k += symbol == EndOfBlock ? EndSkip : symbol == ZeroRun ? 16 : (symbol >> 4) + 1;
        zeroRun = symbol == ZeroRun;
    }
    // Ended by an end of block: in a padding block right after the DC.
    if (k >= EndSkip)
        return !endAfterZeroRun && (!padding || k == EndSkip + 1);
    return k == DCTSIZE2 && !zeroRun && !padding;
}

// As skipBlock(), with the coefficients (natural order) into block, which
// is zero.
bool JpegSplicedScan::decodeBlock(
    Reader* reader, const Table& dc, const Table& ac, int* prediction, bool padding, JCOEF* block)
{
    if (!readDc(reader, dc, prediction, padding))
        return false;
    block[0] = JCOEF(*prediction);
    bool zeroRun = false;
    int k = 1;
    while (k < DCTSIZE2) {
        const uint64_t window = reader->window();
        int length = 0;
        int symbol = 0;
        ac.decode(window, &length, &symbol);
        if (length == 0)
            return false;
        const int run = symbol >> 4;
        const int size = symbol & 15;
        if (size > 0) {
            k += run;
            if (size > MaxAcBits || k >= DCTSIZE2 || padding)
                return false;
            block[NaturalOrder[k]] = JCOEF(valueAfter(window, length, size));
            reader->consume(length + size);
            ++k;
            zeroRun = false;
        } else if (symbol == ZeroRun) {
            k += 16;
            reader->consume(length);
            zeroRun = true;
        } else if (symbol == EndOfBlock) {
            reader->consume(length);
            return !zeroRun;
        } else {
            return false;
        }
    }
    return !zeroRun && k == DCTSIZE2;
}

// One block coded as libjpeg's encoder codes it; false for a value libjpeg
// cannot code.
bool JpegSplicedScan::codeBlock(Writer* writer, const JCOEF* block, int* prediction, const Table& dc, const Table& ac)
{
    const int difference = block[0] - *prediction;
    *prediction = block[0];
    int size = bitLength(difference < 0 ? -difference : difference);
    if (size > MaxDcBits || !dc.length[size])
        return false;
    writer->put(dc.code[size], dc.length[size]);
    if (size > 0)
        writer->put(uint32_t(difference < 0 ? difference - 1 : difference) & ((1u << size) - 1), size);
    int run = 0;
    for (int k = 1; k < DCTSIZE2; ++k) {
        const int value = block[NaturalOrder[k]];
        if (value == 0) {
            ++run;
            continue;
        }
        for (; run > 15; run -= 16) {
            if (!ac.length[ZeroRun])
                return false;
            writer->put(ac.code[ZeroRun], ac.length[ZeroRun]);
        }
        size = bitLength(value < 0 ? -value : value);
        const int symbol = run << 4 | size;
        if (size > MaxAcBits || !ac.length[symbol])
            return false;
        writer->put(ac.code[symbol], ac.length[symbol]);
        writer->put(uint32_t(value < 0 ? value - 1 : value) & ((1u << size) - 1), size);
        run = 0;
    }
    if (run > 0) {
        if (!ac.length[EndOfBlock])
            return false;
        writer->put(ac.code[EndOfBlock], ac.length[EndOfBlock]);
    }
    return true;
}

JpegSplicedScan::JpegSplicedScan(jpeg_decompress_struct* header, const std::vector<JHUFF_TBL>& tablesUsed)
    : headerFits(false)
    , scan(nullptr)
    , scanBytes(0)
    , mcuColumns(0)
    , mcuRows(0)
    , restartInterval(0)
    , data(nullptr)
    , dataBytes(0)
    , mcuStarts(nullptr)
    , predictions(nullptr)
{
    const int count = header->comps_in_scan;
    // As libjpeg decides whether a file has several scans.
    const bool oneScan = count == header->num_components && !header->progressive_mode;
    if (!oneScan || header->arith_code || header->data_precision != 8 || count > MAX_COMPS_IN_SCAN
        || tablesUsed.size() != size_t(2 * count))
        return;
    if (count == 1 && (header->max_h_samp_factor != 1 || header->max_v_samp_factor != 1))
        return;
    scan = reinterpret_cast<const unsigned char*>(header->src->next_input_byte);
    scanBytes = header->src->bytes_in_buffer;
    if (scanBytes > MaxScanBytes)
        return;
    tables.resize(size_t(2 * count));
    for (int c = 0; c < count; ++c) {
        const jpeg_component_info* info = header->cur_comp_info[c];
        // libjpeg writes the components in the frame's order.
        if (info != &header->comp_info[c] || info->dc_tbl_no < 0 || info->dc_tbl_no >= NUM_HUFF_TBLS
            || info->ac_tbl_no < 0 || info->ac_tbl_no >= NUM_HUFF_TBLS)
            return;
        const JHUFF_TBL* dc = header->dc_huff_tbl_ptrs[info->dc_tbl_no];
        const JHUFF_TBL* ac = header->ac_huff_tbl_ptrs[info->ac_tbl_no];
        const JHUFF_TBL& dcUsed = tablesUsed[size_t(2 * c)];
        const JHUFF_TBL& acUsed = tablesUsed[size_t(2 * c + 1)];
        if (!dc || !ac || !sameTable(*dc, dcUsed) || !sameTable(*ac, acUsed))
            return;
        if (!tables[size_t(2 * c)].build(dcUsed, true) || !tables[size_t(2 * c + 1)].build(acUsed, false))
            return;
        const int across = count > 1 ? info->h_samp_factor : 1;
        const int down = count > 1 ? info->v_samp_factor : 1;
        components.push_back(
            { 2 * c, 2 * c + 1, across, down, int(info->width_in_blocks), int(info->height_in_blocks) });
        for (int y = 0; y < down; ++y) {
            for (int x = 0; x < across; ++x)
                places.push_back({ c, x, y });
        }
    }
    if (places.size() > size_t(MaxBlocksInMcu))
        return;
    if (count > 1) {
        const unsigned mcuWidth = unsigned(header->max_h_samp_factor * DCTSIZE);
        const unsigned mcuHeight = unsigned(header->max_v_samp_factor * DCTSIZE);
        mcuColumns = int((header->image_width + mcuWidth - 1) / mcuWidth);
        mcuRows = int((header->image_height + mcuHeight - 1) / mcuHeight);
    } else {
        mcuColumns = components[0].widthInBlocks;
        mcuRows = components[0].heightInBlocks;
    }
    restartInterval = int(header->restart_interval);
    headerFits = true;
}

JpegSplicedScan::~JpegSplicedScan() = default;

bool JpegSplicedScan::fits() const
{
    return headerFits;
}

bool JpegSplicedScan::parse()
{
    try {
        if (!headerFits)
            return false;
        const int total = mcuColumns * mcuRows;
        const int count = int(components.size());
        // The image data, then where each MCU starts, then its predictions.
        const size_t dataRoom = (scanBytes + Slack + 7) / 8 * 8;
        const size_t startsRoom = size_t(total) * sizeof(uint32_t);
        if (!memory.allocate(dataRoom + startsRoom + size_t(total) * size_t(count) * sizeof(int16_t)))
            return false;
        auto* starts = reinterpret_cast<uint32_t*>(memory.data() + dataRoom);
        auto* dcs = reinterpret_cast<int16_t*>(memory.data() + dataRoom + startsRoom);
        data = memory.data();
        mcuStarts = starts;
        predictions = dcs;
        if (!unstuff(memory.data()))
            return false;
        const int perInterval = restartInterval > 0 ? restartInterval : total;
        const size_t intervals = size_t((total + perInterval - 1) / perInterval);
        if (intervalStarts.size() != intervals)
            return false;
        intervalEnds.resize(intervals);
        for (size_t i = 0; i < intervals; ++i) {
            Reader reader(data, uint64_t(intervalStarts[i]) * 8);
            const uint64_t limit = uint64_t(i + 1 < intervals ? intervalStarts[i + 1] : dataBytes) * 8;
            int dc[MAX_COMPS_IN_SCAN] = {};
            const int first = int(i) * perInterval;
            const int end = std::min(total, first + perInterval);
            for (int mcu = first; mcu < end; ++mcu) {
                starts[mcu] = uint32_t(reader.position());
                std::copy(dc, dc + count, dcs + ptrdiff_t(mcu) * count);
                const int column = mcu % mcuColumns;
                const int row = mcu / mcuColumns;
                const bool edge = column == mcuColumns - 1 || row == mcuRows - 1;
                for (const BlockPlace& place : places) {
                    const Component& component = components[size_t(place.component)];
                    const bool padding = edge && isPadding(column, row, place);
                    if (!skipBlock(&reader, tables[size_t(component.dcTable)], tables[size_t(component.acTable)],
                            &dc[place.component], padding))
                        return false;
                }
                if (reader.position() > limit)
                    return false;
            }
            // A whole byte more, and libjpeg would warn of extraneous data.
            if (limit - reader.position() >= 8)
                return false;
            intervalEnds[i] = reader.position();
        }
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

// The image data from the scan header to the end of the image into out, its
// stuffed bytes and restart markers taken out (and checked in turn), as
// libjpeg reads it: fill bytes (0xFF) before a marker or a stuffed byte are
// skipped.
bool JpegSplicedScan::unstuff(uint8_t* out)
{
    uint8_t* const begin = out;
    const unsigned char* at = scan;
    const unsigned char* const end = scan + scanBytes;
    intervalStarts.assign(1, 0);
    int restart = 0;
    for (;;) {
        const auto* mark = static_cast<const unsigned char*>(std::memchr(at, 0xFF, size_t(end - at)));
        if (!mark)
            return false;
        std::memcpy(out, at, size_t(mark - at));
        out += mark - at;
        const unsigned char* code = mark + 1;
        while (code < end && *code == 0xFF)
            ++code;
        if (code == end)
            return false;
        if (*code == 0x00) {
            *out++ = 0xFF;
        } else if (*code == JPEG_RST0 + restart) {
            restart = (restart + 1) % 8;
            intervalStarts.push_back(size_t(out - begin));
        } else if (*code == JPEG_EOI) {
            break;
        } else {
            return false;
        }
        at = code + 1;
    }
    dataBytes = size_t(out - begin);
    return true;
}

bool JpegSplicedScan::isPadding(int column, int row, const BlockPlace& place) const
{
    const Component& component = components[size_t(place.component)];
    return column * component.across + place.x >= component.widthInBlocks
        || row * component.down + place.y >= component.heightInBlocks;
}

int JpegSplicedScan::predictionAt(int mcu, int component) const
{
    return predictions[size_t(mcu) * components.size() + size_t(component)];
}

bool JpegSplicedScan::write(
    QByteArray* file, const QByteArray& header, const JpegCoefficients& tiles, const std::vector<int>& mcus) const
{
    try {
        const int total = mcuColumns * mcuRows;
        if (!mcuStarts)
            return false;
        for (size_t k = 0; k < mcus.size(); ++k) {
            if (mcus[k] < 0 || mcus[k] >= total || (k > 0 && mcus[k] <= mcus[k - 1]))
                return false;
        }
        if (!mcus.empty() && size_t(tiles.mcuColumns()) * size_t(tiles.mcuRows()) < mcus.size())
            return false;
        const size_t intervals = intervalEnds.size();
        // Room for the image data copied and for two MCUs coded anew per
        // chosen MCU (one after each run of them, its DC differences
        // changed), each byte stuffed, and a padding byte and a marker per
        // interval.
        const size_t coded = 2 * mcus.size() * places.size() * MaxBlockBytes;
        const size_t room = size_t(header.size()) + 2 * (dataBytes + coded) + 4 * intervals + 16;
        if (room > size_t(INT_MAX))
            return false;
        QByteArray out(int(room), Qt::Uninitialized);
        std::memcpy(out.data(), header.constData(), size_t(header.size()));
        Writer writer(reinterpret_cast<uint8_t*>(out.data()) + header.size());
        const int perInterval = restartInterval > 0 ? restartInterval : total;
        const ptrdiff_t count = ptrdiff_t(components.size());
        size_t next = 0;
        for (size_t i = 0; i < intervals; ++i) {
            if (i > 0) {
                writer.padWithOnes();
                writer.marker(JPEG_RST0 + int((i - 1) % 8));
            }
            int dc[MAX_COMPS_IN_SCAN] = {};
            const int first = int(i) * perInterval;
            const int end = std::min(total, first + perInterval);
            for (int mcu = first; mcu < end;) {
                if (next < mcus.size() && mcus[next] == mcu) {
                    if (!writeChangedMcu(&writer, mcu, tiles, int(next), dc))
                        return false;
                    ++next;
                    ++mcu;
                } else if (std::equal(dc, dc + count, predictions + ptrdiff_t(mcu) * count)) {
                    // Up to the next chosen MCU or the end of the interval.
                    const int runEnd = next < mcus.size() ? std::min(mcus[next], end) : end;
                    const uint64_t to = runEnd < end ? mcuStarts[runEnd] : intervalEnds[i];
                    writer.copy(data, mcuStarts[mcu], to - mcuStarts[mcu]);
                    for (int c = 0; runEnd < end && c < count; ++c)
                        dc[c] = predictionAt(runEnd, c);
                    mcu = runEnd;
                } else {
                    // The DC differences of its first blocks changed with the
                    // MCU before.
                    if (!writeDecodedMcu(&writer, mcu, dc))
                        return false;
                    ++mcu;
                }
            }
        }
        writer.padWithOnes();
        writer.marker(JPEG_EOI);
        out.resize(header.size() + int(writer.size()));
        file->swap(out);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

bool JpegSplicedScan::writeChangedMcu(Writer* writer, int mcu, const JpegCoefficients& tiles, int tile, int* dc) const
{
    std::array<JCOEF, MaxBlocksInMcu * DCTSIZE2> blocks {};
    const int tileColumn = tile % tiles.mcuColumns();
    const int tileRow = tile / tiles.mcuColumns();
    for (size_t p = 0; p < places.size(); ++p) {
        const BlockPlace& place = places[p];
        const Component& component = components[size_t(place.component)];
        JCOEF* block = blocks.data() + p * DCTSIZE2;
        // As libjpeg pads: no AC coefficients, the DC of the block before.
        if (isPadding(mcu % mcuColumns, mcu / mcuColumns, place)) {
            if (p > 0)
                block[0] = block[-DCTSIZE2];
            continue;
        }
        const JCOEF* from
            = tiles.block(place.component, tileRow * component.down + place.y, tileColumn * component.across + place.x);
        std::copy(from, from + DCTSIZE2, block);
    }
    return codeMcu(writer, blocks.data(), dc);
}

bool JpegSplicedScan::writeDecodedMcu(Writer* writer, int mcu, int* dc) const
{
    std::array<JCOEF, MaxBlocksInMcu * DCTSIZE2> blocks {};
    int read[MAX_COMPS_IN_SCAN] = {};
    for (size_t c = 0; c < components.size(); ++c)
        read[c] = predictionAt(mcu, int(c));
    Reader reader(data, mcuStarts[mcu]);
    for (size_t p = 0; p < places.size(); ++p) {
        const BlockPlace& place = places[p];
        const Component& component = components[size_t(place.component)];
        const bool padding = isPadding(mcu % mcuColumns, mcu / mcuColumns, place);
        if (!decodeBlock(&reader, tables[size_t(component.dcTable)], tables[size_t(component.acTable)],
                &read[place.component], padding, blocks.data() + p * DCTSIZE2))
            return false;
    }
    return codeMcu(writer, blocks.data(), dc);
}

bool JpegSplicedScan::codeMcu(Writer* writer, const JCOEF* blocks, int* dc) const
{
    for (size_t p = 0; p < places.size(); ++p) {
        const Component& component = components[size_t(places[p].component)];
        if (!codeBlock(writer, blocks + p * DCTSIZE2, &dc[places[p].component], tables[size_t(component.dcTable)],
                tables[size_t(component.acTable)]))
            return false;
    }
    return true;
}
