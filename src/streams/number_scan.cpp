#include "streams/number_scan.h"

#include <charconv>
#include <iterator>
#include <limits>
#include <string_view>

#include "host/cpu/cpu_paths.h"
#include "vyrkestrum/VYR_univconst.h"

namespace vyr::detail {
namespace {

// Numbers of at most 19 digits scaled by at most 10^27 are one exact significand and one exact
// power of ten in Extended, so one multiplication or division rounds them correctly.
bool FastValue(bool Negative, std::uint64_t M, std::int64_t Exponent10, Extended& Value) {
  static constexpr Extended Powers[] = {1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,
                                        1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L,
                                        1e20L, 1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L};
  constexpr std::int64_t MaxPower = std::size(Powers) - 1;
  if (Exponent10 > MaxPower || Exponent10 < -MaxPower || !X87RoundsToExtended()) return false;
  const Extended significand = static_cast<Extended>(M);
  Value = Exponent10 >= 0 ? significand * Powers[Exponent10] : significand / Powers[-Exponent10];
  if (Negative) Value = -Value;
  return true;
}

// Value as a Double, clamped to +-uc_MaxDouble.
Double Clamped(Extended Value) {
  if (Value > uc_MaxDouble) Value = uc_MaxDouble;
  if (Value < -uc_MaxDouble) Value = -uc_MaxDouble;
  return static_cast<Double>(Value);
}

// The correctly rounded Extended value of the digits, as a Double clamped to +-uc_MaxDouble.
Double ClampedValue(bool Negative, std::string_view Digits, std::int64_t Exponent10) {
  Extended value;
  DecimalNumber decimal;
  decimal.Negative = Negative;
  decimal.IntegerDigits = Digits;
  decimal.Exponent = Exponent10;
  if (!DecimalToBinary(decimal, value))
    value = Negative ? -std::numeric_limits<Extended>::infinity() : std::numeric_limits<Extended>::infinity();
  return Clamped(value);
}

}  // namespace

Double ShortRealValue(bool Negative, std::uint64_t M, std::int64_t Exponent10) {
  if (Extended value; FastValue(Negative, M, Exponent10, value)) return Clamped(value);
  char digits[20];
  const char* const end = M == 0 ? digits : std::to_chars(digits, digits + sizeof digits, M).ptr;
  return ClampedValue(Negative, {digits, static_cast<std::size_t>(end - digits)}, Exponent10);
}

Double ScannedRealValue(const ScannedNumber& Number) {
  if (Number.Significand.size() <= 19) {
    std::uint64_t m = 0;
    for (const char d : Number.Significand) m = m * 10 + static_cast<std::uint64_t>(d - '0');
    return ShortRealValue(Number.Negative, m, Number.Exponent10);
  }
  return ClampedValue(Number.Negative, Number.Significand, Number.Exponent10);
}

bool ScanRealSpan(const Byte* Data, std::size_t Size, bool ExpAllowed, Integer SepMode, Double& Value,
                  std::size_t& Taken) {
  const Byte* p = Data;
  const Byte* const end = Data + Size;
  const auto isDigit = [](Byte c) { return static_cast<unsigned>(c - '0') <= 9; };
  const Byte point = SepMode == 1 || SepMode == 3 ? '.' : 0, comma = SepMode == 2 || SepMode == 3 ? ',' : 0;
  const auto isSeparator = [point, comma](Byte c) { return c != 0 && (c == point || c == comma); };
  while (p != end && (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r')) ++p;
  if (p == end) return false;
  const bool negative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  if (p == end || !(isDigit(*p) || isSeparator(*p))) return false;  // the machine fails here
  // The significant digits (leading zeros left out, trailing ones kept) as one integer; the
  // exponent goes down by one for each fraction digit, zeros included.
  std::uint64_t m = 0;
  std::ptrdiff_t count = 0;
  std::int64_t exponent10 = 0;
  const auto takeDigits = [&] {
    const Byte* const first = p;
    for (; p != end && isDigit(*p); ++p) m = m * 10 + static_cast<unsigned>(*p - '0');
    count += p - first;
    return p - first;
  };
  while (p != end && *p == '0') ++p;
  takeDigits();
  if (p != end && isSeparator(*p)) {
    ++p;
    if (m == 0) {
      const Byte* const zeros = p;
      while (p != end && *p == '0') ++p;
      exponent10 -= p - zeros;
    }
    exponent10 -= takeDigits();
    if (p != end && isSeparator(*p)) return false;  // a second separator fails the scan
  }
  if (count > 19) return false;  // more digits than one integer holds
  if (p != end && ExpAllowed && (*p == 'E' || *p == 'e')) {
    ++p;
    const bool exponentNegative = p != end && *p == '-';
    if (p != end && (*p == '-' || *p == '+')) ++p;
    int exponent = 0, digits = 0;
    for (; p != end && isDigit(*p); ++p) {
      if (++digits > 3) return false;  // long exponents saturate in the machine
      exponent = exponent * 10 + (*p - '0');
    }
    if (digits == 0) return false;  // an exponent letter without digits fails
    exponent10 += exponentNegative ? -exponent : exponent;
  }
  if (p == end) return false;  // the byte that ends the number lies beyond the bytes at hand
  Value = ShortRealValue(negative, m, exponent10);
  Taken = static_cast<std::size_t>(p + 1 - Data);
  return true;
}

}  // namespace vyr::detail
