// TStringArray: inserting, removing and copying rows and columns.
#include <gtest/gtest.h>

#include "string_array_fixture.h"

namespace vyr {
namespace {

using test::ColumnTexts;
using test::RowTexts;
using Texts = std::vector<std::string>;

// Each test starts from 3 rows over columns 0 .. 2, each cell holding its column digit and row
// letter, with row attributes 10, 20 and 30 and column attributes 1 and 2.
class StringArrayRows : public ::testing::Test {
 protected:
  void SetUp() override {
    test::FillRows(a, {{"0a", "1a", "2a"}, {"0b", "1b", "2b"}, {"0c", "1c", "2c"}});
    for (Integer r = 1; r <= 3; ++r) a.SetRowAttrib(r, static_cast<Byte>(10 * r));
    a.SetColAttrib(1, 1);
    a.SetColAttrib(2, 2);
  }
  std::vector<Integer> RowAttribs() const {
    std::vector<Integer> attribs;
    for (Integer r = 1; r <= a.NrOfRows(); ++r) attribs.push_back(a.GetRowAttrib(r));
    return attribs;
  }
  TStringArray a{nullptr};
};

TEST_F(StringArrayRows, InsertRowPutsAnEmptyRowBeforeTheGivenOne) {
  test::ChangeCounter changes(a);
  // Rows outside 1 .. 3 are ignored without events.
  for (Integer outside : {0, 4, -1}) a.InsertRow(outside);
  EXPECT_EQ(changes.Count, 0);
  EXPECT_EQ(a.NrOfRows(), 3);
  a.InsertRow(2);
  EXPECT_GT(changes.Count, 0);
  EXPECT_EQ(ColumnTexts(a, 0), (Texts{"0a", "", "0b", "0c"}));
  EXPECT_EQ(ColumnTexts(a, 2), (Texts{"2a", "", "2b", "2c"}));
  EXPECT_EQ(RowAttribs(), (std::vector<Integer>{10, 0, 20, 30}));
  a.InsertRow(4);  // before the last row, not after it
  EXPECT_EQ(ColumnTexts(a, 1), (Texts{"1a", "", "1b", "", "1c"}));
}

TEST_F(StringArrayRows, InsertRowGrowsTheCapacity) {
  a.SetAllocRowsBy(1);
  // With a step of 1, 25 inserts before row 1 push the original rows to 26 .. 28.
  for (int i = 0; i < 25; ++i) a.InsertRow(1);
  EXPECT_EQ(a.NrOfRows(), 28);
  EXPECT_EQ(RowTexts(a, 26), (Texts{"0a", "1a", "2a"}));
  EXPECT_EQ(RowTexts(a, 28), (Texts{"0c", "1c", "2c"}));
  EXPECT_EQ(RowTexts(a, 25), (Texts{"", "", ""}));
}

TEST_F(StringArrayRows, RemoveRowClosesTheGapAndEmptiesTheOnlyRow) {
  // Rows 0 and 4 lie outside the 3 rows and are ignored.
  a.RemoveRow(0);
  a.RemoveRow(4);
  EXPECT_EQ(a.NrOfRows(), 3);
  a.RemoveRow(2);
  EXPECT_EQ(ColumnTexts(a, 0), (Texts{"0a", "0c"}));
  EXPECT_EQ(RowAttribs(), (std::vector<Integer>{10, 30}));
  // Removing the last remaining row leaves one empty row with attribute 0, while column attributes
  // are untouched.
  a.RemoveRow(1);
  a.RemoveRow(1);
  EXPECT_EQ(a.NrOfRows(), 1);
  EXPECT_EQ(RowTexts(a, 1), (Texts{"", "", ""}));
  EXPECT_EQ(a.GetRowAttrib(1), 0);
  EXPECT_EQ(a.GetColAttrib(2), 2);
}

TEST_F(StringArrayRows, CopyRowCopiesEveryColumnAndTheAttribute) {
  test::ChangeCounter changes(a);
  // A source of 0 and a target of 4 are outside the rows, so both copies are ignored without
  // events.
  a.CopyRow(0, 1);
  a.CopyRow(1, 4);
  EXPECT_EQ(changes.Count, 0);
  // Row 3's texts and attribute 30 overwrite row 1.
  a.CopyRow(3, 1);
  EXPECT_GT(changes.Count, 0);
  EXPECT_EQ(RowTexts(a, 1), (Texts{"0c", "1c", "2c"}));
  EXPECT_EQ(RowAttribs(), (std::vector<Integer>{30, 20, 30}));
  a.SetString(1, 1, "own text");  // a copy, not a shared text
  EXPECT_EQ(a.GetString(1, 3), "1c");
  // Copying a row onto itself leaves it unchanged.
  a.CopyRow(2, 2);
  EXPECT_EQ(RowTexts(a, 2), (Texts{"0b", "1b", "2b"}));
}

TEST_F(StringArrayRows, InsertColumnShiftsDataColumnsButNeverColumnZero) {
  // Column 0 cannot be an insertion point and 3 is past the last column, so both are ignored.
  // InsertColumn(1) shifts columns 1 and 2 right with their attributes, and the new column starts
  // empty with attribute 0.
  for (Integer outside : {0, 3}) a.InsertColumn(outside);
  EXPECT_EQ(a.NrOfColumns(), 2);
  a.InsertColumn(1);
  EXPECT_EQ(a.NrOfColumns(), 3);
  EXPECT_EQ(RowTexts(a, 2), (Texts{"0b", "", "1b", "2b"}));
  EXPECT_EQ(a.GetColAttrib(1), 0);
  EXPECT_EQ(a.GetColAttrib(2), 1);
  EXPECT_EQ(a.GetColAttrib(3), 2);
  // Inserting at the last column places the new one before it, not after.
  a.InsertColumn(3);
  EXPECT_EQ(RowTexts(a, 3), (Texts{"0c", "", "1c", "", "2c"}));
}

TEST_F(StringArrayRows, RemoveColumnShiftsLeftAndEmptiesTheOnlyColumn) {
  a.RemoveColumn(0);
  a.RemoveColumn(3);
  EXPECT_EQ(a.NrOfColumns(), 2);
  a.RemoveColumn(1);
  EXPECT_EQ(a.NrOfColumns(), 1);
  EXPECT_EQ(RowTexts(a, 1), (Texts{"0a", "2a"}));
  EXPECT_EQ(a.GetColAttrib(1), 2);
  // Removing the only data column leaves one empty column with attribute 0, and column 0 keeps its
  // texts.
  a.RemoveColumn(1);
  EXPECT_EQ(a.NrOfColumns(), 1);
  EXPECT_EQ(ColumnTexts(a, 1), (Texts{"", "", ""}));
  EXPECT_EQ(ColumnTexts(a, 0), (Texts{"0a", "0b", "0c"}));
  EXPECT_EQ(a.GetColAttrib(1), 0);
}

TEST_F(StringArrayRows, HandlersSeeOperationsOnlyOnceTheyAreComplete) {
  // OnChange may change the table; a row or column operation must not be caught half done.
  std::vector<Texts> seen;
  // The first event must show column 1 with the whole inserted row in place, although the handler
  // then shrinks the table.
  a.OnChange = [&](TObject*) {
    seen.push_back(ColumnTexts(a, 1));
    a.SetNrRows(1);
    a.SetNrCols(1);
  };
  a.InsertRow(1);
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.front(), (Texts{"", "1a", "1b", "1c"}));
  a.OnChange = nullptr;

  // Each handler shrinks the table to 1 by 1, and the final size shows that no operation goes on
  // writing rows or columns once the handler has removed them.
  for (auto op : {+[](TStringArray& t) { t.RemoveRow(1); }, +[](TStringArray& t) { t.InsertColumn(1); },
                  +[](TStringArray& t) { t.RemoveColumn(1); }, +[](TStringArray& t) { t.CopyRow(1, 2); },
                  +[](TStringArray& t) { t.Fill("f"); }}) {
    TStringArray t(nullptr);
    test::FillRows(t, {{"a", "b", "c"}, {"d", "e", "f"}});
    t.OnChange = [&](TObject*) {
      t.SetNrRows(1);
      t.SetNrCols(1);
    };
    op(t);
    EXPECT_EQ(t.NrOfRows(), 1);
    EXPECT_EQ(t.NrOfColumns(), 1);
  }
}

}  // namespace
}  // namespace vyr
