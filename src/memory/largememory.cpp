/*
 * Hands out large blocks by two routes: the heap, through allocate() and free(), and, on Linux,
 * fresh anonymous mappings, through allocateZeroed() and freeZeroed(). The pairs must not be
 * mixed, since a mapping cannot go to std::free() nor a heap block to munmap(). Without
 * VELLIFY_HUGE_PAGES both routes use the heap and adviseHugePages() does nothing.
 */
#include "largememory.h"

#include <cstdint>
#include <cstdlib>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#if defined(MADV_HUGEPAGE)
#define VELLIFY_HUGE_PAGES 1
#endif
#endif

namespace {

#ifdef VELLIFY_HUGE_PAGES
constexpr size_t HugePage = size_t(2) << 20;
// From this size on, a zeroed block is laid on whole huge pages.
constexpr size_t ZeroedOnHugePagesFrom = size_t(512) << 10;

size_t roundedToHugePages(size_t bytes)
{
    // 3 MB becomes 4 MB, exactly 2 MB stays. The sum must not wrap, so callers bound bytes first.
    return (bytes + HugePage - 1) / HugePage * HugePage;
}

// A mapping of size bytes starting on a huge page (unmapped around it).
void* mapAligned(size_t size)
{
    // mmap() aligns to ordinary pages only; one spare huge page ensures an aligned start within
    // the span.
    const size_t span = size + HugePage;
    void* mapped = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        return nullptr;
    auto* const first = static_cast<unsigned char*>(mapped);
    // A start 0.5 MB past a boundary gives a lead of 1.5 MB and leaves 0.5 MB to unmap behind the
    // block. The outer remainder makes the lead 0 for an aligned start.
    const size_t lead = (HugePage - reinterpret_cast<uintptr_t>(first) % HugePage) % HugePage;
    if (lead > 0)
        munmap(first, lead);
    if (span - lead > size)
        munmap(first + lead + size, span - lead - size);
    return first + lead;
}
#endif

}

void* LargeMemory::allocate(size_t bytes)
{
    if (bytes == 0)
        return nullptr;
#ifdef VELLIFY_HUGE_PAGES
    // Whole, aligned huge pages, so that the kernel can back all of the block
    // with them.
    if (bytes >= HugePage && bytes <= size_t(-1) - HugePage) {
        // aligned_alloc() wants a multiple of the alignment.
        const size_t rounded = roundedToHugePages(bytes);
        void* block = std::aligned_alloc(HugePage, rounded);
        if (!block)
            throw std::bad_alloc();
        madvise(block, rounded, MADV_HUGEPAGE);
        return block;
    }
#endif
    void* block = std::malloc(bytes);
    if (!block)
        throw std::bad_alloc();
    return block;
}

void LargeMemory::free(void* block)
{
    std::free(block);
}

void* LargeMemory::allocateZeroed(size_t bytes, size_t* mappedBytes)
{
    *mappedBytes = 0;
    if (bytes == 0)
        return nullptr;
#ifdef VELLIFY_HUGE_PAGES
    void* block = nullptr;
    if (bytes >= ZeroedOnHugePagesFrom) {
        // Headroom of one huge page for the rounding and one for mapAligned()'s span.
        if (bytes > size_t(-1) - 2 * HugePage)
            return nullptr;
        bytes = roundedToHugePages(bytes);
        block = mapAligned(bytes);
        if (block)
            madvise(block, bytes, MADV_HUGEPAGE);
    } else {
        block = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (block == MAP_FAILED)
            block = nullptr;
    }
#else
    void* block = std::calloc(bytes, 1);
#endif
    if (block)
        *mappedBytes = bytes;
    return block;
}

void LargeMemory::freeZeroed(void* block, size_t mappedBytes)
{
    if (!block)
        return;
#ifdef VELLIFY_HUGE_PAGES
    munmap(block, mappedBytes);
#else
    (void)mappedBytes;
    std::free(block);
#endif
}

void LargeMemory::adviseHugePages(void* start, size_t bytes)
{
#ifdef VELLIFY_HUGE_PAGES
    // Rounds inwards, so nothing outside the range is advised: 4 MB from address 1 MB leaves 2 MB
    // to 4 MB.
    const uintptr_t first = (reinterpret_cast<uintptr_t>(start) + HugePage - 1) / HugePage * HugePage;
    const uintptr_t end = (reinterpret_cast<uintptr_t>(start) + bytes) / HugePage * HugePage;
    if (end > first)
        madvise(reinterpret_cast<void*>(first), size_t(end - first), MADV_HUGEPAGE);
#else
    (void)start;
    (void)bytes;
#endif
}
