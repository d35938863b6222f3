/*
 * Holds a copy of the grid cells in the window around each donor and sums the colour distances
 * between those windows and a set of target colours. build() stores the copies slot by slot, with
 * all donors side by side within a slot, so one vector load reads the same window cell of several
 * donors. blockDistances() clears the sums and passes the entries on in groups of four to
 * addBlockDistances(), which starts with the widest vector code the processor offers and leaves
 * the rest to narrower code. build() has to run first, as it sets the stride that the other two
 * index with.
 */
#include "donorwindows.h"

#include <algorithm>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define VELLIFY_SSE2 1
#endif

// GCC and Clang can compile one function for AVX2 and choose it at run time,
// so the program still runs on processors without it.
#if defined(VELLIFY_SSE2) && defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#include <immintrin.h>
// This switch also covers the AVX-512 functions below; without it, the SSE2 code handles all
// donors.
#define VELLIFY_AVX2 1
#endif

namespace {

#ifdef VELLIFY_SSE2
// The colour distances of four cells to one target, the target's channels
// given as 16-bit lanes twice (one cell per half).
inline __m128i cellDistances(const quint32* cells, __m128i targetChannels)
{
    const __m128i colourBits = _mm_set1_epi32(int(FillGrid::ColourBits));
    const __m128i zero = _mm_setzero_si128();
    const __m128i candidate = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cells));
    // Words with a code above EmptyHole are greater than every bare colour.
    const __m128i usable = _mm_cmpgt_epi32(candidate, colourBits);
    // Takes the code out of the word so that it adds nothing to the distance. The target is not
    // masked, so its top byte must be 0, or its square would be counted with red's.
    const __m128i colour = _mm_and_si128(candidate, colourBits);
    const __m128i low = _mm_sub_epi16(targetChannels, _mm_unpacklo_epi8(colour, zero));
    const __m128i high = _mm_sub_epi16(targetChannels, _mm_unpackhi_epi8(colour, zero));
    // Per cell: blue² + green² in one lane and red² in the next.
    const __m128 lowSquares = _mm_castsi128_ps(_mm_madd_epi16(low, low));
    const __m128 highSquares = _mm_castsi128_ps(_mm_madd_epi16(high, high));
    // Lanes 0 and 2 of both inputs go to even, lanes 1 and 3 to odd, so their sum is one distance
    // per cell, in order. Target (10, 20, 30) against (13, 16, 30) gives 16 in even and 9 in odd,
    // together 25. The casts to float only change the type, not the bits.
    const __m128i even = _mm_castps_si128(_mm_shuffle_ps(lowSquares, highSquares, _MM_SHUFFLE(2, 0, 2, 0)));
    const __m128i odd = _mm_castps_si128(_mm_shuffle_ps(lowSquares, highSquares, _MM_SHUFFLE(3, 1, 3, 1)));
    const __m128i squares = _mm_add_epi32(even, odd);
    // SSE2 has no blend instruction, so two masks choose between the distance and the fixed
    // penalty.
    return _mm_or_si128(
        _mm_and_si128(usable, squares), _mm_andnot_si128(usable, _mm_set1_epi32(FillGrid::MissingCellPenalty)));
}
#endif

#ifdef VELLIFY_AVX2
// cellDistances() for eight cells: the unpacks and shuffles work within each
// 128-bit half, so the distances come out in the cells' order.
__attribute__((target("avx2"))) inline __m256i cellDistances8(const quint32* cells, __m256i targetChannels)
{
    const __m256i colourBits = _mm256_set1_epi32(int(FillGrid::ColourBits));
    const __m256i zero = _mm256_setzero_si256();
    const __m256i candidate = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(cells));
    const __m256i usable = _mm256_cmpgt_epi32(candidate, colourBits);
    const __m256i colour = _mm256_and_si256(candidate, colourBits);
    const __m256i low = _mm256_sub_epi16(targetChannels, _mm256_unpacklo_epi8(colour, zero));
    const __m256i high = _mm256_sub_epi16(targetChannels, _mm256_unpackhi_epi8(colour, zero));
    const __m256 lowSquares = _mm256_castsi256_ps(_mm256_madd_epi16(low, low));
    const __m256 highSquares = _mm256_castsi256_ps(_mm256_madd_epi16(high, high));
    const __m256i even = _mm256_castps_si256(_mm256_shuffle_ps(lowSquares, highSquares, _MM_SHUFFLE(2, 0, 2, 0)));
    const __m256i odd = _mm256_castps_si256(_mm256_shuffle_ps(lowSquares, highSquares, _MM_SHUFFLE(3, 1, 3, 1)));
    const __m256i squares = _mm256_add_epi32(even, odd);
    return _mm256_blendv_epi8(_mm256_set1_epi32(FillGrid::MissingCellPenalty), squares, usable);
}

