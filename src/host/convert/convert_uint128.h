// 128-bit unsigned arithmetic for the number conversions (g++ and MinGW both have __int128).
// Internal to the host layer.
#pragma once
#include <bit>
#include <cstdint>

namespace vyr::detail {

__extension__ typedef unsigned __int128 UInt128;

inline int BitLength(UInt128 V) {
  const auto high = static_cast<std::uint64_t>(V >> 64);
  return high != 0 ? 128 - std::countl_zero(high) : 64 - std::countl_zero(static_cast<std::uint64_t>(V));
}

// The upper half of the 256-bit product A * B, truncated.
inline UInt128 MultiplyHigh(UInt128 A, UInt128 B) {
  const auto a0 = static_cast<std::uint64_t>(A), a1 = static_cast<std::uint64_t>(A >> 64);
  const auto b0 = static_cast<std::uint64_t>(B), b1 = static_cast<std::uint64_t>(B >> 64);
  const UInt128 low = UInt128{a0} * b0, cross1 = UInt128{a0} * b1, cross2 = UInt128{a1} * b0;
  const UInt128 middle = (low >> 64) + static_cast<std::uint64_t>(cross1) + static_cast<std::uint64_t>(cross2);
  return UInt128{a1} * b1 + (cross1 >> 64) + (cross2 >> 64) + (middle >> 64);
}

}  // namespace vyr::detail
