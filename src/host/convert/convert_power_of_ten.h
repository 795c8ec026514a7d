// Binary approximations of the powers of ten, the common ground of the fast paths of both
// number conversions. Internal to the host layer.
#pragma once
#include <array>
#include <cstdint>

#include "host/convert/convert_uint128.h"

namespace vyr::detail {

template <std::size_t N>
constexpr std::array<std::uint64_t, N> PowersOf(std::uint64_t Base) {
  std::array<std::uint64_t, N> powers{};
  std::uint64_t p = 1;
  for (auto& x : powers) {
    x = p;
    p *= Base;
  }
  return powers;
}
// The exact small powers: 5^27 < 2^63 and 10^19 < 2^64.
inline constexpr auto kPowersOfFive = PowersOf<28>(5);
inline constexpr auto kPowersOfTen = PowersOf<20>(10);

// The range of Q that ScaleByPowerOfTen covers: every power either conversion meets with values
// of the Extended range.
constexpr int kMinCachedPower = -5012, kMaxCachedPower = 5011;

// 10^Q lies in [Mantissa, Mantissa + 3) * 2^Exponent, and 2^127 <= Mantissa < 2^128; for
// kMinCachedPower <= Q <= kMaxCachedPower, from a table of every 28th power times the exact
// 10^0 .. 10^27 (their products for |Q| <= 360, where Double texts live, are tabled once).
struct PowerOfTen {
  UInt128 Mantissa;
  int Exponent;
};
PowerOfTen CachedPowerOfTen(int Q);

// The same values for the powers that Double texts of up to 19 significant digits meet, combined
// once at compile time: one load instead of three multiplications.
constexpr int kMinTabledPower = -360, kMaxTabledPower = 360;
struct TabledPowersOfTen {
  std::array<UInt128, kMaxTabledPower - kMinTabledPower + 1> Mantissas;
  std::array<std::int16_t, kMaxTabledPower - kMinTabledPower + 1> Exponents;
};
extern const TabledPowersOfTen kTabledPowersOfTen;

// CachedPowerOfTen(Q) for kMinTabledPower <= Q <= kMaxTabledPower, inline.
inline PowerOfTen TabledPowerOfTen(int Q) {
  const auto i = static_cast<std::size_t>(Q - kMinTabledPower);
  return {kTabledPowersOfTen.Mantissas[i], kTabledPowersOfTen.Exponents[i]};
}

// A * 10^Q lies in [Z, Z + kScaleError) * 2^G, and 2^126 <= Z < 2^128.
struct ScaledProduct {
  UInt128 Z;
  int G;
};
constexpr UInt128 kScaleError = 4;  // the product's truncation < 1, A * 3 / 2^bits(A) < 3

// A * 10^Q for A >= 2^63 and Q in the cached range.
inline ScaledProduct ScaleByPowerOfTen(std::uint64_t A, int Q) {
  const PowerOfTen p = CachedPowerOfTen(Q);
  const UInt128 low = UInt128{A} * static_cast<std::uint64_t>(p.Mantissa);
  return {UInt128{A} * static_cast<std::uint64_t>(p.Mantissa >> 64) + (low >> 64), p.Exponent + 64};
}

// A * 10^Q for A >= 2^127 and Q in the cached range.
inline ScaledProduct ScaleByPowerOfTen(UInt128 A, int Q) {
  const PowerOfTen p = CachedPowerOfTen(Q);
  return {MultiplyHigh(A, p.Mantissa), p.Exponent + 128};
}

}  // namespace vyr::detail
