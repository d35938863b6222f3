/*
 * Compresses an RGB32 image in memory with the colour space, sampling and quantisation tables of a
 * JPEG header already read. encode() checks the tables, feeds the rows to libjpeg one at a time
 * and copies the result out. The compressor and its output buffer are members, so release() can
 * drop them on success, after a libjpeg error and at destruction.
 */
#include "jpegtileencoder.h"

#include <QByteArray>
#include <QImage>

#include <algorithm>
#include <cstdlib>
#include <iterator>

namespace {

// QImage's RGB32 words in memory order.
constexpr J_COLOR_SPACE Rgb32Layout = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRX : JCS_EXT_XRGB;

// The largest quantisation value whose eightfold fits the encoder's 16 bits.
constexpr unsigned MaxQuantisation = 0xFFFFu >> 3;

bool isCodable(const JQUANT_TBL& table)
{
    // 8191 * 8 = 65528 still fits in 16 bits, 8192 * 8 = 65536 does not.
    return std::all_of(std::begin(table.quantval), std::end(table.quantval),
        [](UINT16 value) { return value >= 1 && value <= MaxQuantisation; });
}

}

bool JpegTileEncoder::canEncodeLike(const jpeg_decompress_struct& like)
{
    // Table slots that no component refers to are not checked.
    for (int c = 0; c < like.num_components; ++c) {
        const int table = like.comp_info[c].quant_tbl_no;
        if (table < 0 || table >= NUM_QUANT_TBLS || !like.quant_tbl_ptrs[table]
            || !isCodable(*like.quant_tbl_ptrs[table]))
            return false;
    }
    return true;
}

JpegTileEncoder::JpegTileEncoder()
    : created(false)
    , output(nullptr)
    , outputSize(0)
{
}

JpegTileEncoder::~JpegTileEncoder()
{
    release();
}

bool JpegTileEncoder::encode(const QImage& tiles, jpeg_decompress_struct* like, QByteArray* file)
{
    release();
    if (setjmp(errors.jump)) {
        release();
        return false;
    }
    if (tiles.format() != QImage::Format_RGB32 || !canEncodeLike(*like))
        return false;
    encoder.err = errors.install();
    jpeg_create_compress(&encoder);
    created = true;
    jpeg_mem_dest(&encoder, &output, &outputSize);
    // This also resets the encoder to libjpeg's defaults, so the settings below must come after
    // it.
    jpeg_copy_critical_parameters(like, &encoder);
    encoder.image_width = JDIMENSION(tiles.width());
    encoder.image_height = JDIMENSION(tiles.height());
    encoder.in_color_space = Rgb32Layout;
    encoder.input_components = 4;
    encoder.dct_method = JDCT_ISLOW;
    encoder.smoothing_factor = 0;
    encoder.optimize_coding = FALSE;
    jpeg_start_compress(&encoder, FALSE);
    while (encoder.next_scanline < encoder.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(tiles.constScanLine(int(encoder.next_scanline)));
        jpeg_write_scanlines(&encoder, &row, 1);
    }
    jpeg_finish_compress(&encoder);
    // Copied before release() frees the buffer; *file is set only after that, so a failure leaves
    // it as it was.
    const QByteArray encoded(reinterpret_cast<const char*>(output), int(outputSize));
    release();
    *file = encoded;
    return true;
}

void JpegTileEncoder::release()
{
    if (created) {
        jpeg_destroy_compress(&encoder);
        created = false;
    }
    // jpeg_destroy_compress() does not free the jpeg_mem_dest() buffer; nulling the pointer lets
    // release() run again.
    std::free(output);
    output = nullptr;
    outputSize = 0;
}
