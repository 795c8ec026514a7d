#include <gtest/gtest.h>

#include <random>
#include <string>

#include "string_functions_reference.h"
#include "vyrkestrum/VYR_stringl.h"

namespace vyr {
namespace {

TEST(StringFunctionsReplace, ReplaceStringInString) {
  struct Case {
    std::string S, Old, New;
    bool IgnoreCase;
    std::string Expected;
  };
  const Case cases[] = {
      {"aaa", "a", "aa", false, "aaaaaa"},                                    // the inserted text is not searched again
      {"Hello", "L", "x", true, "Hexxo"},                                     // case ignored for finding only
      {"Hello", "L", "x", false, "Hello"}, {"aaaa", "aa", "b", false, "bb"},  // from the left, without overlap
      {"aaa", "aa", "b", false, "ba"},     {"abc", "", "x", false, "abc"},    // empty pattern: unchanged
      {"", "a", "x", false, ""},           {"abcabc", "bc", "", false, "aa"}, {"ABab", "ab", "<ab>", true, "<ab><ab>"},
      {"xyz", "xyzw", "q", false, "xyz"},  // pattern longer than the text
  };
  for (const auto& c : cases)
    EXPECT_EQ(ReplaceStringInString(c.S, c.Old, c.New, c.IgnoreCase), c.Expected) << c.S << " " << c.Old;
  // Code 0 is an ordinary character.
  EXPECT_EQ(ReplaceStringInString(std::string("a\0b\0", 4), std::string(1, '\0'), "0", false), "a0b0");
}

TEST(StringFunctionsReplace, OnePassFormsMatchTheRepeatedRewrites) {
  std::mt19937 rng(20240611);
  for (int round = 0; round < 3000; ++round) {
    const std::string s = reference::RandomText(rng, "aAbB", 14);
    const std::string oldstr = reference::RandomText(rng, "aAb", 3);
    const std::string newstr = reference::RandomText(rng, "aAb", 4);
    const bool ignorecase = round % 2 == 1;
    ASSERT_EQ(ReplaceStringInString(s, oldstr, newstr, ignorecase),
              reference::ReplaceStringInString(s, oldstr, newstr, ignorecase))
        << s << " / " << oldstr << " / " << newstr << " / " << ignorecase;

    static const char* const kTabPieces[] = {" ", " ", ":", " +/-", "+/-", "x", "+"};
    const std::string blanky = reference::RandomPieces(rng, kTabPieces, 8);
    for (int flags = 0; flags < 4; ++flags)
      ASSERT_EQ(ConvertToTabs(blanky, flags & 1, flags & 2), reference::ConvertToTabs(blanky, flags & 1, flags & 2))
          << '"' << blanky << "\" " << flags;

    const std::string commas = reference::RandomText(rng, ",,a", 12);
    ASSERT_EQ(RemoveMultiChars(commas, ','), reference::RemoveMultiChars(commas, ',')) << commas;
  }
}

TEST(StringFunctionsReplace, ConvertToTabs) {
  struct Case {
    std::string S;
    bool Colon, PlusMinus;
    std::string Expected;
  };
  const Case cases[] = {
      {"x:  1.5 +/- 0.2", false, true, "x:\t1.5\t+/-0.2"},
      {"x:  1.5 +/- 0.2", false, false, "x:\t1.5 +/- 0.2"},
      {"a b", false, false, "a b"},       // a single blank stays
      {"a     b", false, false, "a\tb"},  // any run becomes one tab
      {"key: value", true, false, "key:\tvalue"},
      {"key: value", false, false, "key: value"},
      {"a: +/- b", true, true, "a:\t+/- b"},        // the colon takes the blank first
      {"1 +/-  2", false, true, "1\t+/-\t2"},       // a run after it became a tab before
      {"1 +/- +/- 2", false, true, "1\t+/-+/- 2"},  // its blank went with the first
      {"", true, true, ""},
      {"  ", true, true, "\t"},
  };
  for (const auto& c : cases) EXPECT_EQ(ConvertToTabs(c.S, c.Colon, c.PlusMinus), c.Expected) << c.S;
}

TEST(StringFunctionsReplace, ProcessHexChars) {
  struct Case {
    std::string S, Expected;
  };
  const Case cases[] = {
      {"A\\#41\\\\B", "AA\\B"},
      {"\\#4", std::string(1, '\x04')},
      {"x\\", "x\\"},                     // a trailing backslash stays
      {"\\#", std::string(1, '\0')},      // no digits read as 0
      {"\\#G1z", std::string("\0z", 2)},  // four characters replaced whatever they hold
      {"\\#ff\\#FF", "\xFF\xFF"},
      {"\\#5C#41", "\\#41"},  // the produced character is not walked again
      {"\\\\#41", "\\#41"},
      {"\\n\\", "\\n\\"},
      {"\\#4g", std::string("\x04", 1)},  // reading stops at the first non-digit
      {"\\# 7", "\x07"},                  // the reader skips a leading blank
  };
  for (const auto& c : cases) EXPECT_EQ(ProcessHexChars(c.S), c.Expected) << c.S;
}

TEST(StringFunctionsReplace, CharacterRewrites) {
  EXPECT_EQ(ReplaceCharInString("a.b.c", '.', ','), "a,b,c");
  EXPECT_EQ(RemoveCharInString("a.b.c", '.'), "abc");
  EXPECT_EQ(RemoveMultiChars("a,,b,,,c", ','), "a,b,c");
  EXPECT_EQ(RemoveMultiChars(",,", ','), ",");
  EXPECT_EQ(RemoveControlChars(std::string("a\tb\0c\x1F\x7F", 7)), "abc\x7F");
  EXPECT_EQ(ReplaceControlChars("a\r\nb", ' '), "a  b");
  EXPECT_EQ(ReverseString("abc"), "cba");
  EXPECT_EQ(ReverseString(""), "");
  EXPECT_EQ(ReduceStringToAZ09("Az09 -\xE4_"), "Az09____");
}

TEST(StringFunctionsReplace, FN83AllowsExactlyItsCharacterSet) {
  const std::string allowed = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789@`!#$%&'()-.^_{}~";
  std::string all, expected;
  for (int c = 0; c < 256; ++c) {
    all += static_cast<char>(c);
    expected += allowed.find(static_cast<char>(c)) == std::string::npos ? '_' : static_cast<char>(c);
  }
  EXPECT_EQ(ReduceStringToFN83CompliantChars(all), expected);
}

}  // namespace
}  // namespace vyr
