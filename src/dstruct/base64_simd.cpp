// SSSE3 Base64: 12 bytes to 16 characters and back per step. Bits are spread and gathered with
// multiplies; characters and values are mapped through small shuffle tables of per-range
// offsets.
#include "dstruct/base64_simd.h"

#include "host/cpu/cpu_paths.h"

#ifdef VYR_X86
#include <immintrin.h>
#endif

namespace vyr::detail {

#ifdef VYR_X86

#define VYR_TARGET_SSSE3 __attribute__((target("ssse3")))

bool Base64SimdAllowed() { return CpuPathCeiling() >= cplSse && CpuHasSsse3(); }

VYR_TARGET_SSSE3 std::size_t Base64EncodeSimd(const unsigned char* s, std::size_t Len, unsigned char* d) {
  // Per 32-bit lane, bytes b1 b0 b2 b1 of one three-byte group: each 16-bit half then holds the
  // bits of two six-bit values, which the multiplies move into bytes of their own.
  const __m128i spread = _mm_set_epi8(10, 11, 9, 10, 7, 8, 6, 7, 4, 5, 3, 4, 1, 2, 0, 1);
  // Offset from value to character, indexed by the value's range: 0 for 26..51, 1..10 for
  // 52..61, 11 for 62, 12 for 63, 13 for 0..25.
  const __m128i offsets = _mm_setr_epi8('a' - 26, '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52,
                                        '0' - 52, '0' - 52, '0' - 52, '+' - 62, '/' - 63, 'A', 0, 0);
  std::size_t done = 0;
  for (; Len - done >= 16; done += 12, d += 16) {
    const __m128i in = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s + done)), spread);
    const __m128i hi = _mm_mulhi_epu16(_mm_and_si128(in, _mm_set1_epi32(0x0FC0FC00)), _mm_set1_epi32(0x04000040));
    const __m128i lo = _mm_mullo_epi16(_mm_and_si128(in, _mm_set1_epi32(0x003F03F0)), _mm_set1_epi32(0x01000010));
    const __m128i values = _mm_or_si128(hi, lo);
    __m128i range = _mm_subs_epu8(values, _mm_set1_epi8(51));
    range = _mm_or_si128(range, _mm_and_si128(_mm_cmpgt_epi8(_mm_set1_epi8(26), values), _mm_set1_epi8(13)));
    const __m128i chars = _mm_add_epi8(_mm_shuffle_epi8(offsets, range), values);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d), chars);
  }
  return done;
}

namespace {

VYR_TARGET_SSSE3 inline __m128i InRange(__m128i c, char Lo, char Hi) {
  return _mm_and_si128(_mm_cmpgt_epi8(c, _mm_set1_epi8(static_cast<char>(Lo - 1))),
                       _mm_cmpgt_epi8(_mm_set1_epi8(static_cast<char>(Hi + 1)), c));
}

}  // namespace

VYR_TARGET_SSSE3 std::size_t Base64DecodeSimd(const unsigned char* s, std::size_t Len, unsigned char* d) {
  const __m128i gather = _mm_setr_epi8(2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1);
  std::size_t done = 0;
  for (; Len - done >= 16; done += 16, d += 12) {
    const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + done));
    // Bytes of 0x80 and above compare as negative and fall into no range.
    const __m128i upper = InRange(c, 'A', 'Z'), lower = InRange(c, 'a', 'z'), digit = InRange(c, '0', '9'),
                  plus = _mm_cmpeq_epi8(c, _mm_set1_epi8('+')), slash = _mm_cmpeq_epi8(c, _mm_set1_epi8('/'));
    const __m128i known = _mm_or_si128(_mm_or_si128(upper, lower), _mm_or_si128(digit, _mm_or_si128(plus, slash)));
    if (_mm_movemask_epi8(known) != 0xFFFF) break;
    const __m128i offset = _mm_or_si128(
        _mm_or_si128(_mm_and_si128(upper, _mm_set1_epi8(-'A')), _mm_and_si128(lower, _mm_set1_epi8(26 - 'a'))),
        _mm_or_si128(
            _mm_and_si128(digit, _mm_set1_epi8(52 - '0')),
            _mm_or_si128(_mm_and_si128(plus, _mm_set1_epi8(62 - '+')), _mm_and_si128(slash, _mm_set1_epi8(63 - '/')))));
    const __m128i values = _mm_add_epi8(c, offset);
    // a*64 + b and c*64 + d per 16 bits, then (ab)*4096 + cd per 32 bits: three bytes per lane.
    const __m128i pairs = _mm_maddubs_epi16(values, _mm_set1_epi32(0x01400140));
    const __m128i words = _mm_madd_epi16(pairs, _mm_set1_epi32(0x00011000));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_shuffle_epi8(words, gather));
  }
  return done;
}

#else
bool Base64SimdAllowed() { return false; }
std::size_t Base64EncodeSimd(const unsigned char*, std::size_t, unsigned char*) { return 0; }
std::size_t Base64DecodeSimd(const unsigned char*, std::size_t, unsigned char*) { return 0; }
#endif

}  // namespace vyr::detail
