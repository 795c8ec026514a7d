// TStringArray: dimensions, cells, attributes, numbers and the events they fire.
#include <gtest/gtest.h>

#include <limits>

#include "string_array_fixture.h"

namespace vyr {
namespace {

using test::ChangeCounter;
using test::ColumnTexts;

// Columns run 0 .. NrOfColumns and rows 1 .. NrOfRows, so a new array has columns 0 and 1 and one
// row. Reads outside them return empty, and writes outside store nothing and fire no OnChange.
TEST(StringArrayCells, NewArrayAndEverythingOutsideTheTable) {
  TComponent owner(nullptr);
  auto* a = new TStringArray(&owner);  // freed by its owner
  EXPECT_EQ(a->NrOfColumns(), 1);
  EXPECT_EQ(a->NrOfRows(), 1);
  EXPECT_EQ(a->AllocRowsBy(), 10);
  EXPECT_EQ(a->NrOfPages(), 1);
  ChangeCounter changes(*a);
  for (auto [c, r] : {std::pair{0, 1}, {1, 1}, {2, 1}, {1, 0}, {1, 2}, {-1, 1}}) EXPECT_EQ(a->GetString(c, r), "");
  for (auto [c, r] : {std::pair{2, 1}, {-1, 1}, {1, 0}, {1, 2}}) a->SetString(c, r, "x");
  a->SetRowAttrib(0, 1);
  a->SetRowAttrib(2, 1);
  a->SetColAttrib(0, 1);
  a->SetColAttrib(2, 1);
  // Row 2 does not exist, so both calls are ignored and row 1 still maps to itself.
  a->SetSortOrder(1, 2);
  a->SetSortOrder(2, 1);
  EXPECT_EQ(changes.Count, 0);
  EXPECT_EQ(a->GetString(2, 1), "");
  EXPECT_EQ(a->GetString(1, 1), "");
  EXPECT_EQ(a->GetRowAttrib(0), 0);
  EXPECT_EQ(a->GetColAttrib(0), 0);
  EXPECT_EQ(a->GetSortOrder(1), 1);
  for (Integer r : {0, 2, -1}) EXPECT_EQ(a->GetSortOrder(r), -1);
  // An outside cell reads as the empty text, which gives 0 instead of raising.
  EXPECT_EQ(a->GetAsNumber(5, 5), 0.0);

  a->SetString(1, 1, "x");
  a->SetString(0, 1, "y");
  EXPECT_EQ(changes.Count, 2);
  EXPECT_EQ(a->GetString(1, 1), "x");
  EXPECT_EQ(a->GetString(0, 1), "y");
}

TEST(StringArrayCells, ResizeRefusesBadSizesAndKeepsCellsInsideBothExtents) {
  TStringArray a(nullptr);
  ChangeCounter changes(a);
  // Zero or negative sizes are refused, and resizing to the current 1 by 1 succeeds without an
  // event.
  for (auto [c, r] : {std::pair{0, 5}, {5, 0}, {-1, -1}}) EXPECT_FALSE(a.Resize(c, r)) << c << "," << r;
  EXPECT_TRUE(a.Resize(1, 1));
  EXPECT_EQ(changes.Count, 0);
  // Too many columns to address: a failed reallocation, which still reports a change.
  EXPECT_FALSE(a.Resize(std::numeric_limits<Integer>::max(), 1));
  EXPECT_EQ(a.NrOfColumns(), 1);
  EXPECT_EQ(changes.Count, 1);
  changes.Count = 0;

  EXPECT_TRUE(a.Resize(3, 4));
  EXPECT_EQ(changes.Count, 1);
  a.SetString(3, 4, "corner");
  a.SetString(0, 2, "zero");
  a.SetColAttrib(3, 8);
  EXPECT_TRUE(a.Resize(4, 6));
  EXPECT_EQ(a.GetString(3, 4), "corner");
  EXPECT_EQ(a.GetString(0, 2), "zero");
  EXPECT_EQ(a.GetColAttrib(3), 8);
  EXPECT_TRUE(a.Resize(2, 6));  // column 3 leaves
  EXPECT_EQ(a.GetString(3, 4), "");
  EXPECT_TRUE(a.Resize(3, 6));  // and comes back empty
  EXPECT_EQ(a.GetString(3, 4), "");
  EXPECT_EQ(a.GetColAttrib(3), 0);
  EXPECT_EQ(a.GetString(0, 2), "zero");

  // SetNrCols and SetNrRows ignore sizes below 1, which leaves 3 by 6, and AddRow returns the new
  // row count.
  a.SetNrCols(0);
  a.SetNrRows(-3);
  EXPECT_EQ(a.NrOfColumns(), 3);
  EXPECT_EQ(a.NrOfRows(), 6);
  EXPECT_EQ(a.AddRow(), 7);
  EXPECT_EQ(a.NrOfRows(), 7);
}

TEST(StringArrayCells, RowsThatComeBackIntoUseAreEmpty) {
  struct Case {
    const char* name;
    Integer shrinkCols, growCols;
  };
  // The cases change the column count while shrinking to 5 rows, while growing back to 10, or not
  // at all. Each time rows 6 .. 10 must come back with empty texts and attribute 0, even though
  // GarbageCollection compacted the pages in between.
  for (const Case& k : {Case{"same columns", 2, 2}, Case{"columns change on shrinking", 3, 3},
                        Case{"columns change on growing", 2, 1}}) {
    SCOPED_TRACE(k.name);
    TStringArray a(nullptr);
    a.Resize(2, 10);
    for (Integer r = 1; r <= 10; ++r) {
      for (Integer c = 0; c <= 2; ++c) a.SetString(c, r, std::to_string(100 + r));
      a.SetRowAttrib(r, static_cast<Byte>(r));
    }
    a.Resize(k.shrinkCols, 5);
    a.GarbageCollection();
    a.Resize(k.growCols, 10);
    for (Integer r = 1; r <= 10; ++r) {
      const std::string want = r <= 5 ? std::to_string(100 + r) : "";
      EXPECT_EQ(a.GetString(0, r), want) << r;
      EXPECT_EQ(a.GetString(1, r), want) << r;
      EXPECT_EQ(a.GetRowAttrib(r), r <= 5 ? r : 0) << r;
    }
  }
}

TEST(StringArrayCells, AllocRowsByIsStoredAsGivenAndBadStepsCountAsOne) {
  TStringArray a(nullptr);
  // Steps of 0 and -5 are stored as given, but growth still works as with a step of 1: after 13
  // rows from Resize and one from InsertRow, the last row stays writable.
  for (Integer step : {0, -5, 1, 7}) {
    a.SetAllocRowsBy(step);
    EXPECT_EQ(a.AllocRowsBy(), step);
    EXPECT_TRUE(a.Resize(1, a.NrOfRows() + 13));
    a.InsertRow(a.NrOfRows());
    a.SetString(1, a.NrOfRows(), "last");
    EXPECT_EQ(a.GetString(1, a.NrOfRows()), "last");
  }
  a.SetAllocRowsBy(std::numeric_limits<Integer>::max());
  EXPECT_EQ(a.AllocRowsBy(), std::numeric_limits<Integer>::max());
}

TEST(StringArrayCells, FillWritesEveryCellWithOneEventEachAndEmptyFillClears) {
  TStringArray a(nullptr);
  a.Resize(2, 3);
  a.SetRowAttrib(2, 5);
  ChangeCounter changes(a);
  // Fill writes columns 0 .. 2 of all 3 rows with one OnChange per cell, 3 × 3 = 9 events.
  a.Fill("v");
  EXPECT_EQ(changes.Count, 9);
  for (Integer c = 0; c <= 2; ++c) EXPECT_EQ(ColumnTexts(a, c), (std::vector<std::string>{"v", "v", "v"}));
  a.Sort(1, 0, false);
  changes.Count = 0;
  // Filling with the empty text fires no event, clears row attributes and resets page 1 to fill
  // position 1, even after a Sort has reordered the rows.
  a.Fill("");
  EXPECT_EQ(changes.Count, 0);
  EXPECT_EQ(ColumnTexts(a, 0), (std::vector<std::string>{"", "", ""}));
  EXPECT_EQ(a.GetRowAttrib(2), 0);
  EXPECT_EQ(a.PageFillPos(1), 1);
}

TEST(StringArrayCells, AttributesFollowTheirRowsThroughTheOrderMap) {
  TStringArray a(nullptr);
  a.Resize(2, 3);
  ChangeCounter changes(a);
  a.SetRowAttrib(1, 11);
  a.SetColAttrib(2, 22);
  EXPECT_EQ(changes.Count, 2);
  // Swapping logical rows 1 and 3 in the order map makes the attribute set on row 1 read at row 3,
  // and the swap fires no events.
  a.SetSortOrder(1, 3);
  a.SetSortOrder(3, 1);
  EXPECT_EQ(changes.Count, 2);
  EXPECT_EQ(a.GetRowAttrib(3), 11);
  EXPECT_EQ(a.GetRowAttrib(1), 0);
  a.SetRowAttrib(1, 33);  // lands in physical row 3
  // UnSort restores the plain order, so the attribute written through logical row 1 is now seen at
  // row 3.
  a.UnSort();
  EXPECT_EQ(a.GetRowAttrib(3), 33);
  EXPECT_EQ(a.GetColAttrib(2), 22);
  EXPECT_EQ(a.GetColAttrib(3), 0);
}

TEST(StringArrayCells, EmptyColumnsAndRowsMayHoldBlanks) {
  TStringArray a(nullptr);
  a.Resize(2, 2);
  a.SetString(0, 1, "label");  // column 0 does not count for RowEmpty
  a.SetString(1, 1, "   ");
  a.SetString(2, 2, " x ");
  EXPECT_TRUE(a.RowEmpty(1));
  EXPECT_FALSE(a.RowEmpty(2));
  EXPECT_TRUE(a.ColumnEmpty(1));
  EXPECT_FALSE(a.ColumnEmpty(2));
  EXPECT_FALSE(a.ColumnEmpty(0));
  // Columns outside 0 .. NrOfColumns and rows outside 1 .. NrOfRows count as empty.
  for (Integer outside : {-1, 3, 99}) EXPECT_TRUE(a.ColumnEmpty(outside));
  for (Integer outside : {0, 3}) EXPECT_TRUE(a.RowEmpty(outside));
  a.SetString(1, 1, "\t");
  EXPECT_FALSE(a.ColumnEmpty(1));  // only character 32 is a blank
}

TEST(StringArrayCells, NumbersAreReadWithPointOrCommaWhateverTheDecimalSeparator) {
  struct Case {
    const char* text;
    Double number;
    Integer integer;
  };
  // A comma or a point is read as the decimal point under either separator, texts are trimmed, and
  // a blank text gives 0. GetAsInteger rounds halves to the even neighbour (2.5 gives 2, 3.5 gives
  // 4, -2.5 gives -2) and clamps to ±2147483647, so even -2147483648 becomes -2147483647, and
  // 1E-400 underflows to 0.
  const Case cases[] = {
      {" 1,5 ", 1.5, 2},
      {"", 0, 0},
      {"    ", 0, 0},
      {"-2.5e3", -2500, -2500},
      {"+7", 7, 7},
      {".25", 0.25, 0},
      {"2.5", 2.5, 2},
      {"3.5", 3.5, 4},
      {"-2.5", -2.5, -2},
      {"-3.5", -3.5, -4},
      {"0.5000001", 0.5000001, 1},
      {"1e12", 1e12, 2147483647},
      {"-1e12", -1e12, -2147483647},
      {"-2147483648", -2147483648.0, -2147483647},
      {"2147483646.5", 2147483646.5, 2147483646},
      {"1E-400", 0, 0},
  };
  TStringArray a(nullptr);
  for (const Char separator : {'.', ','}) {
    SetDecimalSeparator(separator);
    for (const Case& k : cases) {
      a.SetString(1, 1, k.text);
      EXPECT_EQ(a.GetAsNumber(1, 1), k.number) << '"' << k.text << '"';
      EXPECT_EQ(a.GetAsInteger(1, 1), k.integer) << '"' << k.text << '"';
    }
  }
  // The separator is a global setting, so it is set back to '.' for the tests that follow.
  SetDecimalSeparator('.');
}

TEST(StringArrayCells, TextsThatAreNoNumbersRaiseWithTheirPlaceAndUntrimmedText) {
  struct Case {
    Integer col, row;
    const char* text;
    const char* message;
  };
  // The message carries column, row and the untrimmed text, so " 1 2 " keeps its blanks. Thousands
  // separators, a trailing point, overflow, nan and hex are refused by both GetAsNumber and
  // GetAsInteger.
  const Case cases[] = {
      {1, 1, "x", "Class TStringArray: invalid numeric string: [1,1]: x"},
      {2, 7, "abc", "Class TStringArray: invalid numeric string: [2,7]: abc"},
      {0, 3, " 1 2 ", "Class TStringArray: invalid numeric string: [0,3]:  1 2 "},
      {1, 2, "1,000.5", "Class TStringArray: invalid numeric string: [1,2]: 1,000.5"},
      {1, 2, "5.", "Class TStringArray: invalid numeric string: [1,2]: 5."},
      {1, 2, "1e999", "Class TStringArray: invalid numeric string: [1,2]: 1e999"},
      {1, 2, "nan", "Class TStringArray: invalid numeric string: [1,2]: nan"},
      {1, 2, "0x10", "Class TStringArray: invalid numeric string: [1,2]: 0x10"},
  };
  TStringArray a(nullptr);
  a.Resize(2, 7);
  for (const Case& k : cases) {
    a.SetString(k.col, k.row, k.text);
    for (int integer = 0; integer < 2; ++integer) {
      try {
        integer ? a.GetAsInteger(k.col, k.row) : a.GetAsNumber(k.col, k.row);
        ADD_FAILURE() << "no error for " << k.text;
      } catch (const EVYRDStructError& e) {
        EXPECT_EQ(e.Message(), k.message);
      }
    }
  }
}

}  // namespace
}  // namespace vyr
