/*
 * Exercises the byte matrix through its public calls: reads and writes outside the grid, single
 * bits of a cell, resizing, filling, mirroring, combining and copying. Counted gives each test a
 * matrix with known cell values and a counter of its OnChange events, so a test can check both the
 * cells and how many events fired. Cells turns a matrix into a column-major nested vector so a
 * whole grid can be compared in one expectation. The last two tests push the column count to
 * 0x7FFFFFFF, checking the out-of-memory message and that loops over that many columns end.
 */
#include <gtest/gtest.h>

#include <vector>

#include "vyrkestrum/VYR_dstruct.h"

namespace vyr {
namespace {

// A matrix whose cell (c, r) holds 16 * c + r, with a counter of its OnChange events.
struct Counted {
  TByteMatrix M;
  int Events = 0;
  // The handler is installed only after the fill loop, so the SetByte calls that fill the cells
  // are not counted and Events starts at 0; for example, cell (2, 1) holds 16 * 2 + 1 = 33.
  Counted(Integer Cols, Integer Rows) {
    M.Resize(Cols, Rows);
    for (Integer c = 1; c <= Cols; ++c)
      for (Integer r = 1; r <= Rows; ++r) M.SetByte(c, r, static_cast<Byte>(16 * c + r));
    M.OnChange = [this](TObject* Sender) {
      EXPECT_EQ(Sender, &M);
      ++Events;
    };
  }
};

// The outer index is the column minus 1 and the inner index is the row minus 1, so {{17, 18}} is
// one column of two rows.
std::vector<std::vector<Byte>> Cells(const TByteMatrix& m) {
  std::vector<std::vector<Byte>> cells(static_cast<size_t>(m.NrOfColumns()));
  for (Integer c = 1; c <= m.NrOfColumns(); ++c)
    for (Integer r = 1; r <= m.NrOfRows(); ++r) cells[static_cast<size_t>(c - 1)].push_back(m.GetByte(c, r));
  return cells;
}

TEST(ByteMatrix, StartsOneByOneAndReadsOutsideGiveTheDefault) {
  TByteMatrix m;
  EXPECT_EQ(m.NrOfColumns(), 1);
  EXPECT_EQ(m.NrOfRows(), 1);
  EXPECT_EQ(m.GetByte(1, 1), 0);
  // 0x81 has bits 0 and 7 set and all others clear, which the three GetBit expectations below
  // check for every cell outside the grid.
  m.SetDefaultValue(0x81);
  struct Cell {
    Integer Col, Row;
  } outside[] = {{0, 1}, {1, 0}, {2, 1}, {1, 2}, {-1, -1}};
  for (const Cell& c : outside) {
    EXPECT_EQ(m.GetByte(c.Col, c.Row), 0x81);
    EXPECT_TRUE(m.GetBit(c.Col, c.Row, 0));
    EXPECT_FALSE(m.GetBit(c.Col, c.Row, 1));
    EXPECT_TRUE(m.GetBit(c.Col, c.Row, 7));
    m.SetByte(c.Col, c.Row, 5);
    m.SetBit(c.Col, c.Row, 1, true);
    m.ToggleBit(c.Col, c.Row, 1);
  }
  // None of the writes outside the grid reached the only real cell.
  EXPECT_EQ(m.GetByte(1, 1), 0);
  EXPECT_FALSE(m.GetBit(1, 1, 8));
  EXPECT_FALSE(m.GetBit(0, 1, 8));
  EXPECT_FALSE(m.GetBit(1, 1, -1));
}

TEST(ByteMatrix, BitsOfACellAndTheirEvents) {
  Counted t(2, 2);
  TByteMatrix& m = t.M;
  m.SetByte(2, 1, 0);
  m.SetBit(2, 1, 0, true);
  m.SetBit(2, 1, 7, true);
  m.ToggleBit(2, 1, 3);
  // Trace: SetByte gives 0x00, bit 0 gives 0x01, bit 7 gives 0x81, toggling bit 3 gives 0x89; then
  // clearing bit 7 gives 0x09 and toggling bit 0 gives 0x08. Each of the six calls fires one
  // event.
  EXPECT_EQ(m.GetByte(2, 1), 0x89);
  m.SetBit(2, 1, 7, false);
  m.ToggleBit(2, 1, 0);
  EXPECT_EQ(m.GetByte(2, 1), 0x08);
  EXPECT_TRUE(m.GetBit(2, 1, 3));
  EXPECT_EQ(t.Events, 6);
  // Bit numbers outside 0 .. 7 change nothing and fire nothing.
  m.SetBit(2, 1, 8, true);
  m.ToggleBit(2, 1, -1);
  EXPECT_EQ(m.GetByte(2, 1), 0x08);
  EXPECT_EQ(t.Events, 6);
}

TEST(ByteMatrix, ResizeKeepsTheCommonCellsAndGivesNewCellsZero) {
  Counted t(3, 2);
  TByteMatrix& m = t.M;
  m.SetDefaultValue(9);
  for (auto [cols, rows] : {std::pair{0, 5}, {5, 0}, {-1, 2}, {3, 2}}) {
    // Sizes below 1 and the unchanged shape 3 x 2 are refused with false and fire no event.
    EXPECT_FALSE(m.Resize(cols, rows)) << cols << "x" << rows;
  }
  EXPECT_EQ(t.Events, 0);
  ASSERT_TRUE(m.Resize(4, 3));
  EXPECT_EQ(t.Events, 1);
  // New cells get 0, not the default value 9, which only answers reads outside the grid.
  EXPECT_EQ(Cells(m), (std::vector<std::vector<Byte>>{{17, 18, 0}, {33, 34, 0}, {49, 50, 0}, {0, 0, 0}}));
  ASSERT_TRUE(m.Resize(2, 1));
  EXPECT_EQ(Cells(m), (std::vector<std::vector<Byte>>{{17}, {33}}));
  // Both calls clamp to 1: the rows are already 1, so nothing changes, while the columns drop from
  // 2 to 1 and leave only 17.
  m.SetNrRows(-4);  // below 1 counts as 1: no change
  m.SetNrCols(0);
  EXPECT_EQ(m.NrOfColumns(), 1);
  m.SetNrRows(2);
  EXPECT_EQ(Cells(m), (std::vector<std::vector<Byte>>{{17, 0}}));
}

TEST(ByteMatrix, FillAndMirrors) {
  Counted t(3, 4);
  TByteMatrix& m = t.M;
  m.MirrorColumns();
  EXPECT_EQ(Cells(m), (std::vector<std::vector<Byte>>{{49, 50, 51, 52}, {33, 34, 35, 36}, {17, 18, 19, 20}}));
  m.MirrorRows();
  EXPECT_EQ(Cells(m), (std::vector<std::vector<Byte>>{{52, 51, 50, 49}, {36, 35, 34, 33}, {20, 19, 18, 17}}));
  m.Fill(7);
  EXPECT_EQ(Cells(m), (std::vector<std::vector<Byte>>(3, std::vector<Byte>(4, 7))));
  // One event each for MirrorColumns, MirrorRows and Fill.
  EXPECT_EQ(t.Events, 3);
  Counted one(1, 1);
  one.M.MirrorColumns();
  one.M.MirrorRows();
  EXPECT_EQ(one.M.GetByte(1, 1), 17);
}

TEST(ByteMatrix, CombineWithNeedsTheSameShapeAndFiresNothing) {
  struct Case {
    TLogicOp Op;
    Byte Expected;  // 0xCA op 0xA6
  } cases[] = {{loAND, 0x82}, {loOR, 0xEE}, {loXOR, 0x6C}, {loANDNot, 0x48}, {loORNot, 0xDB}, {loXORNot, 0x93}};
  for (const Case& c : cases) {
    Counted a(2, 3), b(2, 3);
    a.M.Fill(0xCA);
    b.M.Fill(0xA6);
    // Fill fired one counted event on a; clearing the counter lets the next check show that
    // CombineWith fires none.
    a.Events = 0;
    a.M.CombineWith(b.M, c.Op);
    EXPECT_EQ(Cells(a.M), (std::vector<std::vector<Byte>>(2, std::vector<Byte>(3, c.Expected)))) << "op " << c.Op;
    EXPECT_EQ(a.Events, 0);
  }
  Counted a(2, 3), otherShape(3, 2);
  const auto before = Cells(a.M);
  // 2 x 3 and 3 x 2 hold the same number of cells, yet the shapes differ, so nothing is combined;
  // a null operand is ignored too.
  a.M.CombineWith(otherShape.M, loXOR);
  a.M.CombineWith(nullptr, loXOR);
  EXPECT_EQ(Cells(a.M), before);
  EXPECT_EQ(a.Events, 0);
}

TEST(ByteMatrix, AssignCopiesEverythingTheHandlerIncluded) {
  Counted source(3, 2);
  source.M.SetDefaultValue(4);
  TByteMatrix copy, viaAssignTo;
  copy.Assign(&source.M);
  source.M.AssignTo(&viaAssignTo);
  for (TByteMatrix* m : {&copy, &viaAssignTo}) {
    EXPECT_EQ(Cells(*m), Cells(source.M));
    EXPECT_EQ(m->DefaultValue(), 4);
    // The copied handler still captures the source's Counted, so only its presence is checked; the
    // source counted no events during either copy.
    ASSERT_TRUE(m->OnChange);
  }
  EXPECT_EQ(source.Events, 0);
  TBitFld bits;
  EXPECT_THROW(copy.Assign(&bits), EConvertError);
  EXPECT_THROW(copy.Assign(nullptr), EConvertError);
}

TEST(ByteMatrix, HugeSizeRaisesInTheComponentMessageForm) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer stops the program on a request this large instead of failing it";
#endif
  TByteMatrix m;
  m.SetName("grid");
  try {
    // 0x7FFFFFFF squared is about 4.6e18 cells, so the allocation fails; the error names the
    // component and the matrix keeps its 1 x 1 shape.
    m.Resize(0x7FFFFFFF, 0x7FFFFFFF);
    FAIL() << "4.6e18 cells were allocated";
  } catch (const EVYRDStructError& e) {
    EXPECT_STREQ(e.what(), "Component \"grid\": not enough memory on heap");
  }
  EXPECT_EQ(m.NrOfColumns(), 1);
  EXPECT_EQ(m.NrOfRows(), 1);
}

// The largest column count: the loops over the columns must end and must not overflow their
// counter. Needs 2 GiB; skipped where that cannot be had.
TEST(ByteMatrix, MirrorAndResizeEndWithTheLargestColumnCount) {
  constexpr Integer kMax = 0x7FFFFFFF;
  TByteMatrix m;
  // Cell (1, 1) is set while there are two rows, so the later resizes must carry it through both
  // the row cut and the huge column growth.
  m.Resize(1, 2);
  m.SetByte(1, 1, 5);
  m.Resize(2, 2);
  try {
    // Going from 2 x 2 to 0x7FFFFFFF x 1 cuts the rows to 1 and needs about 2 GiB of bytes.
    m.Resize(kMax, 1);
  } catch (const EVYRDStructError&) {
    GTEST_SKIP() << "2 GiB for the matrix are not available here";
  }
  EXPECT_EQ(m.GetByte(1, 1), 5);
  m.SetByte(kMax, 1, 7);
  // With one row, the mirror changes no cell, but it still has to walk all 0x7FFFFFFF columns and
  // stop.
  m.MirrorRows();
  EXPECT_EQ(m.GetByte(1, 1), 5);
  EXPECT_EQ(m.GetByte(kMax, 1), 7);
  m.Resize(3, 2);
  // Shrinking drops the 7 in the last column; the new second row is 0.
  EXPECT_EQ(Cells(m), (std::vector<std::vector<Byte>>{{5, 0}, {0, 0}, {0, 0}}));
  m.MirrorRows();
  EXPECT_EQ(Cells(m), (std::vector<std::vector<Byte>>{{0, 5}, {0, 0}, {0, 0}}));
}

}  // namespace
}  // namespace vyr
