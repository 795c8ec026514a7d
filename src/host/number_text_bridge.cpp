// PLACEHOLDER stand-ins for the layer's number conversions; see number_text_bridge.h.
#include "host/number_text_bridge.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace vyr::detail {

// Builds the general form from a 15-significant-digit scientific rendering. The digits and the
// exponent are split out and trailing zeros are dropped, then the exponent chooses between fixed
// and E notation. Example: 0.00012 renders as "1.20000000000000e-04", giving digits "12" and
// exponent -4, so the fixed branch writes "0." plus three zeros plus "12", which is "0.00012".
std::string GeneralFloatText(Extended Value) {
  const double V = static_cast<double>(Value);
  if (std::isnan(V)) return "NAN";
  if (std::isinf(V)) return V > 0 ? "INF" : "-INF";
  if (V == 0) return "0";
  char Buf[64];
  // d.dddddddddddddde[+-]x: 15 significant digits, locale-independent.
  const auto R = std::to_chars(Buf, Buf + sizeof Buf, V, std::chars_format::scientific, 14);
  std::string Sci(Buf, R.ptr);
  const auto EPos = Sci.find('e');
  const int Exp = std::atoi(Sci.c_str() + EPos + 1);
  const bool Neg = Sci[0] == '-';
  std::string Digits;
  for (std::size_t I = Neg ? 1 : 0; I < EPos; ++I)
    if (Sci[I] != '.') Digits += Sci[I];
  while (Digits.size() > 1 && Digits.back() == '0') Digits.pop_back();
  std::string Out = Neg ? "-" : "";
  const Char Sep = CurrentDecimalSeparator();
  // E notation is used only for exponents of 15 or more, or below -4. Example: 1e20 has digits
  // "1", so no separator is written and the result is "1E20".
  if (Exp >= 15 || Exp < -4) {
    Out += Digits[0];
    if (Digits.size() > 1) Out += Sep + Digits.substr(1);
    Out += "E" + std::to_string(Exp);
  } else if (Exp < 0) {
    Out += "0";
    Out += Sep;
    Out += std::string(static_cast<std::size_t>(-Exp - 1), '0') + Digits;
  } else {
    const auto IntLen = static_cast<std::size_t>(Exp) + 1;
    // A whole number with fewer digits than integer places is padded. Example: 1200 has digits
    // "12" and exponent 3, so IntLen is 4 and two zeros are appended.
    if (Digits.size() <= IntLen) {
      Out += Digits + std::string(IntLen - Digits.size(), '0');
    } else {
      Out += Digits.substr(0, IntLen);
      Out += Sep;
      Out += Digits.substr(IntLen);
    }
  }
  return Out;
}

// Trims spaces and drops one leading '+', then maps the separator to '.' and screens the
// characters. from_chars must consume the whole text; leftovers, an empty text or a range error
// give false with Value untouched.
bool ParseDecimalFloat(const std::string& Text, Extended& Value) {
  std::size_t B = 0, E = Text.size();
  while (B < E && Text[B] == ' ') ++B;
  while (E > B && Text[E - 1] == ' ') --E;
  std::string T = Text.substr(B, E - B);
  if (!T.empty() && T[0] == '+') T.erase(0, 1);
  if (T.empty() || !(std::isdigit(static_cast<unsigned char>(T[0])) || T[0] == '-' || T[0] == '.' ||
                     T[0] == CurrentDecimalSeparator()))
    return false;
  for (char& C : T)
    if (C == CurrentDecimalSeparator()) C = '.';
  for (char C : T)
    if (!(std::isdigit(static_cast<unsigned char>(C)) || C == '.' || C == '-' || C == '+' || C == 'e' || C == 'E'))
      return false;
  double D = 0;
  const auto R = std::from_chars(T.data(), T.data() + T.size(), D);
  if (R.ec != std::errc() || R.ptr != T.data() + T.size()) return false;
  Value = D;
  return true;
}

Char CurrentDecimalSeparator() { return '.'; }

}  // namespace vyr::detail
