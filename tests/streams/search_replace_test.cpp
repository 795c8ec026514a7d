/*
 * Checks SearchAndReplace. A table covers the start and end marks, the case setting, the 1-based
 * starting position, the maximum number of replacements, the output and the count. A second test
 * uses a callback to choose each replacement, with one stream serving as both source and target.
 */
#include <gtest/gtest.h>

#include <string>

#include "vyrkestrum/VYR_streams.h"

namespace vyr {
namespace {

// The whole buffer is returned, whatever the current position.
std::string Contents(TMemoryStream& S) {
  return std::string(static_cast<const char*>(S.Memory()), static_cast<size_t>(S.Size()));
}

TEST(SearchAndReplace, Cases) {
  const struct {
    std::string Input, Start, End;
    bool IgnoreCase;
    Integer From, Max;
    std::string Output;
    Integer Count;
  } cases[] = {
      {"a-b-c", "-", "", false, 1, 0, "a+b+c", 2},
      {"a-b-c", "-", "", false, 1, 1, "a+b-c", 1},
      {"a-b-c", "-", "", false, 3, 0, "a-b+c", 1},
      {"a-b-c", "-", "", false, -5, -1, "a+b+c", 2},
      {"a-b-c", "-", "", false, 99, 0, "a-b-c", 0},
      {"xAbxaB", "ab", "", true, 1, 0, "x+x+", 2},
      {"xAbxaB", "ab", "", false, 1, 0, "xAbxaB", 0},
      {"a [x] b [yy] c", "[", "]", false, 1, 0, "a + b + c", 2},
      {"a <B>x</b> c", "<b>", "</B>", true, 1, 0, "a + c", 1},
      {"a [x b", "[", "]", false, 1, 0, "a [x b", 0},  // no end mark: left alone
      {"abc", "", "", false, 1, 0, "abc", 0},
      {"", "a", "", false, 1, 0, "", 0},
  };
  for (const auto& c : cases) {
    TStringStream source(c.Input);
    TMemoryStream target;
    // The target starts with "old", and no expected output contains it. This shows the call
    // replaces the target's contents instead of appending to them.
    target.WriteBuffer("old", 3);
    // For example, From 3 on "a-b-c" skips the dash at position 2 and gives "a-b+c". From -5
    // behaves like 1, and Max -1 or 0 sets no limit. With an end mark, the whole span from the
    // start mark to the end mark is replaced.
    EXPECT_EQ(SearchAndReplace(source, target, c.Start, c.End, c.IgnoreCase, c.From, c.Max, "+", nullptr), c.Count)
        << c.Input;
    EXPECT_EQ(Contents(target), c.Output) << c.Input;
    EXPECT_EQ(target.Position(), 0);
    // The source's contents must be left unchanged.
    EXPECT_EQ(source.DataString(), c.Input);
  }
}

TEST(SearchAndReplace, CallbackChoosesEachReplacement) {
  TStringStream page("Hi <#name>, you have <#count> <#unknown>.");
  std::vector<std::string> seen;
  auto fill = [&](const std::string& Found, std::string& Replacement) {
    seen.push_back(Found);
    if (Found == "<#name>")
      Replacement = "Bob";
    else if (Found == "<#count>")
      Replacement = "3 mails";
    else
      Replacement = Found;  // keep what is unknown
  };
  // The same stream as source and target.
  EXPECT_EQ(SearchAndReplace(page, page, "<#", ">", false, 1, 0, "?", fill), 3);
  EXPECT_EQ(page.DataString(), "Hi Bob, you have 3 mails <#unknown>.");
  EXPECT_EQ(seen, (std::vector<std::string>{"<#name>", "<#count>", "<#unknown>"}));
}

}  // namespace
}  // namespace vyr
