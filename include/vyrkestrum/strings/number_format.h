// Number formatting of the strings module: reals in fixed-width fields, significant digits, an
// automatically chosen notation, grouped integers, elapsed times. The decimal separator is always
// the point (only AutoFormatData can turn it into a comma); nothing consults the locale.
// See docs/strings-numbers.md.
#pragma once
#include <concepts>
#include <string>

#include "vyrkestrum/host/export.h"
#include "vyrkestrum/host/types.h"

namespace vyr {

// X in a field of |Width| characters:
// * Decimals >= 0: fixed text with Decimals decimals, right-aligned;
// * Decimals = -2: exponential text with a two-digit exponent, |Width| characters (at least 8);
//   an exponent of 100 or more fills the field with '*';
// * other negative Decimals: exponential text with a four-digit exponent (FixedText /
//   ExponentialText of host/convert.h).
// A negative Width fills with zeros instead of blanks, the sign moving to the front
// (-1.5, -7, 2 gives "-001.50"). Infinities and not-a-number give "INF", "-INF", "NAN",
// right-aligned by blanks whatever the width's sign.
VYR_API std::string strff(Extended X, Integer Width, Integer Decimals);
// The same for a Double argument, taken in its own register (see FixedTextOfDouble in
// host/convert.h); the overload picks it for a Double argument.
VYR_API std::string strffOfDouble(Double X, Integer Width, Integer Decimals);
template <std::same_as<Double> D>
std::string strff(D X, Integer Width, Integer Decimals) {
  return strffOfDouble(X, Width, Decimals);
}

// As strff, with a '+' before values >= 0: it takes the place of the last leading blank, or of
// the first '0' of a zero-filled text, or else goes in front. Negative values (and not-a-number)
// come back unchanged.
VYR_API std::string strffForcePlus(Extended X, Integer Width, Integer Decimals);

// Fixed text with Decimals decimals when Decimals is 0..8 and X is 0 or |X| lies in the band of
// that many decimals (Decimals = 2: 0.01 <= |X| <= 999999.99), else strff(X, Width + 6, -2).
VYR_API std::string FormatData(Double X, Integer Width, Integer Decimals);

// X with SigDig significant digits in a field of Width characters, fixed where it fits and
// exponential (strff's -2 form) otherwise; Strip removes the blanks at both ends.
VYR_API std::string SigDigStr(Double X, Integer Width, Integer SigDig);
VYR_API std::string SigDigStr(Double X, Integer Width, Integer SigDig, Boolean Strip);

// X with SigDig (clamped to 2..16) significant digits, fixed for 0.1 < |X| < 10^(SigDig-1) and
// exponential otherwise, without blanks; Comma turns every '.' into ','.
VYR_API std::string AutoFormatData(Double X, Integer SigDig);
VYR_API std::string AutoFormatData(Double X, Integer SigDig, Boolean Comma);

// Decimal digits grouped by threes from the right with Sep between groups ("-1,234,567").
VYR_API std::string IntToStrGrouped(Int64 Value, Char Sep);

// An elapsed time (negative counts as 0) in one of six layouts, Format 0..5:
// "01:02:05.50", "01:02:05", " 1h02", " 1h02'05\"", "01:02", " 1:02a"; other formats give "".
VYR_API std::string TimeString(Double Seconds, Byte Format);

// Count copies of C, Count clamped to 1..255.
VYR_API std::string MultiChar(Char C, Integer Count);

// S1 when B is true, else S2.
VYR_API std::string BinString(Boolean B, const std::string& S1, const std::string& S2);

}  // namespace vyr
