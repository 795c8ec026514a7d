// Number <-> text conversions of the host run-time layer. None of them consults the C locale:
// the only setting is the layer's own process-wide decimal separator (default '.').
// Details and the rules chosen for each conversion: docs/host-convert.md.
#pragma once
#include <concepts>
#include <string>

#include "vyrkestrum/host/export.h"
#include "vyrkestrum/host/sysutils.h"
#include "vyrkestrum/host/types.h"

namespace vyr {

// ---- The current decimal separator -------------------------------------------------------------

// The separator that FloatToStr writes and StrToFloat and its relatives accept. Default '.'.
VYR_API Char DecimalSeparator();
// Sets the separator for the whole process. A digit, a sign, 'E'/'e', a blank or NUL would make
// number texts ambiguous and raise EConvertError "Invalid decimal separator".
VYR_API void SetDecimalSeparator(Char Separator);

// ---- Integers ----------------------------------------------------------------------------------

VYR_API std::string IntToStr(Integer Value);
VYR_API std::string IntToStr(Int64 Value);

// Upper-case hexadecimal of the value's two's-complement bit pattern (8 digits at most for an
// Integer, 16 for an Int64), left-padded with zeros to at least Digits digits (capped at 255).
VYR_API std::string IntToHex(Integer Value, Integer Digits);
VYR_API std::string IntToHex(Int64 Value, Integer Digits);

// Integer text: leading blanks, an optional '+' or '-', then decimal digits, or hexadecimal
// digits after '$', "0x" or "0X" (read as the type's bit pattern, so "$FFFFFFFF" is -1 for an
// Integer). Nothing may follow. A bad or out-of-range text raises EConvertError
// "'<text>' is not a valid integer value".
VYR_API Integer StrToInt(const std::string& S);
VYR_API Int64 StrToInt64(const std::string& S);
VYR_API bool TryStrToInt(const std::string& S, Integer& Value);
VYR_API bool TryStrToInt64(const std::string& S, Int64& Value);
VYR_API Integer StrToIntDef(const std::string& S, Integer Default);
VYR_API Int64 StrToInt64Def(const std::string& S, Int64 Default);

// ---- Reals: general text -----------------------------------------------------------------------

// The general text of X: at most 15 significant digits (rounded), no trailing zeros, the current
// decimal separator. With D the decimal exponent of the rounded value (X = d.ddd * 10^D), the
// text is fixed ("123.45", "0.0001") when -5 < D < 15 and exponential otherwise ("1.5E20",
// "1E-5", "-2.5E15": no '+' and no leading zeros in the exponent). 0 gives "0"; not-a-number,
// infinities give "NAN", "INF", "-INF".
VYR_API std::string FloatToStr(Extended Value);

// Reads a real written with the current decimal separator: leading and trailing blanks, an
// optional sign, digits with an optional separator (digits on at least one side), an optional
// exponent E/e with an optional sign. "NAN", "INF", "+INF" and "-INF" (any case) are accepted
// too. The value is correctly rounded; a value beyond the Extended range is an error.
// StrToFloat raises EConvertError "'<text>' is not a valid floating point value".
VYR_API Extended StrToFloat(const std::string& S);
VYR_API bool TryStrToFloat(const std::string& S, Extended& Value);
VYR_API bool TryStrToFloat(const std::string& S, Double& Value);
VYR_API Extended StrToFloatDef(const std::string& S, Extended Default);

// The locale-independent decimal conversion: leading blanks, an optional sign, digits with an
// optional decimal point (at least one digit before it, or digits after it: "5." is rejected),
// an optional exponent introduced by E or e with an optional sign and at least one digit. The
// whole text must be consumed. The result is correctly rounded (ties to even) to the target
// type, so the Double overload is not a rounded Extended; a value beyond the target's range
// fails (returns false, Value unchanged); a value below its smallest subnormal becomes 0.
VYR_API bool TryDecimalTextToFloat(const std::string& S, Extended& Value);
VYR_API bool TryDecimalTextToFloat(const std::string& S, Double& Value);

// ---- Reals: the two field conversions ----------------------------------------------------------
// Both compute their digits exactly from the 80-bit value and round exact ties away from zero.
// Results are at most 255 characters long.

// Fixed text of X with Decimals decimals (negative counts as 0): an optional '-' (for X < 0), the
// integer digits ("0" for |X| < 1), and for Decimals > 0 the point and exactly Decimals digits,
// right-aligned by blanks in a field of at least Width characters (a smaller or negative width
// pads nothing). Where the text would pass 255 characters, the padding stops at 255 and the
// decimals are cut to what fits; a value whose integer digits alone do not fit is given as the
// exponential text instead. Non-finite values give "NAN", "INF" or "-INF", right-aligned.
VYR_API std::string FixedText(Extended X, Integer Width, Integer Decimals);

// Exponential text of X in a field of Width characters: a blank (X >= 0) or '-', one digit,
// '.', k = max(Width - 9, 1) digits, 'E', the exponent's sign and four exponent digits; exactly
// max(Width, 10) characters (Width capped at 255). Non-finite values give "NAN", "INF" or
// "-INF", right-aligned in the same field length.
VYR_API std::string ExponentialText(Extended X, Integer Width);

// ---- Reals: Double arguments -------------------------------------------------------------------
// An Extended argument is handed over in memory in the x87 format; for a Double caller that load
// and 80-bit store cost about as much as the digits of a short field. These take a Double in its
// own register and give the same texts as the Extended functions do for the widened value. The
// overloads below pick them for a Double argument (exactly: integers and floats still go to the
// Extended functions, so FixedText(1, 8, 2) stays unambiguous).
VYR_API std::string FixedTextOfDouble(Double X, Integer Width, Integer Decimals);
VYR_API std::string ExponentialTextOfDouble(Double X, Integer Width);
VYR_API std::string FloatToStrOfDouble(Double Value);

template <std::same_as<Double> D>
std::string FixedText(D X, Integer Width, Integer Decimals) {
  return FixedTextOfDouble(X, Width, Decimals);
}
template <std::same_as<Double> D>
std::string ExponentialText(D X, Integer Width) {
  return ExponentialTextOfDouble(X, Width);
}
template <std::same_as<Double> D>
std::string FloatToStr(D Value) {
  return FloatToStrOfDouble(Value);
}

}  // namespace vyr
