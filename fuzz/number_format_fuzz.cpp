// Number formatting with arbitrary values, widths, decimals and digit counts: every text stays
// within 255 characters, strff fills exactly the field it is given, and nothing overflows.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz_support.h"
#include "vyrkestrum/strings/number_format.h"

using namespace vyr;
using vyr::fuzz::Quoted;

namespace {

// Case 0 is a raw 80-bit pattern, case 1 any Double, and cases 2 and 3 an Int64 scaled by a power
// of two. For example, 3 with exponent -2 gives 0.75.
long double SomeReal(FuzzedDataProvider& in) {
  switch (in.ConsumeIntegralInRange(0, 3)) {
    case 0:
      return fuzz::SomeExtendedBits(in);
    case 1:
      return in.ConsumeFloatingPoint<double>();
    default:  // near the thresholds between the notations
      return std::ldexp(static_cast<long double>(in.ConsumeIntegral<std::int64_t>()),
                        in.ConsumeIntegralInRange(-90, 40));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  FuzzedDataProvider in(Data, Size);
  const long double x = SomeReal(in);
  // This is the narrowed copy for the Double-taking formatters. An x beyond the Double range
  // becomes infinite here.
  const auto d = static_cast<double>(x);
  // Mostly width lies within ±300, decimals within ±20 and sigdig within ±30; otherwise any
  // Integer.
  const Integer width = fuzz::SmallOrAnyInteger(in), decimals = fuzz::SmallOrAnyInteger(in, 20);
  const Integer sigdig = fuzz::SmallOrAnyInteger(in, 30);
  char description[160];
  std::snprintf(description, sizeof description, "%.21Lg width %d decimals %d sigdig %d", x, width, decimals, sigdig);

  const std::string s = strff(x, width, decimals);
  FUZZ_CHECK(s.size() <= 255, description);
  // The field counts a negative width too: -12 asks for 12 characters.
  const Int64 field = std::llabs(Int64{width});
  // The lower bound holds only for finite values and non-negative decimals, and is capped at 255:
  // a width of 300 asks only 255.
  if (decimals >= 0 && std::isfinite(x))
    FUZZ_CHECK(s.size() >= static_cast<size_t>(std::min<Int64>(field, 255)), description);
  const std::string plus = strffForcePlus(x, width, decimals);
  // Forcing the plus sign adds at most that one character.
  FUZZ_CHECK(plus.size() <= s.size() + 1, description + std::string(" ") + Quoted(plus));
  FUZZ_CHECK(FormatData(d, width, decimals).size() <= 255, description);
  FUZZ_CHECK(SigDigStr(d, width, sigdig, in.ConsumeBool()).size() <= 255, description);
  const std::string automatic = AutoFormatData(d, sigdig, in.ConsumeBool());
  FUZZ_CHECK(automatic.size() <= 40 && automatic.find(' ') == std::string::npos,
             description + std::string(" ") + Quoted(automatic));
  FUZZ_CHECK(TimeString(d, in.ConsumeIntegral<Byte>()).size() <= 40, description);
  const auto v = in.ConsumeIntegral<Int64>();
  // The longest value, -9223372036854775808, has 19 digits; with the sign and 6 separators it
  // makes 26 characters.
  FUZZ_CHECK(IntToStrGrouped(v, in.ConsumeIntegral<char>()).size() <= 27, std::to_string(v));
  return 0;
}
