/*
 * Tests the search and count functions: numbered forward and backward substring positions,
 * substring and character counts, word counting, trigger extraction, character-class membership,
 * ANSI case-insensitive equality and abbreviation detection. Fixed tables pin the edge cases.
 * Seeded random loops compare the library with the literal step-by-step versions in
 * string_functions_reference.h. Positions are 1-based, and 0 means not found.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "string_functions_reference.h"
#include "vyrkestrum/VYR_stringl.h"

namespace vyr {
namespace {

// Shared by both search directions. Start is where a forward search begins or the last position a
// backward match may end at, and N is the wanted occurrence.
struct PosCase {
  std::string Sub, S;
  Integer Start, N;
  bool IgnoreCase;
  Integer Expected;
};

// After each hit the forward search goes on past its end, so the second "aa" in "aaaa" is at 3,
// not 2. A start below 1 counts as 1. A start past the end, an empty pattern or n of 0 gives 0.
TEST(StringFunctionsSearch, NumberedPos) {
  const PosCase cases[] = {
      {"bc", "abcabc", 1, 2, false, 5}, {"bc", "abcabc", 3, 1, false, 5}, {"bc", "abcabc", 1, 3, false, 0},
      {"bc", "abcabc", 1, 0, false, 0}, {"BC", "abcabc", 1, 1, true, 2},  {"BC", "abcabc", 1, 1, false, 0},
      {"aa", "aaaa", 1, 2, false, 3},  // no overlap
      {"aa", "aaaa", 2, 1, false, 2},   {"a", "abc", -5, 1, false, 1},    {"a", "abc", 4, 1, false, 0},
      {"", "abc", 1, 1, false, 0},      {"abcd", "abc", 1, 1, false, 0},  {"c", "abc", 3, 1, false, 3},
  };
  for (const auto& c : cases)
    EXPECT_EQ(NumberedPos(c.Sub, c.S, c.Start, c.N, c.IgnoreCase), c.Expected)
        << c.Sub << " in " << c.S << " from " << c.Start << " n " << c.N;
}

// After each hit the end limit moves in front of its start. For "aba" in "ababa" from 5, the first
// hit is at 3 and covers 3 to 5, the limit becomes 2, and no second hit fits. From 4, a hit must
// end by 4, which gives 1.
TEST(StringFunctionsSearch, NumberedPosBw) {
  const PosCase cases[] = {
      {"bc", "abcabc", 6, 1, false, 5},
      {"bc", "abcabc", 5, 1, false, 2},
      {"bc", "abcabc", 6, 2, false, 2},
      {"bc", "abcabc", 6, 0, false, 0},
      {"bc", "abcabc", 6, 3, false, 0},
      {"BC", "abcabc", 99, 1, true, 5},
      {"bc", "abcabc", 0, 1, false, 0},  // start clamped to 1: nothing fits
      // Overlapping candidates: taken from the end without overlap.
      {"aa", "aaaa", 4, 1, false, 3},
      {"aa", "aaaa", 4, 2, false, 1},
      {"aa", "aaa", 3, 1, false, 2},
      {"aa", "aaa", 3, 2, false, 0},
      {"aba", "ababa", 5, 1, false, 3},
      {"aba", "ababa", 5, 2, false, 0},
      {"aba", "ababa", 4, 1, false, 1},
      {"", "abc", 3, 1, false, 0},
      {"a", "", 1, 1, false, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(NumberedPosBw(c.Sub, c.S, c.Start, c.N, c.IgnoreCase), c.Expected)
        << c.Sub << " in " << c.S << " from " << c.Start << " n " << c.N;
}

TEST(StringFunctionsSearch, SearchesMatchTheStraightforwardOnes) {
  std::mt19937 rng(77);
  for (int round = 0; round < 4000; ++round) {
    const std::string s = reference::RandomText(rng, "aAbc", 12);
    const std::string sub = reference::RandomText(rng, "aAb", 3);
    // Starts from -1 to 14 and counts from -1 to 4 reach below, inside and beyond texts of up to
    // 12 characters.
    const Integer start = std::uniform_int_distribution<Integer>(-1, 14)(rng);
    const Integer n = std::uniform_int_distribution<Integer>(-1, 4)(rng);
    const bool flag = round % 2 == 0;
    ASSERT_EQ(NumberedPos(sub, s, start, n, flag), reference::NumberedPos(sub, s, start, n, flag))
        << sub << " in " << s << " from " << start << " n " << n;
    ASSERT_EQ(NumberedPosBw(sub, s, start, n, flag), reference::NumberedPosBw(sub, s, start, n, flag))
        << sub << " in " << s << " from " << start << " n " << n;
    // CountStringInString takes a case-sensitive flag, the reverse of the ignore-case flag of the
    // searches, so here the same flag value compares opposite behaviours in each call.
    ASSERT_EQ(CountStringInString(sub, s, flag), reference::CountStringInString(sub, s, flag)) << sub << " in " << s;
  }
}

TEST(StringFunctionsSearch, LongSelfOverlappingPatterns) {
  // Patterns that nearly match everywhere: the search must still find the right places.
  const std::string s = std::string(1000, 'a') + "b" + std::string(999, 'a') + "b";
  // The first "b" is at 1001, so the first match starts at 501. The second "b" is at 2001, so the
  // second match starts at 1501.
  const std::string sub = std::string(500, 'a') + "b";
  EXPECT_EQ(NumberedPos(sub, s, 1, 1, false), 501);
  EXPECT_EQ(NumberedPos(sub, s, 1, 2, false), 1501);
  // From 2001 the first backward hit is at 1501. The limit then drops to 1500, and the second hit
  // is at 501.
  EXPECT_EQ(NumberedPosBw(sub, s, 2001, 2, false), 501);
  EXPECT_EQ(NumberedPosBw(sub, s, 2000, 1, false), 501);  // the last one does not fit
  EXPECT_EQ(CountStringInString(sub, s, true), 2);
  EXPECT_EQ(PosLast(sub, s), 1501);
}

TEST(StringFunctionsSearch, PosLastAndCounts) {
  EXPECT_EQ(PosLast("bc", "abcabc"), 5);
  EXPECT_EQ(PosLast("x", "abc"), 0);
  EXPECT_EQ(PosLast("aa", "aaa"), 1);
  EXPECT_EQ(PosLast("", "abc"), 0);
  // For the counts, true means case counts: "A" occurs once in "aAa" with true and three times
  // with false. Matches do not overlap.
  EXPECT_EQ(CountStringInString("aa", "aaaa", true), 2);
  EXPECT_EQ(CountStringInString("aa", "aaa", true), 1);
  EXPECT_EQ(CountStringInString("A", "aAa", false), 3);
  EXPECT_EQ(CountStringInString("A", "aAa", true), 1);
  EXPECT_EQ(CountStringInString("", "abc", true), 0);
  EXPECT_EQ(CountCharInString('a', "aAa", true), 2);
  EXPECT_EQ(CountCharInString('A', "aAa\xC4\xE4", false), 3);  // ASCII case only
  // Code 0, tab and 0x1F count as controls, while the blank and 0x7F do not.
  EXPECT_EQ(CountControlChars(std::string("a\0\t\x1F \x7F", 6)), 3);
}

TEST(StringFunctionsSearch, CountWords) {
  const std::pair<std::string, Integer> cases[] = {
      {"hello world", 2},
      {"I am", 1},
      {"", 0},
      {"a bc de.", 2},
      {"x!y$z", 1},   // ! and $ are not separators
      {"ab\tcd", 1},  // nor is the tab
      {"(ab)[cd]{ef}", 3},
      {std::string("ab\0cd", 5), 2},
      {"ab", 1},
      {"--", 0},
  };
  for (const auto& [s, words] : cases) EXPECT_EQ(CountWords(s), words) << s;
}

// Extraction uses the first occurrence of the trigger, and stripping trims the result. A missing
// or empty trigger gives "". FindFirstNonBlank treats a tab as non-blank. TestAllChar is false for
// an empty text.
TEST(StringFunctionsSearch, TriggersAndFinds) {
  EXPECT_EQ(ExtractAfterTrigger("key = value ", "=", true), "value");
  EXPECT_EQ(ExtractAfterTrigger("key = value ", "=", false), " value ");
  EXPECT_EQ(ExtractAfterTrigger("a=b=c", "=", false), "b=c");
  EXPECT_EQ(ExtractAfterTrigger("abc", "x", false), "");
  EXPECT_EQ(ExtractAfterTrigger("abc", "", false), "");
  EXPECT_EQ(ExtractBeforeTrigger(" key = value", "=", true), "key");
  EXPECT_EQ(ExtractBeforeTrigger("a=b=c", "=", false), "a");
  EXPECT_EQ(ExtractBeforeTrigger("abc", "x", false), "");
  EXPECT_EQ(FindFirstNonBlank("  a"), 3);
  EXPECT_EQ(FindFirstNonBlank("\t"), 1);
  EXPECT_EQ(FindFirstNonBlank("   "), 0);
  EXPECT_EQ(FindFirstNonBlank(""), 0);
  EXPECT_EQ(FindFirstDigit("ab3c4"), 3);
  EXPECT_EQ(FindFirstDigit("abc"), 0);
  EXPECT_TRUE(TestAllChar("aaa", 'a'));
  EXPECT_FALSE(TestAllChar("aab", 'a'));
  EXPECT_FALSE(TestAllChar("", 'a'));
}

// A class is a set of characters. The escape words "//dig", "//lc", "//uc", "//31dwn" (codes 0 to
// 31) and "//128up" (128 to 255) stand for ranges, and every other character stands for itself. An
// empty text neither contains a member nor anything other than one.
TEST(StringFunctionsSearch, CharacterClassLanguage) {
  EXPECT_FALSE(StringContains("abc", "//uc"));
  EXPECT_TRUE(StringContains("abC", "//uc"));
  EXPECT_FALSE(StringContainsOtherThan("123", "//dig"));
  EXPECT_FALSE(StringContainsOtherThan("", "//dig"));
  EXPECT_FALSE(StringContains("", "//dig"));
  EXPECT_FALSE(StringContainsOtherThan("-1.5e+3", "//dig.-+e"));
  EXPECT_TRUE(StringContainsOtherThan("1,5", "//dig.-+"));
  EXPECT_TRUE(StringContains("a/b", "/"));     // a lone '/' is a member
  EXPECT_FALSE(StringContains("/", "//dig"));  // an escape word's slashes are not
  EXPECT_TRUE(StringContains("/", "///dig"));  // a slash in front of one is
  EXPECT_TRUE(StringContains(std::string(1, '\0'), "//31dwn"));
  EXPECT_FALSE(StringContainsOtherThan("\xE4\xFF\x80", "//128up"));
  EXPECT_TRUE(StringContains("d", "//di"));  // not an escape word: its letters count
}

// For every one of the 256 characters, StringContains must agree with membership in the reference
// expansion, and StringContainsOtherThan must give the opposite.
TEST(StringFunctionsSearch, CharacterClassesMatchTheRepeatedExpansion) {
  std::mt19937 rng(5);
  std::string everyChar;
  for (int c = 0; c < 256; ++c) everyChar += static_cast<char>(c);
  for (int round = 0; round < 500; ++round) {
    // Pieces of escape words and whole ones, in random order.
    static const char* const kPieces[] = {"//dig", "//lc", "//uc", "//31dwn", "//128up", "/",
                                          "//",    "d",    "ig",   "x",       "1",       "up"};
    // Pieces such as "//", "d" and "ig" can join into an escape word across their boundaries, so
    // the test checks escape words that appear only after the pieces are joined.
    const std::string cls = reference::RandomPieces(rng, kPieces, 6);
    const std::string expanded = reference::ExpandCharClass(cls);
    for (char c : everyChar) {
      const std::string one(1, c);
      const bool member = expanded.find(c) != std::string::npos;
      ASSERT_EQ(StringContains(one, cls), member) << cls << " " << int(static_cast<unsigned char>(c));
      ASSERT_EQ(StringContainsOtherThan(one, cls), !member) << cls;
    }
  }
}

// Folding covers accented Latin-1 letters as well, as \xC4 matches \xE4. Comparison stops at code
// 0, texts of different length differ, and \xDF does not match "SS".
TEST(StringFunctionsSearch, EqualAnsiStringsAndAbbreviations) {
  EXPECT_TRUE(EqualAnsiStrings("\xC4RGER", "\xE4rger"));                            // accented letters fold too
  EXPECT_TRUE(EqualAnsiStrings(std::string("ab\0x", 4), std::string("AB\0y", 4)));  // ends at code 0
  EXPECT_FALSE(EqualAnsiStrings("ab", "abc"));
  EXPECT_FALSE(EqualAnsiStrings("\xDF", "SS"));
  const std::pair<std::string, bool> cases[] = {
      {"NASA", true}, {"USA2", true},  {"Ab", false}, {"ABcde", false},  {"A", false},
      {"", false},    {"ABcd", false}, {"ABc", true}, {"x ABC y", true}, {"x ABC yz", false},
  };
  for (const auto& [s, abbrev] : cases) EXPECT_EQ(IsAbbreviation(s), abbrev) << s;
}

}  // namespace
}  // namespace vyr
