// TStringArray: linear search over a block and binary search in a sorted column.
#include <gtest/gtest.h>

#include "string_array_fixture.h"

namespace vyr {
namespace {

class StringArraySearch : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each inner list fills one row from column 0, giving columns 0 to 3 and rows 1 to 4; row 4 is
    // all empty, and the scattered empty cells are what the "" cases find.
    test::FillRows(a, {{"c0r1", "Apple", "banana", "cherry"},
                       {"", "apple pie", "", "Cherry"},
                       {"x", "kiwi", "APPLE", ""},
                       {"", "", "", ""}});
  }
  TStringArray a{nullptr};
};

TEST_F(StringArraySearch, FindCellVisitsRowsThenColumnsWithinClampedBounds) {
  struct Case {
    const char* text;
    bool matchCase, exact;
    Integer colFirst, colLast, rowFirst, rowLast;
    bool found;
    Integer col, row;
  };
  // The hits show the walk order: rows outer, columns inner, first match wins. Exact "" over
  // columns 1 to 3 stops at column 2 of row 2, not at column 1 of row 4, and exact "" over all
  // columns stops at column 0 of row 2.
  const Case cases[] = {
      {"apple", false, false, -1, -1, -1, -1, true, 1, 1},
      {"apple", true, false, -1, -1, -1, -1, true, 1, 2},
      {"PLE", true, false, -1, -1, -1, -1, true, 2, 3},
      {"apple", false, true, 2, 3, -1, -1, true, 2, 3},
      {"apple", true, true, -1, -1, -1, -1, false, 0, 0},
      {"c0r1", false, false, -1, 2, -1, -1, true, 0, 1},    // one -1: all columns
      {"cherry", true, false, 3, 3, 3, -1, true, 3, 1},     // rows 3 and -1: rows 1 .. 3
      {"cherry", false, false, 3, 2, 4, 2, true, 3, 2},     // bounds put in order
      {"kiwi", false, false, -5, 99, -7, 100, true, 1, 3},  // bounds clamped
      {"kiwi", false, false, 2, 3, -1, -1, false, 0, 0},
      {"", false, false, -1, -1, -1, -1, false, 0, 0},  // "" is contained in no cell
      {"", false, true, -1, -1, -1, -1, true, 0, 2},    // but equals an empty one
      {"", true, true, 1, 3, -1, -1, true, 2, 2},
      {"", true, true, 1, 3, 1, 1, false, 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.text) + (k.matchCase ? " case" : "") + (k.exact ? " exact" : ""));
    // -9 lies outside every clamped range, so the checks below show that a failed search leaves
    // both outputs as they were.
    Integer col = -9, row = -9;
    const bool found =
        k.exact ? a.FindCellExact(k.text, k.matchCase, k.colFirst, k.colLast, k.rowFirst, k.rowLast, col, row)
                : a.FindCell(k.text, k.matchCase, k.colFirst, k.colLast, k.rowFirst, k.rowLast, col, row);
    EXPECT_EQ(found, k.found);
    EXPECT_EQ(col, k.found ? k.col : -9);
    EXPECT_EQ(row, k.found ? k.row : -9);
  }
}

TEST_F(StringArraySearch, FindCellWalksLogicalRows) {
  a.Sort(1, 0, false);  // kiwi, apple pie, Apple, ""
  Integer col = 0, row = 0;
  // FindCell follows the shown order, so "apple pie" in shown row 2 comes before "Apple" in shown
  // row 3.
  EXPECT_TRUE(a.FindCell("apple", false, 1, 1, -1, -1, col, row));
  EXPECT_EQ(row, 2);
  // With the last argument true the same search ends on row 3, where "Apple" shows; Apple was
  // filled into row 1, ahead of "apple pie".
  EXPECT_TRUE(a.FindCellIntern("apple", false, 1, 1, -1, -1, col, row, true));
  EXPECT_EQ(row, 3);
}

TEST(StringArraySortedSearch, BinarySearchEndsOnTheFirstOfARun) {
  TStringArray a(nullptr);
  a.Resize(2, 7);
  // Column 1 rises by lower-case bytes, with a run of two empty texts and a run of three "b"s;
  // column 2 stays empty.
  const char* column[] = {"", "", "apple", "b", "b", "b", "d"};
  for (Integer r = 1; r <= 7; ++r) a.SetString(1, r, column[r - 1]);
  struct Case {
    const char* text;
    bool matchCase;
    Integer col, rowFirst, rowLast;
    bool found;
    Integer row;
  };
  // A miss leaves Row on the last row examined: "0" and case-sensitive "APPLE" end on row 3, just
  // after the empty rows, and "c" on row 7.
  const Case cases[] = {
      {"d", false, 1, -1, -1, true, 7},                                       // last row
      {"b", false, 1, -1, -1, true, 4},     {"b", false, 1, 5, 7, true, 4},   // the run starts above rowFirst
      {"b", false, 1, 7, 6, true, 4},       {"", false, 1, -1, -1, true, 1},  // empty text, empty first rows
      {"apple", false, 1, 3, 3, true, 3},                                     // one-row range
      {"apple", false, 1, 2, 2, false, 2},  {"APPLE", false, 1, -1, -1, true, 3},
      {"APPLE", true, 1, -1, -1, false, 3}, {"c", false, 1, -1, -1, false, 7},  // last row examined
      {"0", false, 1, -1, -1, false, 3},    {"d", false, 9, -1, -1, false, 7},  // column clamped to 2, which is empty
      {"", false, -4, -1, -1, true, 1},                                         // column clamped to 0
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.text) + " " + std::to_string(k.rowFirst) + ".." + std::to_string(k.rowLast));
    Integer row = -9;
    // The sixth argument gives the column's direction: true for this ascending column, false after
    // the descending sort below.
    EXPECT_EQ(a.FindCellInSortedColumn(k.text, k.matchCase, k.col, k.rowFirst, k.rowLast, true, row), k.found);
    EXPECT_EQ(row, k.row);
  }

  a.Sort(1, 0, false);  // d b b b apple "" ""
  Integer row = 0;
  // In descending order each run is still found at its top shown row: "b" at 2 and "" at 6.
  EXPECT_TRUE(a.FindCellInSortedColumn("b", false, 1, -1, -1, false, row));
  EXPECT_EQ(row, 2);
  EXPECT_TRUE(a.FindCellInSortedColumn("", false, 1, -1, -1, false, row));
  EXPECT_EQ(row, 6);
  EXPECT_FALSE(a.FindCellInSortedColumn("c", false, 1, -1, -1, false, row));
}

}  // namespace
}  // namespace vyr
