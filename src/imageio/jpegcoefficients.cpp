#include "jpegcoefficients.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr int IccMarker = JPEG_APP0 + 2;
const char IccSignature[] = "ICC_PROFILE"; // followed by a zero byte

bool isIccSegment(const jpeg_marker_struct* marker)
{
    return marker->marker == IccMarker && marker->data_length >= sizeof(IccSignature)
        && std::memcmp(marker->data, IccSignature, sizeof(IccSignature)) == 0;
}

bool sameTable(const JHUFF_TBL* a, const JHUFF_TBL* b)
{
    if (!a || !b)
        return a == b;
    if (std::memcmp(a->bits, b->bits, sizeof(a->bits)) != 0)
        return false;
    int count = 0;
    for (int length = 1; length <= 16; ++length)
        count += a->bits[length];
    return count <= 256 && std::memcmp(a->huffval, b->huffval, size_t(count)) == 0;
}

}

JpegCoefficients::JpegCoefficients()
    : sourceBytes(0)
    , arrays(nullptr)
    , targetCreated(false)
    , output(nullptr)
    , reserved(nullptr)
    , outputSize(0)
{
    source.err = readErrors.install();
    jpeg_create_decompress(&source);
    blockArrays.serve(&source);
}

JpegCoefficients::~JpegCoefficients()
{
    releaseOutput();
    jpeg_destroy_decompress(&source);
}

bool JpegCoefficients::readHeader(const QByteArray& data)
{
    if (setjmp(readErrors.jump))
        return false;
    jpeg_mem_src(
        &source, reinterpret_cast<const unsigned char*>(data.constData()), static_cast<unsigned long>(data.size()));
    jpeg_save_markers(&source, JPEG_COM, 0xFFFF);
    jpeg_save_markers(&source, IccMarker, 0xFFFF);
    return jpeg_read_header(&source, TRUE) == JPEG_HEADER_OK;
}

bool JpegCoefficients::readCoefficients()
{
    if (setjmp(readErrors.jump))
        return false;
    arrays = jpeg_read_coefficients(&source);
    return arrays != nullptr;
}

jpeg_decompress_struct* JpegCoefficients::info()
{
    return &source;
}

long JpegCoefficients::warnings() const
{
    return readErrors.library.num_warnings;
}

int JpegCoefficients::mcuWidth() const
{
    return source.max_h_samp_factor * DCTSIZE;
}

int JpegCoefficients::mcuHeight() const
{
    return source.max_v_samp_factor * DCTSIZE;
}

int JpegCoefficients::mcuColumns() const
{
    return int((source.image_width + unsigned(mcuWidth()) - 1) / unsigned(mcuWidth()));
}

int JpegCoefficients::mcuRows() const
{
    return int((source.image_height + unsigned(mcuHeight()) - 1) / unsigned(mcuHeight()));
}

bool JpegCoefficients::replaceMcus(JpegCoefficients* tiles, const std::vector<int>& mcus)
{
    if (setjmp(readErrors.jump))
        return false;
    if (!arrays || !tiles->arrays || tiles->source.num_components != source.num_components)
        return false;
    const int tileColumns = tiles->mcuColumns();
    for (size_t k = 0; k < mcus.size(); ++k) {
        const int column = mcus[k] % mcuColumns();
        const int row = mcus[k] / mcuColumns();
        const int tileColumn = int(k) % tileColumns;
        const int tileRow = int(k) / tileColumns;
        for (int c = 0; c < source.num_components; ++c) {
            const jpeg_component_info& component = source.comp_info[c];
            const int across = component.h_samp_factor;
            const int down = component.v_samp_factor;
            JBLOCKARRAY to = (*source.mem->access_virt_barray)(
                reinterpret_cast<j_common_ptr>(&source), arrays[c], JDIMENSION(row * down), JDIMENSION(down), TRUE);
            JBLOCKARRAY from = (*tiles->source.mem->access_virt_barray)(reinterpret_cast<j_common_ptr>(&tiles->source),
                tiles->arrays[c], JDIMENSION(tileRow * down), JDIMENSION(down), FALSE);
            for (int y = 0; y < down; ++y) {
                if (JDIMENSION(row * down + y) >= component.height_in_blocks)
                    break;
                for (int x = 0; x < across; ++x) {
                    if (JDIMENSION(column * across + x) >= component.width_in_blocks)
                        break;
                    std::memcpy(to[y][column * across + x], from[y][tileColumn * across + x], sizeof(JBLOCK));
                }
            }
        }
    }
    return true;
}

bool JpegCoefficients::write(QByteArray* file)
{
    releaseOutput();
    if (setjmp(writeErrors.jump)) {
        releaseOutput();
        return false;
    }
    if (!arrays)
        return false;
    target.err = writeErrors.install();
    jpeg_create_compress(&target);
    targetCreated = true;
    blockArrays.lend(&target);
    // Room for about the source's size, so that the buffer seldom grows.
    outputSize = static_cast<unsigned long>(sourceBytes + sourceBytes / 8 + 65536);
    reserved = static_cast<unsigned char*>(std::malloc(outputSize));
    if (!reserved)
        return false;
    output = reserved;
    jpeg_mem_dest(&target, &output, &outputSize);
    jpeg_copy_critical_parameters(&source, &target);
    target.restart_interval = source.restart_interval;
    if (source.progressive_mode)
        jpeg_simple_progression(&target);
    else
        target.optimize_coding = usesStandardHuffmanTables() ? FALSE : TRUE;
    jpeg_write_coefficients(&target, arrays);
    writeKeptMarkers();
    jpeg_finish_compress(&target);
    const QByteArray written(reinterpret_cast<const char*>(output), int(outputSize));
    releaseOutput();
    *file = written;
    return true;
}

// After jpeg_set_defaults() the target holds the standard tables.
bool JpegCoefficients::usesStandardHuffmanTables()
{
    for (int t = 0; t < NUM_HUFF_TBLS; ++t) {
        if (source.dc_huff_tbl_ptrs[t] && !sameTable(source.dc_huff_tbl_ptrs[t], target.dc_huff_tbl_ptrs[t]))
            return false;
        if (source.ac_huff_tbl_ptrs[t] && !sameTable(source.ac_huff_tbl_ptrs[t], target.ac_huff_tbl_ptrs[t]))
            return false;
    }
    return true;
}

// The colour profile and comments, as the ordinary save keeps them. Other
// APP2 segments (a multi-picture index) would point into data the new file
// does not have; Exif, IPTC and XMP are the metadata step's.
void JpegCoefficients::writeKeptMarkers()
{
    for (jpeg_saved_marker_ptr marker = source.marker_list; marker; marker = marker->next) {
        if (marker->marker == JPEG_COM || isIccSegment(marker))
            jpeg_write_marker(&target, marker->marker, marker->data, marker->data_length);
    }
}

void JpegCoefficients::releaseOutput()
{
    if (targetCreated) {
        jpeg_destroy_compress(&target);
        targetCreated = false;
    }
    // A buffer that had to grow was replaced by one of libjpeg's.
    if (output != reserved)
        std::free(output);
    std::free(reserved);
    output = nullptr;
    reserved = nullptr;
    outputSize = 0;
}
