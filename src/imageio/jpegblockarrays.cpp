/*
 * Replaces libjpeg's virtual block arrays with plain memory: request() records the dimensions,
 * realize() cuts one allocation into rows, and each access just returns a place in the row table.
 * The callbacks find their object through client_data, which serve() and lend() set. The object
 * owns the arrays, so it must outlive all use of their handles.
 */
#include "jpegblockarrays.h"

#include <jerror.h>

#include <new>

// libjpeg declares the type and leaves its content to the memory manager.
struct jvirt_barray_control {
    JDIMENSION blocksPerRow;
    JDIMENSION rows;
    std::vector<JBLOCKROW> rowStarts;
};

struct JpegBlockArrays::Array : jvirt_barray_control { };

namespace {

JpegBlockArrays* owner(j_common_ptr info)
{
    return static_cast<JpegBlockArrays*>(info->client_data);
}

jvirt_barray_ptr requestArray(j_common_ptr info, int, boolean, JDIMENSION blocksPerRow, JDIMENSION rows, JDIMENSION)
{
    jvirt_barray_ptr array = owner(info)->request(blocksPerRow, rows);
    if (!array)
        ERREXIT1(info, JERR_OUT_OF_MEMORY, 1);
    return array;
}

void realizeArrays(j_common_ptr info)
{
    // Sample arrays are still requested from libjpeg, so its own method has to realize them.
    owner(info)->realizeOthers(info);
    if (!owner(info)->realize())
        ERREXIT1(info, JERR_OUT_OF_MEMORY, 2);
}

JBLOCKARRAY accessArray(j_common_ptr info, jvirt_barray_ptr array, JDIMENSION start, JDIMENSION count, boolean)
{
    // Empty rowStarts mean that the array has not been realized.
    if (start + count > array->rows || array->rowStarts.empty())
        ERREXIT(info, JERR_BAD_VIRTUAL_ACCESS);
    return array->rowStarts.data() + start;
}

}

JpegBlockArrays::JpegBlockArrays()
    : realizeLibraryArrays(nullptr)
{
}

JpegBlockArrays::~JpegBlockArrays() = default;

void JpegBlockArrays::serve(jpeg_decompress_struct* decompressor)
{
    decompressor->client_data = this;
    // Saved before it is replaced below; otherwise realizeOthers() would call realizeArrays()
    // again without end.
    realizeLibraryArrays = decompressor->mem->realize_virt_arrays;
    decompressor->mem->request_virt_barray = requestArray;
    decompressor->mem->realize_virt_arrays = realizeArrays;
    decompressor->mem->access_virt_barray = accessArray;
}

void JpegBlockArrays::lend(jpeg_compress_struct* compressor)
{
    compressor->client_data = this;
    compressor->mem->access_virt_barray = accessArray;
}

JBLOCKARRAY JpegBlockArrays::rows(jvirt_barray_ptr array, JDIMENSION start)
{
    return array->rowStarts.data() + start;
}

jvirt_barray_ptr JpegBlockArrays::request(JDIMENSION blocksPerRow, JDIMENSION rows)
{
    try {
        auto array = std::make_unique<Array>();
        array->blocksPerRow = blocksPerRow;
        array->rows = rows;
        arrays.push_back(std::move(array));
        return arrays.back().get();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

// All arrays at once, as libjpeg realizes them once, after requesting them all.
bool JpegBlockArrays::realize()
{
    // Row pointers already handed out lead into this memory, so it is not allocated twice.
    if (memory.data())
        return false;
    size_t needed = 0;
    for (const auto& array : arrays)
        needed += size_t(array->blocksPerRow) * array->rows;
    // The row tables stay empty then, and accessArray() refuses any access.
    if (needed == 0)
        return true;
    if (!memory.allocate(needed * sizeof(JBLOCK)))
        return false;
    try {
        JBLOCK* next = reinterpret_cast<JBLOCK*>(memory.data());
        for (const auto& array : arrays) {
            array->rowStarts.resize(array->rows);
            // next runs on across arrays: one of 4 rows of 10 blocks takes blocks 0 to 39, and the
            // following array starts at 40.
            for (JDIMENSION row = 0; row < array->rows; ++row, next += array->blocksPerRow)
                array->rowStarts[row] = next;
        }
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

void JpegBlockArrays::realizeOthers(j_common_ptr info)
{
    realizeLibraryArrays(info);
}
