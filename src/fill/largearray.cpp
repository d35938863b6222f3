#include "largearray.h"

#include <cstdlib>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace {

#if defined(__linux__) && defined(MADV_HUGEPAGE)
constexpr size_t HugePageBytes = size_t(2) << 20;
#endif

}

void* allocateLargeMemory(size_t bytes)
{
    if (bytes == 0)
        return nullptr;
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    // Whole, aligned huge pages, so that the kernel can back all of the block
    // with them; a refused request only leaves ordinary pages.
    if (bytes >= HugePageBytes && bytes <= size_t(-1) - HugePageBytes) {
        const size_t rounded = (bytes + HugePageBytes - 1) / HugePageBytes * HugePageBytes;
        void* block = std::aligned_alloc(HugePageBytes, rounded);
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

void freeLargeMemory(void* block)
{
    std::free(block);
}
