// The constants against values computed independently at high precision (mpmath, see
// gen_reference_fixtures.py), bit for bit; the log-factorials against lgammal and the rows
// known by heart.
#include <gtest/gtest.h>
#include <vyrkestrum/VYR_univconst.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace vyr {
namespace {

static_assert(std::numeric_limits<Extended>::digits == 64, "Extended must be the 80-bit format");

struct Reference {
  const char* Name;
  Extended Actual;
  Extended Nearest;
};

TEST(UnivConst, EveryExtendedConstantIsTheNearest80BitValue) {
  const Reference references[] = {
#include "univconst_reference.inc"
  };
  for (const Reference& r : references) {
    char actual[64], nearest[64];
    std::snprintf(actual, sizeof actual, "%La", r.Actual);
    std::snprintf(nearest, sizeof nearest, "%La", r.Nearest);
    EXPECT_EQ(r.Actual, r.Nearest) << r.Name << ": " << actual << " instead of " << nearest;
  }
}

TEST(UnivConst, LimitsAreTheRoundedDecimalValues) {
  EXPECT_EQ(uc_MaxInt64, std::numeric_limits<Int64>::max());
  EXPECT_EQ(uc_MinExtended, std::numeric_limits<Extended>::denorm_min());
  EXPECT_GT(uc_MinExtended, 0.0L);
  EXPECT_EQ(uc_MinExtended / 2, 0.0L);
  // 5.0e-324 is not the smallest double (about 4.94e-324); 1.7e308 is not the largest.
  EXPECT_NE(uc_MinDouble, static_cast<Extended>(std::numeric_limits<Double>::denorm_min()));
  EXPECT_LT(uc_MaxDouble, static_cast<Extended>(DBL_MAX));
  EXPECT_EQ(static_cast<Double>(uc_MaxDouble), 1.7e308);
  EXPECT_LT(uc_MaxExtended, std::numeric_limits<Extended>::max());
}

TEST(UnivConst, LogFactorialRowsRoundedToFifteenDigits) {
  const struct {
    int N;
    Double Entry;
  } rows[] = {{0, 0},
              {1, 0},
              {2, 0.693147180559945},
              {3, 1.79175946922806},
              {10, 15.1044125730755},
              {50, 148.477766951773},
              {100, 363.739375555563},
              {170, 706.573062245787},
              {1000, 5912.12817848816}};
  for (const auto& r : rows) EXPECT_EQ(uc_LnFactorial[r.N], r.Entry) << r.N;
  EXPECT_NE(uc_LnFactorial[2], std::log(2.0));
  EXPECT_EQ(std::size(uc_LnFactorial), 1001u);
}

// Every entry is the double of a 15-digit decimal that lies within half a unit of its 15th
// digit of ln(n!). lgammal is good to about 18 digits, so it settles the rounding except where
// ln(n!) sits right on a rounding boundary, where either neighbour passes.
TEST(UnivConst, EveryLogFactorialIsAFifteenDigitRounding) {
  for (int n = 2; n <= 1000; ++n) {
    const Double entry = uc_LnFactorial[n];
    char text[40];
    std::snprintf(text, sizeof text, "%.14e", entry);
    EXPECT_EQ(std::strtod(text, nullptr), entry) << n << " has more than 15 digits: " << text;

    // The decimal itself (in long double), not its double, is what was rounded.
    const long double decimal = std::strtold(text, nullptr);
    const long double exact = lgammal(n + 1.0L);
    const long double halfUnit = 0.5L * std::pow(10.0L, std::floor(std::log10(exact)) - 14);
    EXPECT_LE(std::fabs(decimal - exact), halfUnit + 8 * LDBL_EPSILON * exact) << n << ": " << text;
  }
}

}  // namespace
}  // namespace vyr
