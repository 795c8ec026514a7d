// TStringArray: the comb sort of the order map, and committing or dropping its result.
#include <algorithm>
#include <limits>
#include <numeric>

#include "dstruct/string_array_store.h"
#include "vyrkestrum/dstruct/string_array.h"

namespace vyr {

namespace {

// Exchange when the keys are out of the wanted order.
bool OutOfOrder(int Comparison, bool Ascending) { return Ascending ? Comparison > 0 : Comparison < 0; }

Integer Percent(Int64 Count, Int64 Total) {
  const Double p = detail::RoundHalfEven(static_cast<Double>(Count) / static_cast<Double>(Total) * 100.0);
  return p < std::numeric_limits<Integer>::max() ? static_cast<Integer>(p) : std::numeric_limits<Integer>::max();
}

}  // namespace

Integer TStringArray::GetSortOrder(Integer row) const { return row >= 1 && row <= F->NrRows ? F->Slot(row) : -1; }

void TStringArray::SetSortOrder(Integer row, Integer phys) {
  if (row >= 1 && row <= F->NrRows && phys >= 1 && phys <= F->NrRows) F->Order[static_cast<size_t>(row - 1)] = phys;
}

void TStringArray::BeforeSortExchange(const std::string& InString, std::string& OutString) {
  OutString = InString;
  if (OnBeforeSortExchange) OnBeforeSortExchange(this, InString, OutString);
}

Boolean TStringArray::SortExchange(Integer a, Integer b, Integer col1, Integer col2, Boolean ascending,
                                   Boolean ascending2) {
  // Without a handler the keys are the stored texts themselves, compared where they lie; with
  // one, every text goes through BeforeSortExchange afresh.
  std::string keyA, keyB;
  auto compare = [&](Integer col) {
    if (!OnBeforeSortExchange) {
      const detail::StringArrayStore& s = *F;
      if (col < 0 || col > s.NrCols) return 0;
      return detail::CompareText(s.Text(col, s.Slot(a)), s.Text(col, s.Slot(b)), false);
    }
    BeforeSortExchange(GetString(col, a), keyA);
    BeforeSortExchange(GetString(col, b), keyB);
    return detail::CompareText(keyA, keyB, false);
  };
  const int primary = compare(col1);
  if (primary != 0 || col2 < 1) return OutOfOrder(primary, ascending);
  // The secondary order is given relative to the primary one.
  return OutOfOrder(compare(col2), ascending == ascending2);
}

void TStringArray::Sort(Integer col1, Integer col2, Boolean ascending) { Sort(col1, col2, ascending, true); }

void TStringArray::Sort(Integer col1, Integer col2, Boolean ascending, Boolean ascending2) {
  if (OnPercentDone) OnPercentDone(this, 0);
  const Integer n = F->NrRows;
  Int64 total = 0;
  for (Integer g = n; g != 1;) {
    g = std::max(static_cast<Integer>(g / 1.3), 1);
    total += n - g;
  }
  total += n;
  if (n > 1) {
    // Bubble passes (gap 1) sort any consistent order within n passes; the limit only stops a
    // handler whose keys contradict each other from keeping the sort going for ever.
    Int64 exchangingBubblePasses = 0, count = 0;
    for (Integer gap = n;;) {
      gap = std::max(static_cast<Integer>(gap / 1.3), 1);
      bool exchanged = false;
      // The row count is read afresh: the handlers may change the table.
      for (Integer i = 1; i <= F->NrRows - gap; ++i, ++count) {
        if (!SortExchange(i, i + gap, col1, col2, ascending, ascending2) || i + gap > F->NrRows) continue;
        std::swap(F->Order[static_cast<size_t>(i - 1)], F->Order[static_cast<size_t>(i + gap - 1)]);
        exchanged = true;
      }
      if (OnPercentDone) OnPercentDone(this, Percent(count, total));
      if (gap == 1 && (!exchanged || ++exchangingBubblePasses >= n)) break;
    }
    Changed();
  }
  if (OnPercentDone) OnPercentDone(this, 100);
}

void TStringArray::UnSort() {
  std::iota(F->Order.begin(), F->Order.begin() + F->NrRows, 1);
  Changed();
}

void TStringArray::CommitSorting() {
  detail::StringArrayStore& s = *F;
  s.MendOrder();
  const size_t n = static_cast<size_t>(s.NrRows);
  std::vector<Cardinal> refs(n);
  for (auto& column : s.Cells) {
    std::copy_n(column.begin(), n, refs.begin());
    for (size_t i = 0; i < n; ++i) column[i] = refs[static_cast<size_t>(s.Order[i] - 1)];
  }
  const std::vector<Byte> attr(s.RowAttr.begin(), s.RowAttr.begin() + static_cast<std::ptrdiff_t>(n));
  for (size_t i = 0; i < n; ++i) s.RowAttr[i] = attr[static_cast<size_t>(s.Order[i] - 1)];
  s.IdentityOrder();
}

}  // namespace vyr
