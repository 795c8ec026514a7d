#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>

#include "streams/number_scan.h"
#include "streams/stream_kinds.h"
#include "vyrkestrum/VYR_streams.h"
#include "vyrkestrum/VYR_univconst.h"

namespace vyr {
namespace {

using test::AllKinds;
using test::KindName;
using test::Rest;
using test::StreamOver;

const Double MaxD = static_cast<Double>(uc_MaxDouble);

TEST(ScanStreamFPNum, StateTable) {
  const std::string tiny = "0." + std::string(4099, '0') + "1";  // 1E-4100
  const struct {
    std::string Input;
    bool Exp;
    Integer Sep;
    Double Value;
    std::string Rest;  // what the scan leaves: the character that ends a number is taken
  } cases[] = {
      {"  -12.5e3;x", true, 1, -12500, "x"},
      {"  -12.5e3;x", false, 1, -12.5, "3;x"},
      {"3,25 x", false, 2, 3.25, "x"},
      {"3,25", false, 1, 3, "25"},
      {"1.2,3", false, 3, 0, "3"},  // a second separator fails
      {"1.2.3", false, 1, 0, "3"},
      {",5", false, 3, 0.5, ""},
      {".5;", false, 1, 0.5, ""},  // may start with the separator ...
      {"5.;", false, 1, 5, ""},    // ... and end with it
      {".;", false, 1, 0, ""},
      {"1e5.7", true, 1, 1e5, "7"},  // a separator after the exponent digits ends the number
      {"1-2", true, 1, 1, "2"},      // a sign after digits ends it
      {"1.5+2", true, 1, 1.5, "2"},
      {"1E", true, 1, 0, ""},  // an exponent letter without digits fails
      {"1E+;7", true, 1, 0, "7"},
      {"1E 5", true, 1, 0, "5"},
      {"2e3", true, 1, 2000, ""},
      {"12e", false, 1, 12, ""},
      {"+-1", true, 1, 0, "1"},  // sign after sign
      {"- 1", true, 1, 0, "1"},  // blank after sign
      {"-.5x", true, 1, -0.5, ""},
      {"+7 8", true, 1, 7, "8"},
      {"\t\r\n 42 x", true, 1, 42, "x"},
      {"\v42", true, 1, 0, "42"},  // VT is no blank
      {"abc", true, 1, 0, "bc"},
      {"1,5", false, 0, 1, "5"},  // no separator in mode 0 ...
      {"1.5", false, 4, 1, "5"},  // ... nor in any other mode
      {"0x1A", true, 1, 0, "1A"},
      {"", true, 1, 0, ""},
      {"   ", true, 1, 0, ""},
      {"007.250", true, 1, 7.25, ""},
      {"1e0000000000000000000002", true, 1, 100, ""},
      {"1E5000", true, 1, MaxD, ""},  // the exponent is cut to 500, then the value clamped
      {"-1E5000", true, 1, -MaxD, ""},
      {"1E-5000", true, 1, 0, ""},
      {"1.8e308", true, 1, MaxD, ""},
      {"-1.8e308", true, 1, -MaxD, ""},
      {tiny + "E4200", true, 1, 1e100, ""},  // exponent digits count up to 4200 ...
      {tiny + "E4201", true, 1, 0, ""},      // ... then "E420" is all that is left: 1E-3680
      {"1" + std::string(400, '0') + "E-400", true, 1, 1, ""},
      {"1." + std::string(24999, '1') + ";", true, 1, 10.0 / 9.0, ""},
      {std::string(25000, '1') + "E-4000;", true, 1, MaxD, ""},
      {"4.9406564584124654E-324", true, 1, 4.9406564584124654E-324, ""},
  };
  for (const auto kind : AllKinds)
    for (const auto& c : cases) {
      StreamOver s(kind, c.Input);
      EXPECT_EQ(ScanStreamFPNum(*s, c.Exp, c.Sep), c.Value) << KindName(kind) << " " << c.Input.substr(0, 40);
      EXPECT_EQ(Rest(*s), c.Rest) << KindName(kind) << " " << c.Input.substr(0, 40);
    }
}

TEST(ScanStreamFPNum, ConsecutiveNumbers) {
  for (const auto kind : AllKinds) {
    StreamOver s(kind, "1.5 -2;3e2\r\n.25,,7");
    const Double expected[] = {1.5, -2, 300, 0.25, 0, 7, 0};
    for (const Double v : expected) EXPECT_EQ(ScanStreamFPNum(*s, true, 1), v) << KindName(kind);
  }
}

// The direct product or quotient used for short numbers must round exactly as the general
// conversion does (the x87 unit must be rounding to 64 bits for that).
TEST(ScanStreamFPNum, ShortNumbersRoundAsTheGeneralConversion) {
  std::mt19937_64 random(12345);
  for (int i = 0; i < 3000; ++i) {
    const int digits = 1 + static_cast<int>(random() % 19);
    const int point = static_cast<int>(random() % (digits + 1));
    std::string text;
    for (int d = 0; d < digits; ++d) {
      if (d == point) text.push_back('.');
      text.push_back(static_cast<char>('0' + random() % 10));
    }
    if (point == digits) text.append(".0");
    text.push_back('E');
    text.append(std::to_string(static_cast<int>(random() % 55) - 27));
    Extended reference = 0;
    ASSERT_TRUE(TryDecimalTextToFloat(text, reference)) << text;
    TStringStream s(text);
    EXPECT_EQ(ScanStreamFPNum(s, true, 1), static_cast<Double>(reference)) << text;
  }
}

// Plain numbers are read straight from the bytes a stream holds in place; everything else goes
// through the byte-wise machine, which is all a forward-only stream ever gets. Texts near the
// border between the two (19 and 20 digits, three- and four-digit exponents, doubled separators,
// bare exponents, a number cut by the end) must give the same values, bit for bit, and positions.
TEST(ScanStreamFPNum, InPlaceReadingAgreesWithTheByteWiseMachine) {
  std::mt19937 random(404);
  const auto digits = [&](int Count) {
    std::string d;
    for (int k = 0; k < Count; ++k) d += static_cast<char>('0' + random() % 10);
    return d;
  };
  const char* blanks[] = {"", " ", "\t", "\r\n", "  "};
  const char* ends[] = {" ", ";", "x", ".", ",", "e", "E+", "-", "\n", "\xE9", ""};
  for (int i = 0; i < 600; ++i) {
    std::string text;
    for (int n = 0; n < 8; ++n) {
      text += blanks[random() % std::size(blanks)];
      text += "+-\0\0"[random() % 4];
      if (text.back() == '\0') text.pop_back();
      if (random() % 3 == 0) text.append(random() % 4, '0');
      text += digits(static_cast<int>(random() % 22));
      if (random() % 2 != 0) text += std::string(1, ".,"[random() % 2]) + digits(static_cast<int>(random() % 22));
      if (random() % 3 == 0) {
        text += "eE"[random() % 2];
        text += "+-\0"[random() % 3];
        text += digits(static_cast<int>(random() % 14));  // up to far beyond any exponent's range
      }
      text += ends[random() % std::size(ends)];
    }
    text.erase(std::remove(text.begin(), text.end(), '\0'), text.end());
    for (const bool expAllowed : {true, false})
      for (const Integer sepMode : {0, 1, 2, 3}) {
        StreamOver inPlace(test::skMemory, text), byteWise(test::skForwardOnly, text);
        for (int n = 0; n < 10; ++n) {
          const Double a = ScanStreamFPNum(*inPlace, expAllowed, sepMode), b = ScanStreamFPNum(*byteWise, expAllowed, sepMode);
          ASSERT_EQ(std::memcmp(&a, &b, sizeof a), 0) << testing::PrintToString(text) << " number " << n << ": " << a << " " << b;
          ASSERT_EQ(inPlace->Position(), byteWise->Position()) << testing::PrintToString(text) << " number " << n;
        }
      }
  }
}

TEST(ScanStreamDecimal, Cases) {
  const struct {
    std::string Input;
    Integer Value;
    std::string Rest;
  } cases[] = {
      {"\t7", 0, "7"},  // TAB is neither skipped nor a digit
      {"\r\n -42x!", -42, "!"},
      {"+17 8", 17, "8"},
      {"- 5", 0, "5"},
      {"007", 7, ""},
      {"", 0, ""},
      {"  ", 0, ""},
      {"2147483647", 2147483647, ""},
      {"-2147483648", INT32_MIN, ""},
      {"4294967297", 1, ""},  // wraps around
      {"1.5", 1, "5"},
  };
  for (const auto kind : AllKinds)
    for (const auto& c : cases) {
      StreamOver s(kind, c.Input);
      EXPECT_EQ(ScanStreamDecimal(*s), c.Value) << KindName(kind) << " " << c.Input;
      EXPECT_EQ(Rest(*s), c.Rest) << KindName(kind) << " " << c.Input;
    }
}

TEST(NumberScan, WorksOnAnyByteSource) {
  const std::string text = " 12.5e1x";
  size_t pos = 0;
  auto next = [&] { return pos < text.size() ? static_cast<unsigned char>(text[pos++]) : -1; };
  EXPECT_EQ(detail::ScanRealNumber(next, true, 1), 125.0);
  EXPECT_EQ(pos, text.size());
  pos = 0;
  EXPECT_EQ(detail::ScanDecimalNumber(next), 12);
  EXPECT_EQ(pos, 4u);
}

}  // namespace
}  // namespace vyr
