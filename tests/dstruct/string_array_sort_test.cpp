// TStringArray: sorting through the order map, committing and dropping the order.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <numeric>

#include "string_array_fixture.h"

namespace vyr {
namespace {

using test::ColumnTexts;
using Texts = std::vector<std::string>;

// Lists, for each shown row from 1 up, the stored row it reads; after sorting the keys b, A, c
// this gives 2, 1, 3.
std::vector<Integer> SortOrder(const TStringArray& a) {
  std::vector<Integer> order;
  for (Integer r = 1; r <= a.NrOfRows(); ++r) order.push_back(a.GetSortOrder(r));
  return order;
}

TEST(StringArraySort, SortMovesOnlyTheOrderMapUntilCommitted) {
  TStringArray a(nullptr);
  test::FillRows(a, {{"r1", "b"}, {"r2", "A"}, {"r3", "c"}});
  a.SetRowAttrib(2, 42);
  // Sort leaves the stored rows in place and only fills the order map, so the attribute of stored
  // row 2 shows on row 1 and PageFillPos(1) stays the same.
  const Integer fill = a.PageFillPos(1);
  test::ChangeCounter changes(a);
  a.Sort(1, 0, true);
  EXPECT_EQ(changes.Count, 1);
  EXPECT_EQ(ColumnTexts(a, 1), (Texts{"A", "b", "c"}));
  EXPECT_EQ(ColumnTexts(a, 0), (Texts{"r2", "r1", "r3"}));
  EXPECT_EQ(SortOrder(a), (std::vector<Integer>{2, 1, 3}));
  EXPECT_EQ(a.GetRowAttrib(1), 42);
  EXPECT_EQ(a.PageFillPos(1), fill);

  // UnSort drops the pending order, brings back b, A, c and counts as a second change.
  a.UnSort();
  EXPECT_EQ(changes.Count, 2);
  EXPECT_EQ(ColumnTexts(a, 1), (Texts{"b", "A", "c"}));

  a.Sort(1, 0, true);
  changes.Count = 0;
  // CommitSorting moves the stored rows into the shown order without a change notice; the map
  // becomes 1, 2, 3, so the UnSort below has nothing left to undo.
  a.CommitSorting();
  EXPECT_EQ(changes.Count, 0);
  EXPECT_EQ(ColumnTexts(a, 1), (Texts{"A", "b", "c"}));
  EXPECT_EQ(ColumnTexts(a, 0), (Texts{"r2", "r1", "r3"}));
  EXPECT_EQ(SortOrder(a), (std::vector<Integer>{1, 2, 3}));
  EXPECT_EQ(a.GetRowAttrib(1), 42);
  EXPECT_EQ(a.PageFillPos(1), fill);
  a.UnSort();
  EXPECT_EQ(ColumnTexts(a, 1), (Texts{"A", "b", "c"}));
}

TEST(StringArraySort, KeysCompareAsLowerCaseBytes) {
  struct Case {
    const char* name;
    Texts cells, ascending;
  };
  // The expected lists follow from folding A to Z only and comparing unsigned bytes: "E" becomes e
  // and sorts before z, the bytes 0xC9 and 0xE9 stay apart after all ASCII, a prefix sorts first,
  // and a zero byte counts as a character, so "ab" precedes "ab" plus a zero byte.
  const Case cases[] = {
      {"numbers are texts", {"9", "10", "100", "-1"}, {"-1", "10", "100", "9"}},
      {"prefix first", {"abc", "ab", "", "abd"}, {"", "ab", "abc", "abd"}},
      {"ASCII case folded", {"b", "B2", "a", "A1"}, {"a", "A1", "b", "B2"}},
      {"bytes unsigned, only ASCII folded", {"\xE9", "z", "\xC9", "E"}, {"E", "z", "\xC9", "\xE9"}},
      {"long common beginnings and zero bytes",
       {"abcdefghij", "ABCDEFGHIi", std::string("abcdefgh\0", 9), "abcdefgh", std::string("ab\0", 3), "ab"},
       {"ab", std::string("ab\0", 3), "abcdefgh", std::string("abcdefgh\0", 9), "ABCDEFGHIi", "abcdefghij"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    TStringArray a(nullptr);
    a.SetNrRows(static_cast<Integer>(k.cells.size()));
    for (size_t i = 0; i < k.cells.size(); ++i) a.SetString(1, static_cast<Integer>(i + 1), k.cells[i]);
    a.Sort(1, 0, true);
    EXPECT_EQ(ColumnTexts(a, 1), k.ascending);
    // Column -1 lies outside the table and gives every row an empty secondary key; with no two
    // primary keys equal, the descending result is the ascending one reversed.
    a.Sort(1, -1, false);
    Texts descending(k.ascending.rbegin(), k.ascending.rend());
    EXPECT_EQ(ColumnTexts(a, 1), descending);
  }
}

TEST(StringArraySort, LargeTableEndsInKeyOrderWithAndWithoutHandler) {
  // Folds with the library's LowCase; std::string comparison orders char as unsigned bytes,
  // matching the sort's key order.
  auto lowered = [](std::string t) {
    for (char& c : t) c = LowCase(c);
    return t;
  };
  for (bool handler : {false, true}) {
    SCOPED_TRACE(handler ? "handler" : "stored texts");
    TStringArray a(nullptr);
    a.Resize(2, 700);
    unsigned seed = 7;
    for (Integer r = 1; r <= 700; ++r) {
      std::string key;
      // Keys run 1 to 11 characters (1 + r % 11) drawn from eight, so short keys repeat and the
      // secondary column decides many ties.
      for (int i = 0; i < 1 + r % 11; ++i) {
        seed = seed * 1103515245u + 12345u;
        key += "aAbBzZ\xE4 "[(seed >> 16) % 8];
      }
      a.SetString(1, r, key);
      a.SetString(2, r, std::to_string(seed % 50));
    }
    // The empty handler leaves out equal to in, so the keys are still the stored texts.
    if (handler) a.OnBeforeSortExchange = [](TObject*, const std::string&, std::string&) {};
    a.Sort(1, 2, false, false);
    for (Integer r = 2; r <= 700; ++r) {
      const std::string k1 = lowered(a.GetString(1, r - 1)), k2 = lowered(a.GetString(1, r));
      ASSERT_GE(k1, k2) << r;
      // Secondary texts are compared as texts too, so "10" comes before "9" within a tie.
      if (k1 == k2) {
        ASSERT_LE(a.GetString(2, r - 1), a.GetString(2, r))
            << r;  // descending primary, ascending2 false: ascending secondary
      }
    }
  }
}

TEST(StringArraySort, SecondaryOrderIsGivenRelativeToThePrimaryOne) {
  struct Case {
    bool ascending, ascending2;
    Texts want;  // primary + secondary
  };
  // ascending2 true gives the secondary column the primary's direction and false the opposite one:
  // descending y then x with false puts 1 before 2.
  const Case cases[] = {
      {true, true, {"x1", "x2", "y1", "y2"}},
      {true, false, {"x2", "x1", "y2", "y1"}},
      {false, true, {"y2", "y1", "x2", "x1"}},
      {false, false, {"y1", "y2", "x1", "x2"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.ascending) + std::to_string(k.ascending2));
    TStringArray a(nullptr);
    test::FillRows(a, {
                          {"", "x", "2"},
                          {"", "y", "1"},
                          {"", "x", "1"},
                          {"", "y", "2"},
                      });
    a.Sort(1, 2, k.ascending, k.ascending2);
    Texts got;
    for (Integer r = 1; r <= 4; ++r) got.push_back(a.GetString(1, r) + a.GetString(2, r));
    EXPECT_EQ(got, k.want);
    if (k.ascending2) {  // the three-argument form
      a.UnSort();
      // The three-argument Sort behaves as ascending2 true.
      a.Sort(1, 2, k.ascending);
      Texts again;
      for (Integer r = 1; r <= 4; ++r) again.push_back(a.GetString(1, r) + a.GetString(2, r));
      EXPECT_EQ(again, k.want);
    }
  }
}

TEST(StringArraySort, ColumnZeroIsAPrimaryKeyAndColumnsOutsideGiveEmptyKeys) {
  TStringArray a(nullptr);
  test::FillRows(a, {{"b", "1"}, {"a", "2"}, {"c", "3"}});
  // Keys b, a, c from column 0 give the stored order 2, 1, 3, read here through column 1.
  a.Sort(0, 0, true);
  EXPECT_EQ(ColumnTexts(a, 1), (Texts{"2", "1", "3"}));
  a.UnSort();
  test::ChangeCounter changes(a);
  // Columns 7 and -3 lie outside the table, so every key is empty and the rows keep their order,
  // yet the sort still counts as one change.
  a.Sort(7, -3, true);
  EXPECT_EQ(changes.Count, 1);
  EXPECT_EQ(ColumnTexts(a, 1), (Texts{"1", "2", "3"}));
}

TEST(StringArraySort, HandlerTurnsEachComparedTextIntoItsKey) {
  TStringArray a(nullptr);
  const Texts numbers{"10", "9", "-", "100", "1"};
  a.SetNrRows(5);
  for (Integer r = 1; r <= 5; ++r) a.SetString(1, r, numbers[static_cast<size_t>(r - 1)]);
  int calls = 0;
  a.OnBeforeSortExchange = [&](TObject* sender, const std::string& in, std::string& out) {
    EXPECT_EQ(sender, &a);
    EXPECT_EQ(out, in);
    ++calls;
    // Pads each number to five digits, so "9" becomes 00009 and sorts before 00010, and maps "-"
    // to the empty key, which sorts first.
    out = in == "-" ? "" : std::string(5 - in.size(), '0') + in;
  };
  a.Sort(1, 0, true);
  EXPECT_EQ(ColumnTexts(a, 1), (Texts{"-", "1", "9", "10", "100"}));
  EXPECT_GT(calls, 0);
  EXPECT_EQ(calls % 2, 0);  // two keys per comparison

  std::string out = "old";
  a.OnBeforeSortExchange = nullptr;
  // Without a handler BeforeSortExchange copies the text itself into out, replacing "old".
  a.BeforeSortExchange("in", out);
  EXPECT_EQ(out, "in");
}

TEST(StringArraySort, ProgressRunsFromZeroToHundred) {
  for (Integer rows : {1, 2, 50}) {
    SCOPED_TRACE(rows);
    TStringArray a(nullptr);
    a.SetNrRows(rows);
    // r * 37 % 101 gives distinct keys for r up to 50, since 101 is prime and 37 is not a multiple
    // of it.
    for (Integer r = 1; r <= rows; ++r) a.SetString(1, r, std::to_string((r * 37) % 101));
    std::vector<Integer> percents;
    a.OnPercentDone = [&](TObject* sender, Integer p) {
      EXPECT_EQ(sender, &a);
      percents.push_back(p);
    };
    test::ChangeCounter changes(a);
    a.Sort(1, 0, true);
    ASSERT_GE(percents.size(), 2u);
    EXPECT_EQ(percents.front(), 0);
    EXPECT_EQ(percents.back(), 100);
    // Reports before the final 100 never go down.
    EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end() - 1));
    // A single row is not sorted: it reports only 0 and 100 and sends no change notice.
    EXPECT_EQ(changes.Count, rows > 1 ? 1 : 0);
    if (rows == 1) {
      EXPECT_EQ(percents.size(), 2u);
    } else {
      EXPECT_GT(percents.size(), 2u);  // one report per pass
    }
  }
}

TEST(StringArraySort, HandlerWithContradictingKeysCannotKeepTheSortRunning) {
  TStringArray a(nullptr);
  a.SetNrRows(40);
  unsigned state = 1;
  // Each key is a fresh random number, so comparisons contradict each other; the sort must still
  // end with the order map holding each row 1 to 40 exactly once.
  a.OnBeforeSortExchange = [&](TObject*, const std::string&, std::string& out) {
    state = state * 1103515245u + 12345u;
    out = std::to_string(state >> 16);
  };
  a.Sort(1, 0, true);
  std::vector<Integer> order = SortOrder(a);
  std::sort(order.begin(), order.end());
  std::vector<Integer> identity(40);
  std::iota(identity.begin(), identity.end(), 1);
  EXPECT_EQ(order, identity);
}

TEST(StringArraySort, HandlerThatShrinksTheTableStopsSafely) {
  TStringArray a(nullptr);
  a.SetNrRows(30);
  for (Integer r = 1; r <= 30; ++r) a.SetString(1, r, std::to_string(100 - r));
  // Drops a row on every key until three remain, while the progress report cuts the table to two
  // mid-sort; the sort must end and leave those two rows.
  a.OnBeforeSortExchange = [&](TObject*, const std::string&, std::string&) {
    if (a.NrOfRows() > 3) a.SetNrRows(a.NrOfRows() - 1);
  };
  a.OnPercentDone = [&](TObject*, Integer p) {
    if (p > 0 && p < 100) a.SetNrRows(2);
  };
  a.Sort(1, 0, true);
  EXPECT_EQ(a.NrOfRows(), 2);
}

TEST(StringArraySort, PendingOrderSurvivesRowInsertionAndRemovalButNotAResize) {
  auto sorted = [] {
    auto a = std::make_unique<TStringArray>(nullptr);
    test::FillRows(*a, {{"", "d", "4"}, {"", "b", "2"}, {"", "a", "1"}, {"", "c", "3"}});
    a->Sort(1, 0, true);  // order map 3 2 4 1
    return a;
  };
  auto a = sorted();
  // InsertRow and RemoveRow work on shown rows and keep the pending order: the empty rows appear
  // where asked, and removing shown row 2 drops "a" with its column-2 text "1".
  a->InsertRow(1);
  EXPECT_EQ(ColumnTexts(*a, 1), (Texts{"", "a", "b", "c", "d"}));
  a->InsertRow(4);
  EXPECT_EQ(ColumnTexts(*a, 1), (Texts{"", "a", "b", "", "c", "d"}));
  a->RemoveRow(2);
  EXPECT_EQ(ColumnTexts(*a, 1), (Texts{"", "b", "", "c", "d"}));
  EXPECT_EQ(ColumnTexts(*a, 2), (Texts{"", "2", "", "3", "4"}));
  a->CommitSorting();
  // After the commit the shown order is the stored one.
  EXPECT_EQ(ColumnTexts(*a, 1), (Texts{"", "b", "", "c", "d"}));

  struct Case {
    const char* name;
    std::function<void(TStringArray&)> op;
    Integer col;
    Texts want;
  };
  // Each of these drops the pending order, so the column reads the stored order d, b, a, c again,
  // cut, extended or shifted by the operation: after RemoveColumn(1) the numbers of column 2 are
  // column 1.
  const Case dropping[] = {
      {"AddRow", [](TStringArray& t) { t.AddRow(); }, 1, {"d", "b", "a", "c", ""}},
      {"NrOfRows", [](TStringArray& t) { t.SetNrRows(3); }, 1, {"d", "b", "a"}},
      {"NrOfColumns", [](TStringArray& t) { t.SetNrCols(3); }, 1, {"d", "b", "a", "c"}},
      {"InsertColumn", [](TStringArray& t) { t.InsertColumn(1); }, 2, {"d", "b", "a", "c"}},
      {"RemoveColumn", [](TStringArray& t) { t.RemoveColumn(1); }, 1, {"4", "2", "1", "3"}},
      {"Clear", [](TStringArray& t) { t.Clear(); }, 1, {"", "", "", ""}},
  };
  for (const Case& k : dropping) {
    SCOPED_TRACE(k.name);
    auto t = sorted();
    k.op(*t);
    EXPECT_EQ(ColumnTexts(*t, k.col), k.want);
  }

  // Emptying the only column leaves the column count and so the order.
  TStringArray one(nullptr);
  test::FillRows(one, {{"", "d"}, {"", "b"}, {"", "a"}, {"", "c"}});
  one.Sort(1, 0, true);
  one.RemoveColumn(1);
  EXPECT_EQ(SortOrder(one), (std::vector<Integer>{3, 2, 4, 1}));
}

TEST(StringArraySort, BrokenOrderMapIsMendedBeforeItIsCommittedOrShifted) {
  // SetSortOrder may leave a map that names a row twice; nothing may then write outside the
  // table or let two cells share one stored text.
  auto broken = [] {
    auto a = std::make_unique<TStringArray>(nullptr);
    test::FillRows(*a, {{"", "a"}, {"", "b"}, {"", "c"}});
    // The broken map names stored row 3 twice and stored row 1 never.
    a->SetSortOrder(1, 3);  // map 3 2 3
    return a;
  };
  auto a = broken();
  EXPECT_EQ(ColumnTexts(*a, 1), (Texts{"c", "b", "c"}));
  a->CommitSorting();  // the repeat takes the row no entry names
  EXPECT_EQ(ColumnTexts(*a, 1), (Texts{"c", "b", "a"}));
  // Writing shown row 1 changes it alone, so after the commit rows 1 and 3 no longer share the
  // text "c".
  a->SetString(1, 1, "z");
  EXPECT_EQ(ColumnTexts(*a, 1), (Texts{"z", "b", "a"}));

  struct Case {
    const char* name;
    std::function<void(TStringArray&)> op;
    Texts want;
  };
  // Each operation first mends the map to c, b, a: InsertRow(3) then lands before a, and shown row
  // 1 of the broken map reads stored row 3, the last one.
  const Case cases[] = {
      {"InsertRow", [](TStringArray& t) { t.InsertRow(3); }, {"c", "b", "", "a"}},
      {"RemoveRow of the last physical row", [](TStringArray& t) { t.RemoveRow(1); }, {"b", "a"}},
      {"RemoveRow", [](TStringArray& t) { t.RemoveRow(2); }, {"c", "a"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    auto t = broken();
    k.op(*t);
    EXPECT_EQ(ColumnTexts(*t, 1), k.want);
    // The map must end as a permutation of 1 to the row count, and GarbageCollection must leave
    // every text as it was.
    std::vector<Integer> order = SortOrder(*t);
    std::sort(order.begin(), order.end());
    std::vector<Integer> identity(order.size());
    std::iota(identity.begin(), identity.end(), 1);
    EXPECT_EQ(order, identity);
    t->GarbageCollection();
    EXPECT_EQ(ColumnTexts(*t, 1), k.want);
  }
}

}  // namespace
}  // namespace vyr
