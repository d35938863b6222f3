/*
 * Scores four neighbourhood entries against a run of donors and adds the results to one running
 * sum per donor, sixteen, eight, four or one donor at a time. The vector forms widen every colour
 * to 16-bit channels, square the differences in pairs and put the penalty in the lanes of unusable
 * cells. They take whole blocks only and return where they stopped, so that index can be passed as
 * first to the next narrower form, with the plain one finishing the range. A form the build lacks
 * returns first unchanged, so the same chain of calls works there too.
 */
#include "patchdistance.h"

// GCC and Clang compile a function for AVX2 or AVX-512 alone and let the
// program choose it at run time, so the program still runs without them.
#if defined(VELLIFY_SSE2) && defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#include <immintrin.h>
// Decides which bodies the two wide functions get further down: the vector loops, or ones that do
// no work. Both names are defined either way, so code that calls them links on every platform.
#define VELLIFY_WIDE_VECTORS 1
#endif

namespace patchdistance {

namespace {

#ifdef VELLIFY_SSE2
    // colourDistance() of four cells to one target, whose channels are given as
    // 16-bit lanes twice (one cell per half): the same products and the same
    // usable test as the plain formula, one cell a lane.
    inline __m128i cellDistances4(const quint32* cells, __m128i targetChannels)
    {
        const __m128i colourBits = _mm_set1_epi32(int(FillGrid::ColourBits));
        const __m128i zero = _mm_setzero_si128();
        const __m128i candidate = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cells));
        // The compare is signed, so it agrees with the plain unsigned test only for words below
        // 0x80000000; a word with its top bit set would compare as negative.
        const __m128i usable = _mm_cmpgt_epi32(candidate, colourBits);
        // Without the mask the code above the colour would land in the fourth 16-bit lane and its
        // square would be added to red's. The target must be a bare 0xRRGGBB for the same reason.
        const __m128i colour = _mm_and_si128(candidate, colourBits);
        // low holds cells 0 and 1, high cells 2 and 3. With target 0x102030 and colour 0x0F1E2D
        // the lanes are 3, 2, 1, 0, which the multiply-add turns into 9 + 4 = 13 and 1, so the
        // cell's distance is 14.
        const __m128i low = _mm_sub_epi16(targetChannels, _mm_unpacklo_epi8(colour, zero));
        const __m128i high = _mm_sub_epi16(targetChannels, _mm_unpackhi_epi8(colour, zero));
        // Per cell: blue² + green² in one lane and red² in the next.
        const __m128 lowSquares = _mm_castsi128_ps(_mm_madd_epi16(low, low));
        const __m128 highSquares = _mm_castsi128_ps(_mm_madd_epi16(high, high));
        // The casts to float only relabel the bits, because the shuffle that picks lanes from two
        // registers is a float one. even gets the blue and green sums of cells 0 to 3, odd their
        // red squares, both in cell order.
        const __m128i even = _mm_castps_si128(_mm_shuffle_ps(lowSquares, highSquares, _MM_SHUFFLE(2, 0, 2, 0)));
        const __m128i odd = _mm_castps_si128(_mm_shuffle_ps(lowSquares, highSquares, _MM_SHUFFLE(3, 1, 3, 1)));
        const __m128i squares = _mm_add_epi32(even, odd);
        return _mm_or_si128(
            _mm_and_si128(usable, squares), _mm_andnot_si128(usable, _mm_set1_epi32(MissingCellPenalty)));
    }
#endif

