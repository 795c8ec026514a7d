// SHA-1 compression with the x86 SHA extensions: each SHA1RNDS4 does four rounds; the
// message schedule runs four words at a time through SHA1MSG1/SHA1MSG2.
#include "host/cpu/cpu_paths.h"
#include "dstruct/sha1_engine.h"

#ifdef VYR_X86
#include <immintrin.h>
#endif

namespace vyr::detail {

#ifdef VYR_X86

#define VYR_TARGET_SHA __attribute__((target("sha,sse4.1")))

// Rounds 4G .. 4G+3 with the message quad Q_G in Q[G % 4]. The schedule runs ahead of the
// rounds: Q_n = msg2(msg1(Q_n-4, Q_n-3) ^ Q_n-2, Q_n-1) is started in group n-3, continued in
// group n-2 and finished in group n-1, so no round waits for it. E enters as E plus Q_0 in group 0
// and as the A value saved one group earlier after that.
#define VYR_SHA1_GROUP(G)                                                                        \
  do {                                                                                           \
    const __m128i ew = (G == 0) ? _mm_add_epi32(e, Q[0]) : _mm_sha1nexte_epu32(prevA, Q[G & 3]); \
    if (G + 1 >= 4 && G + 1 < 20) Q[(G + 1) & 3] = _mm_sha1msg2_epu32(Q[(G + 1) & 3], Q[G & 3]); \
    prevA = abcd;                                                                                \
    abcd = _mm_sha1rnds4_epu32(abcd, ew, G / 5);                                                 \
    if (G + 3 >= 4 && G + 3 < 20) Q[(G + 3) & 3] = _mm_sha1msg1_epu32(Q[(G + 3) & 3], Q[G & 3]); \
    if (G + 2 >= 4 && G + 2 < 20) Q[(G + 2) & 3] = _mm_xor_si128(Q[(G + 2) & 3], Q[G & 3]);      \
  } while (0)

VYR_TARGET_SHA void Sha1CompressShaNi(std::uint32_t H[5], const unsigned char* Blocks, std::size_t NBlocks) {
  // Words big-endian in, and A in the highest lane as the instructions want it.
  const __m128i byteSwap = _mm_set_epi64x(0x0001020304050607LL, 0x08090a0b0c0d0e0fLL);
  __m128i abcd = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(H)), 0x1B);
  __m128i e = _mm_set_epi32(static_cast<int>(H[4]), 0, 0, 0);
  for (; NBlocks > 0; --NBlocks, Blocks += 64) {
    const __m128i abcdSaved = abcd, eSaved = e;
    __m128i Q[4], prevA = abcd;
    for (int i = 0; i < 4; ++i)
      Q[i] = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(Blocks + 16 * i)), byteSwap);
    VYR_SHA1_GROUP(0);
    VYR_SHA1_GROUP(1);
    VYR_SHA1_GROUP(2);
    VYR_SHA1_GROUP(3);
    VYR_SHA1_GROUP(4);
    VYR_SHA1_GROUP(5);
    VYR_SHA1_GROUP(6);
    VYR_SHA1_GROUP(7);
    VYR_SHA1_GROUP(8);
    VYR_SHA1_GROUP(9);
    VYR_SHA1_GROUP(10);
    VYR_SHA1_GROUP(11);
    VYR_SHA1_GROUP(12);
    VYR_SHA1_GROUP(13);
    VYR_SHA1_GROUP(14);
    VYR_SHA1_GROUP(15);
    VYR_SHA1_GROUP(16);
    VYR_SHA1_GROUP(17);
    VYR_SHA1_GROUP(18);
    VYR_SHA1_GROUP(19);
    e = _mm_sha1nexte_epu32(prevA, eSaved);
    abcd = _mm_add_epi32(abcd, abcdSaved);
  }
  _mm_storeu_si128(reinterpret_cast<__m128i*>(H), _mm_shuffle_epi32(abcd, 0x1B));
  H[4] = static_cast<std::uint32_t>(_mm_extract_epi32(e, 3));
}

#undef VYR_SHA1_GROUP

#else
void Sha1CompressShaNi(std::uint32_t H[5], const unsigned char* Blocks, std::size_t NBlocks) {
  Sha1CompressPortable(H, Blocks, NBlocks);
}
#endif

}  // namespace vyr::detail