__attribute__((target("avx2"))) inline __m256i targetChannels8(quint32 target)
{
    // Widens the target's bytes to 16-bit lanes, twice in each 128-bit half, so that one register
    // serves both the low and the high cells.
    return _mm256_unpacklo_epi8(_mm256_set1_epi32(int(target)), _mm256_setzero_si256());
}

// The four entries' distances added to sums for the donors from first on,
// eight at a time while eight remain before end; returns the first donor
// left for the four-wide code.
__attribute__((target("avx2"))) size_t addBlockDistancesAvx2(const quint32* cells0, const quint32* cells1,
    const quint32* cells2, const quint32* cells3, const quint32* targets, size_t first, size_t end, qint32* sums)
{
    const __m256i target0 = targetChannels8(targets[0]);
    const __m256i target1 = targetChannels8(targets[1]);
    const __m256i target2 = targetChannels8(targets[2]);
    const __m256i target3 = targetChannels8(targets[3]);
    size_t i = first;
    // From first = 4 to end = 24 this handles donors 4 to 19 and returns 20.
    for (; i + 8 <= end; i += 8) {
        const __m256i sum = _mm256_add_epi32(
            _mm256_add_epi32(cellDistances8(cells0 + i, target0), cellDistances8(cells1 + i, target1)),
            _mm256_add_epi32(cellDistances8(cells2 + i, target2), cellDistances8(cells3 + i, target3)));
        auto* out = reinterpret_cast<__m256i*>(sums + i);
        _mm256_storeu_si256(out, _mm256_add_epi32(_mm256_loadu_si256(out), sum));
    }
    return i;
}

