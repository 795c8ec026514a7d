// The fast paths of the number conversions against their exact big-integer fallbacks and the plain
// full decimal expansion, with cases piled up where the fast paths must give up: halfway points,
// ties, their neighbours, powers of ten.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "convert_decimal_expansion.h"
#include "host/convert/convert_big_natural.h"
#include "host/convert/convert_binary_to_decimal.h"
#include "host/convert/convert_decimal_to_binary.h"
#include "host/convert/convert_power_of_ten.h"
#include "vyrkestrum/host/convert.h"

namespace vyr {
namespace {

using detail::BigNatural;
using detail::UInt128;

// The Extended with the given significand (integer bit included) and biased exponent.
Extended MakeExtended(std::uint64_t Significand, int Biased) {
  Extended x = 0;
  unsigned char bytes[sizeof(Extended)];
  std::memcpy(bytes, &x, sizeof bytes);
  const auto exponent = static_cast<std::uint16_t>(Biased);
  std::memcpy(bytes, &Significand, 8);
  std::memcpy(bytes + 8, &exponent, 2);
  std::memcpy(&x, bytes, sizeof bytes);
  return x;
}

Extended RandomExtended(std::mt19937_64& Random, int MinBiased, int MaxBiased) {
  const int biased = std::uniform_int_distribution<int>(MinBiased, MaxBiased)(Random);
  const std::uint64_t bits = Random() >> (Random() % 4 == 0 ? Random() % 64 : 0);  // some short significands
  return MakeExtended(biased == 0 ? bits >> 1 : bits | (std::uint64_t{1} << 63), biased);
}

std::string Text(const test::ExpandedDigits& D) { return "0." + D.Digits + "e" + std::to_string(D.Point); }

// The exact sum of two expansions (the midpoint of two neighbours is one plus half the spacing).
test::ExpandedDigits Sum(const test::ExpandedDigits& A, const test::ExpandedDigits& B) {
  const Integer top = std::max(A.Point, B.Point) + 1;
  const Integer bottom =
      std::min(A.Point - static_cast<Integer>(A.Digits.size()), B.Point - static_cast<Integer>(B.Digits.size()));
  std::string sum(static_cast<size_t>(top - bottom), '0');
  int carry = 0;
  for (Integer weight = bottom; weight < top; ++weight) {
    int digit = carry;
    for (const auto* d : {&A, &B}) digit += test::DigitAt(*d, d->Point - 1 - weight) - '0';
    sum[static_cast<size_t>(top - 1 - weight)] = static_cast<char>('0' + digit % 10);
    carry = digit / 10;
  }
  test::ExpandedDigits out{sum, top};
  while (out.Digits.front() == '0') {
    out.Digits.erase(0, 1);
    --out.Point;
  }
  while (out.Digits.back() == '0') out.Digits.pop_back();
  return out;
}

template <typename Real>
void ExpectSameReading(const std::string& Text) {
  detail::DecimalNumber number;
  ASSERT_TRUE(detail::ParseDecimal(Text, {}, number)) << Text;
  Real fast = 7, exact = 7;
  const bool fastOk = detail::DecimalToBinary(number, fast);
  const bool exactOk = detail::DecimalToBinary(number, exact, true);
  EXPECT_EQ(fastOk, exactOk) << Text;
  // The same bits, the sign of a zero included.
  EXPECT_EQ(std::memcmp(&fast, &exact, std::min(sizeof(Real), size_t{10})), 0)
      << Text << " " << static_cast<Extended>(fast) << " " << static_cast<Extended>(exact);
}

// The midpoint text of X and its upper neighbour, and texts just below and above it.
std::vector<std::string> AroundHalfway(Extended X, Extended Half) {
  const test::ExpandedDigits mid = Sum(test::ExactDecimal(X), test::ExactDecimal(Half));
  std::vector<std::string> texts = {Text(mid), Text({mid.Digits + "0", mid.Point}),
                                    Text({mid.Digits + "000000000000000000000001", mid.Point})};
  for (size_t keep : {mid.Digits.size() - 1, size_t{17}, size_t{19}, size_t{21}, size_t{38}, size_t{40}}) {
    if (keep == 0 || keep >= mid.Digits.size()) continue;
    test::ExpandedDigits below{mid.Digits.substr(0, keep), mid.Point};
    texts.push_back(Text(below));
    test::RoundDecimal(below, static_cast<Integer>(keep) - 1);  // shortened and rounded: either side
    texts.push_back(Text(below));
    auto above = mid.Digits.substr(0, keep);
    if (above.back() != '9') {
      ++above.back();
      texts.push_back(Text({above, mid.Point}));
    }
  }
  return texts;
}

TEST(ConversionPaths, CachedPowersOfTenBoundTheirPowers) {
  // 2^127 * 10^q (and 2^63 * 10^q) lies in [Z, Z + kScaleError) * 2^G: checked exactly for
  // every power in range, as floor(2^127 * 10^q / 2^G) within [Z, Z + kScaleError).
  auto check = [](int q, const BigNatural& TenToAbsQ) {
    const detail::ScaledProduct p = detail::ScaleByPowerOfTen(UInt128{1} << 127, q);
    const detail::ScaledProduct p64 = detail::ScaleByPowerOfTen(std::uint64_t{1} << 63, q);
    EXPECT_TRUE(p64.Z == p.Z && p64.G == p.G - 64) << q;
    ASSERT_TRUE((p.Z >> 126) != 0) << q;
    BigNatural scaled = TenToAbsQ, low(p.Z), high(p.Z);
    high.MultiplyAdd(1, static_cast<std::uint64_t>(detail::kScaleError));
    const std::int64_t twos = 127 - std::int64_t{p.G};
    if (q < 0) {  // 2^twos / 10^-q
      BigNatural dividend(1);
      ASSERT_GE(twos, 0) << q;
      dividend.ShiftLeft(static_cast<std::size_t>(twos));
      scaled = dividend.DivideBy(TenToAbsQ);
    } else if (twos >= 0) {
      scaled.ShiftLeft(static_cast<std::size_t>(twos));
    } else {
      scaled.ShiftRight(static_cast<std::size_t>(-twos));
    }
    EXPECT_TRUE(scaled >= low) << q;
    EXPECT_FALSE(scaled >= high) << q;
  };
  BigNatural power(1);
  for (int q = 0; q <= detail::kMaxCachedPower; ++q, power.MultiplyAdd(10, 0)) check(q, power);
  power = BigNatural(10);
  for (int q = -1; q >= detail::kMinCachedPower; --q, power.MultiplyAdd(10, 0)) check(q, power);
}

// ---- Reading ----------------------------------------------------------------------------------

TEST(ConversionPaths, ReadingAroundHalfways) {
  std::mt19937_64 random(31);
  for (int i = 0; i < 400; ++i) {
    // Halfway between two Doubles (exact in an Extended), all over the Double range.
    Double d;
    do {
      const std::uint64_t bits = random() >> 1;
      std::memcpy(&d, &bits, sizeof d);
    } while (!std::isfinite(d));
    const Double next = std::nextafter(d, HUGE_VAL);
    if (std::isinf(next)) continue;
    for (const auto& text : AroundHalfway(d, (static_cast<Extended>(next) - d) / 2)) {
      ExpectSameReading<Double>(text);
      Double reference = 0, value = 0;
      std::from_chars(text.data(), text.data() + text.size(), reference);
      ASSERT_TRUE(TryDecimalTextToFloat(text, value)) << text;
      EXPECT_EQ(value, reference) << text;
    }
    // Halfway between two Extended values, exponents in the Double range and a few far out.
    const Extended x = RandomExtended(random, i % 8 == 0 ? 100 : 16383 - 1100, i % 8 == 0 ? 32700 : 16383 + 1100);
    const Extended nextX = std::nextafter(x, static_cast<Extended>(HUGE_VALL));
    if (std::isinf(nextX)) continue;
    for (const auto& text : AroundHalfway(x, (nextX - x) / 2)) ExpectSameReading<Extended>(text);
  }
}

TEST(ConversionPaths, ReadingRandomTexts) {
  std::mt19937_64 random(5);
  for (int i = 0; i < 6000; ++i) {
    const int digits = 1 + static_cast<int>(random() % (i % 3 == 0 ? 60 : 20));
    std::string significand;
    for (int k = 0; k < digits; ++k) significand += static_cast<char>('0' + random() % 10);
    if (random() % 4 == 0) significand.append(random() % 30, '0');  // trailing zeros, dropped or not
    const size_t point = random() % 2 == 0 ? random() % significand.size() : significand.size();
    std::string text = significand.substr(0, point);
    if (point < significand.size()) text.append(1, '.').append(significand, point);
    const int range = i % 5 == 0 ? 5000 : 340;
    text.append(1, 'e').append(std::to_string(static_cast<int>(random() % (2 * range + 1)) - range));
    ExpectSameReading<Double>(text);
    ExpectSameReading<Extended>(text);
  }
  // Exact products and quotients of small integers by small powers of ten, and the extremes.
  for (const char* text : {"9007199254740993", "9007199254740992.5", "18446744073709551615", "18446744073709551617e3",
                           "1e27", "123456789012345678e27", "5e-1", "25e-2", "1.7976931348623158e308",
                           "1.18973149535723176505e4932", "3.6451995318824746025e-4951", "1.8225997659412373012e-4951",
                           "2.4703282292062327209e-324", "4.9406564584124654e-324"}) {
    ExpectSameReading<Double>(text);
    ExpectSameReading<Extended>(text);
  }
}

// One public reader (Double or Extended, general or strict syntax) against the library's own
// parse and exact conversion of the same text: the same verdict, the same bits.
template <typename Real>
void ExpectReaderAgreesWithTheExactPath(const std::string& Text, bool General) {
  const detail::DecimalSyntax syntax = General ? detail::DecimalSyntax{'.', true, true} : detail::DecimalSyntax{};
  detail::DecimalNumber number;
  Real expected = 7, actual = 7;
  bool ok = detail::ParseDecimal(Text, syntax, number) && detail::DecimalToBinary(number, expected, true);
  if (General && !detail::ParseDecimal(Text, syntax, number)) {  // the non-finite words
    Extended wide = 0;
    ok = TryStrToFloat(Text, wide);
    if (ok) expected = static_cast<Real>(wide);
  }
  EXPECT_EQ(General ? TryStrToFloat(Text, actual) : TryDecimalTextToFloat(Text, actual), ok) << "'" << Text << "'";
  if (std::isnan(expected)) {
    EXPECT_TRUE(std::isnan(actual)) << Text;
  } else {
    EXPECT_EQ(std::memcmp(&actual, &expected, std::min(sizeof(Real), size_t{10})), 0)
        << "'" << Text << "' " << static_cast<Extended>(actual) << " " << static_cast<Extended>(expected);
  }
}

// The public readers (one pass over the text, the exact conversion only where the leading digits
// cannot decide) against the two-step parse and exact conversion.
TEST(ConversionPaths, ReadersAgreeWithTheExactPath) {
  std::mt19937_64 random(28);
  std::vector<std::string> texts = {"5.",    "5.e3",  ".5",     ".",       "-.5e1", "+5",   "+-5",     "--5", "1e",
                                    "1e+",   "1e+5x", " 7 ",    "7 ",      " -0",   "-0.0", "inf",     "nan", "-INF",
                                    "0x10",  "1,5",   "1e400",  "-1e400",  "1e-400", "0e99999999999", "", "   ",
                                    "1.e5",  "1..5",  "1.5.",   "9007199254740993", "2.4703282292062327e-324",
                                    // leading and trailing zeros around the 19 digits the reader keeps
                                    "0000000000000000000000012345", "0.00000000000000000000000001e26",
                                    "1234567890123456789000000", "1234567890123456789.0000001", "9999999999999999999.5",
                                    "123456789012345678.95e-3", "9007199254740992e22", "9007199254740993e-22"};
  const char* pieces[] = {"", " ", "+", "-", ".", "e", "E", "e-", "e+", "0", "00", "5", "123", "9999999999"};
  for (int i = 0; i < 3000; ++i) {
    std::string text;
    for (int k = 1 + static_cast<int>(random() % 6); k > 0; --k) text += pieces[random() % std::size(pieces)];
    texts.push_back(text);
    // Well-formed numbers with up to 40 digits and exponents across the range.
    std::string number = random() % 2 ? "-" : "";
    for (int k = 1 + static_cast<int>(random() % (i % 4 == 0 ? 40 : 17)); k > 0; --k)
      number += static_cast<char>('0' + random() % 10);
    number.insert(random() % number.size() + 1, ".");
    texts.push_back(number + "e" + std::to_string(static_cast<int>(random() % 700) - 350));
    texts.push_back(number);
  }
  for (const auto& text : texts)
    for (const bool general : {false, true}) {
      ExpectReaderAgreesWithTheExactPath<Double>(text, general);
      ExpectReaderAgreesWithTheExactPath<Extended>(text, general);
    }
}

// The reader takes digits eight bytes at a time, the last ones as a word ending at the text's
// end: runs of every length at every offset from the end, each cut by a byte just outside the
// digits (or by bytes that carry when added to), must end exactly where the digits end.
TEST(ConversionPaths, DigitRunsOfEveryLengthEndWhereTheDigitsEnd) {
  const std::string junk[] = {"/", ":", "\xFA", "\xFF", std::string(1, '\0'), "a", " x"};
  for (int intDigits = 1; intDigits <= 19; ++intDigits)
    for (int fracDigits = 1; fracDigits <= 19; ++fracDigits) {
      std::string text;
      for (int k = 0; k < intDigits; ++k) text += static_cast<char>('1' + (k * 7 + intDigits) % 9);
      text += '.';
      for (int k = 0; k < fracDigits; ++k) text += static_cast<char>('0' + (k * 3 + fracDigits) % 10);
      double expected = 0, actual = 0;
      std::from_chars(text.data(), text.data() + text.size(), expected);
      ASSERT_TRUE(TryDecimalTextToFloat(text, actual)) << text;
      ASSERT_EQ(actual, expected) << text;
      for (const std::string& bad : junk)
        for (const size_t at : {size_t{0}, static_cast<size_t>(intDigits) / 2, static_cast<size_t>(intDigits) + 1 + fracDigits / 2,
                                text.size()}) {
          std::string broken = text;
          broken.insert(at, bad);
          EXPECT_FALSE(TryDecimalTextToFloat(broken, actual)) << broken;
          EXPECT_FALSE(TryStrToFloat(broken, actual)) << broken;
        }
    }
}

// Texts of at most 19 significant digits, which a Double reader rounds from one 64-bit product
// unless that cannot decide: the first 17 to 19 digits of halfway points and of Doubles
// themselves, cut and cut-plus-one-unit (just below and above them), across the whole range and
// piled up at the smallest normal and the largest finite values, where the product must give way.
TEST(ConversionPaths, ReadingNineteenDigitsNearRoundingBoundaries) {
  std::mt19937_64 random(1953);
  auto check = [](const std::string& Text) {
    Double reference = 0, value = 7;
    const auto [end, error] = std::from_chars(Text.data(), Text.data() + Text.size(), reference);
    ASSERT_EQ(end, Text.data() + Text.size()) << Text;
    EXPECT_EQ(TryDecimalTextToFloat(Text, value), error == std::errc{}) << Text;
    if (error == std::errc{}) {
      EXPECT_EQ(std::memcmp(&value, &reference, sizeof value), 0) << Text << " " << value << " " << reference;
    }
    ExpectReaderAgreesWithTheExactPath<Double>(Text, false);
  };
  auto texts = [&](const test::ExpandedDigits& X) {
    for (size_t keep = 17; keep <= 19 && keep <= X.Digits.size(); ++keep) {
      std::string cut = X.Digits.substr(0, keep);
      check(Text({cut, X.Point}));
      for (size_t i = keep; i-- > 0;) {  // plus one unit in the last digit kept
        if (cut[i] != '9') {
          ++cut[i];
          break;
        }
        cut[i] = '0';
        if (i == 0) cut.insert(0, "1");
      }
      check(Text({cut, cut.size() > keep ? X.Point + 1 : X.Point}));
    }
  };
  const Double smallestNormal = std::numeric_limits<Double>::min(), largest = std::numeric_limits<Double>::max();
  for (int i = 0; i < 3000; ++i) {
    Double d;
    if (i % 3 == 0) {
      d = std::ldexp(smallestNormal * (1.0 + static_cast<Double>(random() % 64) / 1024),
                     -static_cast<int>(random() % 3));
    } else if (i % 3 == 1) {
      d = std::nextafter(largest, 0.0);
      for (auto k = random() % 64; k > 0; --k) d = std::nextafter(d, 0.0);
    } else {
      const std::uint64_t bits = random() >> 1;
      std::memcpy(&d, &bits, sizeof d);
      if (!std::isfinite(d)) continue;
    }
    const Double next = std::nextafter(d, HUGE_VAL);
    texts(test::ExactDecimal(d));
    if (std::isfinite(next))
      texts(Sum(test::ExactDecimal(d), test::ExactDecimal((static_cast<Extended>(next) - d) / 2)));
  }
  // Ties at 2^53, the smallest normal and the overflow threshold (1.797693134862315807937e308).
  for (const char* text : {"9007199254740993", "9007199254740995", "2.2250738585072011e-308", "2.2250738585072014e-308",
                           "1.797693134862315807e308", "1.797693134862315808e308", "1.7976931348623159e308"})
    check(text);
}

// ---- Writing ----------------------------------------------------------------------------------

// The texts read finiteness and sign from the bits: encodings the processor refuses as operands
// (an integer bit clear under a non-zero exponent) must still come out as not-a-number, and a
// pseudo-denormal (integer bit set under a zero exponent) as the tiny value it is.
TEST(ConversionPaths, OddEncodingsAsTheProcessorSeesThem) {
  const Extended unnormal = MakeExtended(0x4000000000000000u, 0x3FFF | 0x8000);
  const Extended pseudoInfinity = MakeExtended(0, 0x7FFF);
  const Extended pseudoDenormal = MakeExtended(0x8000000000000001u, 0x8000);
  for (const Extended x : {unnormal, pseudoInfinity}) {
    EXPECT_EQ(FixedText(x, 5, 2), "  NAN");
    EXPECT_EQ(ExponentialText(x, 10), "       NAN");
    EXPECT_EQ(FloatToStr(x), "NAN");
  }
  EXPECT_EQ(FixedText(pseudoDenormal, 0, 2), "-0.00");
  EXPECT_EQ(FloatToStr(pseudoDenormal), "-3.36210314311209E-4932");
}


void ExpectDigits(const detail::DecimalDigits& Digits, const test::ExpandedDigits& Reference, const std::string& What) {
  EXPECT_EQ(Digits.Digits, Reference.Digits) << What;
  if (!Reference.Digits.empty()) {
    EXPECT_EQ(Digits.Point, Reference.Point) << What;
  }
}

// Fast and exact-only digits against the rounded full expansion.
void ExpectSameDigits(Extended X, Integer Count, Integer Decimals) {
  const test::ExpandedDigits exact = test::ExactDecimal(X);
  std::string what = test::DigitAt(exact, 0) + std::string("e") + std::to_string(exact.Point) + " count " +
                     std::to_string(Count) + " exact " + exact.Digits.substr(0, 60);
  test::ExpandedDigits significant = exact;
  test::RoundDecimal(significant, Count);
  ExpectDigits(detail::SignificantDigits(X, Count), significant, what);
  ExpectDigits(detail::SignificantDigits(X, Count, true), significant, what + " (exact only)");
  if (exact.Point > 300) return;  // fixed digits are for values that fit a text
  what += " decimals " + std::to_string(Decimals);
  test::ExpandedDigits fixed = exact;
  test::RoundDecimal(fixed, exact.Point + Decimals);
  ExpectDigits(detail::FixedDigits(X, Decimals), fixed, what);
  ExpectDigits(detail::FixedDigits(X, Decimals, true), fixed, what + " (exact only)");
}

TEST(ConversionPaths, DigitsOfRandomValues) {
  std::mt19937_64 random(99);
  for (int i = 0; i < 3000; ++i) {
    // Mostly the Double range; every 30th anywhere in the Extended range (its full expansion,
    // the reference, is slow there).
    const bool far = i % 30 == 0;
    const Extended x = RandomExtended(random, far ? 0 : 16383 - 1100, far ? 32766 : 16383 + 1100);
    const auto count = static_cast<Integer>(i % 4 == 0 ? 1 + random() % 40 : 1 + random() % 19);
    ExpectSameDigits(x, count, static_cast<Integer>(random() % (i % 4 == 0 ? 60 : 20)));
  }
}

TEST(ConversionPaths, DigitsAtTiesAndTheirNeighbours) {
  std::mt19937_64 random(4);
  for (int j = 1; j < 90; ++j) {
    // odd * 2^-j ends in a 5 at decimal j: one digit less is an exact tie, in either form.
    const auto odd = static_cast<Extended>((random() >> (random() % 60)) | 1u);
    const Extended tie = std::ldexp(odd, -j);
    const Integer digits = static_cast<Integer>(test::ExactDecimal(tie).Digits.size());
    for (const Extended x : {tie, std::nextafter(tie, 0.0L), std::nextafter(tie, 1e30L)}) {
      ExpectSameDigits(x, digits - 1, j - 1);
      ExpectSameDigits(x, std::min<Integer>(digits - 1, 19), j - 2);
    }
  }
  // Powers of ten and their neighbours, where the decimal exponent changes.
  for (int k = -40; k <= 40; ++k) {
    Extended power = 0;
    ASSERT_TRUE(TryDecimalTextToFloat("1e" + std::to_string(k), power));
    for (const Extended x : {power, std::nextafter(power, 0.0L), std::nextafter(power, 1e4000L)})
      for (Integer count : {1, 15, 19, 25}) ExpectSameDigits(x, count, std::max(0, 3 - k));
  }
  // Nines that carry into a new digit.
  for (const char* text : {"9.9999999999999995", "0.99999999999999999999", "999999999999999999.5", "9.5e-4000"}) {
    Extended x = 0;
    ASSERT_TRUE(TryDecimalTextToFloat(text, x));
    for (Integer count : {1, 15, 18, 19, 20}) ExpectSameDigits(x, count, 15);
  }
}

// ---- Whole texts of Doubles --------------------------------------------------------------------

// The field texts built the plain way from the full expansion, as their contracts define them.
std::string ReferenceFixed(Extended X, Integer Decimals) {
  test::ExpandedDigits d = test::ExactDecimal(X);
  test::RoundDecimal(d, d.Point + Decimals);
  const Integer intDigits = d.Digits.empty() ? 1 : std::max(d.Point, 1);
  std::string s = X < 0 ? "-" : "";
  for (Integer i = d.Point - intDigits; i < d.Point; ++i) s += test::DigitAt(d, i);
  if (Decimals > 0) s += '.';
  for (Integer i = d.Point; i < d.Point + Decimals; ++i) s += test::DigitAt(d, i);
  return s;
}

std::string ReferenceExponential(Extended X, Integer Width) {
  const Integer count = std::max<Integer>(Width - 9, 1) + 1;
  test::ExpandedDigits d = test::ExactDecimal(X);
  test::RoundDecimal(d, count);
  std::string s = X < 0 ? "-" : " ";
  s += test::DigitAt(d, 0);
  s += '.';
  for (Integer i = 1; i < count; ++i) s += test::DigitAt(d, i);
  const Integer e = d.Digits.empty() ? 0 : d.Point - 1;
  char exponent[16];
  std::snprintf(exponent, sizeof exponent, "E%c%04d", e < 0 ? '-' : '+', std::abs(e));
  return s + exponent;
}

std::string ReferenceGeneral(Extended X) {
  test::ExpandedDigits d = test::ExactDecimal(X);
  test::RoundDecimal(d, 15);
  if (d.Digits.empty()) return "0";
  const auto size = static_cast<Integer>(d.Digits.size());
  std::string s = X < 0 ? "-" : "";
  if (d.Point - 1 > -5 && d.Point - 1 < 15) {
    for (Integer i = std::min(d.Point, 0) - (d.Point > 0 ? 0 : 1); i < d.Point; ++i) s += test::DigitAt(d, i);
    if (size > d.Point) s += '.';
    for (Integer i = d.Point; i < size; ++i) s += test::DigitAt(d, i);
    return s;
  }
  s += d.Digits.substr(0, 1) + (size > 1 ? "." + d.Digits.substr(1) : "");
  return s + "E" + std::to_string(d.Point - 1);
}

// Whether |X| * 10^Decimals lies exactly halfway between two integers.
bool IsTie(Extended X, Integer Decimals) {
  const test::ExpandedDigits d = test::ExactDecimal(X);
  return static_cast<Integer>(d.Digits.size()) == d.Point + Decimals + 1 && d.Digits.back() == '5';
}

// Double values: random ones in every range, exact ties (odd multiples of 2^-j) and their
// neighbours, powers of ten and their neighbours, subnormals and the extremes.
std::vector<double> DoubleCases() {
  std::mt19937_64 random(28);
  std::vector<double> values;
  for (int i = 0; i < 4000; ++i) {
    std::uint64_t bits = random();
    if (i % 3 == 0) bits = (bits & 0x800FFFFFFFFFFFFFu) | (std::uint64_t{1023 - 30 + random() % 80} << 52);
    double x;
    std::memcpy(&x, &bits, sizeof x);
    if (std::isfinite(x)) values.push_back(x);
  }
  for (int j = 0; j < 60; ++j) {
    const double tie = std::ldexp(static_cast<double>((random() >> (11 + random() % 50)) | 1u), -j);
    for (const double x : {tie, -tie, std::nextafter(tie, 0.0), std::nextafter(tie, 1e300)}) values.push_back(x);
  }
  for (int k = -25; k <= 25; ++k) {
    const double power = std::pow(10.0, k);
    for (const double x : {power, std::nextafter(power, 0.0), std::nextafter(power, 1e300), 9.5 * power})
      values.push_back(x);
  }
  for (const double x : {0.0, -0.0, 0.5, 1.5, 2.5, -2.5, 0.125, 1e-320, 5e-324, 2.2250738585072014e-308,
                         1.7976931348623157e308, 9007199254740993.0, 0.3, 1e22, 1e23})
    values.push_back(x);
  return values;
}

TEST(ConversionPaths, TextsOfDoublesAgainstTheFullExpansion) {
  int ties = 0;
  char buffer[400];
  for (const double x : DoubleCases()) {
    const auto what = [&] {
      std::snprintf(buffer, sizeof buffer, "%.17g", x);
      return std::string(buffer);
    };
    EXPECT_EQ(FloatToStr(x), ReferenceGeneral(x)) << what();
    for (const Integer width : {10, 20, 24, 26, 40}) EXPECT_EQ(ExponentialText(x, width), ReferenceExponential(x, width)) << what();
    if (std::fabs(x) > 1e40) continue;  // the full expansion of huge fixed texts is slow
    for (const Integer decimals : {0, 1, 2, 4, 6, 10, 17, 25, 30}) {
      const std::string text = FixedText(x, 0, decimals);
      ASSERT_EQ(text, ReferenceFixed(x, decimals)) << what() << " decimals " << decimals;
      // The standard library rounds exact ties to even, and agrees everywhere else.
      if (IsTie(x, decimals)) {
        ++ties;
        continue;
      }
      const auto r = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(x), std::chars_format::fixed, decimals);
      EXPECT_EQ(text, (x < 0 ? "-" : "") + std::string(buffer, r.ptr)) << x << " decimals " << decimals;
    }
  }
  EXPECT_GT(ties, 50);  // the tie cases were reached
}

// The Double overloads read the Double's own bits; they must see what the widened value holds,
// subnormals (normal as Extended), zeros, infinities and not-a-number included, and write the
// same texts as the Extended functions.
TEST(ConversionPaths, DoubleArgumentsGiveTheTextsOfTheWidenedValue) {
  std::vector<double> values = DoubleCases();
  for (const double x : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                         std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::quiet_NaN(),
                         std::numeric_limits<double>::denorm_min(), -4.9406564584124654e-324,
                         std::nextafter(2.2250738585072014e-308, 0.0), 1e300, -1e-300})
    values.push_back(x);
  for (const double x : values) {
    const auto wide = static_cast<Extended>(x);
    const detail::RealBits fromDouble = detail::BitsOf(x), fromExtended = detail::BitsOf(wide);
    EXPECT_EQ(fromDouble.Significand, fromExtended.Significand) << x;
    EXPECT_EQ(fromDouble.SignExponent, fromExtended.SignExponent) << x;
    EXPECT_EQ(FloatToStr(x), FloatToStr(wide)) << x;
    EXPECT_EQ(ExponentialText(x, 26), ExponentialText(wide, 26)) << x;
    for (const Integer decimals : {0, 4, 300}) EXPECT_EQ(FixedText(x, 12, decimals), FixedText(wide, 12, decimals)) << x;
  }
}

}  // namespace
}  // namespace vyr
