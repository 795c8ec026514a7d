/*
 * Tests TStringList. It covers index-based editing with bounds errors, lookup that ignores case,
 * splitting text at CR, LF or CRLF and joining it back with CRLF, file and stream input and
 * output, Assign, and ordering through Sort and CustomSort. Items copies a list into a vector of
 * strings, so whole lists compare in one expectation.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "support/string_items.h"
#include "support/test_support.h"
#include "vyrkestrum/host/stringlist.h"

namespace vyr {
namespace {

using test::Items;

TEST(StringListTest, EditingAndIndexErrors) {
  TStringList l;
  EXPECT_EQ(l.Add("b"), 0);
  EXPECT_EQ(l.Add("d"), 1);
  l.Insert(0, "a");
  l.Insert(2, "c");
  // An index equal to Count appends; one past it throws, as shown further down.
  l.Insert(4, "e");  // at the end
  EXPECT_EQ(Items(l), (std::vector<std::string>{"a", "b", "c", "d", "e"}));
  l.Delete(1);
  l.SetStrings(0, "A");
  l[1] += "!";
  EXPECT_EQ(Items(l), (std::vector<std::string>{"A", "c!", "d", "e"}));
  EXPECT_EQ(l.IndexOf("C!"), 1);  // without regard to case
  EXPECT_EQ(l.IndexOf("x"), -1);
  l.Add("\xE4rger");  // Windows-1252 letters fold too
  EXPECT_EQ(l.IndexOf("\xC4RGER"), 4);
  l.Delete(4);
  for (Integer bad : {-1, 4}) {
    try {
      l.Strings(bad);
      FAIL() << "no error";
    } catch (const EStringListError& e) {
      // The message names the index that was refused.
      EXPECT_EQ(e.Message(), "List index out of bounds (" + std::to_string(bad) + ")");
    }
  }
  EXPECT_THROW(l.Delete(4), EStringListError);
  // Count is 4 here, so 4 would append but 5 is refused.
  EXPECT_THROW(l.Insert(5, "x"), EStringListError);
  EXPECT_THROW(l[-1], EStringListError);
  l.Clear();
  EXPECT_EQ(l.Count(), 0);
}

TEST(StringListTest, TextSplitsAndJoinsLines) {
  struct Case {
    std::string Text;
    std::vector<std::string> Lines;
  } cases[] = {{"", {}},
               {"a", {"a"}},
               {"a\r\nb\r\n", {"a", "b"}},
               {"a\nb\rc", {"a", "b", "c"}},
               {"\r\n\r\n", {"", ""}},
               {"a\r\r\nb", {"a", "", "b"}}};
  TStringList l;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.Text));
    l.SetText(c.Text);
    EXPECT_EQ(Items(l), c.Lines);
  }
  l.SetText("x\ny");
  // Every line gets CRLF, including the last one.
  EXPECT_EQ(l.Text(), "x\r\ny\r\n");
}

TEST(StringListTest, FilesStreamsAndAssign) {
  test::TempDir dir;
  TStringList l;
  l.SetText("one\ntwo\n\nfour");
  l.SaveToFile(dir.Join("l.txt"));
  EXPECT_EQ(test::ReadFileBytes(dir.Join("l.txt")), "one\r\ntwo\r\n\r\nfour\r\n");
  TStringList back;
  back.LoadFromFile(dir.Join("l.txt"));
  EXPECT_EQ(Items(back), Items(l));
  EXPECT_THROW(back.LoadFromFile(dir.Join("missing.txt")), EFOpenError);

  TStringStream s("skip|a\rb");
  // Position 5 skips "skip|", so only "a\rb" is read.
  s.SetPosition(5);  // from the stream's position
  back.LoadFromStream(s);
  EXPECT_EQ(Items(back), (std::vector<std::string>{"a", "b"}));
  // Saving writes at the stream's current position, which is its end after loading, so the lines
  // are appended.
  back.SaveToStream(s);
  EXPECT_EQ(s.DataString(), "skip|a\rba\r\nb\r\n");

  back.Assign(&l);
  EXPECT_EQ(Items(back), Items(l));
  // Assigning a list to itself keeps its four items.
  back.Assign(&back);
  EXPECT_EQ(back.Count(), 4);
  TComponent notAList(nullptr);
  EXPECT_THROW(back.Assign(&notAList), EConvertError);
}

TEST(StringListTest, Sorting) {
  TStringList l;
  l.SetText("b\nC\na\nB\nc");
  l.Sort();  // without regard to case; equal keys keep their order
  EXPECT_EQ(Items(l), (std::vector<std::string>{"a", "b", "B", "C", "c"}));

  l.SetText("x10\nx9\nx100\nx9");
  std::vector<std::pair<Integer, Integer>> seen;
  l.CustomSort([&](TStringList& List, Integer A, Integer B) {
    seen.emplace_back(A, B);
    // Comparing the numbers after 'x' puts x9 before x10 and x100, unlike a comparison of the
    // text.
    const Integer a = std::stoi(List[A].substr(1)), b = std::stoi(List[B].substr(1));
    return a < b ? -1 : a > b ? 1 : 0;
  });
  EXPECT_EQ(Items(l), (std::vector<std::string>{"x9", "x9", "x10", "x100"}));
  for (auto [a, b] : seen) {
    EXPECT_TRUE(a >= 0 && a < 4 && b >= 0 && b < 4);
  }
}

TEST(StringListTest, ContradictoryComparisonStillPermutes) {
  TStringList l;
  for (int i = 0; i < 500; ++i) l.Add(std::to_string(i % 37));
  std::vector<std::string> before = Items(l);
  std::mt19937 rng(7);
  // The comparison returns -1, 0 or 1 at random, so it contradicts itself; after sorting, both
  // lists must still hold the same 500 items, each value as often as before.
  l.CustomSort([&](TStringList&, Integer, Integer) { return static_cast<Integer>(rng() % 3) - 1; });
  std::vector<std::string> after = Items(l);
  std::sort(before.begin(), before.end());
  std::sort(after.begin(), after.end());
  EXPECT_EQ(after, before);
}

}  // namespace
}  // namespace vyr