bool processorHasAvx2()
{
    // The processor is asked on the first call only; later calls read the stored answer.
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

// cellDistances8() for sixteen cells, the unusable ones picked out by a mask.
__attribute__((target("avx512f,avx512bw"))) inline __m512i cellDistances16(const quint32* cells, __m512i targetChannels)
{
    const __m512i colourBits = _mm512_set1_epi32(int(FillGrid::ColourBits));
    const __m512i zero = _mm512_setzero_si512();
    const __m512i candidate = _mm512_loadu_si512(cells);
    // One bit per cell: the blend at the end takes the distance where it is 1 and the penalty
    // where it is 0.
    const __mmask16 usable = _mm512_cmpgt_epi32_mask(candidate, colourBits);
    const __m512i colour = _mm512_and_si512(candidate, colourBits);
    const __m512i low = _mm512_sub_epi16(targetChannels, _mm512_unpacklo_epi8(colour, zero));
    const __m512i high = _mm512_sub_epi16(targetChannels, _mm512_unpackhi_epi8(colour, zero));
    const __m512 lowSquares = _mm512_castsi512_ps(_mm512_madd_epi16(low, low));
    const __m512 highSquares = _mm512_castsi512_ps(_mm512_madd_epi16(high, high));
    const __m512i even = _mm512_castps_si512(_mm512_shuffle_ps(lowSquares, highSquares, _MM_SHUFFLE(2, 0, 2, 0)));
    const __m512i odd = _mm512_castps_si512(_mm512_shuffle_ps(lowSquares, highSquares, _MM_SHUFFLE(3, 1, 3, 1)));
    const __m512i squares = _mm512_add_epi32(even, odd);
    return _mm512_mask_blend_epi32(usable, _mm512_set1_epi32(FillGrid::MissingCellPenalty), squares);
}

// addBlockDistancesAvx2() sixteen donors at a time.
__attribute__((target("avx512f,avx512bw"))) size_t addBlockDistancesAvx512(const quint32* cells0, const quint32* cells1,
    const quint32* cells2, const quint32* cells3, const quint32* targets, size_t first, size_t end, qint32* sums)
{
    const __m512i zero = _mm512_setzero_si512();
    const __m512i target0 = _mm512_unpacklo_epi8(_mm512_set1_epi32(int(targets[0])), zero);
    const __m512i target1 = _mm512_unpacklo_epi8(_mm512_set1_epi32(int(targets[1])), zero);
    const __m512i target2 = _mm512_unpacklo_epi8(_mm512_set1_epi32(int(targets[2])), zero);
    const __m512i target3 = _mm512_unpacklo_epi8(_mm512_set1_epi32(int(targets[3])), zero);
    size_t i = first;
    for (; i + 16 <= end; i += 16) {
        const __m512i sum = _mm512_add_epi32(
            _mm512_add_epi32(cellDistances16(cells0 + i, target0), cellDistances16(cells1 + i, target1)),
            _mm512_add_epi32(cellDistances16(cells2 + i, target2), cellDistances16(cells3 + i, target3)));
        _mm512_storeu_si512(sums + i, _mm512_add_epi32(_mm512_loadu_si512(sums + i), sum));
    }
    return i;
}

bool processorHasAvx512()
{
    // Both parts are needed: the 32-bit steps belong to F, the byte unpacking and the 16-bit
    // subtraction and multiplication to BW.
    static const bool has = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw");
    return has;
}
#endif

#ifndef VELLIFY_SSE2
// The one-cell form for builds without SSE2. A usable cell gives at most 3 * 255 * 255 = 195075.
inline int cellDistance(quint32 word, quint32 target)
{
    if (word < FillGrid::FirstUsableWord)
        return FillGrid::MissingCellPenalty;
    const int dr = int((target >> 16) & 0xFF) - int((word >> 16) & 0xFF);
    const int dg = int((target >> 8) & 0xFF) - int((word >> 8) & 0xFF);
    const int db = int(target & 0xFF) - int(word & 0xFF);
    return dr * dr + dg * dg + db * db;
}
#endif

}

// Copies the windows out of words, a grid of width x height cells stored row by row. x and y hold
// one position per donor and must be equally long, and both steps must be non-zero. The windows
// are copies, so a later change to words does not show in them by itself.
void DonorWindows::build(const quint32* words, int width, int height, const std::vector<qint32>& x,
    const std::vector<qint32>& y, int latticeStepX, int latticeStepY)
{
    stepX = latticeStepX;
    stepY = latticeStepY;
    donorColumn.resize(x.size());
    donorRow.resize(y.size());
    for (size_t donor = 0; donor < x.size(); ++donor) {
        donorColumn[donor] = x[donor] / stepX;
        donorRow[donor] = y[donor] / stepY;
    }
    // Rounds the donor count up to a multiple of four, 5 to 8 for example, so that four-wide loads
    // stay within a slot's row.
    stride = (x.size() + 3) / 4 * 4;
    constexpr int side = 2 * Radius + 1;
    // Padding cells and window cells outside the grid keep this 0, which the distance code counts
    // as unusable and charges with the penalty.
    cells.assign(size_t(side * side) * stride, 0);
    nearHoles.clear();
    for (size_t donor = 0; donor < x.size(); ++donor) {
        bool holdsHole = false;
        for (int dy = -Radius; dy <= Radius; ++dy) {
            const qint64 cellY = y[donor] + qint64(dy) * stepY;
            if (cellY < 0 || cellY >= height)
                continue;
            for (int dx = -Radius; dx <= Radius; ++dx) {
                // Window cells lie whole lattice steps apart: dx = 2 with a step of 4 reads the
                // cell 8 columns to the right.
                const qint64 cellX = x[donor] + qint64(dx) * stepX;
                if (cellX < 0 || cellX >= width)
                    continue;
                const quint32 word = words[size_t(cellX) + size_t(cellY) * size_t(width)];
                // With a stride of 8, donor 5 in slot 3 goes to index 3 * 8 + 5 = 29.
                cells[size_t(slotOf(dx, dy)) * stride + donor] = word;
                holdsHole = holdsHole || (word >> FillGrid::CodeShift) <= FillGrid::FilledHole;
            }
        }
        // Each donor is added at most once, in ascending order. Positions outside the grid do not
        // count as holes.
        if (holdsHole)
            nearHoles.push_back(int(donor));
    }
}

