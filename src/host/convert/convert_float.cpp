// Real <-> text: the decimal separator setting, the general text and its reader, the field
// conversions. Digits come from binary_to_decimal.cpp, never from printf.
#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "host/convert/convert_binary_to_decimal.h"
#include "host/convert/convert_uint128.h"
#include "host/convert/float_text.h"
#include "host/convert/convert_decimal_to_binary.h"
#include "host/convert/convert_power_of_ten.h"
#include "vyrkestrum/host/convert.h"

namespace vyr {
namespace {

std::atomic<Char> GDecimalSeparator{'.'};

constexpr Integer kMaxText = 255;
constexpr Integer kGeneralDigits = 15;

// Whether X is finite and whether X < 0, read from its bits: the x87 compares these need would
// cost more than the digits of a short field. An integer bit that is clear under a non-zero
// exponent (an unnormal, a pseudo-infinity or pseudo-NaN) makes no valid operand; the processor
// treats it as not-a-number, and so does this.
struct RealClass {
  bool Finite, Negative;
};

RealClass Classify(detail::RealBits X) {
  const unsigned exponent = X.SignExponent & 0x7FFFu;
  const bool finite = exponent != 0x7FFF && (exponent == 0 || (X.Significand >> 63) != 0);
  return {finite, finite && (X.SignExponent >> 15) != 0 && X.Significand != 0};
}

const char* NonFiniteText(Extended X) {
  if (std::isnan(X)) return "NAN";
  return X < 0 ? "-INF" : "INF";
}

std::string PadLeft(std::string S, Integer Width) {
  const Integer width = std::clamp(Width, 0, kMaxText);
  if (width > static_cast<Integer>(S.size())) S.insert(0, static_cast<size_t>(width) - S.size(), ' ');
  return S;
}

// |X| = 0.Data[0 .. Size) * 10^Point: the digits of either digit type.
struct DigitsView {
  const char* Data;
  Integer Size;
  Integer Point;
};

DigitsView View(const detail::DecimalDigits& D) {
  return {D.Digits.data(), static_cast<Integer>(D.Digits.size()), D.Point};
}
DigitsView View(const detail::ShortDigits& D) { return {D.Data(), D.Size(), D.Point}; }

// Writes the digits From .. To - 1 (0-based) of D, '0' outside its stored digits; returns the end.
char* CopyDigits(char* Out, DigitsView D, Integer From, Integer To) {
  const Integer begin = std::clamp(From, 0, D.Size), end = std::clamp(To, begin, D.Size);
  if (From < begin) Out = std::fill_n(Out, std::min(begin, To) - From, '0');
  std::memcpy(Out, D.Data + begin, static_cast<size_t>(end - begin));
  Out += end - begin;
  if (std::max(From, end) < To) Out = std::fill_n(Out, To - std::max(From, end), '0');
  return Out;
}

// "E" + sign + exactly four digits.
void WriteExponent(char* Out, Integer Exponent) {
  *Out++ = 'E';
  *Out++ = Exponent < 0 ? '-' : '+';
  const Integer magnitude = Exponent < 0 ? -Exponent : Exponent;
  for (Integer scale = 1000; scale > 0; scale /= 10) *Out++ = static_cast<char>('0' + magnitude / scale % 10);
}

// The separator is read here, not through the exported DecimalSeparator(): a call to an
// exported function goes through the PLT, a tenth of a short text's reading.
detail::DecimalSyntax RealSyntax() { return {GDecimalSeparator.load(std::memory_order_relaxed), true, true}; }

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

namespace {

// The length of the fixed text of D with Decimals decimals, without padding.
Integer FixedLength(bool Negative, DigitsView D, Integer Decimals) {
  return (Negative ? 1 : 0) + (D.Size == 0 ? 1 : std::max(D.Point, 1)) + (Decimals > 0 ? Decimals + 1 : 0);
}

// The fixed text of D with Decimals decimals in a field of Width; Length from FixedLength, at
// most kMaxText.
std::string FixedField(bool Negative, DigitsView D, Integer Decimals, Integer Width, Integer Length) {
  const Integer intDigits = D.Size == 0 ? 1 : std::max(D.Point, 1);
  const Integer padding = std::max(std::clamp(Width, 0, kMaxText) - Length, 0);
  // Built on the stack and copied once: filling the string first and writing over it costs more
  // than the digits for a short field.
  char buffer[kMaxText];
  char* p = std::fill_n(buffer, padding, ' ');
  if (Negative) *p++ = '-';
  p = CopyDigits(p, D, D.Point - intDigits, D.Point);
  if (Decimals > 0) {
    *p++ = '.';
    p = CopyDigits(p, D, D.Point, D.Point + Decimals);
  }
  return std::string(buffer, p);
}

// The fixed text of Scaled * 10^-Decimals (Scaled: |X| * 10^Decimals rounded) in a field of
// Width, written backwards from the last digit: no digit string, no zeros stripped and put back.
// False when the text passes kMaxText.
bool ScaledFixedField(bool Negative, std::uint64_t Scaled, Integer Decimals, Integer Width, std::string& Out) {
  char buffer[kMaxText + 48];  // the decimals (at most kMaxText), the point, 20 digits, the sign
  char* const end = buffer + sizeof buffer;
  char* p = end;
  for (Integer i = 0; i < Decimals; ++i, Scaled /= 10) *--p = static_cast<char>('0' + Scaled % 10);
  if (Decimals > 0) *--p = '.';
  p = detail::WriteDigitsBackwards(p, Scaled);
  if (Negative) *--p = '-';
  const Integer length = static_cast<Integer>(end - p);
  if (length > kMaxText) return false;
  const Integer padding = std::max(std::clamp(Width, 0, kMaxText) - length, 0);
  p -= padding;
  std::fill_n(p, padding, ' ');
  Out.assign(p, end);
  return true;
}

std::string ExponentialTextOf(detail::RealBits Bits, Integer Width);

// FixedText of the value of Bits: Extended and Double arguments meet here.
std::string FixedTextOf(detail::RealBits bits, Integer Width, Integer Decimals) {
  const RealClass c = Classify(bits);
  if (!c.Finite) return PadLeft(NonFiniteText(detail::RealOf(bits)), Width);
  const bool negative = c.Negative;
  Integer decimals = std::clamp(Decimals, 0, kMaxText);
  if (detail::UInt128 scaled; detail::FastFixedRound(bits, decimals, scaled) && (scaled >> 64) == 0) {
    if (std::string text; ScaledFixedField(negative, static_cast<std::uint64_t>(scaled), decimals, Width, text))
      return text;
  }
  if (detail::ShortDigits fast; detail::FastFixedDigits(bits, decimals, fast)) {
    const Integer length = FixedLength(negative, View(fast), decimals);
    if (length <= kMaxText) return FixedField(negative, View(fast), decimals, Width, length);
  }
  // Integer digits that cannot fit whatever the decimals: known from the exponent alone.
  const Extended X = detail::RealOf(bits);
  if (X != 0 && detail::DecimalExponentEstimate(X) + 1 + (negative ? 1 : 0) > kMaxText) return ExponentialTextOf(bits, Width);
  for (;;) {
    const detail::DecimalDigits d = detail::FixedDigits(X, decimals);
    const Integer length = FixedLength(negative, View(d), decimals);
    if (length <= kMaxText) return FixedField(negative, View(d), decimals, Width, length);
    if (decimals == 0) return ExponentialTextOf(bits, Width);
    // Cut the decimals to what fits; rounding to fewer can carry into a new integer digit: redo.
    decimals = std::max(0, decimals - (length - kMaxText));
  }
}

// Write(digits) for |X| rounded to Count significant digits: the fast digits where 128-bit
// arithmetic decides them, the exact ones otherwise.
template <typename Writer>
std::string WithSignificantDigits(detail::RealBits Bits, Integer Count, Writer Write) {
  if (detail::ShortDigits fast; detail::FastSignificantDigits(Bits, Count, fast)) return Write(View(fast));
  const detail::DecimalDigits exact = detail::SignificantDigits(detail::RealOf(Bits), Count);
  return Write(View(exact));
}

std::string ExponentialTextOf(detail::RealBits bits, Integer Width) {
  const Integer length = std::clamp(Width, 10, kMaxText);
  const RealClass c = Classify(bits);
  if (!c.Finite) return PadLeft(NonFiniteText(detail::RealOf(bits)), length);
  const Integer mantissaDecimals = length - 9;
  const bool negative = c.Negative;
  // Up to 19 digits the rounded digits are one 64-bit integer: written backwards straight into
  // the text, the point after the first digit.
  detail::UInt128 scaled;
  int t;
  if (mantissaDecimals < 19 && detail::FastSignificantRound(bits, mantissaDecimals + 1, scaled, t)) {
    auto digits = static_cast<std::uint64_t>(scaled);
    Integer exponent = digits == 0 ? 0 : mantissaDecimals - t;
    if (digits == detail::kPowersOfTen[static_cast<std::size_t>(mantissaDecimals) + 1]) {  // a carry
      digits /= 10;
      ++exponent;
    }
    char buffer[kMaxText];  // every character is written: no fill (see FixedField)
    char* p = buffer + length - 6;
    WriteExponent(p, exponent);
    for (Integer i = 0; i < mantissaDecimals; ++i, digits /= 10) *--p = static_cast<char>('0' + digits % 10);
    *--p = '.';
    *--p = static_cast<char>('0' + digits);
    *--p = negative ? '-' : ' ';
    return std::string(buffer, static_cast<size_t>(length));
  }
  return WithSignificantDigits(bits, mantissaDecimals + 1, [&](DigitsView d) {
    char buffer[kMaxText];  // every character is written: no fill (see FixedField)
    char* p = buffer;
    *p++ = negative ? '-' : ' ';
    p = CopyDigits(p, d, 0, 1);
    *p++ = '.';
    p = CopyDigits(p, d, 1, mantissaDecimals + 1);
    WriteExponent(p, d.Size == 0 ? 0 : d.Point - 1);
    return std::string(buffer, static_cast<size_t>(length));
  });
}

std::string GeneralTextOf(detail::RealBits bits, Char separator) {
  const RealClass c = Classify(bits);
  if (!c.Finite) return NonFiniteText(detail::RealOf(bits));
  const bool negative = c.Negative;
  return WithSignificantDigits(bits, kGeneralDigits, [&](DigitsView d) -> std::string {
    if (d.Size == 0) return "0";
    const Integer exponent = d.Point - 1;
    char buffer[48];  // sign, 15 digits, 5 leading zeros, separator, "E-4951"
    char* p = buffer;
    if (negative) *p++ = '-';
    if (exponent > -5 && exponent < kGeneralDigits) {
      const Integer intDigits = std::max(d.Point, 1);
      p = CopyDigits(p, d, d.Point - intDigits, d.Point);
      if (d.Size > d.Point) {
        *p++ = separator;
        p = CopyDigits(p, d, d.Point, d.Size);
      }
    } else {
      *p++ = d.Data[0];
      if (d.Size > 1) {
        *p++ = separator;
        p = CopyDigits(p, d, 1, d.Size);
      }
      *p++ = 'E';
      p = std::to_chars(p, buffer + sizeof buffer, exponent).ptr;
    }
    return std::string(buffer, p);
  });
}

}  // namespace

std::string FixedText(Extended X, Integer Width, Integer Decimals) { return FixedTextOf(detail::BitsOf(X), Width, Decimals); }
std::string ExponentialText(Extended X, Integer Width) { return ExponentialTextOf(detail::BitsOf(X), Width); }
std::string FloatToStr(Extended Value) { return GeneralTextOf(detail::BitsOf(Value), DecimalSeparator()); }
std::string detail::GeneralFloatText(Extended Value, Char separator) { return GeneralTextOf(BitsOf(Value), separator); }

std::string FixedTextOfDouble(Double X, Integer Width, Integer Decimals) {
  return FixedTextOf(detail::BitsOf(X), Width, Decimals);
}
std::string ExponentialTextOfDouble(Double X, Integer Width) { return ExponentialTextOf(detail::BitsOf(X), Width); }
std::string FloatToStrOfDouble(Double Value) { return GeneralTextOf(detail::BitsOf(Value), DecimalSeparator()); }

namespace {

// The general reader: a number under the current separator, else one of the non-finite words.
template <typename Real>
bool ReadReal(const std::string& S, Real& Value) {
  switch (detail::ReadDecimal(S, RealSyntax(), Value)) {
    case detail::ReadOutcome::Value:
      return true;
    case detail::ReadOutcome::OutOfRange:
      return false;
    case detail::ReadOutcome::NotANumber:
      break;
  }
  Extended special;
  if (!ParseNonFinite(S, special)) return false;
  Value = static_cast<Real>(special);
  return true;
}

}  // namespace

bool TryStrToFloat(const std::string& S, Extended& Value) { return ReadReal(S, Value); }

bool TryStrToFloat(const std::string& S, Double& Value) { return ReadReal(S, Value); }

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
  return detail::ReadDecimal(S, {}, Value) == detail::ReadOutcome::Value;
}

bool TryDecimalTextToFloat(const std::string& S, Double& Value) {
  return detail::ReadDecimal(S, {}, Value) == detail::ReadOutcome::Value;
}

}  // namespace vyr
