// CRC-32 by carry-less multiplication: the data is folded 128 bits at a time into a few wide
// registers (x^k mod P keeps the partial products short), and the one 128-bit remainder left at
// the end is reduced through the byte tables.
//
// Representation: a 16-byte chunk loaded little-endian is the polynomial whose bit i stands for
// x^(127-i) (the reflected order of this CRC). Its halves are H (bits 0..63, the high-degree
// terms) and L. Moving the chunk forward by n bits multiplies it by x^n; modulo P that is
// H * (x^(n+64) mod P) + L * (x^n mod P). PCLMULQDQ on reflected operands yields the product
// times x, so the constants carry one power of x less. Each product has degree below 96 and
// lands in the 128-bit chunk n bits later, where it is added with XOR.
#include "host/cpu/cpu_paths.h"
#include "dstruct/crc32_engine.h"

#ifdef VYR_X86
#include <immintrin.h>
#endif

namespace vyr::detail {

#ifdef VYR_X86
namespace {

// x^e modulo P = x^32 + 0x04C11DB7, in normal bit order.
constexpr std::uint32_t XPowModP(unsigned e) {
  std::uint64_t r = 1;
  for (unsigned i = 0; i < e; ++i) {
    r <<= 1;
    if (r >> 32) r ^= 0x104C11DB7ull;
  }
  return static_cast<std::uint32_t>(r);
}

constexpr std::uint32_t Reflect32(std::uint32_t v) {
  std::uint32_t r = 0;
  for (int i = 0; i < 32; ++i) r |= ((v >> i) & 1u) << (31 - i);
  return r;
}

// The 64-bit reflected form of a polynomial of degree below 32.
constexpr long long Reflect64(std::uint32_t v) { return static_cast<long long>(std::uint64_t(Reflect32(v)) << 32); }

// Low lane multiplies H, high lane multiplies L, for a move forward by Bits bits.
struct TFoldConst {
  long long ForH, ForL;
};
constexpr TFoldConst FoldBy(unsigned Bits) { return {Reflect64(XPowModP(Bits + 63)), Reflect64(XPowModP(Bits - 1))}; }
constexpr TFoldConst By128 = FoldBy(128), By512 = FoldBy(512), By2048 = FoldBy(2048);

#define VYR_TARGET_CLMUL __attribute__((target("pclmul,sse4.1")))
#define VYR_TARGET_AVX512_CLMUL __attribute__((target("avx512f,vpclmulqdq,pclmul,sse4.1")))

VYR_TARGET_CLMUL inline __m128i Const128(TFoldConst K) { return _mm_set_epi64x(K.ForL, K.ForH); }

VYR_TARGET_CLMUL inline __m128i Load128(const unsigned char* p) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

// X moved forward onto Next.
VYR_TARGET_CLMUL inline __m128i Fold128(__m128i X, __m128i K, __m128i Next) {
  return _mm_xor_si128(_mm_xor_si128(_mm_clmulepi64_si128(X, K, 0x00), _mm_clmulepi64_si128(X, K, 0x11)), Next);
}

// Folds the remaining whole 16-byte chunks into X, then reduces X and the last bytes.
VYR_TARGET_CLMUL std::uint32_t FinishFolding(__m128i X, const unsigned char* Data, std::size_t Len) {
  const __m128i k128 = Const128(By128);
  for (; Len >= 16; Data += 16, Len -= 16) X = Fold128(X, k128, Load128(Data));
  alignas(16) unsigned char rest[16];
  _mm_store_si128(reinterpret_cast<__m128i*>(rest), X);
  // The table engine from state 0 turns the chunk into its remainder, i.e. the register value.
  return Crc32Portable(Crc32Portable(0, rest, 16), Data, Len);
}

}  // namespace

VYR_TARGET_CLMUL std::uint32_t Crc32Clmul(std::uint32_t State, const unsigned char* Data, std::size_t Len) {
  if (Len < 64) return Crc32Portable(State, Data, Len);
  __m128i x0 = _mm_xor_si128(Load128(Data), _mm_cvtsi32_si128(static_cast<int>(State)));
  __m128i x1 = Load128(Data + 16), x2 = Load128(Data + 32), x3 = Load128(Data + 48);
  Data += 64, Len -= 64;
  const __m128i k512 = Const128(By512);
  for (; Len >= 64; Data += 64, Len -= 64) {
    x0 = Fold128(x0, k512, Load128(Data));
    x1 = Fold128(x1, k512, Load128(Data + 16));
    x2 = Fold128(x2, k512, Load128(Data + 32));
    x3 = Fold128(x3, k512, Load128(Data + 48));
  }
  const __m128i k128 = Const128(By128);
  x1 = Fold128(x0, k128, x1);
  x2 = Fold128(x1, k128, x2);
  x3 = Fold128(x2, k128, x3);
  return FinishFolding(x3, Data, Len);
}

#ifdef VYR_X86_AVX512
namespace {

VYR_TARGET_AVX512_CLMUL inline __m512i Const512(TFoldConst K) {
  return _mm512_set_epi64(K.ForL, K.ForH, K.ForL, K.ForH, K.ForL, K.ForH, K.ForL, K.ForH);
}

VYR_TARGET_AVX512_CLMUL inline __m512i Load512(const unsigned char* p) { return _mm512_loadu_si512(p); }

// Four 128-bit chunks at once, each moved onto its counterpart in Next.
VYR_TARGET_AVX512_CLMUL inline __m512i Fold512(__m512i X, __m512i K, __m512i Next) {
  return _mm512_ternarylogic_epi64(_mm512_clmulepi64_epi128(X, K, 0x00), _mm512_clmulepi64_epi128(X, K, 0x11), Next,
                                   0x96);
}

}  // namespace

VYR_TARGET_AVX512_CLMUL std::uint32_t Crc32Avx512(std::uint32_t State, const unsigned char* Data, std::size_t Len) {
  if (Len < 256) return Crc32Clmul(State, Data, Len);
  __m512i z0 = _mm512_xor_si512(Load512(Data), _mm512_zextsi128_si512(_mm_cvtsi32_si128(static_cast<int>(State))));
  __m512i z1 = Load512(Data + 64), z2 = Load512(Data + 128), z3 = Load512(Data + 192);
  Data += 256, Len -= 256;
  const __m512i k2048 = Const512(By2048);
  for (; Len >= 256; Data += 256, Len -= 256) {
    z0 = Fold512(z0, k2048, Load512(Data));
    z1 = Fold512(z1, k2048, Load512(Data + 64));
    z2 = Fold512(z2, k2048, Load512(Data + 128));
    z3 = Fold512(z3, k2048, Load512(Data + 192));
  }
  const __m512i k512 = Const512(By512);
  z1 = Fold512(z0, k512, z1);
  z2 = Fold512(z1, k512, z2);
  z3 = Fold512(z2, k512, z3);
  for (; Len >= 64; Data += 64, Len -= 64) z3 = Fold512(z3, k512, Load512(Data));
  const __m128i k128 = Const128(By128);
  __m128i x = _mm512_maskz_extracti32x4_epi32(0xF, z3, 0);
  x = Fold128(x, k128, _mm512_maskz_extracti32x4_epi32(0xF, z3, 1));
  x = Fold128(x, k128, _mm512_maskz_extracti32x4_epi32(0xF, z3, 2));
  x = Fold128(x, k128, _mm512_maskz_extracti32x4_epi32(0xF, z3, 3));
  return FinishFolding(x, Data, Len);
}
#else
std::uint32_t Crc32Avx512(std::uint32_t State, const unsigned char* Data, std::size_t Len) {
  return Crc32Clmul(State, Data, Len);
}
#endif

#else  // not x86: only the portable path exists
std::uint32_t Crc32Clmul(std::uint32_t State, const unsigned char* Data, std::size_t Len) {
  return Crc32Portable(State, Data, Len);
}
std::uint32_t Crc32Avx512(std::uint32_t State, const unsigned char* Data, std::size_t Len) {
  return Crc32Portable(State, Data, Len);
}
#endif

}  // namespace vyr::detail
