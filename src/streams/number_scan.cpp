#include "streams/number_scan.h"

#include <iterator>
#include <limits>

#include "host/cpu/cpu_paths.h"
#include "vyrkestrum/VYR_univconst.h"

namespace vyr::detail {
namespace {

// Numbers of at most 19 digits scaled by at most 10^27 are one exact significand and one exact
// power of ten in Extended, so one multiplication or division rounds them correctly.
bool FastValue(const ScannedNumber& Number, Extended& Value) {
  static constexpr Extended Powers[] = {1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,
                                        1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L,
                                        1e20L, 1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L};
  constexpr std::int64_t MaxPower = std::size(Powers) - 1;
  if (Number.Significand.size() > 19 || Number.Exponent10 > MaxPower || Number.Exponent10 < -MaxPower ||
      !X87RoundsToExtended())
    return false;
  std::uint64_t m = 0;
  for (const char d : Number.Significand) m = m * 10 + static_cast<std::uint64_t>(d - '0');
  const Extended significand = static_cast<Extended>(m);
  Value = Number.Exponent10 >= 0 ? significand * Powers[Number.Exponent10] : significand / Powers[-Number.Exponent10];
  if (Number.Negative) Value = -Value;
  return true;
}

}  // namespace

Double ScannedRealValue(const ScannedNumber& Number) {
  Extended value;
  DecimalNumber decimal;
  decimal.Negative = Number.Negative;
  decimal.IntegerDigits = Number.Significand;
  decimal.Exponent = Number.Exponent10;
  if (!FastValue(Number, value) && !DecimalToBinary(decimal, value))
    value = Number.Negative ? -std::numeric_limits<Extended>::infinity() : std::numeric_limits<Extended>::infinity();
  if (value > uc_MaxDouble) value = uc_MaxDouble;
  if (value < -uc_MaxDouble) value = -uc_MaxDouble;
  return static_cast<Double>(value);
}

}  // namespace vyr::detail
