// Real <-> text: the decimal separator setting, the general text and its reader, the field
// conversions. Digits come from binary_to_decimal.cpp, never from printf.
#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "host/convert/convert_binary_to_decimal.h"
#include "host/convert/float_text.h"
#include "host/convert/convert_decimal_to_binary.h"
#include "vyrkestrum/host/convert.h"

namespace vyr {
namespace {

std::atomic<Char> GDecimalSeparator{'.'};

constexpr Integer kMaxText = 255;
constexpr Integer kGeneralDigits = 15;

const char* NonFiniteText(Extended X) {
  if (std::isnan(X)) return "NAN";
  return X < 0 ? "-INF" : "INF";
}

std::string PadLeft(std::string S, Integer Width) {
  const Integer width = std::clamp(Width, 0, kMaxText);
  if (width > static_cast<Integer>(S.size())) S.insert(0, static_cast<size_t>(width) - S.size(), ' ');
  return S;
}

// Writes the digits From .. To - 1 (0-based) of D, '0' outside its stored digits; returns the end.
char* CopyDigits(char* Out, const detail::DecimalDigits& D, Integer From, Integer To) {
  const auto stored = static_cast<Integer>(D.Digits.size());
  for (Integer i = From; i < To; ++i) *Out++ = i >= 0 && i < stored ? D.Digits[static_cast<size_t>(i)] : '0';
  return Out;
}

// "E" + sign + exactly four digits.
void WriteExponent(char* Out, Integer Exponent) {
  *Out++ = 'E';
  *Out++ = Exponent < 0 ? '-' : '+';
  const Integer magnitude = Exponent < 0 ? -Exponent : Exponent;
  for (Integer scale = 1000; scale > 0; scale /= 10) *Out++ = static_cast<char>('0' + magnitude / scale % 10);
}

bool ParseReal(const std::string& S, detail::DecimalNumber& Number) {
  return detail::ParseDecimal(S, {DecimalSeparator(), true, true}, Number);
}

// "NAN", "INF", "+INF", "-INF" in any case, with blanks around.
bool ParseNonFinite(const std::string& S, Extended& Value) {
  const auto first = S.find_first_not_of(' ');
  if (first == std::string::npos) return false;
  std::string word = S.substr(first, S.find_last_not_of(' ') + 1 - first);
  for (auto& c : word)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  if (word == "NAN")
    Value = std::numeric_limits<Extended>::quiet_NaN();
  else if (word == "INF" || word == "+INF")
    Value = std::numeric_limits<Extended>::infinity();
  else if (word == "-INF")
    Value = -std::numeric_limits<Extended>::infinity();
  else
    return false;
  return true;
}

}  // namespace

Char DecimalSeparator() { return GDecimalSeparator.load(std::memory_order_relaxed); }

void SetDecimalSeparator(Char Separator) {
  const bool ambiguous = (Separator >= '0' && Separator <= '9') || Separator == '+' || Separator == '-' ||
                         Separator == 'E' || Separator == 'e' || Separator == ' ' || Separator == '\0';
  if (ambiguous) throw EConvertError("Invalid decimal separator");
  GDecimalSeparator.store(Separator, std::memory_order_relaxed);
}

std::string FixedText(Extended X, Integer Width, Integer Decimals) {
  if (!std::isfinite(X)) return PadLeft(NonFiniteText(X), Width);
  const Integer sign = X < 0 ? 1 : 0;
  // Integer digits that cannot fit whatever the decimals: known from the exponent alone.
  if (X != 0 && detail::DecimalExponentEstimate(X) + 1 + sign > kMaxText) return ExponentialText(X, Width);
  Integer decimals = std::clamp(Decimals, 0, kMaxText);
  for (;;) {
    const detail::DecimalDigits d = detail::FixedDigits(X, decimals);
    const Integer intDigits = d.Digits.empty() ? 1 : std::max(d.Point, 1);
    const Integer length = sign + intDigits + (decimals > 0 ? decimals + 1 : 0);
    if (length > kMaxText) {
      if (decimals == 0) return ExponentialText(X, Width);
      decimals = std::max(0, decimals - (length - kMaxText));
      continue;  // rounding to fewer decimals can carry into a new integer digit: redo
    }
    const Integer padding = std::max(std::clamp(Width, 0, kMaxText) - length, 0);
    std::string out(static_cast<size_t>(padding + length), ' ');
    char* p = out.data() + padding;
    if (sign != 0) *p++ = '-';
    p = CopyDigits(p, d, d.Point - intDigits, d.Point);
    if (decimals > 0) {
      *p++ = '.';
      CopyDigits(p, d, d.Point, d.Point + decimals);
    }
    return out;
  }
}

std::string ExponentialText(Extended X, Integer Width) {
  const Integer length = std::clamp(Width, 10, kMaxText);
  if (!std::isfinite(X)) return PadLeft(NonFiniteText(X), length);
  const Integer mantissaDecimals = length - 9;
  const detail::DecimalDigits d = detail::SignificantDigits(X, mantissaDecimals + 1);
  std::string out(static_cast<size_t>(length), ' ');
  char* p = out.data();
  *p++ = X < 0 ? '-' : ' ';
  p = CopyDigits(p, d, 0, 1);
  *p++ = '.';
  p = CopyDigits(p, d, 1, mantissaDecimals + 1);
  WriteExponent(p, d.Digits.empty() ? 0 : d.Point - 1);
  return out;
}

std::string FloatToStr(Extended Value) { return detail::GeneralFloatText(Value, DecimalSeparator()); }

std::string detail::GeneralFloatText(Extended Value, Char separator) {
  if (!std::isfinite(Value)) return NonFiniteText(Value);
  const detail::DecimalDigits d = detail::SignificantDigits(Value, kGeneralDigits);
  if (d.Digits.empty()) return "0";
  const Integer exponent = d.Point - 1;
  const auto digits = static_cast<Integer>(d.Digits.size());
  char buffer[48];  // sign, 15 digits, 5 leading zeros, separator, "E-4951"
  char* p = buffer;
  if (Value < 0) *p++ = '-';
  if (exponent > -5 && exponent < kGeneralDigits) {
    const Integer intDigits = std::max(d.Point, 1);
    p = CopyDigits(p, d, d.Point - intDigits, d.Point);
    if (digits > d.Point) {
      *p++ = separator;
      p = CopyDigits(p, d, d.Point, digits);
    }
  } else {
    *p++ = d.Digits[0];
    if (digits > 1) {
      *p++ = separator;
      p = CopyDigits(p, d, 1, digits);
    }
    *p++ = 'E';
    const auto e = std::to_chars(p, buffer + sizeof buffer, exponent);
    p = e.ptr;
  }
  return std::string(buffer, p);
}

bool TryStrToFloat(const std::string& S, Extended& Value) {
  detail::DecimalNumber number;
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
  return detail::ParseDecimal(S, {}, number) && detail::DecimalToBinary(number, Value);
}

bool TryDecimalTextToFloat(const std::string& S, Double& Value) {
  detail::DecimalNumber number;
  return detail::ParseDecimal(S, {}, number) && detail::DecimalToBinary(number, Value);
}

}  // namespace vyr
