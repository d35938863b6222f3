/*
 * Holds one block of zeroed memory, obtained from mmap() on Linux and calloc() elsewhere.
 * allocate() first drops the old block and fills in the members only once the new one exists, so a
 * failure leaves the object empty. release() depends on the recorded byte count to unmap exactly
 * what was mapped.
 */
#include "largebuffer.h"

#include <cstdint>
#include <cstdlib>

#ifdef __linux__
#include <sys/mman.h>
#define VELLIFY_HUGE_PAGES 1
#endif

namespace {

#ifdef VELLIFY_HUGE_PAGES
constexpr size_t HugePage = size_t(2) << 20;
// From this size on, the buffer is laid on whole huge pages: one fault for
// 2 MB instead of 512 small ones.
constexpr size_t HugeFrom = size_t(512) << 10;

// A mapping of size bytes starting on a huge page (unmapped around it).
void* mapAligned(size_t size)
{
    // One spare huge page guarantees an aligned start: a mapping 0.5 MB past a boundary loses 1.5
    // MB in front and 0.5 MB behind.
    const size_t span = size + HugePage;
    void* mapped = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        return nullptr;
    auto* const first = static_cast<unsigned char*>(mapped);
    // The outer remainder turns a lead of a whole page into 0 when the mapping is already aligned.
    const size_t lead = (HugePage - reinterpret_cast<uintptr_t>(first) % HugePage) % HugePage;
    if (lead > 0)
        munmap(first, lead);
    if (span - lead > size)
        munmap(first + lead + size, span - lead - size);
    return first + lead;
}
#endif

}

LargeBuffer::LargeBuffer()
    : memory(nullptr)
    , bytes(0)
{
}

LargeBuffer::~LargeBuffer()
{
    release();
}

bool LargeBuffer::allocate(size_t size)
{
    release();
    if (size == 0)
        return true;
#ifdef VELLIFY_HUGE_PAGES
    if (size >= HugeFrom) {
        // Rounded up to whole huge pages, so 3 MB becomes 4 MB, and size() then reports the 4 MB.
        size = (size + HugePage - 1) / HugePage * HugePage;
        void* mapped = mapAligned(size);
        if (!mapped)
            return false;
        // Only advice: if the kernel declines, the mapping still works with small pages, so the
        // result is not checked.
        madvise(mapped, size, MADV_HUGEPAGE);
        memory = static_cast<unsigned char*>(mapped);
    } else {
        void* mapped = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped == MAP_FAILED)
            return false;
        memory = static_cast<unsigned char*>(mapped);
    }
#else
    memory = static_cast<unsigned char*>(std::calloc(size, 1));
    if (!memory)
        return false;
#endif
    bytes = size;
    return true;
}

void LargeBuffer::release()
{
    if (!memory)
        return;
#ifdef VELLIFY_HUGE_PAGES
    munmap(memory, bytes);
#else
    std::free(memory);
#endif
    memory = nullptr;
    bytes = 0;
}

unsigned char* LargeBuffer::data() const
{
    return memory;
}

size_t LargeBuffer::size() const
{
    return bytes;
}
