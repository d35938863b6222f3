/*
 * Reads a JPEG's coefficients, replaces chosen MCUs by those of another JPEG and writes the file
 * again without going through pixels. The order is readHeader(), readCoefficients(),
 * replaceMcus(), write(); writeHeader() needs only the first. The writing side is built afresh
 * from source for each call and released after it. libjpeg errors while reading or writing jump
 * back to a setjmp, which lets the methods return false. writeHeader() uses the same jump on
 * purpose, to stop the compressor once the headers are out.
 */
#include "jpegcoefficients.h"

#include <jerror.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <new>

namespace {

constexpr int IccMarker = JPEG_APP0 + 2;
const char IccSignature[] = "ICC_PROFILE"; // followed by a zero byte
constexpr size_t MaxOutputBytes = INT_MAX / 2;
constexpr size_t HeaderBytes = 65536;

bool isIccSegment(const jpeg_marker_struct* marker)
{
    // sizeof counts the closing zero, so 12 bytes must be there and match.
    return marker->marker == IccMarker && marker->data_length >= sizeof(IccSignature)
        && std::memcmp(marker->data, IccSignature, sizeof(IccSignature)) == 0;
}

bool sameTable(const JHUFF_TBL* a, const JHUFF_TBL* b)
{
    // A missing table equals only another missing one.
    if (!a || !b)
        return a == b;
    if (std::memcmp(a->bits, b->bits, sizeof(a->bits)) != 0)
        return false;
    // The counts per code length add up to the number of symbols: 2 codes of length 2 and 3 of
    // length 3 make 5. Only that many entries of huffval are compared, as the rest have no
    // meaning, and a sum above 256 would read past its end.
    int count = 0;
    for (int length = 1; length <= 16; ++length)
        count += a->bits[length];
    return count <= 256 && std::memcmp(a->huffval, b->huffval, size_t(count)) == 0;
}

JpegCoefficients::Destination* destinationOf(j_compress_ptr target)
{
    return static_cast<JpegCoefficients::Destination*>(target->dest);
}

void startOutput(j_compress_ptr target)
{
    QByteArray& bytes = destinationOf(target)->bytes;
    target->dest->next_output_byte = reinterpret_cast<JOCTET*>(bytes.data());
    target->dest->free_in_buffer = size_t(bytes.size());
}

bool grown(QByteArray* bytes)
{
    // From 536870911 bytes at most, doubling stays within MaxOutputBytes and so within an int.
    if (size_t(bytes->size()) > MaxOutputBytes / 2)
        return false;
    try {
        bytes->resize(bytes->size() * 2);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

// libjpeg filled the whole buffer: twice the room, the written part kept.
boolean growOutput(j_compress_ptr target)
{
    QByteArray& bytes = destinationOf(target)->bytes;
    const int used = bytes.size();
    if (!grown(&bytes))
        ERREXIT1(target, JERR_OUT_OF_MEMORY, 3);
    // Resizing may have moved the bytes, so the position is computed anew: a full buffer of 1000
    // bytes goes on at offset 1000 with 1000 free.
    target->dest->next_output_byte = reinterpret_cast<JOCTET*>(bytes.data()) + used;
    target->dest->free_in_buffer = size_t(bytes.size() - used);
    return TRUE;
}

void finishOutput(j_compress_ptr target)
{
    QByteArray& bytes = destinationOf(target)->bytes;
    // Cuts off the unused tail: 100000 bytes with 30000 free leave a file of 70000.
    bytes.resize(bytes.size() - int(target->dest->free_in_buffer));
}

}

JpegCoefficients::JpegCoefficients()
    : sourceBytes(0)
    , arrays(nullptr)
    , targetCreated(false)
    , reachedImageData(false)
{
    source.err = readErrors.install();
    jpeg_create_decompress(&source);
    // Only after jpeg_create_decompress(), which makes the memory manager whose methods are
    // replaced here.
    blockArrays.serve(&source);
}

JpegCoefficients::~JpegCoefficients()
{
    releaseTarget();
    jpeg_destroy_decompress(&source);
}

// The bytes of data are not copied: readCoefficients() goes on reading them, so the caller must
// keep them unchanged until it has returned.
bool JpegCoefficients::readHeader(const QByteArray& data)
{
    if (setjmp(readErrors.jump))
        return false;
    sourceBytes = size_t(data.size());
    jpeg_mem_src(
        &source, reinterpret_cast<const unsigned char*>(data.constData()), static_cast<unsigned long>(data.size()));
    // libjpeg drops markers it was not told to save, so this comes before the header is read. The
    // limit of 0xFFFF keeps segments whole.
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

// Counts corrupt data that libjpeg read past without failing, which the return values of the read
// methods do not show.
long JpegCoefficients::warnings() const
{
    return readErrors.library.num_warnings;
}

int JpegCoefficients::mcuWidth() const
{
    // A largest sampling factor of 2 makes MCUs 16 pixels wide, a factor of 1 makes them 8.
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

// The k-th MCU of tiles, counted row by row, replaces the one with index mcus[k] here. Blocks are
// copied as they are, and this file's sampling factors locate them in both files, so tiles must
// have the same factors and quantisation tables.
bool JpegCoefficients::replaceMcus(JpegCoefficients* tiles, const std::vector<int>& mcus)
{
    if (setjmp(readErrors.jump))
        return false;
    if (!arrays || !tiles->arrays || tiles->source.num_components != source.num_components)
        return false;
    const int tileColumns = tiles->mcuColumns();
    for (size_t k = 0; k < mcus.size(); ++k) {
        // With 63 columns here, index 130 is column 4 of row 2; with 10 columns in tiles, k = 12
        // is column 2 of row 1.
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
                // The arrays are padded to whole MCUs, but the component may end inside the last
                // one; blocks beyond its real size are left alone. At 125 blocks across and a
                // factor of 2, column 62 gets block 124 and skips 125.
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

// Needs a successful readCoefficients() and a position inside the component. The pointer leads
// into the live array, so a later replaceMcus() can change what it shows.
const JCOEF* JpegCoefficients::block(int component, int row, int column) const
{
    return JpegBlockArrays::rows(arrays[component], JDIMENSION(row))[0][column];
}

bool JpegCoefficients::write(QByteArray* file)
{
    // *file changes only on success. The target is released out here, so that the normal return
    // and the jump after an error are both covered.
    const bool written = arrays && writeUnguarded(file, nullptr);
    releaseTarget();
    return written;
}

// False for a progressive source or one with Huffman tables of its own, whose headers cannot be
// written before the coefficients are read.
bool JpegCoefficients::writeHeader(QByteArray* header, std::vector<JHUFF_TBL>* tables)
{
    const bool written = writeUnguarded(header, tables);
    releaseTarget();
    return written;
}

// The whole file, or with headerTables the header alone and the tables.
bool JpegCoefficients::writeUnguarded(QByteArray* file, std::vector<JHUFF_TBL>* headerTables)
{
    // Stands for the coefficient arrays where none are read: the compressor
    // is stopped before it reads them.
    jvirt_barray_ptr noArrays[MAX_COMPONENTS] = {};
    // Cleared first, so that a flag left by an earlier call cannot make a real error look like the
    // intended stop.
    reachedImageData = false;
    if (setjmp(writeErrors.jump)) {
        if (!headerTables || !reachedImageData || !scanTables(headerTables))
            return false;
        // The jump skipped finishOutput(), so the unused tail is cut off here.
        destination.bytes.resize(destination.bytes.size() - int(target.dest->free_in_buffer));
        file->swap(destination.bytes);
        return true;
    }
    target.err = writeErrors.install();
    jpeg_create_compress(&target);
    targetCreated = true;
    if (headerTables) {
        target.client_data = this;
        target.mem->access_virt_barray = stopAtImageData;
    } else {
        blockArrays.lend(&target);
    }
    // Room for about the source's size, so that the buffer seldom grows.
    const size_t reserved = headerTables ? HeaderBytes : sourceBytes + sourceBytes / 8 + HeaderBytes;
    // A source of 8000000 bytes reserves 8000000 + 1000000 + 65536 = 9065536.
    destination.bytes.resize(int(std::min(reserved, MaxOutputBytes)));
    destination.init_destination = startOutput;
    destination.empty_output_buffer = growOutput;
    destination.term_destination = finishOutput;
    target.dest = &destination;
    // This also resets the target to libjpeg's defaults, so the settings below must follow it.
    jpeg_copy_critical_parameters(&source, &target);
    target.restart_interval = source.restart_interval;
    if (source.progressive_mode)
        jpeg_simple_progression(&target);
    else
        target.optimize_coding = usesStandardHuffmanTables() ? FALSE : TRUE;
    // A first pass that gathers statistics would read the coefficients
    // before writing any header.
    if (headerTables && (target.progressive_mode || target.optimize_coding))
        return false;
    jpeg_write_coefficients(&target, headerTables ? noArrays : arrays);
    // jpeg_finish_compress() writes the frame header and the scans, so the kept markers have to go
    // in between these two calls.
    writeKeptMarkers();
    jpeg_finish_compress(&target);
    // Getting here means that the compressor never asked for coefficients and the intended stop
    // did not happen.
    if (headerTables)
        return false;
    file->swap(destination.bytes);
    return true;
}

// The tables of the compressor's scan, once it has begun it.
bool JpegCoefficients::scanTables(std::vector<JHUFF_TBL>* tables) const
{
    tables->clear();
    for (int i = 0; i < target.comps_in_scan; ++i) {
        const jpeg_component_info* component = target.cur_comp_info[i];
        const JHUFF_TBL* dc = target.dc_huff_tbl_ptrs[component->dc_tbl_no];
        const JHUFF_TBL* ac = target.ac_huff_tbl_ptrs[component->ac_tbl_no];
        if (!dc || !ac)
            return false;
        // Each component adds its DC table and then its AC table, so component i of the scan has
        // entries 2i and 2i + 1; a table shared by two components appears twice.
        tables->push_back(*dc);
        tables->push_back(*ac);
    }
    return true;
}

// The compressor asks for the first coefficients once it has written the
// headers of the frame and of the scan.
JBLOCKARRAY JpegCoefficients::stopAtImageData(j_common_ptr info, jvirt_barray_ptr, JDIMENSION, JDIMENSION, boolean)
{
    // Set before ERREXIT, which does not return but jumps to the setjmp in writeUnguarded().
    static_cast<JpegCoefficients*>(info->client_data)->reachedImageData = true;
    ERREXIT(info, JERR_BAD_VIRTUAL_ACCESS);
    return nullptr;
}

// After jpeg_set_defaults() the target holds the standard tables.
bool JpegCoefficients::usesStandardHuffmanTables()
{
    for (int t = 0; t < NUM_HUFF_TBLS; ++t) {
        // A slot the source leaves empty does not count as a difference.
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
    // The list is in file order, so a profile split over several segments stays in sequence.
    for (jpeg_saved_marker_ptr marker = source.marker_list; marker; marker = marker->next) {
        if (marker->marker == JPEG_COM || isIccSegment(marker))
            jpeg_write_marker(&target, marker->marker, marker->data, marker->data_length);
    }
}

void JpegCoefficients::releaseTarget()
{
    if (targetCreated) {
        jpeg_destroy_compress(&target);
        targetCreated = false;
    }
    // After a successful write the swap has left the caller's former bytes here; they are freed
    // too.
    destination.bytes = QByteArray();
}
