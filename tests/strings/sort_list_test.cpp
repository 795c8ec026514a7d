/*
 * Tests SortStringList, which orders a TStringList by a key that starts at an offset from the nth
 * occurrence of a trigger in each line. Lines and Fill convert between the list and vectors. Each
 * SortCase row holds the input, the trigger options, the expected return code and the expected
 * order. Success returns 0, while errors return negative codes and keep every line in the list.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "vyrkestrum/VYR_stringl.h"

namespace vyr {
namespace {

std::vector<std::string> Lines(const TStringList& list) {
  std::vector<std::string> lines;
  for (Integer i = 0; i < list.Count(); ++i) lines.push_back(list[i]);
  return lines;
}

void Fill(TStringList& list, const std::vector<std::string>& lines) {
  for (const auto& line : lines) list.Add(line);
}

struct SortCase {
  const char* Name;
  std::vector<std::string> In;
  const char* Trigger;
  // Nth picks the occurrence, with -1 meaning the last one. Offset 1 starts the key right after
  // the trigger, and 0 starts it on the trigger's last character.
  Integer Nth, Offset;
  bool IgnoreCase, Numeric;
  Integer Result;
  std::vector<std::string> Out;
};

// Text keys compare by character code, so "B" sorts before "a". Numeric keys compare by value, so
// "9" comes before "10", and nine-digit values still order correctly. An Nth of 0 returns -3 and
// leaves the order unchanged.
TEST(SortStringList, SortsByTheKeyAfterTheTrigger) {
  const SortCase cases[] = {
      {"text keys", {"x id=b", "y id=c", "z id=a"}, "id=", 1, 1, false, false, 0, {"z id=a", "x id=b", "y id=c"}},
      {"numbers as text", {"n=10", "n=9", "n=100"}, "=", 1, 1, false, false, 0, {"n=10", "n=100", "n=9"}},
      {"numbers by value",
       {"n=10", "n=9", "n=100", "n=9a"},
       "=",
       1,
       1,
       false,
       true,
       0,
       {"n=9", "n=9a", "n=10", "n=100"}},
      {"nine digits by value", {"k=123456789", "k=99999999"}, "=", 1, 1, false, true, 0, {"k=99999999", "k=123456789"}},
      {"second occurrence", {"a;z;2", "b;a;1"}, ";", 2, 1, false, false, 0, {"b;a;1", "a;z;2"}},
      {"last occurrence", {"1;2;b", "2;1;a"}, ";", -1, 1, false, false, 0, {"2;1;a", "1;2;b"}},
      {"offset 0 starts at the trigger's last character", {"k:b", "k:a"}, "k:", 1, 0, false, false, 0, {"k:a", "k:b"}},
      {"offset 3 skips two more characters", {"#..9", "#xx1"}, "#", 1, 3, false, false, 0, {"#xx1", "#..9"}},
      {"trigger without regard to case", {"ID=2", "id=1"}, "Id=", 1, 1, true, false, 0, {"id=1", "ID=2"}},
      {"keys compare by code, not by case", {"=b", "=B", "=a"}, "=", 1, 1, false, false, 0, {"=B", "=a", "=b"}},
      {"a trigger at the end gives an empty key", {"a=1", "b="}, "=", 1, 1, false, false, 0, {"b=", "a=1"}},
      {"one line needs no comparison", {"no trigger"}, "=", 1, 1, false, false, 0, {"no trigger"}},
      {"nth 0", {"b=1", "a=0"}, "=", 0, 1, false, false, -3, {"b=1", "a=0"}},
  };
  for (const auto& c : cases) {
    TStringList list;
    Fill(list, c.In);
    EXPECT_EQ(SortStringList(list, c.Trigger, c.Nth, c.Offset, c.IgnoreCase, c.Numeric), c.Result) << c.Name;
    EXPECT_EQ(Lines(list), c.Out) << c.Name;
  }
}

TEST(SortStringList, ErrorsKeepEveryLine) {
  // A trigger missing from any line, an empty trigger or too few occurrences returns -1. A key
  // position outside a line returns -2, and so does an offset of 2147483647.
  const SortCase cases[] = {
      {"trigger missing from a line", {"a=2", "b", "c=1"}, "=", 1, 1, false, false, -1, {}},
      {"empty trigger", {"a", "b"}, "", 1, 1, false, false, -1, {}},
      {"too few occurrences", {"a=1=2", "b=3"}, "=", 2, 1, false, false, -1, {}},
      {"key after the end of a line", {"a=12", "b=3"}, "=", 1, 3, false, false, -2, {}},
      {"key before the start of a line", {"=1", "=2"}, "=", 1, -1, false, false, -2, {}},
      {"huge offset", {"a=1", "b=2"}, "=", 1, 2147483647, false, false, -2, {}},
  };
  for (const auto& c : cases) {
    TStringList list;
    Fill(list, c.In);
    EXPECT_EQ(SortStringList(list, c.Trigger, c.Nth, c.Offset, c.IgnoreCase, c.Numeric), c.Result) << c.Name;
    // After an error the order is unspecified, so only the multiset of lines is compared, through
    // sorted copies.
    auto sorted = Lines(list), original = c.In;
    std::sort(sorted.begin(), sorted.end());
    std::sort(original.begin(), original.end());
    EXPECT_EQ(sorted, original) << c.Name;
  }
  // The error of one sort does not stick to the next.
  TStringList list;
  // A successful sort run after the failing cases returns 0, which shows that an earlier error
  // code is not carried over.
  Fill(list, {"b=2", "a=1"});
  EXPECT_EQ(SortStringList(list, "=", 1, 1, false, false), 0);
  EXPECT_EQ(Lines(list), (std::vector<std::string>{"a=1", "b=2"}));
}

}  // namespace
}  // namespace vyr
