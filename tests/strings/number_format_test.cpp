/*
 * Checks the library's text formatters for reals, grouped integers, times and repeated characters
 * against table-driven expected strings. Each test compares one call per row of a case table, so a
 * new case is one more row. The case tables also pin down edge behaviour: overflowing fields
 * filled with '*', NaN and infinity written as padded "NAN" and "INF", widths clamped so no text
 * passes 255 characters, and the switch between fixed and exponent form.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "vyrkestrum/VYR_stringl.h"
#include "vyrkestrum/VYR_univconst.h"

namespace vyr {
namespace {

constexpr Double kNaN = std::numeric_limits<Double>::quiet_NaN();
constexpr Double kInf = std::numeric_limits<Double>::infinity();

// In these cases a negative width pads with zeros instead of blanks, and for strff a negative B
// selects exponent form: -2 gives a two-digit exponent, -1 and -5 a four-digit one.
struct RealCase {
  Extended X;
  Integer A, B;
  const char* Text;
};

TEST(NumberFormat, Strff) {
  // Width counts the sign slot, so " 1.50000E+00" is 1 + 7 + 4 = 12 characters. Width 3 is below
  // the minimum and still gives " 1.5E+00". -9.96e99 rounds to 1.0E+100, which needs three
  // exponent digits, so the field is starred, while 9.96e98 rounds to 1.0E+99 and fits.
  const RealCase cases[] = {
      {1.5L, 8, -2, " 1.5E+00"},
      {1.5L, 12, -2, " 1.50000E+00"},
      {1.5L, 3, -2, " 1.5E+00"},
      {-1.5L, 12, -2, "-1.50000E+00"},
      {1.5L, -12, -2, "01.50000E+00"},
      {-1.5L, -12, -2, "-1.50000E+00"},
      {1e150L, 10, -2, "**********"},
      {1e-150L, 10, -2, "**********"},
      {-9.96e99L, 8, -2, "********"},
      {9.96e98L, 8, -2, " 1.0E+99"},
      {0, 8, -2, " 0.0E+00"},
      {-1.5L, -7, 2, "-001.50"},
      {1.5L, -7, 2, "0001.50"},
      {1.5L, 7, 2, "   1.50"},
      {-0.5L, -6, 1, "-000.5"},
      {12345.6L, -3, 1, "12345.6"},
      {2.5L, 0, 0, "3"},
      {1.5L, 10, -1, " 1.5E+0000"},
      {1.5L, -10, -5, "01.5E+0000"},
      {-1.5L, 12, -1, "-1.500E+0000"},
      {kInf, -6, 2, "   INF"},
      {-kInf, 8, -2, "    -INF"},
      {kNaN, -2, -2, "     NAN"},
  };
  for (const auto& c : cases) EXPECT_EQ(strff(c.X, c.A, c.B), c.Text) << c.Text;
  // The Double overload, for the values a Double holds exactly.
  for (const auto& c : cases)
    if (std::isnan(c.X) || static_cast<Extended>(static_cast<Double>(c.X)) == c.X) {
      EXPECT_EQ(strff(static_cast<Double>(c.X), c.A, c.B), c.Text) << c.Text;
    }
  // Extreme widths stay within the 255-character texts.
  EXPECT_EQ(strff(-1.5L, std::numeric_limits<Integer>::min(), 2), "-" + std::string(250, '0') + "1.50");
  EXPECT_EQ(strff(1.5L, std::numeric_limits<Integer>::max(), -2).size(), 253u);
}

TEST(NumberFormat, StrffForcePlus) {
  // The sign is written even for positive values and zero. The field grows past the width rather
  // than dropping it, as in "+1.5" for width 3 and an eleven-character "+**********".
  const RealCase cases[] = {
      {1.5L, 6, 2, " +1.50"},        {1.5L, -6, 2, "+01.50"},
      {0.5L, 0, 2, "+0.50"},         {0, 1, 0, "+0"},
      {-1.5L, 6, 2, " -1.50"},       {1.5L, 3, 1, "+1.5"},
      {1.5L, -7, 2, "+001.50"},      {1.5L, 10, -1, "+1.5E+0000"},
      {1.5L, -10, -1, "+1.5E+0000"}, {1e150L, 10, -2, "+**********"},
      {kInf, 6, 0, "  +INF"},        {kNaN, 4, 0, " NAN"},
  };
  for (const auto& c : cases) EXPECT_EQ(strffForcePlus(c.X, c.A, c.B), c.Text) << c.Text;
}

TEST(NumberFormat, FormatDataBands) {
  // The form depends on the decimals: with 0 decimals 999999999 is fixed but 1e9 switches to
  // exponent form; with 2 decimals 0.01 through 999999.99 are fixed, and 0.00999 and 1e6 are not.
  // Decimals 9 and -1 always give exponent form.
  const RealCase cases[] = {
      {1234.567, 10, 2, "   1234.57"},
      {0, 6, 3, " 0.000"},
      {-1234.567, -3, 2, "-1234.57"},
      {999999999, 0, 0, "999999999"},
      {1000000000, 0, 0, " 1.0E+09"},
      {1, 3, 0, "  1"},
      {0.99, 0, 0, " 9.9E-01"},
      {999999.99, 0, 2, "999999.99"},
      {1000000, 0, 2, " 1.0E+06"},
      {0.01, 0, 2, "0.01"},
      {0.00999, 8, 2, " 9.9900000E-03"},
      {0.001, 8, 2, " 1.0000000E-03"},
      {0.99999999, 0, 8, "0.99999999"},
      {1, 0, 8, " 1.0E+00"},
      {0.00000001, 0, 8, "0.00000001"},
      {-9.99999989, 0, 7, "-9.9999999"},
      // The bounds are the Extended values of the decimal numbers: the Double nearest 1e-6 lies
      // below 0.000001, the one nearest 9.9999999 above it, so both leave their bands.
      {1e-6, 4, 6, " 1.000E-06"},
      {-9.9999999, 0, 7, "-1.0E+01"},
      {1e-5, 0, 5, "0.00001"},
      {5, 6, 9, " 5.00000E+00"},
      {5, 6, -1, " 5.00000E+00"},
      {1e300, 10, 2, "****************"},
      {kNaN, 4, 2, "       NAN"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatData(static_cast<Double>(c.X), c.A, c.B), c.Text) << c.Text;
  // Widths far below zero behave as no width (they once overflowed the padding).
  for (const Integer width : {INT32_MIN, INT32_MIN + 4, INT32_MIN + 200}) {
    EXPECT_EQ(FormatData(1.25, width, 2), "1.25") << width;
    EXPECT_EQ(FixedText(-3.5, width, 1), "-3.5") << width;
  }
}

TEST(NumberFormat, SigDigStr) {
  // Width comes first, then significant digits. Integer digits are never cut: 1234.4 with 3 digits
  // gives "1234". When the fixed text does not fit the width, the exponent form is used instead:
  // 123456789 fits 12 but not 8.
  const RealCase cases[] = {
      {0.0012345, 10, 3, "   0.00123"},
      {-0.0012345, 10, 3, "  -0.00123"},
      {123456789, 8, 3, " 1.23E+08"},
      {1234.4, 10, 3, "      1234"},
      {123456789, 12, 3, "   123456789"},
      {1e20, 10, 3, " 1.000E+20"},
      {0, 6, 3, "  0.00"},
      {0, 0, 0, "0"},
      {0, 0, -3, "0"},
      // Around powers of ten: e is the count of integer digits, from ln|x| / ln 10.
      {1000, 10, 5, "    1000.0"},
      {999.9, 10, 3, "      1000"},
      {1000, 0, 5, " 1.0000E+03"},
      {0.1, 10, 3, "     0.100"},
      {0.01, 10, 3, "    0.0100"},
      {1e-5, 10, 3, " 0.0000100"},
      {1e-6, 10, 3, " 1.000E-06"},
      {kNaN, 10, 3, "       NAN"},
  };
  for (const auto& c : cases) EXPECT_EQ(SigDigStr(static_cast<Double>(c.X), c.A, c.B), c.Text) << c.Text;
  // The fourth argument, when true, drops the leading blanks.
  EXPECT_EQ(SigDigStr(0.0012345, 10, 3, true), "0.00123");
  EXPECT_EQ(SigDigStr(0.0012345, 10, 3, false), "   0.00123");
  EXPECT_EQ(SigDigStr(1.5, std::numeric_limits<Integer>::min(), std::numeric_limits<Integer>::max()).size(), 253u);
}

// The integer digits SigDigStr counts are floor(ln|x| / ln 10 + 1) in extended precision, at the
// powers of ten and their neighbours too, where the count is decided the cheap way elsewhere.
TEST(NumberFormat, SigDigStrCountsDigitsByTheExtendedLogarithm) {
  std::vector<Double> values;
  // Samples each power of ten from 1e-30 to 1e4, its four nearest Doubles on either side, the
  // negatives, relative offsets of 2e-12 and a multiple inside the decade.
  for (int k = -30; k <= 4; ++k) {
    const Double power = std::pow(10.0, k);
    Double below = power, above = power;
    for (int step = 0; step < 4; ++step) {
      values.insert(values.end(), {below, above, -below});
      below = std::nextafter(below, 0.0);
      above = std::nextafter(above, 1.0e300);
    }
    values.push_back(power * (1 + 2e-12));
    values.push_back(power * (1 - 2e-12));
    values.push_back(power * 3.7);
  }
  for (const Double x : values) {
    // e is the integer-digit count. For 0.01, log10 is -2, so e is -1 and 5 digits need 5 - (-1) =
    // 6 decimals, giving "0.010000".
    const auto e = static_cast<Integer>(std::floor(std::log(std::fabs(static_cast<Extended>(x))) / uc_ln10 + 1));
    EXPECT_EQ(SigDigStr(x, 40, 5), FixedText(x, 40, 5 - e)) << x;
  }
}

TEST(NumberFormat, AutoFormatData) {
  struct Case {
    Double X;
    Integer SigDig;
    const char* Text;
  };
  // The digit count is capped at 16, as in 1234567 with 9 decimals. 0.11 and 99.9 stay fixed,
  // while 0.1 and 100 switch to exponent form.
  const Case cases[] = {
      {123.456, 4, "123.5"},
      {-123.456, 4, "-123.5"},
      {0.05, 3, "5.00E-02"},
      {0, 3, "0.00"},
      {1.5, 1, "1.5"},
      {1.5, 40, "1.500000000000000"},
      {0.1, 3, "1.00E-01"},
      {0.11, 3, "0.11"},
      {99.9, 3, "99.9"},
      {100, 3, "1.00E+02"},
      {1234567, 16, "1234567.000000000"},
      {1e-300, 3, "*********"},  // an exponent of three digits does not fit
      {kNaN, 3, "NAN"},
      {-kInf, 5, "-INF"},
  };
  for (const auto& c : cases) EXPECT_EQ(AutoFormatData(c.X, c.SigDig), c.Text) << c.Text;
  // A true third argument writes a comma as the decimal separator.
  EXPECT_EQ(AutoFormatData(1.5, 3, true), "1,50");
  EXPECT_EQ(AutoFormatData(1.5, 3, false), "1.50");
  EXPECT_EQ(AutoFormatData(0.05, 3, true), "5,00E-02");
}

TEST(NumberFormat, IntToStrGrouped) {
  // The separator goes before every third digit counted from the right. The sign is not a digit,
  // so -123456 gives no separator after the minus.
  EXPECT_EQ(IntToStrGrouped(1234567, ','), "1,234,567");
  EXPECT_EQ(IntToStrGrouped(-1234, '.'), "-1.234");
  EXPECT_EQ(IntToStrGrouped(-123, ','), "-123");
  EXPECT_EQ(IntToStrGrouped(-123456, ','), "-123,456");
  EXPECT_EQ(IntToStrGrouped(100, ' '), "100");
  EXPECT_EQ(IntToStrGrouped(0, ','), "0");
  EXPECT_EQ(IntToStrGrouped(1000, '\''), "1'000");
  EXPECT_EQ(IntToStrGrouped(std::numeric_limits<Int64>::min(), ','), "-9,223,372,036,854,775,808");
}

TEST(NumberFormat, TimeString) {
  struct Case {
    Double Seconds;
    Byte Format;
    const char* Text;
  };
  // 3725.5 s is 1 h 2 min 5.5 s. Format 5 is a twelve-hour clock with a or p, showing hour 0 as
  // 12. Hours do not wrap at 24, negatives and NaN read as zero, and codes above 5 give "".
  const Case cases[] = {
      {3725.5, 0, "01:02:05.50"},
      {3725.5, 1, "01:02:05"},
      {3725.5, 2, " 1h02"},
      {3725.5, 3, " 1h02'05\""},
      {3725.5, 4, "01:02"},
      {3725.5, 5, " 1:02a"},
      {3725.5, 6, ""},
      {3725.5, 255, ""},
      {-5, 1, "00:00:00"},
      {45000, 5, "12:30p"},
      {47100, 5, " 1:05p"},
      {1800, 5, "12:30a"},
      {400000, 1, "111:06:40"},
      {400000, 2, "111h06"},
      {59.999, 0, "00:00:59.99"},  // not rounded
      {kNaN, 1, "00:00:00"},
  };
  for (const auto& c : cases) EXPECT_EQ(TimeString(c.Seconds, c.Format), c.Text) << c.Text;
  EXPECT_FALSE(TimeString(kInf, 0).empty());
}

TEST(NumberFormat, SmallHelpers) {
  // Counts below 1 still give one character, and counts above 255 are capped at 255.
  EXPECT_EQ(MultiChar('x', 0), "x");
  EXPECT_EQ(MultiChar('x', -5), "x");
  EXPECT_EQ(MultiChar('y', 3), "yyy");
  EXPECT_EQ(MultiChar('x', 300), std::string(255, 'x'));
  EXPECT_EQ(BinString(true, "a", "b"), "a");
  EXPECT_EQ(BinString(false, "a", "b"), "b");
}

}  // namespace
}  // namespace vyr
