/*
 * Tests the splitting helpers against fixed tables. It covers guessing a CSV delimiter by
 * counting, splitting at the first delimiter, tokenizing into an array with a cap on the number of
 * pieces, picking a field by index, and reading a parameter from a quoted list. Each case prints
 * its input when it fails.
 */
#include <gtest/gtest.h>

#include <string>

#include "vyrkestrum/VYR_stringl.h"

namespace vyr {
namespace {

// The most frequent candidate wins, and ties go to the candidate earlier in the enumeration. "a
// b,c" has one blank and one comma and gives csvBlank; "a;b:c:d;e" has two semicolons and two
// colons and gives csvSemicolon.
TEST(DetectCSVDelimiter, MostFrequentWithTiesToTheEarlierValue) {
  const struct {
    const char* Text;
    TCSVDelimiters Expected;
  } cases[] = {
      {"a;b,c;d", csvSemicolon}, {"a b,c", csvBlank},         {"abc", csvUnknown},
      {"", csvUnknown},          {"1\t2\t3 4", csvTab},       {"a:b:c,d,e", csvComma},  // two each: comma comes first
      {"x,y,z", csvComma},       {"a;b:c:d;e", csvSemicolon},
  };
  for (const auto& c : cases) EXPECT_EQ(DetectCSVDelimiter(c.Text), c.Expected) << c.Text;
}

// A missing or empty delimiter clears both outputs, which is why they are seeded with "old".
// Stripping trims blanks only, never tabs.
TEST(SplitString, AtTheFirstOccurrence) {
  const struct {
    const char *S, *Delim;
    bool Strip;
    const char *Before, *After;
  } cases[] = {
      {"key = value = x", "=", false, "key ", " value = x"},
      {"key = value = x", "=", true, "key", "value = x"},
      {"a::b", "::", false, "a", "b"},
      {"::b", "::", false, "", "b"},
      {"no delimiter", ";", false, "", ""},
      {"anything", "", false, "", ""},
      {" a\t= b ", "=", true, "a\t", "b"},  // only blanks are stripped
  };
  for (const auto& c : cases) {
    std::string before = "old", after = "old";
    SplitString(c.S, c.Delim, c.Strip, before, after);
    EXPECT_EQ(before, c.Before) << c.S << " / " << c.Delim;
    EXPECT_EQ(after, c.After) << c.S << " / " << c.Delim;
  }
}

// Tokenize returns the piece count and replaces the array's old content. An empty text gives one
// empty piece, and an empty delimiter gives the whole text as one piece.
TEST(Tokenize, Pieces) {
  const struct {
    const char *S, *Delim;
    std::vector<std::string> Tokens;
  } cases[] = {
      {"a,,b", ",", {"a", "", "b"}},    {"", ",", {""}},      {",", ",", {"", ""}},
      {"a<>b<>", "<>", {"a", "b", ""}}, {"abc", "", {"abc"}}, {"abc", ";", {"abc"}},
      {"aaaa", "aa", {"", "", ""}},  // occurrences do not overlap
  };
  for (const auto& c : cases) {
    // The stale entry must be gone after the call, so Tokenize cannot be appending.
    TOpenStringArray tokens{"stale"};
    EXPECT_EQ(Tokenize(c.S, c.Delim, tokens), static_cast<Integer>(c.Tokens.size())) << c.S;
    EXPECT_EQ(tokens, c.Tokens) << c.S;
  }
}

// With 1200 numbers the cap is reached. Piece 999 (0-based) then holds the unsplit rest from
// "999," onward, including the trailing comma.
TEST(Tokenize, StopsAtAThousandPieces) {
  std::string s;
  for (int i = 0; i < 1200; ++i) s += std::to_string(i) + ",";
  TOpenStringArray tokens;
  ASSERT_EQ(Tokenize(s, ",", tokens), 1000);
  EXPECT_EQ(tokens[998], "998");
  EXPECT_EQ(tokens[999].substr(0, 8), "999,1000");  // the rest, delimiters included
  EXPECT_EQ(tokens[999].back(), ',');

  // 999 delimiters make exactly 1000 pieces, so nothing is left over to fold into the last piece.
  s = std::string(999, ',');  // exactly 999 delimiters: 1000 pieces, the last one empty
  ASSERT_EQ(Tokenize(s, ",", tokens), 1000);
  EXPECT_EQ(tokens[999], "");
}

// Field indexes are 0-based. A negative or too large index gives an empty field, and so does an
// empty delimiter, even for a text with no delimiter in it. In "1--2----3", field 2 lies between
// the two "--" and is empty.
TEST(ExtractSubString, Fields) {
  const struct {
    const char* S;
    Integer Index;
    const char *Delim, *Expected;
  } cases[] = {
      {"a,b,,c", 0, ",", "a"},
      {"a,b,,c", 1, ",", "b"},
      {"a,b,,c", 2, ",", ""},
      {"a,b,,c", 3, ",", "c"},
      {"a,b,,c", 4, ",", ""},
      {"a,b,,c", -1, ",", ""},
      {",a", 0, ",", ""},
      {",a", 1, ",", "a"},
      {"a,", 1, ",", ""},
      {"", 0, ",", ""},
      {"abc", 0, ",", "abc"},
      {"abc", 0, "", ""},
      {"1--2--3", 2, "--", "3"},
      {"1--2----3", 2, "--", ""},
      // A field that begins with the delimiter in another case counts as empty.
      {"aXxbXc", 1, "X", ""},
      {"aXbXc", 1, "X", "b"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ExtractSubString(c.S, c.Index, c.Delim), c.Expected) << c.S << " [" << c.Index << "] " << c.Delim;
}

// Indexes are 1-based here, so 0 gives the default, but an existing empty field gives "" rather
// than the default. Unquoted text is trimmed. Quoted text keeps its blanks, and quotes inside a
// field are removed with their pieces joined, as "pre\"q\" post" gives "preq post". An unclosed
// quote runs to the end of the text.
TEST(ExtractParam, QuotedParameterLists) {
  const struct {
    const char* S;
    Integer Index;
    Char Sep, Quote;
    const char* Expected;
  } cases[] = {
      {"a, b ,c", 2, ',', '"', "b"},
      {"a, \" b,c \" ,d", 2, ',', '"', " b,c "},  // quoted text kept as it stands
      {"x,\"say \"\"hi\"\"\"", 2, ',', '"', "say \"hi\""},
      {"x, pre\"q\" post ,y", 2, ',', '"', "preq post"},
      {"a,,c", 2, ',', '"', ""},
      {"a,b", 3, ',', '"', "default"},
      {"a,b", 0, ',', '"', "default"},
      {"", 1, ',', '"', "default"},
      {"'a;b';c", 1, ';', '\'', "a;b"},
      {"\"open, never closed", 1, ',', '"', "open, never closed"},
      {"a\"b\",c", 1, ',', ',', "a\"b\""},  // separator and quote alike: no quoting
  };
  for (const auto& c : cases)
    EXPECT_EQ(ExtractParam(c.S, c.Index, c.Sep, c.Quote, "default"), c.Expected) << c.S << " [" << c.Index << "]";
}

}  // namespace
}  // namespace vyr
