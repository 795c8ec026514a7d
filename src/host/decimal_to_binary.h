// Decimal number text to a correctly rounded binary real. Internal to the host layer.
#pragma once
#include <cstdint>
#include <string>

#include "vyrkestrum/host/types.h"

namespace vyr::detail {

// A decimal number as read from a text: +-Significand * 10^Exponent10. Significand holds the
// significant digits without leading zeros (empty for zero).
struct DecimalNumber {
  bool Negative = false;
  std::string Significand;
  std::int64_t Exponent10 = 0;
};

struct DecimalSyntax {
  Char Separator = '.';
  bool TrailingBlanks = false;  // blanks after the number are allowed
  bool BareSeparator = false;   // "5." (no digit after the separator) is allowed
};

// Reads the whole of S as leading blanks, sign, digits with an optional separator and an optional
// exponent (E/e, sign, digits), under the given syntax. False when S is not such a number.
bool ParseDecimal(const std::string& S, const DecimalSyntax& Syntax, DecimalNumber& Number);

// The value of Number rounded to nearest (ties to even) in the target format. False when it is
// beyond the format's largest finite value.
bool DecimalToBinary(const DecimalNumber& Number, Extended& Value);
bool DecimalToBinary(const DecimalNumber& Number, Double& Value);

}  // namespace vyr::detail
