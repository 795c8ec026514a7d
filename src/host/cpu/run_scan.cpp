// Run-length input scans: 16 positions per step with SSE2, 8 with 64-bit words, then byte by
// byte. Positions are reported in memory order, so the word scan works on either byte order.
#include "host/cpu/run_scan.h"

#include <bit>
#include <cstdint>
#include <cstring>


#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define VYR_RUN_SCAN_SSE2 1
#endif

namespace vyr::detail {

namespace {

constexpr std::uint64_t EachByte = 0x0101010101010101u, Low7 = 0x7F7F7F7F7F7F7F7Fu, High = 0x8080808080808080u;

std::uint64_t Word(const unsigned char* p) {
  std::uint64_t w;
  std::memcpy(&w, p, sizeof w);
  return w;
}

// 0x80 in each byte of x that is zero, 0 in the others (no carry crosses a byte).
std::uint64_t ZeroBytes(std::uint64_t x) { return ~(((x & Low7) + Low7) | x | Low7); }

// The memory position of the first byte marked (0x80) in Marks, which is not 0.
std::size_t FirstMarked(std::uint64_t Marks) {
  if constexpr (std::endian::native == std::endian::little) return static_cast<std::size_t>(std::countr_zero(Marks)) / 8;
  else return static_cast<std::size_t>(std::countl_zero(Marks)) / 8;
}

bool RunOrLeadInAt(const unsigned char* p, unsigned char LeadIn) { return p[0] == LeadIn || (p[0] == p[1] && p[1] == p[2]); }

#ifdef VYR_RUN_SCAN_SSE2
__m128i Load16(const unsigned char* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
#endif

}  // namespace

std::size_t LiteralStretch(const unsigned char* Data, std::size_t n, unsigned char LeadIn) {
  std::size_t i = 0;
#ifdef VYR_RUN_SCAN_SSE2
  const __m128i lead = _mm_set1_epi8(static_cast<char>(LeadIn));
  // Positions i .. i + 15 need bytes up to i + 17.
  for (; i + 18 <= n; i += 16) {
    const __m128i a = Load16(Data + i), b = Load16(Data + i + 1), c = Load16(Data + i + 2);
    const __m128i hits = _mm_or_si128(_mm_and_si128(_mm_cmpeq_epi8(a, b), _mm_cmpeq_epi8(b, c)), _mm_cmpeq_epi8(a, lead));
    if (const auto marks = static_cast<unsigned>(_mm_movemask_epi8(hits)); marks != 0) return i + static_cast<std::size_t>(std::countr_zero(marks));
  }
#endif
  for (; i + 10 <= n; i += 8) {
    const std::uint64_t a = Word(Data + i), b = Word(Data + i + 1), c = Word(Data + i + 2);
    const std::uint64_t marks = (ZeroBytes(a ^ b) & ZeroBytes(b ^ c)) | ZeroBytes(a ^ (EachByte * LeadIn));
    if (marks != 0) return i + FirstMarked(marks);
  }
  for (; i + 2 < n; ++i)
    if (RunOrLeadInAt(Data + i, LeadIn)) return i;
  return n < 2 ? 0 : n - 2;
}

std::size_t SameBytes(const unsigned char* Data, std::size_t n, unsigned char Value) {
  std::size_t i = 0;
#ifdef VYR_RUN_SCAN_SSE2
  const __m128i value = _mm_set1_epi8(static_cast<char>(Value));
  for (; i + 16 <= n; i += 16) {
    const auto same = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(Load16(Data + i), value)));
    if (same != 0xFFFFu) return i + static_cast<std::size_t>(std::countr_zero(~same));
  }
#endif
  for (; i + 8 <= n; i += 8) {
    const std::uint64_t differing = ~ZeroBytes(Word(Data + i) ^ (EachByte * Value)) & High;
    if (differing != 0) return i + FirstMarked(differing);
  }
  while (i < n && Data[i] == Value) ++i;
  return i;
}

}  // namespace vyr::detail
