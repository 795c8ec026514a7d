#include "host/cpu/line_ends.h"

#include "host/cpu/cpu_paths.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(VYR_X86_AVX2)
#include <immintrin.h>
#endif

namespace vyr::detail {

namespace {

constexpr unsigned char CR = '\r', LF = '\n';

// The count works on neighbouring pairs: for every j in [1, N) one end when P[j - 1] is a CR or
// P[j] is an LF (a CR LF pair counts once). That covers every CR but the last byte's and every
// LF but the first byte's; the caller adds those two. The wide paths compare a vector and the
// same vector one byte on, and stop where the next step would read past P[N - 1].

std::size_t PairEndsBytes(const unsigned char* P, std::size_t From, std::size_t N) {
  std::size_t count = 0;
  for (std::size_t i = From; i + 1 < N; ++i) count += P[i] == CR || P[i + 1] == LF;
  return count;
}

#if defined(__SSE2__)
std::size_t PairEndsSse2(const unsigned char* P, std::size_t N) {
  const __m128i cr = _mm_set1_epi8(static_cast<char>(CR)), lf = _mm_set1_epi8(static_cast<char>(LF));
  std::size_t count = 0, i = 0;
  while (i + 17 <= N) {
    // Per-lane counters of 8 bits, summed before they can overflow (255 steps).
    __m128i lanes = _mm_setzero_si128();
    for (int steps = 0; steps < 255 && i + 17 <= N; ++steps, i += 16) {
      const __m128i before = _mm_loadu_si128(reinterpret_cast<const __m128i*>(P + i));
      const __m128i at = _mm_loadu_si128(reinterpret_cast<const __m128i*>(P + i + 1));
      lanes = _mm_sub_epi8(lanes, _mm_or_si128(_mm_cmpeq_epi8(before, cr), _mm_cmpeq_epi8(at, lf)));
    }
    const __m128i sums = _mm_sad_epu8(lanes, _mm_setzero_si128());
    count += static_cast<std::size_t>(_mm_cvtsi128_si32(sums)) +
             static_cast<std::size_t>(_mm_cvtsi128_si32(_mm_srli_si128(sums, 8)));
  }
  return count + PairEndsBytes(P, i, N);
}
#endif

#if defined(VYR_X86_AVX2)
__attribute__((target("avx2"))) std::size_t PairEndsAvx2(const unsigned char* P, std::size_t N) {
  const __m256i cr = _mm256_set1_epi8(static_cast<char>(CR)), lf = _mm256_set1_epi8(static_cast<char>(LF));
  std::size_t count = 0, i = 0;
  while (i + 33 <= N) {
    __m256i lanes = _mm256_setzero_si256();
    for (int steps = 0; steps < 255 && i + 33 <= N; ++steps, i += 32) {
      const __m256i before = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(P + i));
      const __m256i at = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(P + i + 1));
      lanes = _mm256_sub_epi8(lanes, _mm256_or_si256(_mm256_cmpeq_epi8(before, cr), _mm256_cmpeq_epi8(at, lf)));
    }
    const __m256i sums = _mm256_sad_epu8(lanes, _mm256_setzero_si256());
    const __m128i half = _mm_add_epi64(_mm256_castsi256_si128(sums), _mm256_extracti128_si256(sums, 1));
    count += static_cast<std::size_t>(_mm_cvtsi128_si64(half)) +
             static_cast<std::size_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(half, half)));
  }
  return count + PairEndsBytes(P, i, N);
}
#endif

std::size_t PairEnds(const unsigned char* P, std::size_t N) {
#if defined(VYR_X86_AVX2)
  if (CpuPathCeiling() >= cplAvx2 && CpuHasAvx2()) return PairEndsAvx2(P, N);
#endif
#if defined(__SSE2__)
  if (CpuPathCeiling() >= cplSse) return PairEndsSse2(P, N);
#endif
  return PairEndsBytes(P, 0, N);
}

}  // namespace

std::size_t CountLineEnds(const unsigned char* P, std::size_t N, bool AfterCR) {
  if (N == 0) return 0;
  return PairEnds(P, N) + (P[0] == LF && !AfterCR) + (P[N - 1] == CR);
}

}  // namespace vyr::detail
