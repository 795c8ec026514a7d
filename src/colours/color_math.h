// Small numeric helpers of the colour code: component access, clamping and the two roundings.
#pragma once
#include <cmath>
#include <cstdint>

#include "vyrkestrum/host/types.h"

namespace vyr::detail {

constexpr Integer RedOf(TColor C) { return static_cast<Integer>(C & 0xFFu); }
constexpr Integer GreenOf(TColor C) { return static_cast<Integer>((C >> 8) & 0xFFu); }
constexpr Integer BlueOf(TColor C) { return static_cast<Integer>((C >> 16) & 0xFFu); }

// r + 256 g + 65536 b, each taken as its low 8 bits.
constexpr TColor MakeColor(Integer R, Integer G, Integer B) {
  return (static_cast<TColor>(R) & 0xFFu) | ((static_cast<TColor>(G) & 0xFFu) << 8) |
         ((static_cast<TColor>(B) & 0xFFu) << 16);
}

// X limited to 0..1; NaN counts as 0.
inline Double Clamp01(Double X) {
  if (!(X > 0.0)) return 0.0;
  return X > 1.0 ? 1.0 : X;
}

// A real turned into an Integer: NaN gives 0, values beyond the Integer range saturate.
inline Integer SaturateToInteger(long double X) {
  if (std::isnan(X)) return 0;
  if (X >= 2147483647.0L) return 2147483647;
  if (X <= -2147483648.0L) return -2147483647 - 1;
  return static_cast<Integer>(X);
}

// Nearest integer, ties to even, independent of the floating-point rounding mode.
inline Integer Round(long double X) {
  if (!std::isfinite(X)) return SaturateToInteger(X);
  long double r = std::floor(X);
  const long double diff = X - r;  // exact wherever it can be a tie
  if (diff > 0.5L || (diff == 0.5L && std::fmod(r, 2.0L) != 0.0L)) r += 1.0L;
  return SaturateToInteger(r);
}

// Drops the fraction (towards zero).
inline Integer Trunc(long double X) { return SaturateToInteger(std::trunc(X)); }

}  // namespace vyr::detail
