// TStringArray: inserting, removing and copying rows and columns. Rows and columns move by
// copying their texts cell by cell, never their references.
#include <algorithm>
#include <limits>

#include "dstruct/string_array_store.h"
#include "vyrkestrum/dstruct/string_array.h"

namespace vyr {

namespace {
constexpr Integer MaxInteger = std::numeric_limits<Integer>::max();
}

void TStringArray::InsertRow(Integer row) {
  detail::StringArrayStore& s = *F;
  // Rows are inserted before an existing row only, so this never appends. The maximum guard keeps
  // oldRows + 1 from overflowing.
  if (row < 1 || row > s.NrRows || s.NrRows == MaxInteger) return;
  s.MendOrder();
  const Integer p = s.Slot(row), oldRows = s.NrRows, rows = oldRows + 1;
  // Reallocate still sees the old NrRows, so every existing slot is kept. On failure nothing has
  // changed yet, because NrRows is set only after this.
  if (rows > s.RowCapacity && !s.Reallocate(s.NrCols, s.CapacityFor(rows), rows))
    throw EOutOfMemory("Class TStringArray: out of memory for a new row");
  s.NrRows = rows;
  s.Order[static_cast<size_t>(oldRows)] = rows;
  // Slots p .. oldRows move up one, highest first, so that no slot is overwritten before it is
  // copied. Slot p is then emptied for the new row.
  for (Integer k = oldRows; k >= p; --k) s.CopySlot(k, k + 1);
  for (Integer c = 0; c <= s.NrCols; ++c) s.Store(c, p, {});
  s.Attr(p) = 0;

  const auto first = s.Order.begin() + (row - 1), end = s.Order.begin() + oldRows;
  // Entries naming a moved slot follow it up. Then entries from the insertion point shift right,
  // and the new row takes slot p. E.g. Order [3,1,2], insert at row 2 (p 1): [4,2,3], then
  // [4,1,2,3].
  for (auto it = s.Order.begin(); it != end; ++it)
    if (*it >= p) ++*it;
  std::copy_backward(first, end, end + 1);
  *first = p;
  // Slots written (oldRows - p + 1 copied, plus slot p emptied) times their NrCols + 1 cells and
  // one attribute.
  ChangedTimes(static_cast<Int64>(oldRows - p + 2) * (s.NrCols + 2));
}

void TStringArray::RemoveRow(Integer row) {
  detail::StringArrayStore& s = *F;
  if (row < 1 || row > s.NrRows) return;
  // The only row is emptied rather than removed, so the table always keeps at least one row.
  if (s.NrRows == 1) {
    for (Integer c = 0; c <= s.NrCols; ++c) s.Store(c, 1, {});
    s.Attr(1) = 0;
    ChangedTimes(s.NrCols + 2);
    return;
  }
  s.MendOrder();
  const Integer p = s.Slot(row), rows = s.NrRows;
  // Slots above p move down one, lowest first. The freed top slot is emptied so that no text stays
  // beyond the table's rows.
  for (Integer k = p + 1; k <= rows; ++k) s.CopySlot(k, k - 1);
  s.ClearSlot(rows);

  const auto end = s.Order.begin() + rows;
  // The removed entry is closed over, the freed last entry names its own slot, and entries above p
  // follow their slots down.
  std::copy(s.Order.begin() + row, end, s.Order.begin() + (row - 1));
  *(end - 1) = rows;
  for (auto it = s.Order.begin(); it != end - 1; ++it)
    if (*it > p) --*it;
  s.NrRows = rows - 1;
  ChangedTimes(static_cast<Int64>(rows - p) * (s.NrCols + 2));
}

void TStringArray::CopyRow(Integer src, Integer dst) {
  detail::StringArrayStore& s = *F;
  if (src < 1 || src > s.NrRows || dst < 1 || dst > s.NrRows) return;
  const Integer from = s.Slot(src), to = s.Slot(dst);
  for (Integer c = 0; c <= s.NrCols; ++c) s.Copy(c, from, c, to);
  s.Attr(to) = s.Attr(from);
  ChangedTimes(s.NrCols + 2);
}

void TStringArray::InsertColumn(Integer col) {
  detail::StringArrayStore& s = *F;
  if (col < 1 || col > s.NrCols) return;
  const Integer oldCols = s.NrCols;
  Boolean fire = false;
  // When the resize fails the columns stay as they are, and one change is counted only if
  // ResizeQuiet set fire.
  if (!ResizeQuiet(oldCols + 1, s.NrRows, fire)) {
    ChangedTimes(fire ? 1 : 0);
    return;
  }
  // Columns move right, highest first, each taking its attribute along. ColAttr is indexed by
  // column - 1, so column 0 has no attribute.
  for (Integer c = oldCols; c >= col; --c) {
    for (Integer r = 1; r <= s.NrRows; ++r) s.Copy(c, r, c + 1, r);
    s.ColAttr[static_cast<size_t>(c)] = s.ColAttr[static_cast<size_t>(c - 1)];
  }
  s.EmptyColumn(col);
  s.ColAttr[static_cast<size_t>(col - 1)] = 0;
  ChangedTimes(1 + static_cast<Int64>(oldCols - col + 2) * (s.NrRows + 1));
}

void TStringArray::RemoveColumn(Integer col) {
  detail::StringArrayStore& s = *F;
  if (col < 1 || col > s.NrCols) return;
  if (s.NrCols == 1) {
    s.EmptyColumn(1);
    s.ColAttr[0] = 0;
    ChangedTimes(s.NrRows + 1);
    return;
  }
  const Integer cols = s.NrCols;
  // Columns above col move left, lowest first. The resize then drops the last column, which now
  // holds a duplicate.
  for (Integer c = col + 1; c <= cols; ++c) {
    for (Integer r = 1; r <= s.NrRows; ++r) s.Copy(c, r, c - 1, r);
    s.ColAttr[static_cast<size_t>(c - 2)] = s.ColAttr[static_cast<size_t>(c - 1)];
  }
  Boolean fire = false;
  ResizeQuiet(cols - 1, s.NrRows, fire);
  ChangedTimes(static_cast<Int64>(cols - col) * (s.NrRows + 1) + (fire ? 1 : 0));
}

}  // namespace vyr
