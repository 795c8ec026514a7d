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

// How ReadDecimal ended: a value, a text that is no number under the syntax, or a number beyond
// the target's largest finite value.
enum class ReadOutcome { Value, NotANumber, OutOfRange };

// ParseDecimal and DecimalToBinary in one pass over S: the syntax is checked while the first 19
// significant digits are gathered, and those decide the value (one exact Double operation or the
// 128-bit path) unless more digits follow or the rounding is too close to call, when the exact
// conversion of the parsed views takes over. Same verdicts and bits as the two steps; Value is
// written only for ReadOutcome::Value.
ReadOutcome ReadDecimal(std::string_view S, const DecimalSyntax& Syntax, Double& Value);
ReadOutcome ReadDecimal(std::string_view S, const DecimalSyntax& Syntax, Extended& Value);

// The value of Number rounded to nearest (ties to even) in the target format. False when it is
// beyond the format's largest finite value. The result comes from 128-bit arithmetic where that
// decides the rounding and from exact big-integer arithmetic otherwise; ExactOnly forces the
// latter (the tests compare the two).
bool DecimalToBinary(const DecimalNumber& Number, Extended& Value, bool ExactOnly = false);
bool DecimalToBinary(const DecimalNumber& Number, Double& Value, bool ExactOnly = false);

}  // namespace vyr::detail
