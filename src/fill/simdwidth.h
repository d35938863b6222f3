#pragma once

#include <QString>

// The widest vector instructions the engine's fast paths may use. Every width
// gives the same sums, so the same pixels: the choice only moves the speed,
// and the tests run the engine once per width the build machine has.
enum class SimdWidth { Scalar, Sse2, Avx2, Avx512 };

// The width of this process, chosen once on first use: the environment
// variable VELLIFY_SIMD (avx512, avx2, sse2 or scalar) when set, else the
// widest the processor has. A width the processor lacks, or an unknown
// value, falls back as chooseSimdWidth() says, and the note is written once
// on standard error.
SimdWidth simdWidth();

// The widest width this processor runs (Scalar where the build has no vector
// code for it).
SimdWidth widestSimdWidth();

// The width for a request (null or empty: none) on a processor whose widest
// is widest: the request when the processor has it, else the next narrower
// one it has; an unknown request gets widest. note says why, where the
// request was not taken as it is.
SimdWidth chooseSimdWidth(const char* request, SimdWidth widest, QString* note);

// "avx512", "avx2", "sse2" or "scalar".
const char* simdWidthName(SimdWidth width);