#ifdef VELLIFY_WIDE_VECTORS
    // cellDistances4() for eight cells: the unpacks and shuffles work within each
    // 128-bit half, so the distances come out in the cells' order.
    __attribute__((target("avx2"))) inline __m256i cellDistances8(const quint32* cells, __m256i targetChannels)
    {
        const __m256i colourBits = _mm256_set1_epi32(int(FillGrid::ColourBits));
        const __m256i zero = _mm256_setzero_si256();
        const __m256i candidate = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(cells));
        const __m256i usable = _mm256_cmpgt_epi32(candidate, colourBits);
        const __m256i colour = _mm256_and_si256(candidate, colourBits);
        // Here low holds cells 0, 1, 4 and 5 and high cells 2, 3, 6 and 7; the shuffles below join
        // them to 0 to 3 in one half and 4 to 7 in the other.
        const __m256i low = _mm256_sub_epi16(targetChannels, _mm256_unpacklo_epi8(colour, zero));
        const __m256i high = _mm256_sub_epi16(targetChannels, _mm256_unpackhi_epi8(colour, zero));
        const __m256 lowSquares = _mm256_castsi256_ps(_mm256_madd_epi16(low, low));
        const __m256 highSquares = _mm256_castsi256_ps(_mm256_madd_epi16(high, high));
        const __m256i even = _mm256_castps_si256(_mm256_shuffle_ps(lowSquares, highSquares, _MM_SHUFFLE(2, 0, 2, 0)));
        const __m256i odd = _mm256_castps_si256(_mm256_shuffle_ps(lowSquares, highSquares, _MM_SHUFFLE(3, 1, 3, 1)));
        const __m256i squares = _mm256_add_epi32(even, odd);
        // The blend takes squares where the mask byte's top bit is set; the compare filled whole
        // lanes, so a lane is never mixed from both.
        return _mm256_blendv_epi8(_mm256_set1_epi32(MissingCellPenalty), squares, usable);
    }

    // Widens a target to blue, green, red, 0 in 16-bit lanes, repeated across the register, so the
    // same value serves both the low and the high cells. It carries the same target attribute as
    // its caller, which lets the compiler inline it there.
    __attribute__((target("avx2"))) inline __m256i targetChannels8(quint32 target)
    {
        return _mm256_unpacklo_epi8(_mm256_set1_epi32(int(target)), _mm256_setzero_si256());
    }

    // cellDistances8() for sixteen cells, the unusable ones picked out by a mask.
    __attribute__((target("avx512f,avx512bw"))) inline __m512i cellDistances16(
        const quint32* cells, __m512i targetChannels)
    {
        const __m512i colourBits = _mm512_set1_epi32(int(FillGrid::ColourBits));
        const __m512i zero = _mm512_setzero_si512();
        const __m512i candidate = _mm512_loadu_si512(cells);
        const __mmask16 usable = _mm512_cmpgt_epi32_mask(candidate, colourBits);
        const __m512i colour = _mm512_and_si512(candidate, colourBits);
        // The byte unpacks and the 16-bit subtract and multiply-add are what need avx512bw; the
        // 32-bit steps need only avx512f.
        const __m512i low = _mm512_sub_epi16(targetChannels, _mm512_unpacklo_epi8(colour, zero));
        const __m512i high = _mm512_sub_epi16(targetChannels, _mm512_unpackhi_epi8(colour, zero));
        const __m512 lowSquares = _mm512_castsi512_ps(_mm512_madd_epi16(low, low));
        const __m512 highSquares = _mm512_castsi512_ps(_mm512_madd_epi16(high, high));
        const __m512i even = _mm512_castps_si512(_mm512_shuffle_ps(lowSquares, highSquares, _MM_SHUFFLE(2, 0, 2, 0)));
        const __m512i odd = _mm512_castps_si512(_mm512_shuffle_ps(lowSquares, highSquares, _MM_SHUFFLE(3, 1, 3, 1)));
        const __m512i squares = _mm512_add_epi32(even, odd);
        // A set mask bit picks the last argument, so usable cells get their squares and the others
        // the penalty.
        return _mm512_mask_blend_epi32(usable, _mm512_set1_epi32(MissingCellPenalty), squares);
    }
#endif

}

#ifdef VELLIFY_WIDE_VECTORS
// May only be called on a processor that has both AVX-512 extensions named here; nothing inside
// checks for them.
__attribute__((target("avx512f,avx512bw"))) size_t addWindowDistancesAvx512(
    const quint32* const* cells, const quint32* targets, size_t first, size_t end, qint32* sums)
{
    const __m512i zero = _mm512_setzero_si512();
    // The targets are the same for every donor, so they are widened once, before the loop.
    const __m512i target0 = _mm512_unpacklo_epi8(_mm512_set1_epi32(int(targets[0])), zero);
    const __m512i target1 = _mm512_unpacklo_epi8(_mm512_set1_epi32(int(targets[1])), zero);
    const __m512i target2 = _mm512_unpacklo_epi8(_mm512_set1_epi32(int(targets[2])), zero);
    const __m512i target3 = _mm512_unpacklo_epi8(_mm512_set1_epi32(int(targets[3])), zero);
    size_t i = first;
    // For first 0 and end 37 this loop does donors 0 to 31 and returns 32. The AVX2 form then
    // finds no full block of eight, the SSE2 form does 32 to 35, and the plain form does 36.
    for (; i + 16 <= end; i += 16) {
        const __m512i sum = _mm512_add_epi32(
            _mm512_add_epi32(cellDistances16(cells[0] + i, target0), cellDistances16(cells[1] + i, target1)),
            _mm512_add_epi32(cellDistances16(cells[2] + i, target2), cellDistances16(cells[3] + i, target3)));
        // Adds to what earlier calls left in sums. The unaligned load and store let a block start
        // at any donor.
        _mm512_storeu_si512(sums + i, _mm512_add_epi32(_mm512_loadu_si512(sums + i), sum));
    }
    return i;
}

