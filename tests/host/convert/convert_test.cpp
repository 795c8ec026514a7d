/*
 * Checks the text conversions of integers and floating-point values against fixed expected
 * strings. For decimal reading and exponential writing it also compares against the standard
 * library's correctly rounded results on random inputs. Each integer and float reader is run
 * through its Try, Def and throwing forms from one shared table. A failing Try form must leave its
 * output untouched, the Def form must return its fallback, and the throwing form must raise
 * EConvertError with the quoted text. The decimal separator is process-wide state, so the test
 * that changes it holds a SeparatorGuard.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "vyrkestrum/host/convert.h"

namespace vyr {
namespace {

constexpr Extended kInf = std::numeric_limits<Extended>::infinity();
constexpr Extended kNaN = std::numeric_limits<Extended>::quiet_NaN();

// Restores the decimal separator when a test changes it.
struct SeparatorGuard {
  // Read when the guard is constructed, so the guard has to be declared before any
  // SetDecimalSeparator call for the destructor to restore the starting value.
  Char Saved = DecimalSeparator();
  ~SeparatorGuard() { SetDecimalSeparator(Saved); }
};

TEST(IntegerText, ToText) {
  EXPECT_EQ(IntToStr(Integer{0}), "0");
  EXPECT_EQ(IntToStr(Integer{-42}), "-42");
  // The most negative values have no positive counterpart in their type, so these check that they
  // are still written in full.
  EXPECT_EQ(IntToStr(std::numeric_limits<Integer>::min()), "-2147483648");
  EXPECT_EQ(IntToStr(std::numeric_limits<Int64>::min()), "-9223372036854775808");
  EXPECT_EQ(IntToStr(Int64{1234567890123}), "1234567890123");

  // The second argument is a minimum digit count. 255 with 4 digits gives 00FF, and 0xABC with a
  // minimum of 1 keeps all three digits.
  EXPECT_EQ(IntToHex(Integer{255}, 4), "00FF");
  EXPECT_EQ(IntToHex(Integer{0xABC}, 1), "ABC");  // never cut
  EXPECT_EQ(IntToHex(Integer{0}, 0), "0");
  // Negative values come out as two's complement in the full width of their type: -1 as an Integer
  // gives eight F digits despite the 2, and -2 as an Int64 gives sixteen digits.
  EXPECT_EQ(IntToHex(Integer{-1}, 2), "FFFFFFFF");
  EXPECT_EQ(IntToHex(Int64{-2}, 0), "FFFFFFFFFFFFFFFE");
  // A negative minimum acts like zero, and a huge minimum is capped so the text is 255 characters
  // long.
  EXPECT_EQ(IntToHex(Integer{1}, -5), "1");
  EXPECT_EQ(IntToHex(Integer{1}, 100000).size(), 255u);
}

TEST(IntegerText, FromText) {
  struct Case {
    const char* Text;
    bool Ok;
    Integer Value;
  };
  // Leading spaces, a plus sign, leading zeros and the $ and 0x prefixes are accepted. The whole
  // text must be a number, so trailing spaces, fractions, a lone sign or prefix, and values past
  // the 32-bit range fail. A hex text may fill all 32 bits, so $FFFFFFFF reads as -1, while one
  // more digit fails.
  const Case cases[] = {
      {"42", true, 42},
      {"   -17", true, -17},
      {"+8", true, 8},
      {"2147483647", true, 2147483647},
      {"-2147483648", true, -2147483647 - 1},
      {"$FF", true, 255},
      {"0x1f", true, 31},
      {"-$10", true, -16},
      {"$FFFFFFFF", true, -1},
      {"0007", true, 7},
      {"2147483648", false, 0},
      {"-2147483649", false, 0},
      {"$100000000", false, 0},
      {"", false, 0},
      {"  ", false, 0},
      {"-", false, 0},
      {"$", false, 0},
      {"0x", false, 0},
      {"12 ", false, 0},
      {"1.5", false, 0},
      {"12a", false, 0},
      {"--1", false, 0},
      {"99999999999999999999999", false, 0},
  };
  for (const auto& c : cases) {
    // 12345 is a sentinel: a failing TryStrToInt must leave v as it was.
    Integer v = 12345;
    EXPECT_EQ(TryStrToInt(c.Text, v), c.Ok) << c.Text;
    EXPECT_EQ(v, c.Ok ? c.Value : 12345) << c.Text;
    EXPECT_EQ(StrToIntDef(c.Text, -99), c.Ok ? c.Value : -99) << c.Text;
  }
  EXPECT_EQ(StrToInt64("-9223372036854775808"), std::numeric_limits<Int64>::min());
  // Hex fills all 64 bits here too, so sixteen F digits read as -1.
  EXPECT_EQ(StrToInt64("$FFFFFFFFFFFFFFFF"), -1);
  EXPECT_EQ(StrToInt64("4294967296"), Int64{4294967296});
  // 9223372036854775808 is one past the Int64 maximum, so the fallback 3 comes back.
  EXPECT_EQ(StrToInt64Def("9223372036854775808", 3), 3);
  try {
    StrToInt("12x");
    FAIL() << "no error";
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "'12x' is not a valid integer value");
  }
  EXPECT_THROW(StrToInt64(""), EConvertError);
}

// FloatToStr keeps at most 15 significant digits and drops trailing zeros. It switches to the E
// form when the decimal exponent is 15 or more or below -4: 1e15 gives 1E15 while 999999999999999
// stays plain, and 0.0001 stays plain while 0.00001 gives 1E-5. Negative zero loses its sign, and
// NaN and the infinities are written in capitals.
TEST(FloatText, GeneralText) {
  struct Case {
    Extended Value;
    const char* Text;
  };
  const Case cases[] = {
      {0, "0"},
      {-0.0L, "0"},
      {1.5L, "1.5"},
      {-2.25L, "-2.25"},
      {0.1, "0.1"},  // a Double widened: the digits past the 15th vanish in the rounding
      {1.0L / 3, "0.333333333333333"},
      {2.0L / 3, "0.666666666666667"},
      {100, "100"},
      {999999999999999.0L, "999999999999999"},
      {9999999999999999.0L, "1E16"},  // rounding to 15 digits carries into the exponent
      {1e15L, "1E15"},
      {123456789012345678.0L, "1.23456789012346E17"},
      {1.5e20L, "1.5E20"},
      {0.0001L, "0.0001"},
      {0.00001L, "1E-5"},
      {-0.000012345L, "-1.2345E-5"},
      {std::numeric_limits<Extended>::max(), "1.18973149535723E4932"},
      {std::numeric_limits<Extended>::denorm_min(), "3.64519953188247E-4951"},
      {kNaN, "NAN"},
      {kInf, "INF"},
      {-kInf, "-INF"},
  };
  for (const auto& c : cases) EXPECT_EQ(FloatToStr(c.Value), c.Text) << c.Text;
}

TEST(FloatText, DecimalSeparatorSetting) {
  SeparatorGuard guard;
  EXPECT_EQ(DecimalSeparator(), '.');
  // The separator affects both FloatToStr's output and what StrToFloat accepts, so with a comma in
  // effect a point is rejected.
  SetDecimalSeparator(',');
  EXPECT_EQ(FloatToStr(-1.5L), "-1,5");
  EXPECT_EQ(FloatToStr(1.5e-7L), "1,5E-7");
  EXPECT_EQ(StrToFloat("2,5"), 2.5L);
  EXPECT_THROW(StrToFloat("2.5"), EConvertError);
  EXPECT_EQ(FixedText(1.5L, 0, 1), "1.5");  // the field conversions always write a point
  // Characters that could be read as part of a number, the space and the zero character are
  // refused, and the separator stays as it was.
  for (Char bad : {'5', '-', '+', 'e', 'E', ' ', '\0'}) EXPECT_THROW(SetDecimalSeparator(bad), EConvertError);
  EXPECT_EQ(DecimalSeparator(), ',');
}

TEST(FloatText, StrToFloatForms) {
  struct Case {
    const char* Text;
    bool Ok;
    Extended Value;
  };
  // Surrounding spaces are trimmed. Either the integer part or the fraction may be empty, but not
  // both, and an exponent needs digits. inf and nan are accepted in any case, but not the word
  // infinity or a hex form. 1e5000 is too large for Extended, so it fails instead of giving
  // infinity.
  const Case cases[] = {
      {"1.5", true, 1.5L},    {"  -2.5  ", true, -2.5L}, {"+3", true, 3},          {"5.", true, 5},
      {".25", true, 0.25L},   {"1e3", true, 1000},       {"1.5E-2", true, 0.015L}, {"-0", true, 0},
      {"inf", true, kInf},    {"-INF", true, -kInf},     {"1e5000", false, 0},     {"", false, 0},
      {".", false, 0},        {"1e", false, 0},          {"1e+", false, 0},        {"1.2.3", false, 0},
      {"1 2", false, 0},      {"abc", false, 0},         {"0x10", false, 0},       {"-", false, 0},
      {"infinity", false, 0},
  };
  for (const auto& c : cases) {
    Extended v = 7;
    EXPECT_EQ(TryStrToFloat(c.Text, v), c.Ok) << c.Text;
    EXPECT_EQ(v, c.Ok ? c.Value : 7) << c.Text;
    EXPECT_EQ(StrToFloatDef(c.Text, 9), c.Ok ? c.Value : 9) << c.Text;
  }
  // NaN is checked apart from the table because it never compares equal to itself.
  Extended nan = 0;
  EXPECT_TRUE(TryStrToFloat(" nan ", nan));
  EXPECT_TRUE(std::isnan(nan));
  try {
    StrToFloat("1,5");
    FAIL() << "no error";
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "'1,5' is not a valid floating point value");
  }
}

TEST(DecimalConversion, Syntax) {
  struct Case {
    const char* Text;
    bool Ok;
    Extended Value;
  };
  // Stricter than StrToFloat: leading spaces are allowed but trailing ones are not. It also
  // rejects a bare trailing point, a comma and the special words.
  const Case cases[] = {
      {"12.5", true, 12.5L}, {"-3", true, -3},      {"+.5", true, 0.5L},  {"  7", true, 7},
      {"1E2", true, 100},    {"1e-2", true, 0.01L}, {"2E+3", true, 2000}, {"000123.4500", true, 123.45L},
      {"5.", false, 0},      {".", false, 0},       {"", false, 0},       {"7 ", false, 0},
      {"1,5", false, 0},     {"1e", false, 0},      {"e5", false, 0},     {"+-1", false, 0},
      {"1e5.0", false, 0},   {"NAN", false, 0},     {"INF", false, 0},
  };
  for (const auto& c : cases) {
    Extended v = 7;
    EXPECT_EQ(TryDecimalTextToFloat(c.Text, v), c.Ok) << c.Text;
    EXPECT_EQ(v, c.Ok ? c.Value : 7) << c.Text;
  }
  // An explicit length of 3 puts a zero byte in the middle. The text must fail as a whole rather
  // than be read as 1 up to the zero.
  const std::string embeddedNul(
      "1\0"
      "2",
      3);
  Extended v = 0;
  EXPECT_FALSE(TryDecimalTextToFloat(embeddedNul, v));
}

TEST(DecimalConversion, RangeAndRounding) {
  Extended x = 0;
  Double d = 0;
  // Limits of the two formats.
  EXPECT_TRUE(TryDecimalTextToFloat("1.18973149535723176502e4932", x));
  EXPECT_EQ(x, std::numeric_limits<Extended>::max());
  EXPECT_FALSE(TryDecimalTextToFloat("1.19e4932", x));
  EXPECT_FALSE(TryDecimalTextToFloat("1e999999999999999999999", x));
  EXPECT_TRUE(TryDecimalTextToFloat("1e-999999999999999999999", x));
  EXPECT_EQ(x, 0);
  EXPECT_TRUE(TryDecimalTextToFloat("-1e-5000", x));
  // Underflow keeps the sign, so the result is a negative zero.
  EXPECT_TRUE(x == 0 && std::signbit(x));
  EXPECT_TRUE(TryDecimalTextToFloat("3.6451995318824746025e-4951", x));
  EXPECT_EQ(x, std::numeric_limits<Extended>::denorm_min());
  EXPECT_TRUE(TryDecimalTextToFloat("1.7976931348623157e308", d));
  EXPECT_EQ(d, std::numeric_limits<Double>::max());
  EXPECT_FALSE(TryDecimalTextToFloat("1.8e308", d));
  EXPECT_TRUE(TryDecimalTextToFloat("1.8e308", x));  // fine as an Extended
  // Half the smallest Double subnormal is 2.4703282292062327208...e-324.
  EXPECT_TRUE(TryDecimalTextToFloat("2.4703282292062327e-324", d));
  EXPECT_EQ(d, 0);
  EXPECT_TRUE(TryDecimalTextToFloat("2.4703282292062328e-324", d));
  EXPECT_EQ(d, std::numeric_limits<Double>::denorm_min());

  // 1 + 2^-53 + 2^-80 rounds to 1 + 2^-53 as an Extended, a Double tie that would then go to
  // even (1.0); converted straight to a Double it is above the tie and rounds up.
  const char* aboveTie = "1.00000000000000011102230328969626659539084168049072331996285356581211090087890625";
  EXPECT_TRUE(TryDecimalTextToFloat(aboveTie, d));
  // ldexp(1.0, -52) is one unit in the last place of 1.0 as a Double, so d is the next Double
  // above 1, while the Extended keeps the 2^-53 step.
  EXPECT_EQ(d, 1.0 + std::ldexp(1.0, -52));
  EXPECT_TRUE(TryDecimalTextToFloat(aboveTie, x));
  EXPECT_EQ(x, 1.0L + std::ldexp(1.0L, -53));

  // An exact Double tie goes to even; any digit far behind it tips the balance, even past the
  // digits the conversion keeps exactly.
  const std::string tie = "1.00000000000000011102230246251565404236316680908203125";
  EXPECT_TRUE(TryDecimalTextToFloat(tie, d));
  EXPECT_EQ(d, 1.0);
  // Thirty thousand trailing zeros keep the exact tie, so it still goes to even. A single 1 after
  // them puts the value above the tie, and it rounds up.
  EXPECT_TRUE(TryDecimalTextToFloat(tie + std::string(30000, '0'), d));
  EXPECT_EQ(d, 1.0);
  EXPECT_TRUE(TryDecimalTextToFloat(tie + std::string(30000, '0') + "1", d));
  EXPECT_EQ(d, 1.0 + std::ldexp(1.0, -52));
  // 5000 zeros and a 1 after the point make 10^-5001, and the exponent 5001 brings the value back
  // to exactly 1.
  EXPECT_TRUE(TryDecimalTextToFloat("0." + std::string(5000, '0') + "1e5001", d));
  EXPECT_EQ(d, 1.0);
}

// Short decimal texts, the common case, against correctly rounded references: the standard
// library's reader for Doubles and, where the C library's strtold is exact (glibc), for Extended.
TEST(DecimalConversion, AgreesWithReference) {
  // The fixed seed makes the inputs repeatable. Each text is a random integer below 10^19, shifted
  // right by up to 63 bits to vary its length. A point goes after its first digit, and an exponent
  // from -30 to 29 is appended.
  std::mt19937_64 random(77);
  for (int i = 0; i < 20000; ++i) {
    std::string text = std::to_string(random() % 10'000'000'000'000'000'000ULL >> (random() % 64));
    if (text.size() > 1) text.insert(1, ".");
    text += "e" + std::to_string(static_cast<int>(random() % 60) - 30);
    Double d = 0, reference = 0;
    ASSERT_TRUE(TryDecimalTextToFloat(text, d)) << text;
    std::from_chars(text.data(), text.data() + text.size(), reference);
    EXPECT_EQ(d, reference) << text;
#if defined(__GLIBC__)
    Extended x = 0;
    ASSERT_TRUE(TryDecimalTextToFloat(text, x)) << text;
    EXPECT_EQ(x, std::strtold(text.c_str(), nullptr)) << text;
#endif
  }
}

// Random bit patterns: the exact digits must agree with the standard library's correctly
// rounded ones, and 21 significant digits (17 for a Double) must read back to the same value.
TEST(FieldText, AgreesWithReferenceAndRoundTrips) {
  std::mt19937_64 random(20240611);
  for (int i = 0; i < 1500; ++i) {
    // The random bits are used directly as a Double's pattern, so infinities and NaNs are skipped.
    const std::uint64_t bits = random();
    Double d;
    std::memcpy(&d, &bits, sizeof d);
    if (!std::isfinite(d)) continue;
    // As ' 1.5E+0000' at width 10 shows, 9 positions go to the sign, first digit, point, E,
    // exponent sign and four exponent digits. That leaves 16 fraction digits.
    const std::string text = ExponentialText(d, 9 + 16);  // 17 significant digits
    char buffer[64];
    const std::string reference(
        buffer, std::to_chars(buffer, buffer + sizeof buffer, std::fabs(d), std::chars_format::scientific, 16).ptr);
    // Both round correctly; they may differ only on an exact tie (the reference goes to even),
    // and there ours has the larger magnitude.
    if (text.substr(1, 18) != reference.substr(0, 18)) {
      const std::string exact(
          buffer, std::to_chars(buffer, buffer + sizeof buffer, std::fabs(d), std::chars_format::scientific, 40).ptr);
      // With 40 fraction digits, index 18 is the 17th fraction digit. An exact tie shows there as
      // 5 followed by zeros.
      EXPECT_EQ(exact.substr(18, 23), "50000000000000000000000") << text << " " << exact;
      EXPECT_GT(text.substr(1, 18), reference.substr(0, 18)) << text << " " << reference;
      continue;
    }
    // The exponents are compared as numbers because ours has four digits and the reference's may
    // have fewer. Ours starts after the E at index 19, and the reference's after the e at index
    // 18.
    EXPECT_EQ(std::stoi(text.substr(20)), std::stoi(reference.substr(19))) << text << " " << reference;
    Double back = 0;
    ASSERT_TRUE(TryDecimalTextToFloat(text, back)) << text;
    EXPECT_EQ(back, d) << text;

    // An 80-bit value is built from the same 64 bits as the significand, with 15 random exponent
    // bits in the next two bytes. For a nonzero exponent the top significand bit is set, as a
    // normal x87 value needs, and exponent zero gives a denormal.
    Extended x;
    std::memset(&x, 0, sizeof x);
    const std::uint64_t exponentBits = random() & 0x7FFF;
    std::memcpy(&x, &bits, 8);
    std::memcpy(reinterpret_cast<char*>(&x) + 8, &exponentBits, 2);
    if (exponentBits != 0) std::memcpy(&x, &(const std::uint64_t&)(bits | (std::uint64_t{1} << 63)), 8);
    if (!std::isfinite(x)) continue;
    // 9 + 20 gives 21 significant digits, which must be enough for each Extended to read back
    // exactly.
    const std::string wide = ExponentialText(x, 9 + 20);
    Extended backX = 0;
    ASSERT_TRUE(TryDecimalTextToFloat(wide, backX)) << wide;
    EXPECT_EQ(backX, x) << wide;
  }
}

TEST(FieldText, Fixed) {
  struct Case {
    Extended Value;
    Integer Width, Decimals;
    const char* Text;
  };
  // Rounding is to the given number of decimals, with ties away from zero, and the result is
  // right-aligned in the width with spaces. A negative width or decimal count acts as zero. A
  // negative value that rounds to zero keeps its minus sign, while negative zero does not. NaN and
  // the infinities are padded like numbers. The Double 0.1 is written with its exact binary
  // digits.
  const Case cases[] = {
      {1.5L, 7, 2, "   1.50"},
      {-1.5L, 0, 2, "-1.50"},
      {1.5L, -9, 2, "1.50"},
      {0.25L, 0, 0, "0"},
      {0.5L, 0, 0, "1"},
      {2.5L, 0, 0, "3"},  // ties away from zero
      {-2.5L, 0, 0, "-3"},
      {0.125L, 0, 2, "0.13"},
      {0.0625L, 1, 3, "0.063"},
      {-0.001L, 0, 2, "-0.00"},
      {0, 5, 3, "0.000"},
      {-0.0L, 0, 1, "0.0"},
      {9.996L, 0, 2, "10.00"},
      {123.456L, 0, -4, "123"},
      {1e20L, 0, 0, "100000000000000000000"},
      {1234.567, 10, 2, "   1234.57"},
      {0.1, 0, 20, "0.10000000000000000555"},
      {kNaN, 5, 2, "  NAN"},
      {-kInf, 0, 2, "-INF"},
      {kInf, 4, 0, " INF"},
      // Exact digits of the 80-bit value, not of the nearest Double: 2.5 - 2^-62 is below the tie.
      {2.5L - std::ldexp(1.0L, -62), 0, 0, "2"},
      {1.0L + std::ldexp(1.0L, -60), 0, 18, "1.000000000000000001"},
  };
  for (const auto& c : cases) EXPECT_EQ(FixedText(c.Value, c.Width, c.Decimals), c.Text) << c.Text;

  // 255 characters at most: the padding stops there, surplus decimals go, and integer digits
  // that do not fit at all turn the text exponential.
  EXPECT_EQ(FixedText(1.5L, 300, 2), std::string(251, ' ') + "1.50");
  // 3 characters plus 252 zeros make 255.
  EXPECT_EQ(FixedText(1.5L, 0, 1000), "1.5" + std::string(252, '0'));
  const std::string big = FixedText(1e250L, 0, 10);
  EXPECT_EQ(big.size(), 255u);
  EXPECT_EQ(big.substr(250), ".0000");  // 1e250L is just below 10^250: 250 integer digits
  // -1e300 has 301 integer digits, too many to fit, so it comes out in exponential form at the
  // smallest exponential width.
  EXPECT_EQ(FixedText(-1e300L, 0, 0), "-1.0E+0300");
  // The width is then used for the exponential layout, so 12 gives three fraction digits.
  EXPECT_EQ(FixedText(std::numeric_limits<Extended>::max(), 12, 0), " 1.190E+4932");

  // Widths far below zero pad nothing (the padding once overflowed for the most negative ones).
  for (const Integer width : {-1, INT32_MIN, INT32_MIN + 3, INT32_MIN + 255}) {
    EXPECT_EQ(FixedText(1.0L, width, 2), "1.00") << width;
    EXPECT_EQ(FixedText(-12345.678L, width, 1), "-12345.7") << width;
    EXPECT_EQ(FixedText(std::numeric_limits<Extended>::infinity(), width, 1), "INF") << width;
  }
}

// Each finite value gets a sign position, one digit, a point, the fraction, E, a sign and four
// exponent digits. The width sets the fraction length, and widths under 10 give one fraction
// digit. Rounding is half away from zero on the exact value, so 0.125 gives 1.3 and 9.96 carries
// to 1.0E+0001. NaN and the infinities are right-aligned in at least 10 positions.
TEST(FieldText, Exponential) {
  struct Case {
    Extended Value;
    Integer Width;
    const char* Text;
  };
  const Case cases[] = {
      {1.5L, 10, " 1.5E+0000"},
      {1.5L, 0, " 1.5E+0000"},
      {1.5L, -20, " 1.5E+0000"},
      {-123.456L, 12, "-1.235E+0002"},
      {0, 12, " 0.000E+0000"},
      {9.96L, 10, " 1.0E+0001"},
      {0.00125L, 11, " 1.25E-0003"},
      {0.25L, 10, " 2.5E-0001"},
      {0.125L, 10, " 1.3E-0001"},
      {std::numeric_limits<Extended>::denorm_min(), 10, " 3.6E-4951"},
      {std::numeric_limits<Extended>::max(), 13, " 1.1897E+4932"},
      {kNaN, 0, "       NAN"},
      {-kInf, 12, "        -INF"},
  };
  for (const auto& c : cases) EXPECT_EQ(ExponentialText(c.Value, c.Width), c.Text) << c.Text;
  // A width of 1000 is capped at 255 characters, and the exponent still ends the text.
  const std::string wide = ExponentialText(-1.0L / 3, 1000);
  EXPECT_EQ(wide.size(), 255u);
  EXPECT_EQ(wide.substr(0, 25), "-3.3333333333333333334236");  // the exact digits of the Extended
  EXPECT_EQ(wide.substr(249), "E-0001");
}

}  // namespace
}  // namespace vyr
