/*
 * Owns one zeroed block from LargeMemory, keeping the byte count that allocateZeroed() stores,
 * since freeZeroed() takes both back.
 */
#include "largebuffer.h"

#include "largememory.h"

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
    // The old block goes first, so two blocks are never held at once.
    release();
    if (size == 0)
        return true;
    memory = static_cast<unsigned char*>(LargeMemory::allocateZeroed(size, &bytes));
    return memory != nullptr;
}

void LargeBuffer::release()
{
    LargeMemory::freeZeroed(memory, bytes);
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
