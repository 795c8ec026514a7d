// Decimal digits of an 80-bit real, rounded where the text needs them: the ground the field
// conversions and the general text stand on. Internal to the host layer.
#pragma once
#include <string>

#include "vyrkestrum/host/types.h"

namespace vyr::detail {

// A rounded |X| = 0.Digits * 10^Point. Digits has no leading and no trailing zero and is empty
// for zero.
struct DecimalDigits {
  std::string Digits;
  Integer Point = 0;
};

// Both round exact halves away from zero, from the exact binary value of the finite X. The
// digits come from 128-bit arithmetic where that decides the rounding and from exact big-integer
// arithmetic otherwise; ExactOnly forces the latter (the tests compare the two).

// |X| rounded to Count >= 1 significant digits. A carry out of the first digit gives "1" one
// place higher.
DecimalDigits SignificantDigits(Extended X, Integer Count, bool ExactOnly = false);

// |X| rounded to Decimals >= 0 digits after the point. The whole integer part is computed: keep
// |X| below about 10^300.
DecimalDigits FixedDigits(Extended X, Integer Decimals, bool ExactOnly = false);

// floor(log10 |X|) or one less for a finite non-zero X (0 for zero): a cheap bound before
// asking for digits.
Integer DecimalExponentEstimate(Extended X);

}  // namespace vyr::detail