// Overwrites sums, which is indexed by donor number and not from firstDonor. entries must be a
// multiple of four, because each pass reads four slots and four targets. firstDonor must be one
// too, or the four-wide loop would step past end.
void DonorWindows::blockDistances(
    const int* windowSlots, const quint32* targets, int entries, int firstDonor, int endDonor, qint32* sums) const
{
    const size_t first = size_t(firstDonor);
    // An endDonor of 6 becomes 8, so sums needs room up to the rounded end, and the entries past
    // endDonor are written as well.
    const size_t end = std::min((size_t(endDonor) + 3) / 4 * 4, stride);
    // The passes below add to what is there, so the range has to start at 0.
    std::fill(sums + first, sums + end, 0);
    for (int e = 0; e < entries; e += 4)
        addBlockDistances(windowSlots + e, targets + e, first, end, sums);
}

void DonorWindows::addBlockDistances(
    const int* windowSlots, const quint32* targets, size_t first, size_t end, qint32* sums) const
{
    const quint32* cells0 = &cells[size_t(windowSlots[0]) * stride];
    const quint32* cells1 = &cells[size_t(windowSlots[1]) * stride];
    const quint32* cells2 = &cells[size_t(windowSlots[2]) * stride];
    const quint32* cells3 = &cells[size_t(windowSlots[3]) * stride];
    size_t i = first;
#ifdef VELLIFY_AVX2
    // These steps follow one another, each taking over at i. For 28 donors from 0, AVX-512 handles
    // 16, AVX2 the next 8 and the SSE2 loop the last 4. A processor without the wider sets leaves
    // i at first.
    if (processorHasAvx512())
        i = addBlockDistancesAvx512(cells0, cells1, cells2, cells3, targets, first, end, sums);
    if (processorHasAvx2())
        i = addBlockDistancesAvx2(cells0, cells1, cells2, cells3, targets, i, end, sums);
#endif
#ifdef VELLIFY_SSE2
    const __m128i zero = _mm_setzero_si128();
    const __m128i target0 = _mm_unpacklo_epi8(_mm_set1_epi32(int(targets[0])), zero);
    const __m128i target1 = _mm_unpacklo_epi8(_mm_set1_epi32(int(targets[1])), zero);
    const __m128i target2 = _mm_unpacklo_epi8(_mm_set1_epi32(int(targets[2])), zero);
    const __m128i target3 = _mm_unpacklo_epi8(_mm_set1_epi32(int(targets[3])), zero);
    // Both i and end are multiples of four here, so the loop stops exactly at end with no single
    // donors left over.
    for (; i < end; i += 4) {
        const __m128i sum
            = _mm_add_epi32(_mm_add_epi32(cellDistances(cells0 + i, target0), cellDistances(cells1 + i, target1)),
                _mm_add_epi32(cellDistances(cells2 + i, target2), cellDistances(cells3 + i, target3)));
        auto* out = reinterpret_cast<__m128i*>(sums + i);
        _mm_storeu_si128(out, _mm_add_epi32(_mm_loadu_si128(out), sum));
    }
#else
    // Without vector code, i still equals first, and each donor in the range is summed on its own.
    for (; i < end; ++i) {
        sums[i] += cellDistance(cells0[i], targets[0]) + cellDistance(cells1[i], targets[1])
            + cellDistance(cells2[i], targets[2]) + cellDistance(cells3[i], targets[3]);
    }
#endif
}
