// Byte searches and counts over a block, 16 bytes at a step where SSE2 is there (every x86-64).
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "vyrkestrum/host/types.h"

namespace vyr::detail {

// Finds the first byte equal to A or B; made once for many searches, since spreading the two
// bytes over a vector costs about as much as a short search.
class EitherByteFinder {
 public:
  EitherByteFinder(Byte A = 0, Byte B = 0) : FA(A), FB(B) {
#if defined(__SSE2__)
    FVA = _mm_set1_epi8(static_cast<char>(A));
    FVB = _mm_set1_epi8(static_cast<char>(B));
#endif
  }
  // Index of the first byte in P[0, N) equal to A or B, or N.
  std::size_t Find(const Byte* P, std::size_t N) const {
    std::size_t i = 0;
#if defined(__SSE2__)
    for (; i + 16 <= N; i += 16) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(P + i));
      const int mask = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, FVA), _mm_cmpeq_epi8(v, FVB)));
      if (mask != 0) return i + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
    }
#endif
    for (; i < N; ++i)
      if (P[i] == FA || P[i] == FB) return i;
    return N;
  }

 private:
  Byte FA, FB;
#if defined(__SSE2__)
  __m128i FVA, FVB;
#endif
};

inline std::size_t FindEitherByte(const Byte* P, std::size_t N, Byte A, Byte B) {
  return EitherByteFinder(A, B).Find(P, N);
}

// Number of bytes in P[0, N) equal to B.
inline std::size_t CountByte(const Byte* P, std::size_t N, Byte B) {
  std::size_t count = 0, i = 0;
#if defined(__SSE2__)
  const __m128i b = _mm_set1_epi8(static_cast<char>(B));
  while (i + 16 <= N) {
    // Per-lane counters of 8 bits, summed before they can overflow (255 steps).
    __m128i lanes = _mm_setzero_si128();
    for (int steps = 0; steps < 255 && i + 16 <= N; ++steps, i += 16)
      lanes = _mm_sub_epi8(lanes, _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(P + i)), b));
    const __m128i sums = _mm_sad_epu8(lanes, _mm_setzero_si128());
    count += static_cast<std::size_t>(_mm_cvtsi128_si32(sums)) +
             static_cast<std::size_t>(_mm_cvtsi128_si32(_mm_srli_si128(sums, 8)));
  }
#endif
  for (; i < N; ++i) count += P[i] == B;
  return count;
}

}  // namespace vyr::detail
