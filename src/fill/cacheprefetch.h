#pragma once

#include <QtGlobal>

#include <cstdint>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define VELLIFY_PREFETCH 1
#endif

// Asks for the cache line at address; only a hint, so it changes no result.
inline void prefetchLine(const void* address)
{
#ifdef VELLIFY_PREFETCH
    _mm_prefetch(static_cast<const char*>(address), _MM_HINT_T0);
#else
    Q_UNUSED(address);
#endif
}

// Asks for every cache line from first to last, both included.
template <typename T> inline void prefetchSpan(const T* first, const T* last)
{
    constexpr uintptr_t line = 64;
    const uintptr_t end = reinterpret_cast<uintptr_t>(last + 1);
    for (uintptr_t at = reinterpret_cast<uintptr_t>(first) & ~(line - 1); at < end; at += line)
        prefetchLine(reinterpret_cast<const void*>(at));
}
