/*
 * Tests T2DArrayStack and TStringStack. Both start with room for 20 entries and number their
 * entries from 1 at the bottom. Push returns the new count, or -1 when the stack is full. Pop and
 * the clone calls return 0, or -1 with the output emptied. On the array stack, SetStackSize
 * ignores 0, -1 and 1000, and any accepted size empties the stack, even an unchanged one. The
 * array stack keeps its own copies, cuts ragged rows to the first row's width and finds names
 * without regard to case. Stacks made with an owner sit in its component list until deleted.
 */
#include <gtest/gtest.h>

#include <string>

#include "vyrkestrum/VYR_dstruct.h"

namespace vyr {
namespace {

// Builds a Rows by Cols table whose cell (r, c) holds r*10 + c + 0.5, so Grid(2, 2) is {{0.5,
// 1.5}, {10.5, 11.5}}; tables of different shape or position compare unequal.
TDouble2DArray Grid(int Rows, int Cols) {
  TDouble2DArray a(static_cast<size_t>(Rows), TDoubleArray(static_cast<size_t>(Cols)));
  for (int r = 0; r < Rows; ++r)
    for (int c = 0; c < Cols; ++c) a[static_cast<size_t>(r)][static_cast<size_t>(c)] = r * 10 + c + 0.5;
  return a;
}

TEST(ArrayStack, SizeBoundsAndFullStack) {
  T2DArrayStack s;
  EXPECT_EQ(s.MaxSize(), 20);
  // Push returns the number of entries after the push, so the i-th push onto the empty stack
  // returns i.
  for (int i = 1; i <= 20; ++i) ASSERT_EQ(s.Push(Grid(1, 1)), i);
  EXPECT_EQ(s.Push(Grid(1, 1), "x"), -1);
  EXPECT_EQ(s.GetNumEntries(), 20);
  // Each refused size leaves both the maximum and the 20 stored entries untouched; 999 below is
  // accepted.
  for (Integer bad : {0, -1, 1000}) {
    s.SetStackSize(bad);
    EXPECT_EQ(s.MaxSize(), 20) << bad;
    EXPECT_EQ(s.GetNumEntries(), 20) << bad;
  }
  s.SetStackSize(20);  // the same size still empties the stack
  EXPECT_EQ(s.GetNumEntries(), 0);
  s.SetStackSize(999);
  EXPECT_EQ(s.MaxSize(), 999);
  s.SetStackSize(1);
  EXPECT_EQ(s.Push(Grid(2, 2), "a"), 1);
  // With a size of 1, the second push finds the stack full.
  EXPECT_EQ(s.Push(Grid(2, 2), "b"), -1);
  EXPECT_EQ(s.GetArrayName(1), "a");  // the refused push stored nothing
}

TEST(ArrayStack, PushCopiesInAndPopCopiesOut) {
  T2DArrayStack s;
  TDouble2DArray a = Grid(3, 4);
  ASSERT_EQ(s.Push(a, "first"), 1);
  a[1][2] = -99;  // the stored copy is the stack's own
  ASSERT_EQ(s.Push(Grid(1, 2)), 2);

  TDouble2DArray clone;
  ASSERT_EQ(s.CloneArray(1, clone), 0);
  EXPECT_EQ(clone, Grid(3, 4));
  clone[0][0] = 7;  // neither does the clone share storage
  // out and name start non-empty, so the test sees Pop overwrite both; an entry pushed without a
  // name pops with an empty name.
  TDouble2DArray out = {{1}};
  std::string name = "old";
  // Pop takes the last pushed entry first, so Grid(1, 2) comes out before Grid(3, 4).
  ASSERT_EQ(s.Pop(out, name), 0);
  EXPECT_EQ(out, Grid(1, 2));
  EXPECT_EQ(name, "");
  ASSERT_EQ(s.Pop(out, name), 0);
  EXPECT_EQ(out, Grid(3, 4));
  EXPECT_EQ(name, "first");
  // Empty: empty outputs and -1.
  EXPECT_EQ(s.Pop(out, name), -1);
  EXPECT_TRUE(out.empty());
  EXPECT_EQ(name, "");
  out = Grid(1, 1);
  EXPECT_EQ(s.Pop(out), -1);
  EXPECT_TRUE(out.empty());
}

TEST(ArrayStack, RaggedRowsAreCutToTheFirstRowAndNeverReadPastTheirEnd) {
  // Every row is cut to the first row's length of 3: {5, 6, 7, 8} loses its last value, while the
  // shorter {4} and {} stay short instead of being padded.
  const TDouble2DArray ragged = {{1, 2, 3}, {4}, {5, 6, 7, 8}, {}};
  T2DArrayStack s;
  s.Push(ragged, "r");
  TDouble2DArray out;
  ASSERT_EQ(s.CloneArray(1, out), 0);
  EXPECT_EQ(out, (TDouble2DArray{{1, 2, 3}, {4}, {5, 6, 7}, {}}));
  // An empty array is a valid entry and pops back empty with status 0.
  s.Push(TDouble2DArray{});
  ASSERT_EQ(s.Pop(out), 0);
  EXPECT_TRUE(out.empty());
  s.Push(TDouble2DArray{{}, {1, 2}});  // an empty first row empties every row
  ASSERT_EQ(s.Pop(out), 0);
  EXPECT_EQ(out, (TDouble2DArray{{}, {}}));
}

TEST(ArrayStack, PositionsNamesAndSearch) {
  T2DArrayStack s;
  s.SetName("stack");
  s.Push(Grid(1, 1), "data");
  s.Push(Grid(1, 1), "other");
  s.Push(Grid(1, 1), "Data");
  TDouble2DArray out = Grid(2, 2);
  // Positions run from 1 to GetNumEntries, so 0, -1 and 4 fail. CloneArray returns -1 and empties
  // its output, GetArrayName gives an empty name, and SetArrayName stores nothing, as the search
  // for zzz below shows.
  for (Integer bad : {0, -1, 4}) {
    EXPECT_EQ(s.CloneArray(bad, out), -1) << bad;
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(s.GetArrayName(bad), "") << bad;
    s.SetArrayName(bad, "zzz");
  }
  EXPECT_EQ(s.Name(), "stack");
  EXPECT_EQ(s.GetNumEntries(), 3);
  EXPECT_EQ(s.FindByName("DATA"), 1);  // both in lower case; the lowest position wins
  EXPECT_EQ(s.FindByName("oTHer"), 2);
  EXPECT_EQ(s.FindByName("zzz"), 0);
  s.SetArrayName(1, "renamed");
  EXPECT_EQ(s.GetArrayName(1), "renamed");
  // Once position 1 is renamed, the case-blind search next finds "Data" at position 3.
  EXPECT_EQ(s.FindByName("data"), 3);
  s.Clear();
  EXPECT_EQ(s.GetNumEntries(), 0);
  EXPECT_EQ(s.FindByName("renamed"), 0);  // cleared entries are not searched
}

TEST(StringStack, PushPopCloneAndBounds) {
  TStringStack s;
  EXPECT_EQ(s.MaxSize(), 20);
  std::string out = "x";
  EXPECT_EQ(s.Pop(out), -1);
  EXPECT_EQ(out, "");
  for (int i = 1; i <= 20; ++i) ASSERT_EQ(s.Push("t" + std::to_string(i)), i);
  EXPECT_EQ(s.Push("over"), -1);
  EXPECT_EQ(s.CloneString(1, out), 0);
  EXPECT_EQ(out, "t1");
  // Position 21 is past the 20 entries, so the clone fails and empties out.
  EXPECT_EQ(s.CloneString(21, out), -1);
  EXPECT_EQ(out, "");
  EXPECT_EQ(s.Pop(out), 0);
  EXPECT_EQ(out, "t20");
  EXPECT_EQ(s.GetNumEntries(), 19);
  // 1000 leaves the 19 entries in place, unlike 2 below, which is smaller than the count, empties
  // the stack and becomes the new size.
  s.SetStackSize(1000);
  EXPECT_EQ(s.GetNumEntries(), 19);
  s.SetStackSize(2);
  EXPECT_EQ(s.GetNumEntries(), 0);
  EXPECT_EQ(s.MaxSize(), 2);
}

TEST(StringStack, FindStringByTable) {
  TStringStack s;
  for (const char* t : {"xABCx", "abc", "Abc", "ABC", ""}) s.Push(t);
  struct Case {
    const char* Wanted;
    bool Partial, IgnoreCase;
    Integer Expected;
  } cases[] = {
      {"Abc", false, false, 3}, {"Abc", false, true, 2}, {"ABC", false, false, 4}, {"b", true, true, 1},
      {"b", true, false, 2},    {"B", true, false, 1},   {"abcd", true, true, 0},  {"", true, false, 0},
      {"", true, true, 0},      {"", false, false, 5},   {"xabcx", false, false, 0}, {"xabcx", false, true, 1},
  };
  // The entries are 1 xABCx, 2 abc, 3 Abc, 4 ABC and 5 empty; the lowest match wins and 0 means
  // none. Partial case-blind "b" hits xABCx at 1, while partial case-sensitive "b" first hits abc
  // at 2. An empty text matches nothing partially but matches the empty entry at 5 exactly.
  for (const Case& c : cases)
    EXPECT_EQ(s.FindString(c.Wanted, c.Partial, c.IgnoreCase), c.Expected)
        << '"' << c.Wanted << "\" partial " << c.Partial << " ignoreCase " << c.IgnoreCase;
}

TEST(Stacks, StartWithTheirOwnerAndGoWithIt) {
  TComponent owner(nullptr);
  // Each stack built with an owner joins the owner's component list, so two constructions give a
  // count of 2.
  auto* s = new T2DArrayStack(&owner);
  new TStringStack(&owner);
  EXPECT_EQ(owner.ComponentCount(), 2);
  EXPECT_EQ(s->Owner(), &owner);
  delete s;  // leaves the owner's list; the owner frees the rest
  EXPECT_EQ(owner.ComponentCount(), 1);
}

}  // namespace
}  // namespace vyr
