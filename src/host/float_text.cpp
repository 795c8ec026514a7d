// Real <-> text: the decimal separator setting, the general text and its reader, the field
// conversions. Digits come from the exact expansion in exact_decimal.cpp, never from printf.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <string>

#include "host/decimal_to_binary.h"
#include "host/exact_decimal.h"
#include "vyrkestrum/host/convert.h"

namespace vyr {
namespace {

// Read and set with relaxed ordering, because the separator is a single value that is not ordered
// against anything else.
std::atomic<Char> GDecimalSeparator{'.'};

// Results are capped at 255 characters; FixedText drops decimals or falls back to exponential form
// to stay within the cap.
constexpr Integer kMaxText = 255;
constexpr Integer kGeneralDigits = 15;

const char* NonFiniteText(Extended X) {
  if (std::isnan(X)) return "NAN";
  return X < 0 ? "-INF" : "INF";
}

std::string PadLeft(std::string S, Integer Width) {
  const Integer width = std::min(Width, kMaxText);
  // A Width beyond kMaxText is cut to it, and a text already wider than the width is left as it
  // is.
  if (width > static_cast<Integer>(S.size())) S.insert(0, static_cast<size_t>(width) - S.size(), ' ');
  return S;
}

// "E" + sign + exactly four digits.
void AppendExponent(std::string& Out, Integer Exponent) {
  Out += 'E';
  Out += Exponent < 0 ? '-' : '+';
  const Integer magnitude = Exponent < 0 ? -Exponent : Exponent;
  // Exponent 5 gives "E+0005" and -123 gives "E-0123"; magnitudes of 10000 or more lose their
  // leading digits.
  for (Integer scale = 1000; scale > 0; scale /= 10) Out += static_cast<char>('0' + magnitude / scale % 10);
}

bool ParseReal(const std::string& S, detail::DecimalNumber& Number) {
  return detail::ParseDecimal(S, {DecimalSeparator(), true, true}, Number);
}

// "NAN", "INF", "+INF", "-INF" in any case, with blanks around.
bool ParseNonFinite(const std::string& S, Extended& Value) {
  const auto first = S.find_first_not_of(' ');
  if (first == std::string::npos) return false;
  // Only spaces are trimmed, so tabs or other blanks around the word make it unrecognised.
  std::string word = S.substr(first, S.find_last_not_of(' ') + 1 - first);
  for (auto& c : word)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  if (word == "NAN") Value = std::numeric_limits<Extended>::quiet_NaN();
  else if (word == "INF" || word == "+INF") Value = std::numeric_limits<Extended>::infinity();
  else if (word == "-INF") Value = -std::numeric_limits<Extended>::infinity();
  else return false;
  return true;
}

}  // namespace

Char DecimalSeparator() { return GDecimalSeparator.load(std::memory_order_relaxed); }

void SetDecimalSeparator(Char Separator) {
  // Digits, signs, exponent letters, space and NUL are refused because a parser could not tell
  // them apart from the number's own characters.
  const bool ambiguous = (Separator >= '0' && Separator <= '9') || Separator == '+' || Separator == '-' ||
                         Separator == 'E' || Separator == 'e' || Separator == ' ' || Separator == '\0';
  if (ambiguous) throw EConvertError("Invalid decimal separator");
  GDecimalSeparator.store(Separator, std::memory_order_relaxed);
}

std::string FixedText(Extended X, Integer Width, Integer Decimals) {
  if (!std::isfinite(X)) return PadLeft(NonFiniteText(X), Width);
  const std::string sign = X < 0 ? "-" : "";
  const detail::DecimalDigits exact = detail::ExactDecimal(X);
  Integer decimals = std::clamp(Decimals, 0, kMaxText);
  for (;;) {
    detail::DecimalDigits d = exact;
    // Rounds to decimals places after the point, since d.Point digits stand before the point.
    detail::RoundDecimal(d, d.Point + decimals);
    // intDigits is at least 1, so a value below 1 still gets an integer digit in front of the
    // point.
    const Integer intDigits = d.Digits.empty() ? 1 : std::max(d.Point, 1);
    const Integer length = static_cast<Integer>(sign.size()) + intDigits + (decimals > 0 ? decimals + 1 : 0);
    if (length > kMaxText) {
      // With no decimals left to drop, the integer part alone is too long, so the exponential form
      // is used.
      if (decimals == 0) return ExponentialText(X, Width);
      // Decimals shrink by the overflow: for example, a length of 260 with 20 decimals retries
      // with 15.
      decimals = std::max(0, decimals - (length - kMaxText));
      continue;  // rounding to fewer decimals can carry into a new integer digit: redo
    }
    std::string out = sign;
    out.reserve(static_cast<size_t>(length));
    for (Integer i = d.Point - intDigits; i < d.Point; ++i) out += detail::DigitAt(d, i);
    if (decimals > 0) {
      out += '.';
      for (Integer i = d.Point; i < d.Point + decimals; ++i) out += detail::DigitAt(d, i);
    }
    return PadLeft(std::move(out), Width);
  }
}

std::string ExponentialText(Extended X, Integer Width) {
  // The text is at least 10 characters wide: sign, digit, point, at least one decimal and a
  // six-character exponent. A width of 10 therefore gives one mantissa decimal.
  const Integer length = std::clamp(Width, 10, kMaxText);
  if (!std::isfinite(X)) return PadLeft(NonFiniteText(X), length);
  const Integer mantissaDecimals = length - 9;
  detail::DecimalDigits d = detail::ExactDecimal(X);
  // Keeps mantissaDecimals + 1 significant digits: the one before the point and those after it.
  detail::RoundDecimal(d, mantissaDecimals + 1);
  // Positive values start with a space, so positive and negative texts have the same length.
  std::string out(1, X < 0 ? '-' : ' ');
  out.reserve(static_cast<size_t>(length));
  out += detail::DigitAt(d, 0);
  out += '.';
  for (Integer i = 1; i <= mantissaDecimals; ++i) out += detail::DigitAt(d, i);
  // Zero has no digits and gets exponent 0.
  AppendExponent(out, d.Digits.empty() ? 0 : d.Point - 1);
  return out;
}

std::string FloatToStr(Extended Value) {
  if (!std::isfinite(Value)) return NonFiniteText(Value);
  detail::DecimalDigits d = detail::ExactDecimal(Value);
  detail::RoundDecimal(d, kGeneralDigits);
  if (d.Digits.empty()) return "0";
  const Char separator = DecimalSeparator();
  const Integer exponent = d.Point - 1;
  const auto digits = static_cast<Integer>(d.Digits.size());
  std::string out = Value < 0 ? "-" : "";
  // Exponents from -4 to 14 print in plain form, such as 0.0001; others print in scientific form,
  // such as 1E15 or 1.5E-5.
  if (exponent > -5 && exponent < kGeneralDigits) {
    const Integer intDigits = std::max(d.Point, 1);
    for (Integer i = d.Point - intDigits; i < d.Point; ++i) out += detail::DigitAt(d, i);
    // The separator appears only when d.Digits reaches past the point: 120 prints as "120", and
    // 12.5 prints as "12.5".
    if (digits > d.Point) {
      out += separator;
      for (Integer i = d.Point; i < digits; ++i) out += detail::DigitAt(d, i);
    }
  } else {
    out += d.Digits[0];
    if (digits > 1) out.append(1, separator).append(d.Digits, 1);
    out += 'E';
    out += std::to_string(exponent);
  }
  return out;
}

bool TryStrToFloat(const std::string& S, Extended& Value) {
  detail::DecimalNumber number;
  // Ordinary numbers are tried first; the NAN and INF words are tried only when the text does not
  // parse as a number.
  if (ParseReal(S, number)) return detail::DecimalToBinary(number, Value);
  return ParseNonFinite(S, Value);
}

bool TryStrToFloat(const std::string& S, Double& Value) {
  detail::DecimalNumber number;
  if (ParseReal(S, number)) return detail::DecimalToBinary(number, Value);
  Extended special;
  if (!ParseNonFinite(S, special)) return false;
  Value = static_cast<Double>(special);
  return true;
}

Extended StrToFloat(const std::string& S) {
  Extended value;
  if (!TryStrToFloat(S, value)) throw EConvertError("'" + S + "' is not a valid floating point value");
  return value;
}

Extended StrToFloatDef(const std::string& S, Extended Default) {
  Extended value;
  return TryStrToFloat(S, value) ? value : Default;
}

bool TryDecimalTextToFloat(const std::string& S, Extended& Value) {
  detail::DecimalNumber number;
  // Parses with default options instead of the current separator, and never accepts the NAN or INF
  // words.
  return detail::ParseDecimal(S, {}, number) && detail::DecimalToBinary(number, Value);
}

bool TryDecimalTextToFloat(const std::string& S, Double& Value) {
  detail::DecimalNumber number;
  return detail::ParseDecimal(S, {}, number) && detail::DecimalToBinary(number, Value);
}

}  // namespace vyr
