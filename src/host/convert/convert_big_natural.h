// Natural numbers of any size for the exact paths of the number conversions. Internal to the
// host layer.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "host/convert/convert_uint128.h"

namespace vyr::detail {

// Least significant 64-bit limb first, never a zero limb at the top (zero has no limbs).
class BigNatural {
 public:
  BigNatural() = default;
  explicit BigNatural(UInt128 V);

  bool IsZero() const { return FLimbs.empty(); }
  std::size_t BitLength() const;
  bool Bit(std::size_t I) const;
  bool AnyBitBelow(std::size_t N) const;  // any of the bits 0 .. N-1 set

  void MultiplyAdd(std::uint64_t M, std::uint64_t A);  // this = this * M + A
  void Multiply(const BigNatural& O);
  void MultiplyByPowerOfFive(std::size_t Count);
  void MultiplyByPowerOfTen(std::size_t Count);
  void ShiftLeft(std::size_t Bits);
  void ShiftRight(std::size_t Bits);

  friend bool operator>=(const BigNatural& A, const BigNatural& B) { return Compare(A, B) >= 0; }
  void Subtract(const BigNatural& O);  // this -= O, for this >= O

  // this = this mod Divisor (Divisor not zero); returns the quotient.
  BigNatural DivideBy(const BigNatural& Divisor);
  // The decimal digits, without leading zeros ("" for zero).
  std::string Decimal() const;

 private:
  static int Compare(const BigNatural& A, const BigNatural& B);
  std::uint64_t DivideBySmall(std::uint64_t Divisor);  // returns the remainder
  void Trim();
  std::vector<std::uint64_t> FLimbs;
};

}  // namespace vyr::detail
