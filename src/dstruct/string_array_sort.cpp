// TStringArray: the comb sort of the order map, and committing or dropping its result.
#include <algorithm>
#include <cstdint>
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

// The sort keys of one column. Without an OnBeforeSortExchange handler the keys are the stored
// texts, compared where they lie, with their first eight case-folded bytes kept per row as one
// number: most comparisons end there. With a handler, every compared text goes through
// BeforeSortExchange afresh.
class TStringArray::SortKeys {
 public:
  SortKeys(TStringArray& A, Integer Col) : FArray(A), FCol(Col) { Refresh(); }

  // Reads the stored texts again (after a handler may have changed them).
  void Refresh() {
    const detail::StringArrayStore& s = *FArray.F;
    FPrefix.clear();
    if (FArray.OnBeforeSortExchange || FCol < 0 || FCol > s.NrCols) return;
    FPrefix.resize(static_cast<size_t>(s.NrRows));
    for (Integer slot = 1; slot <= s.NrRows; ++slot)
      FPrefix[static_cast<size_t>(slot - 1)] = Prefix(s.Text(FCol, slot));
  }

  int Compare(Integer A, Integer B) {
    if (FArray.OnBeforeSortExchange) {
      FArray.BeforeSortExchange(FArray.GetString(FCol, A), FKeyA);
      FArray.BeforeSortExchange(FArray.GetString(FCol, B), FKeyB);
      return detail::CompareText(FKeyA, FKeyB, false);
    }
    const detail::StringArrayStore& s = *FArray.F;
    if (FCol < 0 || FCol > s.NrCols) return 0;
    const size_t slotA = static_cast<size_t>(s.Slot(A)), slotB = static_cast<size_t>(s.Slot(B));
    if (slotA <= FPrefix.size() && slotB <= FPrefix.size()) {
      const std::uint64_t a = FPrefix[slotA - 1], b = FPrefix[slotB - 1];
      if (a != b) return a < b ? -1 : 1;
    }
    return detail::CompareText(s.Text(FCol, s.Slot(A)), s.Text(FCol, s.Slot(B)), false);
  }

 private:
  // The first eight folded bytes, big-endian, padded with zeros: where two prefixes differ, the
  // texts compare the same way; equal prefixes need the whole texts.
  static std::uint64_t Prefix(std::string_view Text) {
    std::uint64_t p = 0;
    for (size_t i = 0; i < 8; ++i) {
      unsigned char c = i < Text.size() ? static_cast<unsigned char>(Text[i]) : 0;
      if (c >= 'A' && c <= 'Z') c = static_cast<unsigned char>(c + ('a' - 'A'));
      p = p << 8 | c;
    }
    return p;
  }

  TStringArray& FArray;
  const Integer FCol;
  std::vector<std::uint64_t> FPrefix;
  std::string FKeyA, FKeyB;
};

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
    SortKeys primary(*this, col1), secondary(*this, col2 >= 1 ? col2 : -1);
    // Rows a and b are exchanged when their keys are out of the wanted order; the secondary
    // order is given relative to the primary one.
    auto exchange = [&](Integer a, Integer b) {
      const int c = primary.Compare(a, b);
      if (c != 0 || col2 < 1) return OutOfOrder(c, ascending);
      return OutOfOrder(secondary.Compare(a, b), ascending == ascending2);
    };
    // Bubble passes (gap 1) sort any consistent order within n passes; the limit only stops a
    // handler whose keys contradict each other from keeping the sort going for ever.
    Int64 exchangingBubblePasses = 0, count = 0;
    for (Integer gap = n;;) {
      gap = std::max(static_cast<Integer>(gap / 1.3), 1);
      bool exchanged = false;
      // The row count is read afresh: the handlers may change the table.
      for (Integer i = 1; i <= F->NrRows - gap; ++i, ++count) {
        if (!exchange(i, i + gap) || i + gap > F->NrRows) continue;
        std::swap(F->Order[static_cast<size_t>(i - 1)], F->Order[static_cast<size_t>(i + gap - 1)]);
        exchanged = true;
      }
      if (OnPercentDone) {
        OnPercentDone(this, Percent(count, total));
        primary.Refresh();
        secondary.Refresh();
      }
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
