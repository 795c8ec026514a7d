/*
 * Checks the line-oriented parsing helpers against fixed tables. It covers picking a word around a
 * 1-based position, reading lines under each line-end mode, turning a character index into a line
 * and column, and the quoted-name state machine that takes one character per call. Two helpers,
 * ReadAll and ParseNames, run the stateful functions to the end so whole results can be compared.
 * Each failing expectation prints the input that caused it.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "vyrkestrum/VYR_stringl.h"

namespace vyr {
namespace {

// Positions are 1-based. Position 0, or one past the length, gives an empty word with both bounds
// 0. A position on a separator returns that separator alone, as "hello world" at 6 returns " "
// spanning 6 to 6.
TEST(ExtractWordFromString, WordsAndSeparators) {
  const struct {
    const char* S;
    Integer Pos;
    const char* Word;
    Integer First, Last;
  } cases[] = {
      {"hello world", 3, "hello", 1, 5},   {"hello world", 6, " ", 6, 6},
      {"hello world", 0, "", 0, 0},        {"hello world", 11, "world", 7, 11},
      {"hello world", 12, "", 0, 0},       {"x", 1, "x", 1, 1},
      {"a(b_c!d)e", 5, "b_c!d", 3, 7},  // _ and ! do not separate, ( and ) do
      {"tab\there", 4, "tab\there", 1, 8}, {"", 1, "", 0, 0},
  };
  for (const auto& c : cases) {
    // The -1 seeds show that the function writes both bounds even when it finds no word.
    Integer first = -1, last = -1;
    EXPECT_EQ(ExtractWordFromString(c.S, c.Pos, first, last), c.Word) << c.S << " @" << c.Pos;
    EXPECT_EQ(first, c.First) << c.S << " @" << c.Pos;
    EXPECT_EQ(last, c.Last) << c.S << " @" << c.Pos;
    // The overload without bounds must return the same word as the one that reports them.
    EXPECT_EQ(ExtractWordFromString(c.S, c.Pos), c.Word);
  }
}

using Lines = std::vector<std::pair<std::string, bool>>;  // line, eos

// Calls ReadLnString from position 1 until it reports end of text, collecting each line with the
// eos flag it came back with.
Lines ReadAll(const std::string& s, Integer mode) {
  Lines lines;
  Integer pos = 1;
  Boolean eos = false;
  // The size bound stops the loop if eos never turns true. A text of n characters yields at most
  // n+1 lines, so the bound never cuts a correct result short.
  while (!eos && lines.size() <= s.size() + 1) {
    std::string line = ReadLnString(s, pos, eos, mode);
    lines.emplace_back(line, eos);
  }
  return lines;
}

TEST(ReadLnString, EveryMode) {
  // The table reads the modes as follows: mode 0 ends lines at LF, 1 at CR, 2 at each CR or LF
  // alone, 3 at LF followed by CR, 4 at CR followed by LF, and 5 or -1 never. A line-end character
  // the mode does not use is dropped like any control, so mode 0 reads "b\rc" as "bc".
  const std::string text = "a\nb\rc\r\nd\n\re\tf";  // tabs and other controls are dropped
  const struct {
    Integer Mode;
    Lines Expected;
  } cases[] = {
      {0, {{"a", false}, {"bc", false}, {"d", false}, {"ef", true}}},
      {1, {{"ab", false}, {"c", false}, {"d", false}, {"ef", true}}},
      {2, {{"a", false}, {"b", false}, {"c", false}, {"", false}, {"d", false}, {"", false}, {"ef", true}}},
      {3, {{"abcd", false}, {"ef", true}}},  // CR right after LF
      {4, {{"abc", false}, {"def", true}}},  // LF right after CR
      {5, {{"abcdef", true}}},
      {-1, {{"abcdef", true}}},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadAll(text, c.Mode), c.Expected) << "mode " << c.Mode;
}

TEST(ReadLnString, EndOfTextAndPositions) {
  // In mode 4 the CR LF pair ends the first line, and the second line runs to the end of the text,
  // so it is the one flagged eos.
  EXPECT_EQ(ReadAll("ab\r\ncd", 4), (Lines{{"ab", false}, {"cd", true}}));
  // A line ended by its line end returns eos false even when nothing follows.
  EXPECT_EQ(ReadAll("x\n", 0), (Lines{{"x", false}, {"", true}}));
  // An empty text still yields one empty line, already flagged eos.
  EXPECT_EQ(ReadAll("", 0), (Lines{{"", true}}));

  // In mode 4 the LF seen without its CR is a dropped control, so "b" is read to the end and pos
  // moves to length+1, which is 5.
  Integer pos = 3;  // on the LF of "a\r\nb": the CR was not read in this call
  Boolean eos = false;
  EXPECT_EQ(ReadLnString("a\r\nb", pos, eos, 4), "b");
  EXPECT_TRUE(eos);
  EXPECT_EQ(pos, 5);

  pos = 0;  // below 1 counts as 1
  EXPECT_EQ(ReadLnString("ab\ncd", pos, eos, 0), "ab");
  EXPECT_FALSE(eos);
  // 4 is the position just past the LF that ended "ab".
  EXPECT_EQ(pos, 4);

  // A start past the end returns an empty line with eos set and leaves pos where it was.
  pos = 99;
  EXPECT_EQ(ReadLnString("ab", pos, eos, 0), "");
  EXPECT_TRUE(eos);
  EXPECT_EQ(pos, 99);
}

TEST(TextLineCoords, LineAndColumn) {
  const std::string text = "ab\r\ncd\nef\rg";
  const struct {
    Integer Index, Line, Column;
  } cases[] = {
      {1, 1, 1}, {2, 1, 2}, {3, 1, 3}, {4, 1, 4},                           // CR and LF of the pair end line 1
      {5, 2, 1}, {7, 2, 3}, {8, 3, 1}, {10, 3, 3}, {11, 4, 1}, {12, 4, 2},  // just after the text
  };
  for (const auto& c : cases) {
    Integer a = -1, b = -1;
    EXPECT_TRUE(TextLineCoords(text, c.Index, a, b)) << c.Index;
    EXPECT_EQ(a, c.Line) << c.Index;
    EXPECT_EQ(b, c.Column) << c.Index;
  }
  // Zero, negative and length+2 indexes are rejected, and both outputs are set to 0.
  for (Integer bad : {0, -5, 13}) {
    Integer a = -1, b = -1;
    EXPECT_FALSE(TextLineCoords(text, bad, a, b));
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 0);
  }
  Integer a = 0, b = 0;
  EXPECT_TRUE(TextLineCoords("", 1, a, b));
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 1);
}

// Feeds text to ParseQuotedName one character at a time, then code 0, and collects the names.
std::vector<std::string> ParseNames(const std::string& text, Char quote) {
  std::vector<std::string> names;
  std::string name;
  TQuotedStrState state = vsStart;
  // The appended code 0 closes a name still open when the text ends, as with "\"unterminated".
  const std::string input = text + '\0';
  for (Char c : input) {
    ParseQuotedName(c, quote, name, state);
    // vsEnd marks a finished name. Resetting to vsStart lets the next character begin a new one,
    // and empty results are not collected.
    if (state == vsEnd) {
      if (!name.empty()) names.push_back(name);
      state = vsStart;
    }
  }
  return names;
}

// Inside quotes a doubled quote stands for one quote. A quote in the middle of an unquoted word
// stays as text. Blanks separate names only outside quotes.
TEST(ParseQuotedName, PlainAndQuotedNames) {
  const struct {
    const char* Text;
    std::vector<std::string> Names;
  } cases[] = {
      {"alpha beta", {"alpha", "beta"}},
      {"  \"two words\"  next", {"two words", "next"}},
      {"\"say \"\"hi\"\"\"", {"say \"hi\""}},
      {"\"unterminated", {"unterminated"}},
      {"mid\"quote", {"mid\"quote"}},
      {"", {}},
      {"   ", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseNames(c.Text, '"'), c.Names) << c.Text;
}

// A blank in vsStart clears a stale name and stays in vsStart. An opening quote moves to vsQuote.
// A quote inside moves to vs1stQuote, to see whether a second quote follows, and any other
// character then ends the name.
TEST(ParseQuotedName, StatesAlongTheWay) {
  std::string name = "stale";
  TQuotedStrState state = vsStart;
  ParseQuotedName(' ', '\'', name, state);
  EXPECT_EQ(state, vsStart);
  EXPECT_EQ(name, "");
  ParseQuotedName('\'', '\'', name, state);
  EXPECT_EQ(state, vsQuote);
  ParseQuotedName('x', '\'', name, state);
  ParseQuotedName('\'', '\'', name, state);
  EXPECT_EQ(state, vs1stQuote);
  ParseQuotedName(',', '\'', name, state);
  EXPECT_EQ(state, vsEnd);
  EXPECT_EQ(name, "x");
  // Once in vsEnd, calls leave both state and name alone, so the caller must reset the state to
  // vsStart before the next name.
  ParseQuotedName('y', '\'', name, state);  // finished names do not change
  EXPECT_EQ(state, vsEnd);
  EXPECT_EQ(name, "x");
}

}  // namespace
}  // namespace vyr
