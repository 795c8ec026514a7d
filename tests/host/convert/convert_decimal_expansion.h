// The whole exact decimal expansion of an 80-bit real and its rounding, done the slow and plain
// way: the reference the fast digit generation of the conversions is checked against.
#pragma once
#include <string>

#include "vyrkestrum/host/types.h"

namespace vyr::test {

// |X| = 0.Digits * 10^Point. Digits has no leading zero and is empty for zero.
struct ExpandedDigits {
  std::string Digits;
  Integer Point = 0;
};

// The exact decimal expansion of |X| (finite X; every binary fraction has a finite one).
ExpandedDigits ExactDecimal(Extended X);

// Rounds D to its first Keep digits (Keep may be 0 or negative: then every digit is dropped),
// an exact half going away from zero. Afterwards D holds at most max(Keep, 1) digits, trailing
// zeros removed; a carry out of the first digit raises Point.
void RoundDecimal(ExpandedDigits& D, Integer Keep);

// Digit number I (0-based) of D, '0' outside the stored digits.
char DigitAt(const ExpandedDigits& D, Integer I);

}  // namespace vyr::test
