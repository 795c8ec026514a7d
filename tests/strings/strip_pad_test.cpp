/*
 * Checks the library's stripping of blanks and characters, the adding of leading and trailing
 * characters, fixed-width padding and cutting, abbreviation and the layout of sortable numbers.
 * The outputs are compared with expected strings. The table test runs each case as a named lambda,
 * so a failure reports the case's name. Two further tests check the bounds on the widths these
 * functions build.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "vyrkestrum/VYR_stringl.h"

namespace vyr {
namespace {

// One table row: Call is deferred, so each function runs inside the checking loop, and Name labels
// the failure message.
struct ShapeCase {
  const char* Name;
  std::function<std::string()> Call;
  std::string Expected;
};

TEST(StringFunctionsStripPad, Table) {
  // Worked cases: StripLTBlanks removes only spaces, so tabs survive. RightString, like
  // LeftString, keeps the start when cutting. CenterString puts the odd blank on the right (5 - 2
  // = 3 blanks, 1 left and 2 right). AbbrevString keeps width - 2 characters and appends "..",
  // never returning less than "..". SortableNumericString pads so that the separator lands at the
  // column: in " 12.5" the '.' sits at 3 after trimming, so column 6 needs 3 blanks. Without a
  // separator, the whole column is padded.
  const ShapeCase cases[] = {
      {"LT all blanks", [] { return StripLTBlanks("   "); }, ""},
      {"LT inner kept", [] { return StripLTBlanks(" a b "); }, "a b"},
      {"LT tabs kept", [] { return StripLTBlanks("\t a \t"); }, "\t a \t"},
      {"LT empty", [] { return StripLTBlanks(""); }, ""},
      {"leading all blanks", [] { return StripLeadingBlanks("   "); }, ""},
      {"leading", [] { return StripLeadingBlanks("  a "); }, "a "},
      {"trailing all blanks", [] { return StripTrailingBlanks("   "); }, ""},
      {"trailing", [] { return StripTrailingBlanks(" a  "); }, " a"},
      {"leading chars", [] { return StripLeadingChars('0', "0010"); }, "10"},
      {"leading chars all", [] { return StripLeadingChars('x', "xxx"); }, ""},
      {"trailing chars all", [] { return StripTrailingChars('x', "xxx"); }, ""},
      {"trailing chars", [] { return StripTrailingChars('0', "1.500"); }, "1.5"},
      {"bkslash empty", [] { return EnsureTrailingBkSlash(""); }, ""},
      {"bkslash added", [] { return EnsureTrailingBkSlash("c:"); }, "c:\\"},
      {"bkslash present", [] { return EnsureTrailingBkSlash("c:\\"); }, "c:\\"},
      {"trailing char", [] { return EnsureTrailingChar('/', "a"); }, "a/"},
      {"trailing char empty", [] { return EnsureTrailingChar('/', ""); }, ""},
      {"leading char", [] { return EnsureLeadingChar('.', "txt"); }, ".txt"},
      {"leading char present", [] { return EnsureLeadingChar('.', ".txt"); }, ".txt"},
      {"leading char empty", [] { return EnsureLeadingChar('.', ""); }, ""},
      {"left pad", [] { return LeftString("ab", 4); }, "ab  "},
      {"left cut", [] { return LeftString("abcdef", 3); }, "abc"},
      {"left zero", [] { return LeftString("abc", 0); }, ""},
      {"right pad", [] { return RightString("ab", 4); }, "  ab"},
      {"right cut keeps the start", [] { return RightString("abcdef", 3); }, "abc"},
      {"center odd", [] { return CenterString("ab", 5); }, " ab  "},
      {"center even", [] { return CenterString("ab", 6); }, "  ab  "},
      {"center cut", [] { return CenterString("abcdef", 3); }, "abc"},
      {"center exact", [] { return CenterString("abc", 3); }, "abc"},
      {"abbrev cut", [] { return AbbrevString("abcdefgh", 5); }, "abc.."},
      {"abbrev fits", [] { return AbbrevString("abc", 5); }, "abc"},
      {"abbrev exact", [] { return AbbrevString("abcde", 5); }, "abcde"},
      {"abbrev tiny", [] { return AbbrevString("abc", 1); }, ".."},
      {"abbrev negative", [] { return AbbrevString("abc", -4); }, ".."},
      {"abbrev most negative", [] { return AbbrevString("abc", INT32_MIN); }, ".."},
      {"sortable", [] { return SortableNumericString(" 12.5", '.', 6); }, "   12.5"},
      {"sortable already right", [] { return SortableNumericString("1234.5 ", '.', 3); }, "1234.5"},
      {"sortable no char", [] { return SortableNumericString("12", '.', 3); }, "   12"},
      {"sortable column 0", [] { return SortableNumericString(" 1.5", '.', 0); }, "1.5"},
  };
  // Each case's result is compared with its expected text, tagged with the case name.
  for (const auto& c : cases) EXPECT_EQ(c.Call(), c.Expected) << c.Name;
}

TEST(StringFunctionsStripPad, SortableColumnIsBounded) {
  // A huge column is no reason to build gigabytes of blanks: it counts as kMaxSortColumn.
  const std::string s = SortableNumericString("1.5", '.', INT32_MAX);
  // In "1.5" the '.' is at 1-based position 2, so it needs kMaxSortColumn - 2 blanks plus the 3
  // characters of the text.
  EXPECT_EQ(s.size(), static_cast<size_t>(kMaxSortColumn - 2 + 3));
  // find is zero-based, so adding 1 gives the 1-based column of the separator.
  EXPECT_EQ(s.find('.') + 1, static_cast<size_t>(kMaxSortColumn));
  // A negative column pads nothing, just as column 0 does.
  EXPECT_EQ(SortableNumericString("1.5", '.', INT32_MIN), "1.5");
}

TEST(StringFunctionsStripPad, WidthsUpTo255) {
  EXPECT_EQ(LeftString("x", 255).size(), 255u);
  EXPECT_EQ(RightString(std::string(300, 'y'), 255), std::string(255, 'y'));
  const std::string centred = CenterString("x", 255);
  // 254 blanks split evenly around "x": 127 on the left, so "x" is at zero-based index 127.
  EXPECT_EQ(centred.find('x'), 127u);
  EXPECT_EQ(centred.size(), 255u);
}

}  // namespace
}  // namespace vyr
