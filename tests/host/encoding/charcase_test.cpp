/*
 * Checks the Windows-1252 case mapping, the comparisons and the conversion between ANSI and OEM
 * text against tables built in the test. AnsiPairs lists the code page's upper and lower pairs.
 * The first test turns that list into the expected result for each of the 256 bytes in both
 * directions. The comparison tests contrast plain byte order, ASCII-only folding and Windows-1252
 * folding, and the zero-terminated forms with their null and length limits. The last test runs
 * only outside Windows.
 */
#include "vyrkestrum/host/charcase.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace vyr {
namespace {

// Builds a string from byte values given as numbers, keeping bytes above 0x7F and zeros as they
// are.
std::string Bytes(std::initializer_list<unsigned char> b) { return std::string(b.begin(), b.end()); }

// Every Windows-1252 upper/lower pair; every other byte maps to itself both ways.
std::vector<std::pair<unsigned, unsigned>> AnsiPairs() {
  std::vector<std::pair<unsigned, unsigned>> pairs;
  for (unsigned c = 'A'; c <= 'Z'; ++c) pairs.emplace_back(c, c + 32);
  // 0xC0 to 0xDE pair with the byte 32 higher, except 0xD7.
  for (unsigned c = 0xC0; c <= 0xDE; ++c)
    if (c != 0xD7) pairs.emplace_back(c, c + 32);
  // The four pairs outside the two runs.
  pairs.insert(pairs.end(), {{0x8A, 0x9A}, {0x8C, 0x9C}, {0x8E, 0x9E}, {0x9F, 0xFF}});
  return pairs;
}

TEST(CharCase, AnsiMappingCoversExactlyTheWindows1252Pairs) {
  unsigned expectedUpper[256], expectedLower[256];
  // Every byte starts out mapping to itself, and only bytes in a pair are then overridden.
  for (unsigned c = 0; c < 256; ++c) expectedUpper[c] = expectedLower[c] = c;
  for (auto [up, low] : AnsiPairs()) {
    expectedUpper[low] = up;
    expectedLower[up] = low;
  }
  for (unsigned c = 0; c < 256; ++c) {
    const char ch = static_cast<char>(c);
    EXPECT_EQ(static_cast<unsigned char>(AnsiUpperChar(ch)), expectedUpper[c]) << c;
    EXPECT_EQ(static_cast<unsigned char>(AnsiLowerChar(ch)), expectedLower[c]) << c;
    const bool asciiLetter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    // UpCase and LowCase change a byte in either direction only when it is an ASCII letter.
    EXPECT_EQ(UpCase(ch) != ch || LowCase(ch) != ch, asciiLetter) << c;
  }
  // Sharp s, micro sign, multiplication and division signs have no partner.
  EXPECT_EQ(AnsiUpperCase(Bytes({0xDF, 0xB5, 0xF7, 0xD7})), Bytes({0xDF, 0xB5, 0xF7, 0xD7}));
}

TEST(CharCase, StringMappingKeepsLengthAndEmbeddedZeros) {
  const std::string mixed = std::string("a\0Z", 3) + Bytes({0xE4, 0x9A, 0xFF});
  EXPECT_EQ(AnsiUpperCase(mixed), std::string("A\0Z", 3) + Bytes({0xC4, 0x8A, 0x9F}));
  EXPECT_EQ(AnsiLowerCase(mixed), std::string("a\0z", 3) + Bytes({0xE4, 0x9A, 0xFF}));
  EXPECT_EQ(UpperCase(mixed), std::string("A\0Z", 3) + Bytes({0xE4, 0x9A, 0xFF}));
  EXPECT_EQ(LowerCase("MiXeD 1"), "mixed 1");
}

TEST(CharCase, Comparisons) {
  struct Case {
    std::string A, B;
    Integer Str, Text, AnsiText;
  };
  const std::string aUml = Bytes({0xE4}), AUml = Bytes({0xC4});
  // Str is the expected byte-order result, Text the result with ASCII-only folding, and AnsiText
  // the result with Windows-1252 folding. Each is -1, 0 or 1. The accented pair differs unless
  // Windows-1252 folding is used.
  const Case cases[] = {
      {"abc", "abc", 0, 0, 0},
      {"abc", "ABC", 1, 0, 0},
      {"abc", "abd", -1, -1, -1},
      {"ab", "abc", -1, -1, -1},
      {"", "", 0, 0, 0},
      {"b", "A", 1, 1, 1},
      {aUml, AUml, 1, 1, 0},
      {"_", "a", -1, 1, -1},  // ASCII folds up, Ansi folds down
      {std::string("a\0b", 3), std::string("a\0c", 3), -1, -1, -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CompareStr(c.A, c.B), c.Str) << c.A << " / " << c.B;
    EXPECT_EQ(AnsiCompareStr(c.A, c.B), c.Str) << c.A << " / " << c.B;
    EXPECT_EQ(CompareText(c.A, c.B), c.Text) << c.A << " / " << c.B;
    EXPECT_EQ(SameText(c.A, c.B), c.Text == 0) << c.A << " / " << c.B;
    EXPECT_EQ(AnsiCompareText(c.A, c.B), c.AnsiText) << c.A << " / " << c.B;
    EXPECT_EQ(AnsiSameText(c.A, c.B), c.AnsiText == 0) << c.A << " / " << c.B;
    EXPECT_EQ(AnsiSameStr(c.A, c.B), c.Str == 0) << c.A << " / " << c.B;
  }
}

TEST(CharCase, ZeroTerminatedComparisonsStopAtZeroAndMaxLen) {
  EXPECT_EQ(AnsiStrIComp("Stra\xDF"
                         "e",
                         "STRA\xDF"
                         "E"),
            0);
  EXPECT_EQ(AnsiStrIComp("abc\0x", "ABC\0y"), 0);  // stops at the terminating zero
  EXPECT_EQ(AnsiStrIComp("ab", "abc"), -1);
  EXPECT_EQ(AnsiStrComp("abc", "ABC"), 1);
  // A null pointer compares like an empty text.
  EXPECT_EQ(AnsiStrComp(nullptr, ""), 0);
  EXPECT_EQ(AnsiStrIComp("a", nullptr), 1);
  // The limit of 5 covers the five letters, so the rest of the longer text is never looked at.
  EXPECT_EQ(AnsiStrLIComp("\xC4pfel", "\xE4PFEL und Birnen", 5), 0);
  EXPECT_EQ(AnsiStrLIComp("abcX", "ABCy", 4), -1);
  EXPECT_EQ(AnsiStrLIComp("ab", "abc", 3), -1);  // the shorter text ends first
  // A limit of zero compares nothing, so any two texts are equal.
  EXPECT_EQ(AnsiStrLIComp("x", "y", 0), 0);
  EXPECT_EQ(AnsiStrLComp("abcX", "abcY", 3), 0);
  EXPECT_EQ(AnsiStrLComp("abc", "aBc", 3), 1);
}

TEST(CharCase, OemConversionKeepsAsciiAndMapsUmlauts) {
  std::string ascii;
  for (int c = 32; c < 127; ++c) ascii += static_cast<char>(c);
  // Printable ASCII passes through unchanged in both directions.
  EXPECT_EQ(AnsiTextToOem(ascii), ascii);
  EXPECT_EQ(OemTextToAnsi(ascii), ascii);
  // The umlauts sit at the same places in both common Western OEM code pages (437 and 850).
  const std::string ansi = Bytes({0xC4, 0xD6, 0xDC, 0xE4, 0xF6, 0xFC, 0xDF, 0xE9});
  const std::string oem = Bytes({0x8E, 0x99, 0x9A, 0x84, 0x94, 0x81, 0xE1, 0x82});
  EXPECT_EQ(AnsiTextToOem(ansi), oem);
  EXPECT_EQ(OemTextToAnsi(oem), ansi);
  EXPECT_EQ(AnsiTextToOem(""), "");
}

#ifndef _WIN32
TEST(CharCase, Cp850TablesRoundTripLatin1AndUseLookAlikes) {
  // Each byte from 0xA0 up must survive the trip to OEM and back.
  for (unsigned c = 0xA0; c < 0x100; ++c) {
    const std::string s(1, static_cast<char>(c));
    EXPECT_EQ(OemTextToAnsi(AnsiTextToOem(s)), s) << c;
  }
  EXPECT_EQ(AnsiTextToOem(Bytes({0x83})), Bytes({0x9F}));  // f with hook exists in both
  EXPECT_EQ(OemTextToAnsi(Bytes({0x9F})), Bytes({0x83}));
  EXPECT_EQ(AnsiTextToOem(Bytes({0x80, 0x81, 0x8A, 0x93, 0x96, 0x9F, 0x95})), "E?S\"-Y\xFA");
  // Box drawing: horizontal, vertical, corner, double cross; shade and block; dotless i.
  EXPECT_EQ(OemTextToAnsi(Bytes({0xC4, 0xBA, 0xDA, 0xCE, 0xB1, 0xDB, 0xD5})), "-|++##i");
}
#endif

}  // namespace
}  // namespace vyr
