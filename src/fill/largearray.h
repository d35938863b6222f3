#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>

// Memory for a LargeArray: throw std::bad_alloc when it cannot be had; 0 bytes
// give a null pointer.
void* allocateLargeMemory(size_t bytes);
void freeLargeMemory(void* block);

// An array of plain values as large as a photo, left uninitialised: the fill
// writes every element it reads, so zeroing it first would only add a pass
// over memory (and the page faults with it). Where the platform has them, the
// memory is asked for in transparent huge pages, which turns hundreds of
// thousands of page faults of a big photo into a few hundred.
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
        memory.reset(static_cast<T*>(allocateLargeMemory(count * sizeof(T))));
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
            freeLargeMemory(block);
        }
    };

    std::unique_ptr<T, Free> memory;
    size_t length = 0;
};
