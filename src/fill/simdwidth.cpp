/*
 * Settles how wide the vector code may be, from the processor and an environment variable.
 * simdWidth() passes the variable's text and the probed widest width to chooseSimdWidth(), which
 * compares it with the names simdWidthName() gives. The result is kept for the process, so later
 * changes to the variable have no effect.
 */
#include "simdwidth.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#if (defined(__SSE2__) || defined(_M_X64)) && defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#define VELLIFY_RUNTIME_CPU_CHECK 1
#endif

namespace {

constexpr SimdWidth AllWidths[] = { SimdWidth::Scalar, SimdWidth::Sse2, SimdWidth::Avx2, SimdWidth::Avx512 };

}

const char* simdWidthName(SimdWidth width)
{
    switch (width) {
    case SimdWidth::Avx512:
        return "avx512";
    case SimdWidth::Avx2:
        return "avx2";
    case SimdWidth::Sse2:
        return "sse2";
    case SimdWidth::Scalar:
        break;
    }
    return "scalar";
}

SimdWidth widestSimdWidth()
{
#if defined(VELLIFY_RUNTIME_CPU_CHECK)
    // Both are needed: AVX-512F has no 16-bit integer arithmetic on full registers, which BW adds.
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw"))
        return SimdWidth::Avx512;
    if (__builtin_cpu_supports("avx2"))
        return SimdWidth::Avx2;
    // Needs no check, as the macro is defined only where the build itself already assumes SSE2.
    return SimdWidth::Sse2;
#elif defined(_M_X64)
    // The 64-bit Windows compiler builds only the SSE2 forms.
    return SimdWidth::Sse2;
#else
    return SimdWidth::Scalar;
#endif
}

SimdWidth chooseSimdWidth(const char* request, SimdWidth widest, QString* note)
{
    if (request == nullptr || *request == '\0')
        return widest;
    for (SimdWidth width : AllWidths) {
        if (std::strcmp(request, simdWidthName(width)) != 0)
            continue;
        // Relies on the enumerators running from narrow to wide: avx512 (3) on an Avx2 (2)
        // processor fails here and gets Avx2 with a note.
        if (width <= widest)
            return width;
        *note = QStringLiteral("VELLIFY_SIMD=%1: this processor lacks it, using %2")
                    .arg(QLatin1String(request), QLatin1String(simdWidthName(widest)));
        return widest;
    }
    *note = QStringLiteral("VELLIFY_SIMD=%1: not one of avx512, avx2, sse2, scalar; using %2")
                .arg(QLatin1String(request), QLatin1String(simdWidthName(widest)));
    return widest;
}

SimdWidth simdWidth()
{
    // A function-local static: chosen once, thread-safely, and the note written once.
    static const SimdWidth chosen = [] {
        QString note;
        const SimdWidth width = chooseSimdWidth(std::getenv("VELLIFY_SIMD"), widestSimdWidth(), &note);
        if (!note.isEmpty())
            std::fprintf(stderr, "%s\n", note.toLocal8Bit().constData());
        return width;
    }();
    return chosen;
}
