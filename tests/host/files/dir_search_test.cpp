/*
 * Checks MatchesMask against a table of Windows wildcard rules and with a long name under a mask
 * of many stars. It then checks PassesFilter's attribute rule.
 */
#include "host/files/dir_search.h"

#include <gtest/gtest.h>

namespace vyr::detail {
namespace {

TEST(WildcardMaskTest, WindowsRules) {
  struct Case {
    const char* Mask;
    const char* Name;
    bool Match;
  };
  // Matching ignores case, including accented Windows-1252 letters. A ? never matches a dot but
  // may match nothing at the end of a part. '*.' matches only names without a dot.
  const Case cases[] = {
      {"*.*", "noext", true},       {"*", ".profile", true},       {"*.txt", "a.TXT", true},
      {"*.txt", "a.txt.bak", false}, {"*.txt", "txt", false},       {"*.t*", "a.b.tgz", true},
      {"a?c", "abc", true},         {"a?c", "ac", false},          {"a?", "a", true},
      {"a??.txt", "ab.txt", true},  {"a?b", "a.b", false},         {"*.", "noext", true},
      {"*.", "has.ext", false},     {"data*", "DATA_1.csv", true}, {"d*a*x", "dxaax", true},
      {"abc", "ABC", true},         {"abc", "abcd", false},        {"\xE4*", "\xC4rger", true},
      {"*a", "", false},            {"", "", true},                {"*.txt", ".txt", true},
  };
  for (const Case& c : cases) EXPECT_EQ(c.Match, MatchesMask(c.Name, c.Mask)) << c.Mask << " vs " << c.Name;
}

TEST(WildcardMaskTest, LongNamesStayLinear) {
  const std::string name(20000, 'a');
  EXPECT_FALSE(MatchesMask(name, "*a*a*a*a*a*a*b"));
  EXPECT_TRUE(MatchesMask(name + ".x", "*a*.?"));
}

TEST(DirSearchTest, FilterRule) {
  // Archive and read-only never exclude an entry. Directory and hidden entries pass only when the
  // filter names them, and faAnyFile admits all of these.
  EXPECT_TRUE(PassesFilter(faArchive | faReadOnly, 0));
  EXPECT_FALSE(PassesFilter(faDirectory, faArchive));
  EXPECT_TRUE(PassesFilter(faDirectory, faDirectory));
  EXPECT_FALSE(PassesFilter(faHidden | faArchive, faDirectory));
  EXPECT_TRUE(PassesFilter(faHidden | faDirectory | faSymLink, faAnyFile));
}

}  // namespace
}  // namespace vyr::detail
