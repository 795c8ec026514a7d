// Integer and real <-> text conversions of the host layer, checked against the C library's
// correctly rounded conversions and against their own round trips.
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "fuzz_support.h"
#include "vyrkestrum/host/convert.h"

using namespace vyr;
using vyr::fuzz::Quoted;

namespace {

std::string Printf(const char* Format, int Precision, long double X) {
  const int n = std::snprintf(nullptr, 0, Format, Precision, X);
  std::string s(static_cast<size_t>(n), '\0');
  std::snprintf(s.data(), s.size() + 1, Format, Precision, X);
  return s;
}

std::string Describe(long double X) { return Printf("%.*Le", 25, X); }

// Whether X lies exactly halfway between two texts of Precision digits in the printf format
// ("%.*Lf" decimals or "%.*Le" mantissa digits): then its text with one more digit is exact and
// ends in 5. Such ties round away from zero here and to even in printf.
bool IsExactTie(const char* Format, int Precision, long double X) {
  const std::string longer = Printf(Format, Precision + 1, X);
  const size_t last =
      longer.find_first_of("eE") == std::string::npos ? longer.size() - 1 : longer.find_first_of("eE") - 1;
  return longer[last] == '5' && std::strtold(longer.c_str(), nullptr) == X;
}

std::string StripBlanks(const std::string& S) {
  const size_t first = S.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : S.substr(first);
}

// ---- integers --------------------------------------------------------------------------------

bool IsPlainDecimal(const std::string& S) {  // blanks, a sign, digits: what strtoll also reads
  size_t i = S.find_first_not_of(' ');
  if (i == std::string::npos) return false;
  if (S[i] == '+' || S[i] == '-') ++i;
  return i < S.size() && S.find_first_not_of("0123456789", i) == std::string::npos;
}

void IntegerText(const std::string& text) {
  Integer i = 0;
  Int64 l = 0;
  const bool ok32 = TryStrToInt(text, i), ok64 = TryStrToInt64(text, l);
  const bool hex = text.find_first_of("$xX") != std::string::npos;
  if (!hex) {
    FUZZ_CHECK(ok32 == (ok64 && l >= INT32_MIN && l <= INT32_MAX), Quoted(text));
    if (ok32) FUZZ_CHECK(i == l, Quoted(text));
  }
  if (IsPlainDecimal(text)) {
    errno = 0;
    const long long expected = std::strtoll(text.c_str(), nullptr, 10);
    FUZZ_CHECK(ok64 == (errno == 0), Quoted(text));
    if (ok64) FUZZ_CHECK(l == expected, Quoted(text));
  } else if (!hex) {
    FUZZ_CHECK(!ok64, Quoted(text));
  }
  bool raised = false;
  try {
    FUZZ_CHECK(StrToInt(text) == i && ok32, Quoted(text));
  } catch (const EConvertError&) {
    raised = true;
  }
  FUZZ_CHECK(raised == !ok32, Quoted(text));
  FUZZ_CHECK(StrToIntDef(text, 77) == (ok32 ? i : 77), Quoted(text));
  FUZZ_CHECK(StrToInt64Def(text, 77) == (ok64 ? l : 77), Quoted(text));
}

void IntegerValues(FuzzedDataProvider& in) {
  const auto v = in.ConsumeIntegral<Int64>();
  const auto v32 = static_cast<Integer>(v);
  const Integer digits = fuzz::SmallOrAnyInteger(in);
  FUZZ_CHECK(StrToInt64(IntToStr(v)) == v, IntToStr(v));
  FUZZ_CHECK(StrToInt(IntToStr(v32)) == v32, IntToStr(v32));
  const std::string hex64 = IntToHex(v, digits), hex32 = IntToHex(v32, digits);
  const size_t width = static_cast<size_t>(digits < 0 ? 0 : digits > 255 ? 255 : digits);
  FUZZ_CHECK(hex64.size() >= width && hex64.size() <= std::max<size_t>(width, 16), hex64);
  FUZZ_CHECK(hex32.size() >= width && hex32.size() <= std::max<size_t>(width, 8), hex32);
  if (hex64.size() <= 16) FUZZ_CHECK(StrToInt64("$" + hex64) == v && StrToInt64("0x" + hex64) == v, hex64);
  if (hex32.size() <= 8) FUZZ_CHECK(StrToInt("$" + hex32) == v32, hex32);
}

// ---- reals from text -------------------------------------------------------------------------

bool SameValue(long double A, long double B) { return A == B && std::signbit(A) == std::signbit(B); }

// A text that strtold reads whole and that the decimal grammar accepts too, unless its value
// overflows: blanks, sign, digits, a point followed by a digit, an exponent.
bool LooksDecimal(const std::string& S) {
  if (S.find_first_not_of(" +-0123456789.eE") != std::string::npos) return false;
  if (S.find_first_of("0123456789") == std::string::npos) return false;
  const size_t point = S.find('.');
  return point == std::string::npos || (point + 1 < S.size() && S[point + 1] >= '0' && S[point + 1] <= '9');
}

void RealText(FuzzedDataProvider& in) {
  const Char separator = in.ConsumeIntegral<char>();
  const std::string text = in.ConsumeRemainingBytesAsString();
  Extended e = 0;
  Double d = 0;
  const bool okE = TryDecimalTextToFloat(text, e), okD = TryDecimalTextToFloat(text, d);
  const bool noNul = std::strlen(text.c_str()) == text.size();
  char* end = nullptr;
  errno = 0;
  const long double r = std::strtold(text.c_str(), &end);
  const bool whole = noNul && end == text.c_str() + text.size();
  const double rd = std::strtod(text.c_str(), nullptr);
  if (okE) FUZZ_CHECK(whole && SameValue(r, e), Quoted(text) + " gave " + Describe(e));
  if (okD) FUZZ_CHECK(okE && SameValue(rd, d), Quoted(text) + " gave " + Describe(d));
  if (okE && !okD) FUZZ_CHECK(std::isinf(rd), Quoted(text));
  if (!okE && whole && LooksDecimal(text) && text.find_first_not_of(' ') < text.size() &&
      text[text.find_first_not_of(' ')] != '.')
    FUZZ_CHECK(std::isinf(r), Quoted(text) + " refused, strtold gives " + Describe(r));

  // The general reader accepts everything the decimal grammar does, with the same value.
  Extended g = 0;
  const bool okG = TryStrToFloat(text, g);
  if (okE) FUZZ_CHECK(okG && SameValue(g, e), Quoted(text));
  bool raised = false;
  try {
    const Extended s = StrToFloat(text);
    FUZZ_CHECK(okG && (SameValue(s, g) || (std::isnan(s) && std::isnan(g))), Quoted(text));
  } catch (const EConvertError&) {
    raised = true;
  }
  FUZZ_CHECK(raised == !okG, Quoted(text));

  // Every general text reads back, and 15 digits of an Extended survive the trip.
  try {
    SetDecimalSeparator(separator);
  } catch (const EConvertError&) {
  }
  Extended x = 0;
  if (TryStrToFloat(text, x)) {
    const std::string t = FloatToStr(x);
    Extended back = 0;
    const bool ok = TryStrToFloat(t, back);
    SetDecimalSeparator('.');
    FUZZ_CHECK(ok, Quoted(text) + " -> " + Quoted(t));
    FUZZ_CHECK(std::isnan(x) || FloatToStr(back) == FloatToStr(x), Quoted(text) + " -> " + Quoted(t));
  }
  SetDecimalSeparator('.');
}

// ---- reals to text ---------------------------------------------------------------------------

void CheckFixedText(long double x, Integer width, Integer decimals) {
  const std::string got = FixedText(x, width, decimals);
  const size_t field = static_cast<size_t>(width < 0 ? 0 : width > 255 ? 255 : width);
  FUZZ_CHECK(got.size() <= 255, Describe(x));
  const std::string text = StripBlanks(got);
  if (text.find('E') != std::string::npos) {  // integer digits too many for the field
    FUZZ_CHECK(std::fabs(x) >= 1e250L && got == ExponentialText(x, width), Describe(x) + " " + Quoted(got));
    return;
  }
  FUZZ_CHECK(got.size() == std::max(text.size(), field), Quoted(got));
  const size_t point = text.find('.');
  const int used = point == std::string::npos ? 0 : static_cast<int>(text.size() - point - 1);
  const int asked = decimals < 0 ? 0 : decimals > 255 ? 255 : decimals;
  FUZZ_CHECK(used == asked || (used < asked && text.size() >= 253), Describe(x) + " " + Quoted(got));
  const std::string expected = Printf("%.*Lf", used, x == 0 ? 0.0L : x);
  if (text != expected)
    FUZZ_CHECK(IsExactTie("%.*Lf", used, x), Describe(x) + ": " + Quoted(text) + " != " + Quoted(expected));
}

// printf's "%.*Le" text laid out as ExponentialText: sign or blank, mantissa, E, sign, 4 digits.
std::string ExponentialLayout(const std::string& P, long double X) {
  const size_t e = P.find('e');
  const int exponent = std::atoi(P.c_str() + e + 1);
  const size_t start = P[0] == '-' ? 1 : 0;
  char tail[16];
  std::snprintf(tail, sizeof tail, "E%c%04d", exponent < 0 ? '-' : '+', std::abs(exponent));
  return std::string(1, X < 0 ? '-' : ' ') + P.substr(start, e - start) + tail;
}

void CheckExponentialText(long double x, Integer width) {
  const std::string got = ExponentialText(x, width);
  const int length = width < 10 ? 10 : width > 255 ? 255 : width;
  FUZZ_CHECK(static_cast<int>(got.size()) == length, Quoted(got));
  const int digits = length - 9;
  const std::string expected = ExponentialLayout(Printf("%.*Le", digits, x == 0 ? 0.0L : x), x);
  if (got != expected)
    FUZZ_CHECK(IsExactTie("%.*Le", digits, x), Describe(x) + ": " + Quoted(got) + " != " + Quoted(expected));
}

// printf's 15 significant digits laid out as the general text.
std::string GeneralLayout(long double X) {
  if (X == 0) return "0";
  const std::string p = Printf("%.*Le", 14, X);
  const size_t e = p.find('e');
  const int exponent = std::atoi(p.c_str() + e + 1);
  std::string digits;
  for (size_t i = 0; i < e; ++i)
    if (p[i] >= '0' && p[i] <= '9') digits += p[i];
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  std::string out = X < 0 ? "-" : "";
  if (exponent > -5 && exponent < 15) {
    if (exponent < 0) {
      out += "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    } else {
      const size_t intDigits = static_cast<size_t>(exponent) + 1;
      if (digits.size() < intDigits) digits.append(intDigits - digits.size(), '0');
      out += digits.substr(0, intDigits);
      if (digits.size() > intDigits) out += "." + digits.substr(intDigits);
    }
  } else {
    out += digits.substr(0, 1);
    if (digits.size() > 1) out += "." + digits.substr(1);
    out += "E" + std::to_string(exponent);
  }
  return out;
}

void CheckFloatToStr(long double x) {
  const std::string got = FloatToStr(x);
  const std::string expected = GeneralLayout(x);
  if (got != expected)
    FUZZ_CHECK(IsExactTie("%.*Le", 14, x), Describe(x) + ": " + Quoted(got) + " != " + Quoted(expected));
  Extended back = 0;
  FUZZ_CHECK(TryStrToFloat(got, back) && FloatToStr(back) == got, Quoted(got));
}

void RealValues(FuzzedDataProvider& in) {
  // A canonical value: 64 significand bits scaled over the whole range, subnormals included.
  const auto significand = in.ConsumeIntegral<std::uint64_t>();
  const int exponent = in.ConsumeIntegralInRange(0, 7) != 7 ? in.ConsumeIntegralInRange(-1140, 1000)
                                                            : in.ConsumeIntegralInRange(-16500, 16400);
  long double x = std::ldexp(static_cast<long double>(significand), exponent);
  if (in.ConsumeBool()) x = -x;
  if (!std::isfinite(x)) return;
  const Integer width = fuzz::SmallOrAnyInteger(in), decimals = fuzz::SmallOrAnyInteger(in);
  CheckFixedText(x, width, decimals);
  CheckExponentialText(x, width);
  CheckFloatToStr(x);
}

// Any 80-bit pattern, the invalid encodings (unnormals, pseudo-denormals, pseudo-NaNs) included:
// only the shape of the texts can be checked.
void RawReals(FuzzedDataProvider& in) {
  const long double x = fuzz::SomeExtendedBits(in);
  const Integer width = fuzz::SmallOrAnyInteger(in), decimals = fuzz::SmallOrAnyInteger(in);
  FUZZ_CHECK(FixedText(x, width, decimals).size() <= 255, Describe(x));
  const size_t length = static_cast<size_t>(width < 10 ? 10 : width > 255 ? 255 : width);
  FUZZ_CHECK(ExponentialText(x, width).size() == length, Describe(x));
  const std::string general = FloatToStr(x);
  Extended back = 0;
  FUZZ_CHECK(general.size() <= 24 && TryStrToFloat(general, back), Quoted(general));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  FuzzedDataProvider in(Data, Size);
  // Values far outside the Double range take milliseconds each (thousands of exact digits), so
  // they come up less often than the cheap cases.
  switch (in.ConsumeIntegralInRange(0, 9)) {
    case 0:
    case 1:
      IntegerText(in.ConsumeRemainingBytesAsString());
      break;
    case 2:
      IntegerValues(in);
      break;
    case 3:
    case 4:
    case 5:
      RealText(in);
      break;
    case 6:
    case 7:
    case 8:
      RealValues(in);
      break;
    default:
      RawReals(in);
      break;
  }
  return 0;
}
