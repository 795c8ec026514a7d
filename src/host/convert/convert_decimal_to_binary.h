// Decimal number text to a correctly rounded binary real. Internal to the host layer.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "vyrkestrum/host/types.h"

namespace vyr::detail {

// A decimal number as read from a text: +-(IntegerDigits.FractionDigits) * 10^Exponent. The
// digit runs are views of the text, as written (leading and trailing zeros included).
struct DecimalNumber {
  bool Negative = false;
  std::string_view IntegerDigits, FractionDigits;
  std::int64_t Exponent = 0;  // saturated far beyond any format's range
};

struct DecimalSyntax {
  Char Separator = '.';
  bool TrailingBlanks = false;  // blanks after the number are allowed
  bool BareSeparator = false;   // "5." (no digit after the separator) is allowed
};

// Reads the whole of S as leading blanks, sign, digits with an optional separator and an optional
// exponent (E/e, sign, digits), under the given syntax. False when S is not such a number.
// Number views S: S must outlive it.
bool ParseDecimal(const std::string& S, const DecimalSyntax& Syntax, DecimalNumber& Number);

// S read as a Double by the standard library's correctly rounded reader (ties to even, as
// DecimalToBinary) where S is a number under Syntax, '.' its separator and its value in range.
// False for everything else, Value unchanged: other separators, texts that are no number,
// overflow and underflow go the way of ParseDecimal and DecimalToBinary, which also say why.
bool QuickDecimalToDouble(std::string_view S, const DecimalSyntax& Syntax, Double& Value);

// The value of Number rounded to nearest (ties to even) in the target format. False when it is
// beyond the format's largest finite value. The result comes from 128-bit arithmetic where that
// decides the rounding and from exact big-integer arithmetic otherwise; ExactOnly forces the
// latter (the tests compare the two).
bool DecimalToBinary(const DecimalNumber& Number, Extended& Value, bool ExactOnly = false);
bool DecimalToBinary(const DecimalNumber& Number, Double& Value, bool ExactOnly = false);

}  // namespace vyr::detail
