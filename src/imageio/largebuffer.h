#pragma once

#include <cstddef>

// Zeroed memory for a big working buffer that lives for one operation:
// LargeMemory's zeroed form (huge pages where the system has them).
class LargeBuffer {
public:
    LargeBuffer();
    ~LargeBuffer();
    LargeBuffer(const LargeBuffer&) = delete;
    LargeBuffer& operator=(const LargeBuffer&) = delete;

    // bytes of zeroed memory in place of what was held; false, holding
    // nothing, when memory is short.
    bool allocate(size_t bytes);
    void release();

    unsigned char* data() const;
    size_t size() const;

private:
    unsigned char* memory;
    size_t bytes;
};
