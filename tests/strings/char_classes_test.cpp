/*
 * Checks the character sets and classifiers against sets built in the test for all 256 byte
 * values, and the case and code-page conversions on chosen strings.
 */
#include <gtest/gtest.h>

#include <string>

#include "vyrkestrum/VYR_stringl.h"

namespace vyr {
namespace {

TEST(StringFunctionsChars, WordSepsHoldsExactlyTheSeparators) {
  // The separator string starts with a zero byte, so its length of 26 is given explicitly.
  const std::string seps("\0\n\r \"#%'()*+,-./:;<=>[\\]{}", 26);
  for (int c = 0; c < 256; ++c) {
    const char ch = static_cast<char>(c);
    EXPECT_EQ(WordSeps[ch], seps.find(ch) != std::string::npos) << c;
    EXPECT_EQ(WordSeps.Contains(ch), WordSeps[ch]);
  }
  // WordSeps can be used in constant expressions, as the static_assert shows.
  static_assert(WordSeps[' '] && !WordSeps['_'], "usable in constant expressions");
}

TEST(StringFunctionsChars, CharSetOperations) {
  TCharSet set;
  EXPECT_TRUE(set.Empty());
  // The range includes both of its ends: 250 to 255 all go in, and then 252 is taken out.
  set.IncludeRange(250, 255);
  set.Include('a');
  set.Exclude(static_cast<char>(252));
  EXPECT_TRUE(set['a'] && set[static_cast<char>(255)] && set[static_cast<char>(250)]);
  EXPECT_FALSE(set[static_cast<char>(252)] || set['b'] || set[static_cast<char>(249)]);
  // Sets built from strings compare by membership, so the order of the characters does not matter.
  EXPECT_EQ(TCharSet(std::string_view("ba")), TCharSet(std::string_view("ab")));
}

TEST(StringFunctionsChars, Classes) {
  for (int c = 0; c < 256; ++c) {
    const char ch = static_cast<char>(c);
    const bool digit = c >= '0' && c <= '9';
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    const bool hex = digit || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    const bool umlaut = c == 196 || c == 214 || c == 220 || c == 223 || c == 228 || c == 246 || c == 252;
    EXPECT_EQ(IsDigit(ch), digit) << c;
    EXPECT_EQ(IsLetter(ch), letter) << c;
    EXPECT_EQ(IsDigitLetter(ch), digit || letter) << c;
    EXPECT_EQ(IsHexChar(ch), hex) << c;
    EXPECT_EQ(IsUmlaut(ch), umlaut) << c;
  }
  // An empty string counts as all hex and as all decimal.
  EXPECT_TRUE(IsAllHex(""));
  EXPECT_TRUE(IsAllHex("09afAF"));
  EXPECT_FALSE(IsAllHex("0g"));
  EXPECT_TRUE(IsAllDec(""));
  EXPECT_TRUE(IsAllDec("0123"));
  EXPECT_FALSE(IsAllDec("12a"));
}

// A letter becomes uppercase at the start of the string or after a byte that is neither a letter
// nor a digit. Every other byte stays as it is, so "3d" keeps its lowercase 'd' and "hELLO" only
// gains its 'H'.
TEST(StringFunctionsChars, CapitalizeString) {
  const std::pair<std::string, std::string> cases[] = {
      {"hELLO wORLD", "HELLO WORLD"},
      {"3d-model", "3d-Model"},
      {"a1b c_d", "A1b C_D"},
      {"\xE4pfel", "\xE4pfel"},  // code 128 and more counts as a letter but is not mapped
      {"\xE4x y", "\xE4x Y"},
      {"", ""},
  };
  for (const auto& [s, expected] : cases) EXPECT_EQ(CapitalizeString(s), expected) << s;
}

TEST(StringFunctionsChars, ChangeCaseSwapsWindows1252Letters) {
  EXPECT_EQ(ChangeCase("aBc"), "AbC");
  EXPECT_EQ(ChangeCase("\xE4\xC4\x9A\x8A\xFF\x9F"), "\xC4\xE4\x8A\x9A\x9F\xFF");
  EXPECT_EQ(ChangeCase("\xDF\xB5 1!"), "\xDF\xB5 1!");  // no partner: unchanged
}

TEST(StringFunctionsChars, CodePageStringsAreShortStrings) {
  const std::string umlauts = "\xC4\xD6\xDC";
  EXPECT_EQ(OEMString(umlauts), "\x8E\x99\x9A");
  EXPECT_EQ(WinAnsiString("\x8E\x99\x9A"), umlauts);
  // The results are cut to 255 characters, whatever the input length.
  EXPECT_EQ(OEMString(std::string(300, 'a')), std::string(255, 'a'));
  EXPECT_EQ(WinAnsiString(std::string(256, 'b')).size(), 255u);
}

}  // namespace
}  // namespace vyr
