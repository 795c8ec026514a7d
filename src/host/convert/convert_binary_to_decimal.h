// Decimal digits of an 80-bit real, rounded where the text needs them: the ground the field
// conversions and the general text stand on. Internal to the host layer.
#pragma once
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>

#include "host/convert/convert_uint128.h"
#include "vyrkestrum/host/types.h"

namespace vyr::detail {

// A rounded |X| = 0.Digits * 10^Point. Digits has no leading and no trailing zero and is empty
// for zero.
struct DecimalDigits {
  std::string Digits;
  Integer Point = 0;
};

// Up to 39 digits held in place, |X| rounded = 0.Digits[Begin .. 40) * 10^Point with the rules
// above: what the 128-bit fast paths give, without a heap block.
struct ShortDigits {
  char Digits[40];
  Integer Begin = 40;
  Integer Point = 0;
  const char* Data() const { return Digits + Begin; }
  Integer Size() const { return 40 - Begin; }
};

// All of these round exact halves away from zero, from the exact binary value of the finite X. The
// digits come from 128-bit arithmetic where that decides the rounding and from exact big-integer
// arithmetic otherwise; ExactOnly forces the latter (the tests compare the two).

// |X| rounded to Count >= 1 significant digits. A carry out of the first digit gives "1" one
// place higher.
DecimalDigits SignificantDigits(Extended X, Integer Count, bool ExactOnly = false);

// |X| rounded to Decimals >= 0 digits after the point. The whole integer part is computed: keep
// |X| below about 10^300.
DecimalDigits FixedDigits(Extended X, Integer Decimals, bool ExactOnly = false);

// The bits of an 80-bit real. The fast halves below take them rather than the value: a caller
// that reads the bits once spares the processor a second store and reload of the x87 value (an
// 80-bit store does not forward to the integer loads that read it).
struct RealBits {
  std::uint64_t Significand;  // the integer bit included
  std::uint16_t SignExponent;
};
inline RealBits BitsOf(Extended X) {
  unsigned char bytes[sizeof(Extended)];
  std::memcpy(bytes, &X, sizeof bytes);
  RealBits b;
  std::memcpy(&b.Significand, bytes, 8);
  std::memcpy(&b.SignExponent, bytes + 8, 2);
  return b;
}

// The same bits for a Double, computed from its own with integer operations: a Double handed
// over as an Extended costs its caller an x87 load and 80-bit store, about as much as a short
// field's digits. A subnormal Double is a normal Extended.
inline RealBits BitsOf(Double X) {
  std::uint64_t u;
  std::memcpy(&u, &X, sizeof u);
  const auto sign = static_cast<std::uint16_t>((u >> 63) << 15);
  const auto exponent = static_cast<unsigned>(u >> 52) & 0x7FFu;
  const std::uint64_t fraction = u & ((std::uint64_t{1} << 52) - 1);
  if (exponent == 0x7FF) return {std::uint64_t{1} << 63 | fraction << 11, static_cast<std::uint16_t>(sign | 0x7FFF)};
  if (exponent != 0) return {std::uint64_t{1} << 63 | fraction << 11, static_cast<std::uint16_t>(sign | (exponent + 15360))};
  if (fraction == 0) return {0, sign};
  const int shift = std::countl_zero(fraction);  // fraction * 2^-1074 = (fraction << shift) * 2^(-1074 - shift)
  return {fraction << shift, static_cast<std::uint16_t>(sign | (15372 - shift))};
}

// The value of the bits, for the slow paths of callers that start from bits.
inline Extended RealOf(RealBits B) {
  unsigned char bytes[sizeof(Extended)] = {};
  std::memcpy(bytes, &B.Significand, 8);
  std::memcpy(bytes + 8, &B.SignExponent, 2);
  Extended x;
  std::memcpy(&x, bytes, sizeof x);
  return x;
}

// The fast halves of the two above alone: false where 128-bit arithmetic cannot decide the
// rounding or the result would pass 39 digits (the caller then asks the functions above).
bool FastSignificantDigits(RealBits X, Integer Count, ShortDigits& Out);
bool FastFixedDigits(RealBits X, Integer Decimals, ShortDigits& Out);

// |X| * 10^T rounded half up for the T that gives Count >= 1 digits, as one integer: Scaled lies
// in [10^(Count - 1), 10^Count], 10^Count being a carry out of the first digit (0 for a zero X,
// T = 0). FastSignificantDigits without the split; false where that one is false.
bool FastSignificantRound(RealBits X, Integer Count, UInt128& Scaled, int& T);

// |X| * 10^Decimals rounded half up, as one integer: the fixed digits before they are split
// (FastFixedDigits without the split); false where 128-bit arithmetic cannot decide it.
bool FastFixedRound(RealBits X, Integer Decimals, UInt128& Scaled);

// The decimal digits of V (one "0" for zero) written backwards to end at End; returns their start.
char* WriteDigitsBackwards(char* End, std::uint64_t V);

// floor(log10 |X|) or one less for a finite non-zero X (0 for zero): a cheap bound before
// asking for digits.
Integer DecimalExponentEstimate(Extended X);

}  // namespace vyr::detail
