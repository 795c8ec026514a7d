// The page store of TStringArray: where texts go, in-place overwrites, page overflow, compaction.
#include <gtest/gtest.h>

#include <functional>

#include "string_array_fixture.h"

namespace vyr {
namespace {

using test::ColumnTexts;

TEST(StringArrayPages, OverwriteInPlaceOnlyWhenTheNewTextFits) {
  TStringArray a(nullptr);
  EXPECT_EQ(a.NrOfPages(), 1);
  EXPECT_EQ(a.PageFillPos(1), 1);
  a.SetString(1, 1, "abc");
  EXPECT_EQ(a.PageFillPos(1), 5);  // length byte + 3 characters
  a.SetString(1, 1, "ab");
  EXPECT_EQ(a.PageFillPos(1), 5);
  a.SetString(1, 1, "");
  EXPECT_EQ(a.PageFillPos(1), 5);
  a.SetString(1, 1, "abcd");
  EXPECT_EQ(a.PageFillPos(1), 10);
  EXPECT_EQ(a.GetString(1, 1), "abcd");
  // A cell without text gets a one-byte text for "".
  a.SetString(0, 1, "");
  EXPECT_EQ(a.PageFillPos(1), 11);
  EXPECT_EQ(a.PageFillPos(0), 0);
  EXPECT_EQ(a.PageFillPos(2), 0);
}

TEST(StringArrayPages, LongTextsAreCutTo255Characters) {
  TStringArray a(nullptr);
  a.SetString(1, 1, std::string(300, 'x') + "y");
  EXPECT_EQ(a.GetString(1, 1), std::string(255, 'x'));
  EXPECT_EQ(a.PageFillPos(1), 257);
}

TEST(StringArrayPages, FullPagesOverflowIntoNewOnesAndLaterTextsStillTryPageOne) {
  TStringArray a(nullptr);
  a.SetNrRows(200);
  for (Integer r = 1; r <= 200; ++r) a.SetString(1, r, std::string(254, 'a') + static_cast<char>('0' + r % 10));
  // 127 texts of 256 bytes fit the first page (fill 32513); the rest go to page 2.
  EXPECT_EQ(a.NrOfPages(), 2);
  EXPECT_EQ(a.PageFillPos(1), 32513);
  EXPECT_EQ(a.PageFillPos(2), 1 + 73 * 256);
  for (Integer r = 1; r <= 200; ++r)
    ASSERT_EQ(a.GetString(1, r), std::string(254, 'a') + static_cast<char>('0' + r % 10)) << r;

  // A text fits while fill + length < 32768: 254 characters just fit and the last byte stays free.
  a.SetString(0, 1, std::string(254, 'b'));
  EXPECT_EQ(a.PageFillPos(1), 32768);
  EXPECT_EQ(a.PageFillPos(2), 1 + 73 * 256);
  a.SetString(0, 2, "");  // not even an empty text fits page 1 now
  EXPECT_EQ(a.PageFillPos(2), 2 + 73 * 256);
  EXPECT_EQ(a.GetString(0, 1), std::string(254, 'b'));
}

TEST(StringArrayPages, GarbageCollectionPacksEveryPageAndKeepsEveryText) {
  TStringArray a(nullptr);
  a.Resize(3, 50);
  auto text = [](Integer c, Integer r, int round) {
    return std::to_string(c) + "/" + std::to_string(r) + std::string(round, '#');
  };
  for (int round = 0; round < 4; ++round)
    for (Integer c = 0; c <= 3; ++c)
      for (Integer r = 1; r <= 50; ++r) a.SetString(c, r, text(c, r, round));
  const Integer before = a.PageFillPos(1);
  Integer live = 1;
  for (Integer c = 0; c <= 3; ++c)
    for (Integer r = 1; r <= 50; ++r) live += static_cast<Integer>(text(c, r, 3).size()) + 1;

  a.GarbageCollection();
  EXPECT_LT(live, before);
  EXPECT_EQ(a.PageFillPos(1), live);
  for (Integer c = 0; c <= 3; ++c)
    for (Integer r = 1; r <= 50; ++r) ASSERT_EQ(a.GetString(c, r), text(c, r, 3)) << c << "," << r;
  // New texts go behind the packed ones; overwriting in place still works after the move.
  a.SetString(2, 7, "a longer text");
  EXPECT_EQ(a.PageFillPos(1), live + 14);
  a.SetString(1, 1, "1");
  EXPECT_EQ(a.GetString(1, 1), "1");
  EXPECT_EQ(a.GetString(2, 7), "a longer text");
}

TEST(StringArrayPages, GarbageCollectionKeepsTextsInTheirPageAndEmptiedPagesRemain) {
  TStringArray a(nullptr);
  a.SetNrRows(200);
  for (Integer r = 1; r <= 200; ++r) a.SetString(1, r, std::string(255, static_cast<char>('A' + r % 26)));
  a.SetNrRows(100);  // rows 101 .. 200 leave use: dead space in both pages
  a.GarbageCollection();
  EXPECT_EQ(a.NrOfPages(), 2);
  EXPECT_EQ(a.PageFillPos(1), 1 + 100 * 256);
  EXPECT_EQ(a.PageFillPos(2), 1);
  for (Integer r = 1; r <= 100; ++r) ASSERT_EQ(a.GetString(1, r), std::string(255, static_cast<char>('A' + r % 26)));
  a.SetString(0, 1, "x");  // page 1 still has room
  EXPECT_EQ(a.PageFillPos(1), 1 + 100 * 256 + 2);
}

TEST(StringArrayPages, RowsThatLeaveUseKeepNoReferenceAcrossGarbageCollection) {
  // A row slot given up by RemoveRow or a shrinking resize must not keep pointing into a page:
  // after compaction its old place belongs to another text, which InsertRow would overwrite when
  // it moves a row into the slot again.
  struct Case {
    const char* name;
    std::function<void(TStringArray&)> dropFirstOrLastRow;
    std::vector<std::string> rows, want;
  };
  const Case cases[] = {
      {"RemoveRow",
       [](TStringArray& a) { a.RemoveRow(1); },
       {"a", "bbbbbbbbbb", "cccccc"},
       {"bbbbbbbbbb", "", "cccccc"}},
      {"resize with a column change",
       [](TStringArray& a) { a.Resize(2, 2); },
       {"bbbbbbbbbb", "x", "cccccc"},
       {"bbbbbbbbbb", "", "x"}},
      {"resize", [](TStringArray& a) { a.SetNrRows(2); }, {"bbbbbbbbbb", "x", "cccccc"}, {"bbbbbbbbbb", "", "x"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    TStringArray a(nullptr);
    a.SetNrRows(3);
    // Column 0 is packed first. Row 3 goes first into the page, where compaction puts row 1.
    a.SetString(0, 3, k.rows[2]);
    a.SetString(0, 1, k.rows[0]);
    a.SetString(0, 2, k.rows[1]);
    k.dropFirstOrLastRow(a);
    a.GarbageCollection();
    a.InsertRow(2);
    EXPECT_EQ(ColumnTexts(a, 0), k.want);
    a.GarbageCollection();
    EXPECT_EQ(ColumnTexts(a, 0), k.want);
  }
}

TEST(StringArrayPages, ClearDropsAllPagesButTheFirst) {
  TStringArray a(nullptr);
  a.SetNrRows(200);
  a.SetRowAttrib(3, 7);
  a.SetColAttrib(1, 9);
  a.Fill(std::string(255, 'q'));
  ASSERT_EQ(a.NrOfPages(), 4);  // 400 texts of 256 bytes
  test::ChangeCounter changes(a);
  a.Clear();
  EXPECT_EQ(changes.Count, 0);
  EXPECT_EQ(a.NrOfPages(), 1);
  EXPECT_EQ(a.PageFillPos(1), 1);
  EXPECT_EQ(a.NrOfRows(), 200);
  EXPECT_EQ(a.GetString(0, 200), "");
  EXPECT_EQ(a.GetRowAttrib(3), 0);
  EXPECT_EQ(a.GetColAttrib(1), 0);
}

TEST(StringArrayPages, AssignCopiesContentsOrderAndHandlersIntoAnIndependentArray) {
  TStringArray a(nullptr), b(nullptr);
  test::FillRows(a, {{"k1", "b", "x"}, {"k2", "a", "y"}});
  a.SetAllocRowsBy(3);
  a.SetRowAttrib(1, 4);
  a.SetColAttrib(2, 5);
  a.Sort(1, 0, true);
  int fired = 0;
  a.OnChange = [&](TObject*) { ++fired; };
  b.Assign(&a);
  EXPECT_EQ(fired, 0);
  EXPECT_EQ(b.NrOfColumns(), 2);
  EXPECT_EQ(b.AllocRowsBy(), 3);
  EXPECT_EQ(ColumnTexts(b, 1), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(b.GetSortOrder(1), 2);
  EXPECT_EQ(b.GetRowAttrib(2), 4);
  EXPECT_EQ(b.GetColAttrib(2), 5);
  EXPECT_EQ(b.PageFillPos(1), a.PageFillPos(1));
  b.SetString(0, 1, "changed");  // b's handler is a's
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(a.GetString(0, 1), "k2");

  // AssignTo hands over to the target's Assign; other classes are refused.
  TStringArray c(nullptr);
  a.AssignTo(&c);
  EXPECT_EQ(c.GetString(2, 2), "x");
  TComponent plain(nullptr);
  EXPECT_THROW(c.Assign(&plain), EConvertError);
  EXPECT_THROW(a.AssignTo(&plain), EConvertError);
  EXPECT_EQ(c.GetString(2, 2), "x");
}

}  // namespace
}  // namespace vyr
