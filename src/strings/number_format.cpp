#include "vyrkestrum/strings/number_format.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "vyrkestrum/VYR_univconst.h"
#include "vyrkestrum/host/convert.h"
#include "vyrkestrum/strings/strip_pad.h"

namespace vyr {
namespace {

// Width arguments may be any Integer; the texts never pass 255 characters, so wider requests
// are cut here before any arithmetic on them can overflow.
Integer FieldWidth(Int64 W) { return static_cast<Integer>(std::clamp<Int64>(W, -1000, 1000)); }

// log10|X| as ln|X| / ln 10 in extended precision, as the notation choices below define it.
Extended Log10(Extended X) { return std::log(std::fabs(X)) / uc_ln10; }

// floor(Log10(X) + 1) for a finite non-zero X: the digits before the point. Away from the
// powers of ten (farther than a relative 1e-12) the binary exponent and one comparison with a
// table of powers decide it; the extended logarithm, and its slow floor, is only needed near
// them and for the tiniest values.
Int64 DigitsBeforePoint(Double X) {
  constexpr int kLowest = -310, kHighest = 310;
  static const auto powers = [] {
    std::array<double, kHighest - kLowest + 1> p{};
    for (int k = kLowest; k <= kHighest; ++k) p[static_cast<size_t>(k - kLowest)] = std::pow(10.0, k);
    return p;
  }();
  const double a = std::fabs(X);
  if (a >= 1e-300) {
    std::uint64_t bits;
    std::memcpy(&bits, &a, sizeof bits);
    const auto binary = static_cast<Int64>(bits >> 52) - 1023;  // 2^binary <= a < 2^(binary + 1)
    auto k = static_cast<int>((binary * 1292913986) >> 32);      // floor(binary * log10 2): k or k + 1
    const auto power = [&](int K) { return powers[static_cast<size_t>(K - kLowest)]; };
    if (a >= power(k + 1)) ++k;
    if (a > power(k) * (1 + 1e-12) && a < power(k + 1) * (1 - 1e-12)) return k + 1;
  }
  return static_cast<Int64>(std::floor(Log10(X) + 1));
}

// Exponential text of X in Width characters with the exponent cut to two digits, or a field of
// '*' when the exponent needs three or more.
template <typename Real>
std::string TwoDigitExponentText(Real X, Integer Width) {
  std::string s = ExponentialText(X, Width);
  const auto e = s.find('E');
  if (e == std::string::npos) return s.erase(0, 2);  // "NAN" or "INF": same field length
  if (s.size() != e + 6) return s;
  const bool fits = s[e + 2] == '0' && s[e + 3] == '0';
  s.erase(e + 2, 2);
  if (!fits) s.assign(s.size(), '*');
  return s;
}

// Leading blanks become zeros; a '-' behind them moves to the front.
void ZeroFill(std::string& S) {
  const auto blanks = std::min(S.find_first_not_of(' '), S.size());
  std::fill_n(S.begin(), blanks, '0');
  if (blanks < S.size() && S[blanks] == '-') {
    S[blanks] = '0';
    S[0] = '-';
  }
}

// The two-digit field of TimeString: at least two digits, the first a '0' (ZeroPad) or a blank.
std::string TimeField(Int64 V, bool ZeroPad) {
  std::string s = IntToStr(V);
  if (s.size() < 2) s.insert(0, 1, ZeroPad ? '0' : ' ');
  return s;
}

// strff for either argument type: the host conversions have Double overloads of their own.
template <typename Real>
std::string Strff(Real X, Integer Width, Integer Decimals) {
  const Integer width = FieldWidth(std::abs(Int64{Width}));
  std::string s = Decimals == -2  ? TwoDigitExponentText(X, width + 2)
                  : Decimals >= 0 ? FixedText(X, width, Decimals)
                                  : ExponentialText(X, width);
  if (Width < 0 && std::isfinite(X)) ZeroFill(s);
  return s;
}

}  // namespace

std::string strff(Extended X, Integer Width, Integer Decimals) { return Strff(X, Width, Decimals); }
std::string strffOfDouble(Double X, Integer Width, Integer Decimals) { return Strff(X, Width, Decimals); }

std::string strffForcePlus(Extended X, Integer Width, Integer Decimals) {
  std::string s = strff(X, Width, Decimals);
  if (!(X >= 0) || s.empty()) return s;
  const auto blanks = std::min(s.find_first_not_of(' '), s.size() - 1);
  if (blanks > 0)
    s[blanks - 1] = '+';
  else if (s.size() > 1 && s[0] == '0' && s[1] >= '0' && s[1] <= '9')
    s[0] = '+';
  else
    s.insert(0, 1, '+');
  return s;
}

std::string FormatData(Double X, Integer Width, Integer Decimals) {
  // |X| bands of fixed text per number of decimals, as the Extended values of the decimal
  // numbers: eight digits in all (nine for no decimals).
  static constexpr Extended kUpper[] = {999999999.0L, 9999999.9L, 999999.99L, 99999.999L, 9999.9999L,
                                        999.99999L,   99.999999L, 9.9999999L, 0.99999999L};
  static constexpr Extended kLower[] = {1.0L,     0.1L,      0.01L,      0.001L,     0.0001L,
                                        0.00001L, 0.000001L, 0.0000001L, 0.00000001L};
  const Extended magnitude = std::fabs(static_cast<Extended>(X));
  if (Decimals >= 0 && Decimals <= 8 && (X == 0 || (magnitude >= kLower[Decimals] && magnitude <= kUpper[Decimals])))
    return FixedText(X, Width, Decimals);
  return strff(X, FieldWidth(Int64{Width} + 6), -2);
}

std::string SigDigStr(Double X, Integer Width, Integer SigDig) {
  const Int64 width = Width, sigdig = SigDig;
  if (X == 0) return FixedText(0, Width, FieldWidth(sigdig - 1));
  const Integer expWidth = FieldWidth(std::max(width, sigdig + 6));
  if (!std::isfinite(X)) return strff(X, expWidth, -2);
  const Int64 e = DigitsBeforePoint(X);
  if (sigdig < e) return e > width - 1 ? strff(X, expWidth, -2) : FixedText(X, Width, 0);
  if (e < sigdig - width + 3) return strff(X, expWidth, -2);
  return FixedText(X, Width, FieldWidth(sigdig - e));
}

std::string SigDigStr(Double X, Integer Width, Integer SigDig, Boolean Strip) {
  const std::string s = SigDigStr(X, Width, SigDig);
  return Strip ? StripLTBlanks(s) : s;
}

std::string AutoFormatData(Double X, Integer SigDig) {
  const Integer sigdig = std::clamp(SigDig, 2, 16);
  if (X == 0) return StripLTBlanks(strff(0, 1, sigdig - 1));
  const auto l = static_cast<Double>(Log10(X));  // held as a Double, as the bands are defined
  if (l < sigdig - 1 && l > -1) return StripLTBlanks(strff(X, 1, sigdig - 1 - static_cast<Integer>(std::trunc(l))));
  return StripLTBlanks(strff(X, sigdig + 6, -2));
}

std::string AutoFormatData(Double X, Integer SigDig, Boolean Comma) {
  std::string s = AutoFormatData(X, SigDig);
  if (Comma) std::replace(s.begin(), s.end(), '.', ',');
  return s;
}

std::string IntToStrGrouped(Int64 Value, Char Sep) {
  std::uint64_t magnitude = Value < 0 ? 0 - static_cast<std::uint64_t>(Value) : static_cast<std::uint64_t>(Value);
  std::string out;
  for (int n = 0; n == 0 || magnitude != 0; ++n, magnitude /= 10) {
    if (n > 0 && n % 3 == 0) out += Sep;
    out += static_cast<char>('0' + magnitude % 10);
  }
  if (Value < 0) out += '-';
  std::reverse(out.begin(), out.end());
  return out;
}

std::string TimeString(Double Seconds, Byte Format) {
  // Past 2^53 seconds no fraction is left and the hours would not fit the counters: such times
  // (and infinity) are cut to that limit; negative times and not-a-number count as 0.
  constexpr Extended kLimit = 9007199254740992.0L;
  const Extended t = Seconds > 0 ? std::min(static_cast<Extended>(Seconds), kLimit) : 0;
  const auto h = static_cast<Int64>(std::trunc(t / 3600));
  const auto m = static_cast<Int64>(std::trunc((t - 3600.0L * h) / 60));
  const auto s = static_cast<Int64>(std::trunc(t - 3600.0L * h - 60.0L * m));
  const auto c = static_cast<Int64>(std::trunc((t - std::trunc(t)) * 100));
  switch (Format) {
    case 0:
      return TimeField(h, true) + ":" + TimeField(m, true) + ":" + TimeField(s, true) + "." + TimeField(c, true);
    case 1:
      return TimeField(h, true) + ":" + TimeField(m, true) + ":" + TimeField(s, true);
    case 2:
      return TimeField(h, false) + "h" + TimeField(m, true);
    case 3:
      return TimeField(h, false) + "h" + TimeField(m, true) + "'" + TimeField(s, true) + "\"";
    case 4:
      return TimeField(h, true) + ":" + TimeField(m, true);
    case 5: {
      const Int64 clock = h == 0 ? 12 : h > 12 ? h - 12 : h;
      return TimeField(clock, false) + ":" + TimeField(m, true) + (h < 12 ? "a" : "p");
    }
    default:
      return {};
  }
}

std::string MultiChar(Char C, Integer Count) { return std::string(static_cast<size_t>(std::clamp(Count, 1, 255)), C); }

std::string BinString(Boolean B, const std::string& S1, const std::string& S2) { return B ? S1 : S2; }

}  // namespace vyr
