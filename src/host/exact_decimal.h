// Exact decimal digits of an 80-bit real and their rounding: the ground the field conversions and
// the general text stand on. Internal to the host layer.
#pragma once
#include <string>

#include "vyrkestrum/host/types.h"

namespace vyr::detail {

// |X| = 0.Digits * 10^Point. Digits has no leading zero and is empty for zero.
struct DecimalDigits {
  std::string Digits;
  Integer Point = 0;
};

// The exact decimal expansion of |X| (finite X; every binary fraction has a finite one).
DecimalDigits ExactDecimal(Extended X);

// Rounds D to its first Keep digits (Keep may be 0 or negative: then every digit is dropped),
// an exact half going away from zero. Afterwards D holds at most max(Keep, 1) digits, trailing
// zeros removed; a carry out of the first digit raises Point.
void RoundDecimal(DecimalDigits& D, Integer Keep);

// Digit number I (0-based) of D, '0' outside the stored digits.
char DigitAt(const DecimalDigits& D, Integer I);

}  // namespace vyr::detail
