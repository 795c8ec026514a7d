#include <gtest/gtest.h>

#include <string>

#include <vyrkestrum/VYR_stringl.h>

#include "grep_test_support.h"
#include "support/test_support.h"

namespace vyr {
namespace {

using test::DescribeTokens;

struct CompileCase {
  std::string Pattern;
  Integer Error;
  std::string Tokens;
};

template <size_t N>
void ExpectCompiles(const CompileCase (&Cases)[N]) {
  TGrep g(nullptr);
  for (const auto& c : Cases) {
    EXPECT_EQ(g.CompileRegExp(c.Pattern), c.Error) << c.Pattern;
    EXPECT_EQ(DescribeTokens(g), c.Tokens) << c.Pattern;
  }
}

TEST(Grep, CompilesPatternsIntoTokens) {
  const CompileCase cases[] = {
      {"abc", 0, "'abc'"},
      {"abc*", 0, "'ab' *'c'"},  // a repetition takes only the last typed character
      {"a.b", 0, "'a' . 'b'"},
      {"a\\.b", 0, "'a.b'"},
      {"^ab$", 0, "^ 'ab' $"},
      {".*x?", 0, "*. ?'x'"},
      {"[a-c]+x", 0, "+[abc] 'x'"},
      {"[c-a][a-c-e]", 0, "[abc] [abcde]"},  // falling range; a range runs on from the last one
      {"[a\\]\\-]", 0, "[-]a]"},
      {"[a-]x]", 0, "[]^_`ax]"},  // the character after "-" is taken whatever it is
      {"[^a]", 0, "[^a]"},
      {"[^]", 0, "[^]"},
      {"(ab)+", 0, "+'ab'"},
      {"(ab)(cd)+", 0, "+'abcd'"},     // adjacent groups form one literal
      {"(ab)*(cd)", 0, "*'ab' 'cd'"},  // ... unless the first is repeated
      {"(a.b[)c-", 0, "'a.b[' 'c-'"},
      {"(ab)-", 0, "'ab' '-'"},
      {"()*", 0, "*."},  // an empty group repeated stands for any character
      {"ab()", 0, "'ab' ''"},
      {"a\\", 0, std::string("'a") + '\0' + "'"},  // a final backslash is code 0
      // A pattern may end inside a set or group: what was given so far stays.
      {"[a", 0, "[a]"},
      {"[^a", 0, "[a]"},
      {"[a-", 0, "[a]"},
      {"(a", 0, "'a'"},
      // Errors; the tokens built before the error stay.
      {"*a", 1, ""},
      {"$", 1, ""},
      {"a^", 2, "'a'"},
      {"(a^)", 2, "'a'"},
      {"[a]^", 2, "[a]"},
      {"a$b", 3, "'a' $"},
      {"[]", 4, "[]"},
      {"[a^b]", 5, "[a]"},
      {"a]", 6, "'a'"},
      {"]", 6, ""},
      {"[-a]", 7, "[]"},
      {"[^-a]", 7, "[]"},
      {"[a]-", 7, "[a]"},
      {"a)", 8, "'a'"},
      {"a**", 9, "*'a'"},
      {"^*", 9, "^"},
      {"[a]+?", 9, "+[a]"},
      {"(a)??", 9, "?'a'"},
  };
  ExpectCompiles(cases);
}

TEST(Grep, HexadecimalEscapesTypeCharacters) {
  const CompileCase cases[] = {
      {"\\#41", 0, "'A'"},
      {"a\\#2A", 0, "*'a'"},      // the produced "*" keeps its special meaning
      {"\\\\#41", 0, "'\\#41'"},  // after a backslash the sequence stays as it is
      {"\\#5C#41x", 0, "'Ax'"},   // a produced backslash starts a new escape
      {"x\\#4", 0, std::string("'x") + '\x04' + "'"},
      {"x\\#4g", 0, std::string("'x") + '\x04' + "'"},  // both characters after '#' are used up
      {"x\\#", 0, std::string("'x") + '\0' + "'"},
      {"\\#5B\\#5D", 4, "[]"},
  };
  ExpectCompiles(cases);
}

TEST(Grep, TokenRecordsAndTheirAccess) {
  TGrep g(nullptr);
  EXPECT_EQ(g.NumRegExpTokens(), 0);
  EXPECT_EQ(g.GetRegExpToken(1).act, taNormal);
  ASSERT_EQ(g.CompileRegExp("[b-c]x+"), 0);
  ASSERT_EQ(g.NumRegExpTokens(), 2);
  const TGrepToken set = g.GetRegExpToken(-3);  // clamped to 1
  EXPECT_EQ(set.act, taSet);
  EXPECT_EQ(set.kind, -1);
  EXPECT_EQ(set.text['b'], '*');
  EXPECT_EQ(set.text['c'], '*');
  EXPECT_EQ(set.text['a'], ' ');
  EXPECT_EQ(set.text[0], ' ');
  const TGrepToken rep = g.GetRegExpToken(99);  // clamped to the last
  EXPECT_EQ(rep.act, taMult1);
  EXPECT_EQ(rep.kind, 1);
  EXPECT_EQ(rep.text[1], 'x');
  EXPECT_EQ(sizeof(TGrepTokenAct), 1u);

  Integer pos = 0;
  ASSERT_TRUE(g.MatchString("zzcxxx", pos));
  EXPECT_EQ(g.GetRegExpToken(1).pos, 3);
  EXPECT_EQ(g.GetRegExpToken(2).pos, 4);
}

TEST(Grep, TableLimitsAreErrorsOfTheirOwn) {
  TGrep g(nullptr);
  EXPECT_EQ(g.CompileRegExp(std::string(64, '.')), 0);
  EXPECT_EQ(g.CompileRegExp(std::string(65, '.')), 10);
  EXPECT_EQ(g.NumRegExpTokens(), 64);
  EXPECT_EQ(g.CompileRegExp(std::string(63, '.') + "ab*"), 10);  // the split needs a 65th token
  EXPECT_EQ(g.CompileRegExp(std::string(255, 'a')), 0);
  EXPECT_EQ(g.CompileRegExp(std::string(256, 'a')), 11);
  EXPECT_EQ(g.GetRegExpToken(1).kind, 255);
  EXPECT_EQ(g.CompileRegExp("(" + std::string(256, 'a') + ")"), 11);
  EXPECT_EQ(g.CompileRegExp("(" + std::string(200, 'a') + ")(" + std::string(56, 'a') + ")"), 11);
  EXPECT_EQ(g.CompileRegExp(std::string(100000, '.')), 10);
  EXPECT_EQ(g.CompileRegExp(std::string(100000, 'x')), 11);
  std::string escapes;
  for (int i = 0; i < 100000; ++i) escapes += "\\#41";
  EXPECT_EQ(g.CompileRegExp(escapes), 11);
}

struct MatchCase {
  std::string Pattern, Subject;
  Integer Start, End;  // Start 0: no match
};

void ExpectMatches(TGrep& g, const MatchCase& c) {
  SCOPED_TRACE("pattern \"" + c.Pattern + "\" subject \"" + c.Subject + "\"");
  g.SetRegExp(c.Pattern);
  Integer pos = -1;
  const bool found = g.MatchString(c.Subject, pos);
  ASSERT_EQ(found, c.Start != 0);
  if (!found) return;
  EXPECT_EQ(pos, c.Start);
  EXPECT_EQ(g.MatchPos(), c.Start);
  EXPECT_EQ(g.MatchEnd(), c.End);
}

TEST(Grep, FindsTheLeftmostMatchAndItsEnd) {
  const MatchCase cases[] = {
      {"abc", "xxabcxx", 3, 5},
      {"abc", "xxabxx", 0, 0},
      {"ab$", "xab", 2, 3},
      {"ab$", "abx", 0, 0},
      {"^ab", "xab", 0, 0},
      {"^ab", "abx", 1, 2},
      {"colou?r", "color", 1, 5},
      {"colou?r", "colour", 1, 6},
      {"ab?c", "abc", 1, 3},
      {"ab?c", "ac", 1, 2},
      {"a.*$", "abc", 1, 3},
      {"ab*", "a", 1, 1},
      {"(ab)+", "xxababab", 3, 8},
      {"(ab)*c", "ababc", 1, 5},
      {"(ab)?c", "abc", 1, 3},
      {"a[^0-9]b", "axb", 1, 3},
      {"a[^0-9]b", "a5b", 0, 0},
      {"[a-z]+", "abc9", 1, 3},
      {"a.*b", "axxbyyb", 1, 4},    // lazy inside the pattern
      {"[0-9]+", "ab12345", 3, 7},  // greedy at its end
      {"x(ab)*", "xababa", 1, 5},
      {"a(bc)?", "abcd", 1, 3},
      {"a(bc)?", "abd", 1, 1},
      {"a+b", "xaaab", 2, 5},
      {"a*b", "xaab", 2, 4},
      {"[^a]", "aab", 3, 3},
      {"a\\.b", "axb", 0, 0},
      {"a\\.b", "xa.b", 2, 4},
      {"\\#41", "A", 1, 1},
      {"ab()", "xab", 2, 3},
      {"a..", "xab", 0, 0},
      {"a(bc)+d", "abcbcbd", 0, 0},
      {"a(bc)+d", "abcbcd", 1, 6},
      // A lone "x*" stands for the whole subject.
      {"x*", "hello", 1, 5},
      {"[ab]*", "", 1, 0},
      // Empty matches: no characters, end one before the start.
      {"", "abc", 1, 0},
      {".", "", 0, 0},
      {"x+", "", 0, 0},
      {"a?", "", 1, 0},
      {"^", "abc", 1, 0},
      {"^", "", 1, 0},
      {"b*$", "aaa", 4, 3},  // an empty match may begin just after the last character
      {"b?$", "aaa", 4, 3},
      {"ab?$", "xa", 2, 2},
  };
  TGrep g(nullptr);
  for (const auto& c : cases) ExpectMatches(g, c);
}

TEST(Grep, IgnoreCaseFoldsPatternAndSubject) {
  const MatchCase cases[] = {
      {"ABC", "xabcx", 2, 4},   {"abc", "XABCX", 2, 4}, {"[A-Z]+", "12abC3", 3, 5},
      {"[^A-C]", "abcD", 4, 4}, {"\\#41", "xa", 2, 2},  // characters typed by code are folded too
      {"(AB)+", "xAbaB", 2, 5},
  };
  TGrep g(nullptr);
  g.SetIgnoreCase(true);
  for (const auto& c : cases) ExpectMatches(g, c);

  // Switching the option compiles the stored pattern again; it never raises.
  TGrep h(nullptr);
  h.SetRegExp("ABC");
  Integer pos = 0;
  EXPECT_FALSE(h.MatchString("abc", pos));
  h.SetIgnoreCase(true);
  EXPECT_TRUE(h.MatchString("abc", pos));
  h.SetIgnoreCase(false);
  EXPECT_FALSE(h.MatchString("abc", pos));
  h.SetStopOnError(false);
  h.SetRegExp("A[]");
  h.SetStopOnError(true);
  EXPECT_NO_THROW(h.SetIgnoreCase(true));
  EXPECT_EQ(h.CompileRegExp(h.RegExp()), 4);
}

TEST(Grep, SearchStartPos) {
  struct Case {
    std::string Pattern, Subject;
    Integer From, Start, End;
  };
  const Case cases[] = {
      {"a", "aXa", 2, 3, 3},   {"a", "aXa", 4, 0, 0},  {"", "abc", 4, 4, 3},
      {"", "abc", 5, 0, 0},                             // no match begins beyond the end
      {"b*$", "abc", 4, 4, 3}, {"^a", "aXa", 2, 0, 0},  // anchored: only the start position is tried
      {"x*", "abc", 3, 1, 3},                           // the lone repetition still stands for the whole subject
      {"x*", "abc", 4, 0, 0},  {"x*", "", 7, 1, 0},    {"a", "aXa", 0, 1, 1},  // below 1 counts as 1
      {"a", "aXa", -9, 1, 1},
  };
  TGrep g(nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Pattern + " from " + std::to_string(c.From));
    g.SetRegExp(c.Pattern);
    g.SetSearchStartPos(c.From);
    Integer pos = -1;
    ASSERT_EQ(g.MatchString(c.Subject, pos), c.Start != 0);
    if (c.Start == 0) continue;
    EXPECT_EQ(pos, c.Start);
    EXPECT_EQ(g.MatchEnd(), c.End);
  }
  g.SetSearchStartPos(-4);
  EXPECT_EQ(g.SearchStartPos(), 1);
}

TEST(Grep, DefaultsAndTheErrorOfAFaultyPattern) {
  TGrep g(nullptr);
  EXPECT_TRUE(g.StopOnError());
  EXPECT_FALSE(g.IgnoreCase());
  EXPECT_EQ(g.SearchStartPos(), 1);
  EXPECT_EQ(g.MatchPos(), 0);
  EXPECT_EQ(g.MatchEnd(), 0);
  EXPECT_EQ(g.RegExp(), "");

  g.SetName("Finder");
  try {
    g.SetRegExp("[]");
    FAIL() << "no exception";
  } catch (const EVYRStringlError& e) {
    EXPECT_EQ(e.Message(), "Component \"Finder\": error in regular expression - empty set");
  }
  EXPECT_EQ(g.RegExp(), "[]");  // kept although it does not compile
  try {
    g.SetRegExp(std::string(70, '.'));
    FAIL() << "no exception";
  } catch (const EVYRStringlError& e) {
    EXPECT_EQ(e.Message(), "Component \"Finder\": error in regular expression - reg.exp. needs more than 64 tokens");
  }

  g.SetStopOnError(false);
  EXPECT_NO_THROW(g.SetRegExp("[]"));
  EXPECT_EQ(g.CompileRegExp(g.RegExp()), 4);
  EXPECT_EQ(g.CompileRegExp("ab"), 0);
  EXPECT_EQ(g.RegExp(), "[]");  // compiling leaves the stored pattern alone

  TComponent owner(nullptr);
  auto* owned = new TGrep(&owner);
  EXPECT_EQ(owner.ComponentCount(), 1);
  EXPECT_EQ(owned->Owner(), &owner);
}

TEST(Grep, PrintRegExpListsTokensAndErrorState) {
  test::TempDir dir;
  const std::string file = dir.Join("tokens.txt");
  TGrep g(nullptr);
  g.SetRegExp("^a.[cb]x*.+[ed]?(fg)*\\#01$");
  g.PrintRegExp(file);
  EXPECT_EQ(test::ReadFileBytes(file),
            "    taBol: \r\n"
            " taNormal: a\r\n"
            "taAnyByte: \r\n"
            "    taSet: bc\r\n"
            "  taMult0: (string) x\r\n"
            "  taMult1: (anychar) \r\n"
            "   taOpti: (set) de\r\n"
            "  taMult0: (string) fg\r\n"
            " taNormal: \x01\r\n"
            "    taEol: \r\n"
            "no errors\r\n");

  g.SetStopOnError(false);
  g.SetRegExp("ab^");
  g.PrintRegExp(file);  // overwrites
  EXPECT_EQ(test::ReadFileBytes(file), " taNormal: ab\r\ncircumflex not allowed here\r\n");

  EXPECT_THROW(g.PrintRegExp(dir.Join("missing/tokens.txt")), EInOutError);
}

}  // namespace
}  // namespace vyr
