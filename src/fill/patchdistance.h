#pragma once

#include "fillgrid.h"

#include <QtGlobal>

#include <cstddef>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define VELLIFY_SSE2 1
#endif

// The patch distance between a hole's neighbourhood and a candidate: for every
// neighbourhood entry, the squared differences of the three channels between
// the entry's colour and the colour of the candidate's cell at the entry's
// offset, plus, with guide lines, the same of the guide colours times the
// guide weight; MissingCellPenalty alone where that cell lies outside the
// grid or has no usable colour. Every term is non-negative, so a sum that has
// reached the best so far can stop there.
//
// The plain formula comes first; every fast form below computes the same
// integer sum, and each says why. Which forms run is chosen by simdWidth();
// the scalar ones are compiled everywhere.
namespace patchdistance {

constexpr int MissingCellPenalty = FillGrid::MissingCellPenalty;

inline int red(quint32 word)
{
    return int((word >> 16) & 0xFF);
}

inline int green(quint32 word)
{
    return int((word >> 8) & 0xFF);
}

inline int blue(quint32 word)
{
    return int(word & 0xFF);
}

// The plain formula of one entry: target is the entry's colour (0xRRGGBB),
// word the candidate's cell.
inline int colourDistance(quint32 target, quint32 word)
{
    if (word < FillGrid::FirstUsableWord)
        return MissingCellPenalty;
    const int dr = red(target) - red(word);
    const int dg = green(target) - green(word);
    const int db = blue(target) - blue(word);
    return dr * dr + dg * dg + db * db;
}

// The guide term of one entry whose cell is usable; squareTable[d + 256] is
// d * d times the guide weight.
inline int guideDistance(quint32 target, quint32 guide, const int* squareTable)
{
    return squareTable[red(target) - red(guide) + 256] + squareTable[green(target) - green(guide) + 256]
        + squareTable[blue(target) - blue(guide) + 256];
}

// Four entries by the plain formula: targets and words are four each.
inline int fourColourDistances(const quint32* targets, quint32 w0, quint32 w1, quint32 w2, quint32 w3)
{
    return colourDistance(targets[0], w0) + colourDistance(targets[1], w1) + colourDistance(targets[2], w2)
        + colourDistance(targets[3], w3);
}

#ifdef VELLIFY_SSE2
// Per lane, the squared differences of the three channels of two words, times
// factor when Weighted. The same products as the plain formula: each channel
// difference lies in -255..255, its square (times a factor of at most 128)
// fits 16-bit lanes' 32-bit pairwise sums exactly, and the fourth byte is 0
// on both sides.
template <bool Weighted> inline __m128i channelSquares(__m128i target, __m128i candidate, __m128i factor)
{
    const __m128i colourBits = _mm_set1_epi32(int(FillGrid::ColourBits));
    const __m128i zero = _mm_setzero_si128();
    const __m128i colour = _mm_and_si128(candidate, colourBits);
    const __m128i low = _mm_sub_epi16(_mm_unpacklo_epi8(target, zero), _mm_unpacklo_epi8(colour, zero));
    const __m128i high = _mm_sub_epi16(_mm_unpackhi_epi8(target, zero), _mm_unpackhi_epi8(colour, zero));
    // Per entry: blue² + green² in one lane and red² in the next, times factor.
    const __m128 lowSquares = _mm_castsi128_ps(_mm_madd_epi16(low, Weighted ? _mm_mullo_epi16(low, factor) : low));
    const __m128 highSquares = _mm_castsi128_ps(_mm_madd_epi16(high, Weighted ? _mm_mullo_epi16(high, factor) : high));
    const __m128i even = _mm_castps_si128(_mm_shuffle_ps(lowSquares, highSquares, _MM_SHUFFLE(2, 0, 2, 0)));
    const __m128i odd = _mm_castps_si128(_mm_shuffle_ps(lowSquares, highSquares, _MM_SHUFFLE(3, 1, 3, 1)));
    return _mm_add_epi32(even, odd);
}

// All ones in the lanes whose word may be used: words with a code above
// EmptyHole are greater than every bare colour, the plain formula's test.
inline __m128i usableLanes(__m128i words)
{
    return _mm_cmpgt_epi32(words, _mm_set1_epi32(int(FillGrid::ColourBits)));
}

// The four lanes added: integer addition, so in any order the same sum.
inline int laneSum(__m128i lanes)
{
    lanes = _mm_add_epi32(lanes, _mm_shuffle_epi32(lanes, _MM_SHUFFLE(1, 0, 3, 2)));
    lanes = _mm_add_epi32(lanes, _mm_shuffle_epi32(lanes, _MM_SHUFFLE(2, 3, 0, 1)));
    return _mm_cvtsi128_si32(lanes);
}
#endif

// fourColourDistances() in one SSE2 register where Vector: one entry a lane,
// the penalty chosen per lane by the same test.
template <bool Vector>
inline int fourColourDistancesAs(const quint32* targets, quint32 w0, quint32 w1, quint32 w2, quint32 w3)
{
#ifdef VELLIFY_SSE2
    if (Vector) {
        const __m128i candidate = _mm_set_epi32(int(w3), int(w2), int(w1), int(w0));
        const __m128i target = _mm_loadu_si128(reinterpret_cast<const __m128i*>(targets));
        const __m128i squares = channelSquares<false>(target, candidate, target);
        const __m128i usable = usableLanes(candidate);
        return laneSum(
            _mm_or_si128(_mm_and_si128(usable, squares), _mm_andnot_si128(usable, _mm_set1_epi32(MissingCellPenalty))));
    }
#endif
    return fourColourDistances(targets, w0, w1, w2, w3);
}

// The guide terms of four entries whose words are w0 to w3 and guides g0 to
// g3, an unusable cell counting none (its penalty is in the colour term);
// factor is the whole guide weight, at most 128.
template <bool Vector>
inline int fourGuideDistancesAs(const quint32* targetGuides, quint32 w0, quint32 w1, quint32 w2, quint32 w3, quint32 g0,
    quint32 g1, quint32 g2, quint32 g3, int factor, const int* squareTable)
{
#ifdef VELLIFY_SSE2
    if (Vector) {
        const __m128i usable = usableLanes(_mm_set_epi32(int(w3), int(w2), int(w1), int(w0)));
        const __m128i guide = _mm_set_epi32(int(g3), int(g2), int(g1), int(g0));
        const __m128i target = _mm_loadu_si128(reinterpret_cast<const __m128i*>(targetGuides));
        const __m128i squares = channelSquares<true>(target, guide, _mm_set1_epi16(qint16(factor)));
        return laneSum(_mm_and_si128(usable, squares));
    }
#endif
    Q_UNUSED(factor);
    auto term = [squareTable](quint32 target, quint32 word, quint32 guide) {
        return word < FillGrid::FirstUsableWord ? 0 : guideDistance(target, guide, squareTable);
    };
    return term(targetGuides[0], w0, g0) + term(targetGuides[1], w1, g1) + term(targetGuides[2], w2, g2)
        + term(targetGuides[3], w3, g3);
}

// The donor windows' form: four entries scored against many donors at once.
// cells[e] points at the words of entry e's window slot, one per donor;
// targets[e] is entry e's colour. Adds to sums[i], for every donor i from
// first to end, the four entries' colourDistance(). Each returns the first
// donor it left (the wider forms stop where fewer than their width remain);
// every donor's sum is its own lane's, so widths can take turns over one range.
size_t addWindowDistancesAvx512(
    const quint32* const* cells, const quint32* targets, size_t first, size_t end, qint32* sums);
size_t addWindowDistancesAvx2(
    const quint32* const* cells, const quint32* targets, size_t first, size_t end, qint32* sums);
size_t addWindowDistancesSse2(
    const quint32* const* cells, const quint32* targets, size_t first, size_t end, qint32* sums);
size_t addWindowDistancesPlain(
    const quint32* const* cells, const quint32* targets, size_t first, size_t end, qint32* sums);

}
