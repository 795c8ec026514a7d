/*
 * Tests finding a string in a list, the text styles of truth values, and the reading and writing
 * of three-state values.
 */
#include <gtest/gtest.h>

#include "vyrkestrum/VYR_stringl.h"

namespace vyr {
namespace {

// StringIx returns the 1-based index of the first match, or 0. With a flag, false ignores the case
// of ASCII letters and true compares exactly.
TEST(StringIx, ExactAndCaseInsensitiveLookUp) {
  EXPECT_EQ(StringIx("b", {"a", "b", "b"}), 2);  // first match wins
  EXPECT_EQ(StringIx("B", {"a", "b"}), 0);
  EXPECT_EQ(StringIx("x", {}), 0);
  EXPECT_EQ(StringIx("", {"a", ""}), 2);
  EXPECT_EQ(StringIx("B", false, {"a", "b"}), 2);
  EXPECT_EQ(StringIx("B", true, {"a", "b"}), 0);
  EXPECT_EQ(StringIx("FeatDef", false, {"featvals", "FEATDEF"}), 2);
  EXPECT_EQ(StringIx("ab", false, {"abc", "a"}), 0);  // lengths must agree
  // Only ASCII letters fold: the Windows-1252 upper-case A umlaut is not the lower-case one.
  EXPECT_EQ(StringIx("\xC4", false, {"\xE4"}), 0);
}

// Styles 0 to 7 each have their own pair of texts. Any other style falls back to TRUE and FALSE.
TEST(BoolToStr, EveryStyleAndOutOfRangeStyles) {
  const struct {
    Integer Style;
    const char *True, *False;
  } cases[] = {
      {0, "TRUE", "FALSE"}, {1, "T", "F"},         {2, ".T.", ".F."},     {3, "1", "0"},
      {4, "-1", "0"},       {5, "FF", "00"},       {6, "YES", "NO"},      {7, "GOOD", "BAD"},
      {8, "TRUE", "FALSE"}, {-1, "TRUE", "FALSE"}, {99, "TRUE", "FALSE"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(BoolToStr(true, c.Style), c.True) << c.Style;
    EXPECT_EQ(BoolToStr(false, c.Style), c.False) << c.Style;
  }
}

// Only surrounding spaces are trimmed, so a tab makes the text unreadable. "+1" and "1" read as
// true and "-1" as false, but "0" is undefined.
TEST(TriState, ReadsTexts) {
  const struct {
    const char* Text;
    TTriState Value;
  } cases[] = {
      {"true", tsTrue},   {"  YES ", tsTrue},          {"+1", tsTrue},
      {"1", tsTrue},      {"False", tsFalse},          {"-1", tsFalse},
      {" no", tsFalse},   {"0", tsUndefined},          {"unknown", tsUndefined},
      {"", tsUndefined},  {"   ", tsUndefined},        {"\ttrue", tsUndefined},
      {"y", tsUndefined}, {"true false", tsUndefined},
  };
  for (const auto& c : cases) EXPECT_EQ(StrToTriState(c.Text), c.Value) << '"' << c.Text << '"';
}

// The style chooses the form: 0 writes undefined as "", 1 writes numbers, and 2 writes "unknown".
// Any other style writes words. Every style, including out-of-range ones, must read back to the
// same value.
TEST(TriState, WritesTextsThatReadBack) {
  EXPECT_EQ(TriStateToStr(tsUndefined, 0), "");
  EXPECT_EQ(TriStateToStr(tsFalse, 1), "-1");
  EXPECT_EQ(TriStateToStr(tsUndefined, 2), "unknown");
  EXPECT_EQ(TriStateToStr(tsTrue, 42), "true");
  for (Integer style : {-1, 0, 1, 2, 3})
    for (TTriState ts : {tsFalse, tsTrue, tsUndefined})
      EXPECT_EQ(StrToTriState(TriStateToStr(ts, style)), ts) << style << ' ' << ts;
}

}  // namespace
}  // namespace vyr
