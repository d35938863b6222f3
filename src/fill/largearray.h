#pragma once

#include "largememory.h"

#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>

// An array of plain values as large as a photo, left uninitialised: the fill
// writes every element it reads, so zeroing it first would only add a pass
// over memory (and the page faults with it). The memory is LargeMemory's
// (huge pages where the platform has them).
template <typename T> class LargeArray {
    static_assert(std::is_trivially_copyable<T>::value && std::is_trivially_destructible<T>::value,
        "LargeArray holds plain values only");

public:
    // Replaces the content by count uninitialised elements. Throws
    // std::bad_alloc, leaving the array empty, when the memory cannot be had.
    void allocate(size_t count)
    {
        release();
        if (count > size_t(-1) / sizeof(T))
            throw std::bad_alloc();
        memory.reset(static_cast<T*>(LargeMemory::allocate(count * sizeof(T))));
        length = count;
    }

    void release()
    {
        memory.reset();
        length = 0;
    }

    T* data()
    {
        return memory.get();
    }
    const T* data() const
    {
        return memory.get();
    }
    T& operator[](size_t i)
    {
        return memory.get()[i];
    }
    const T& operator[](size_t i) const
    {
        return memory.get()[i];
    }
    size_t size() const
    {
        return length;
    }
    bool empty() const
    {
        return length == 0;
    }

private:
    struct Free {
        void operator()(T* block) const
        {
            LargeMemory::free(block);
        }
    };

    std::unique_ptr<T, Free> memory;
    size_t length = 0;
};
