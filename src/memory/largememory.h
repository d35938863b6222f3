#pragma once

#include <cstddef>

// Memory for buffers as large as a photo, laid on transparent huge pages where
// the system has them (Linux): first touching megabytes page by page can cost
// more than the work done on them, and one fault per 2 MB instead of 512
// small ones turns hundreds of thousands of faults into a few hundred.
// Elsewhere plain heap memory. The one place that knows how.
class LargeMemory {
public:
    // Uninitialised memory from the heap, so that a process which keeps its
    // freed memory (vellify-fill for one photo) uses it again; a block of a
    // huge page or more lies on whole, aligned huge pages. Throws
    // std::bad_alloc when memory is short; 0 bytes give null. Freed by free().
    static void* allocate(size_t bytes);
    static void free(void* block);

    // Zeroed memory mapped afresh (its pages cost nothing until touched), from
    // half a megabyte on laid on whole huge pages. Null when memory is short;
    // *mappedBytes is what freeZeroed() needs back (bytes rounded up).
    static void* allocateZeroed(size_t bytes, size_t* mappedBytes);
    static void freeZeroed(void* block, size_t mappedBytes);

    // Asks for huge pages for the whole huge pages within bytes from start,
    // memory already had (a heap's room before it is used); a refusal only
    // leaves ordinary pages.
    static void adviseHugePages(void* start, size_t bytes);
};