// Needs a processor with AVX2, which the caller has to establish first.
__attribute__((target("avx2"))) size_t addWindowDistancesAvx2(
    const quint32* const* cells, const quint32* targets, size_t first, size_t end, qint32* sums)
{
    const __m256i target0 = targetChannels8(targets[0]);
    const __m256i target1 = targetChannels8(targets[1]);
    const __m256i target2 = targetChannels8(targets[2]);
    const __m256i target3 = targetChannels8(targets[3]);
    size_t i = first;
    // The bound is written as an addition because end - 8 would wrap round to a huge unsigned
    // value for an end below 8.
    for (; i + 8 <= end; i += 8) {
        const __m256i sum = _mm256_add_epi32(
            _mm256_add_epi32(cellDistances8(cells[0] + i, target0), cellDistances8(cells[1] + i, target1)),
            _mm256_add_epi32(cellDistances8(cells[2] + i, target2), cellDistances8(cells[3] + i, target3)));
        auto* out = reinterpret_cast<__m256i*>(sums + i);
        _mm256_storeu_si256(out, _mm256_add_epi32(_mm256_loadu_si256(out), sum));
    }
    return i;
}
#else
// Without the wide forms every donor is left to the narrower ones.
size_t addWindowDistancesAvx512(const quint32* const*, const quint32*, size_t first, size_t, qint32*)
{
    return first;
}

size_t addWindowDistancesAvx2(const quint32* const*, const quint32*, size_t first, size_t, qint32*)
{
    return first;
}
#endif

// Needs no run-time check: where the build has SSE2 the whole program is compiled for it, and
// elsewhere the function leaves every donor to the plain form.
size_t addWindowDistancesSse2(
    const quint32* const* cells, const quint32* targets, size_t first, size_t end, qint32* sums)
{
#ifdef VELLIFY_SSE2
    const __m128i zero = _mm_setzero_si128();
    const __m128i target0 = _mm_unpacklo_epi8(_mm_set1_epi32(int(targets[0])), zero);
    const __m128i target1 = _mm_unpacklo_epi8(_mm_set1_epi32(int(targets[1])), zero);
    const __m128i target2 = _mm_unpacklo_epi8(_mm_set1_epi32(int(targets[2])), zero);
    const __m128i target3 = _mm_unpacklo_epi8(_mm_set1_epi32(int(targets[3])), zero);
    size_t i = first;
    for (; i + 4 <= end; i += 4) {
        const __m128i sum
            = _mm_add_epi32(_mm_add_epi32(cellDistances4(cells[0] + i, target0), cellDistances4(cells[1] + i, target1)),
                _mm_add_epi32(cellDistances4(cells[2] + i, target2), cellDistances4(cells[3] + i, target3)));
        auto* out = reinterpret_cast<__m128i*>(sums + i);
        _mm_storeu_si128(out, _mm_add_epi32(_mm_loadu_si128(out), sum));
    }
    return i;
#else
    Q_UNUSED(cells);
    Q_UNUSED(targets);
    Q_UNUSED(end);
    Q_UNUSED(sums);
    return first;
#endif
}

// Takes any number of donors, so it can finish what the wider forms leave or do the whole range
// alone; sums stays untouched when first equals end.
size_t addWindowDistancesPlain(
    const quint32* const* cells, const quint32* targets, size_t first, size_t end, qint32* sums)
{
    for (size_t i = first; i < end; ++i)
        sums[i] += fourColourDistances(targets, cells[0][i], cells[1][i], cells[2][i], cells[3][i]);
    return end;
}

}
