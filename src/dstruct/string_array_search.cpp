// TStringArray: linear search over a block of cells and binary search in a sorted column.
#include <algorithm>

#include "dstruct/string_array_store.h"
#include "vyrkestrum/dstruct/string_array.h"
#include "vyrkestrum/host/charcase.h"

namespace vyr {

namespace {

// A bound pair clamped to Lo .. Hi and put in ascending order.
void ClampRange(Integer& First, Integer& Last, Integer Lo, Integer Hi) {
  // E.g. First 9 and Last 2 within 1 .. 5 become 5 and 2, which are then swapped to 2 and 5.
  First = std::clamp(First, Lo, Hi);
  Last = std::clamp(Last, Lo, Hi);
  if (First > Last) std::swap(First, Last);
}

}  // namespace

Boolean TStringArray::FindCell(const std::string& text, Boolean matchCase, Integer colFirst, Integer colLast,
                               Integer rowFirst, Integer rowLast, Integer& col, Integer& row) const {
  return FindCellIntern(text, matchCase, colFirst, colLast, rowFirst, rowLast, col, row, false);
}

Boolean TStringArray::FindCellExact(const std::string& text, Boolean matchCase, Integer colFirst, Integer colLast,
                                    Integer rowFirst, Integer rowLast, Integer& col, Integer& row) const {
  return FindCellIntern(text, matchCase, colFirst, colLast, rowFirst, rowLast, col, row, true);
}

Boolean TStringArray::FindCellIntern(const std::string& text, Boolean matchCase, Integer colFirst, Integer colLast,
                                     Integer rowFirst, Integer rowLast, Integer& col, Integer& row,
                                     Boolean exact) const {
  const detail::StringArrayStore& s = *F;
  const std::string key = matchCase ? text : LowerCase(text);
  // An empty key would be found in every cell, so substring search gives up at once. Exact search
  // may still look for an empty cell.
  if (!exact && key.empty()) return false;
  // Either column bound at -1 means all columns from 0. Rows need both bounds at -1; a single -1
  // row bound is clamped to 1.
  if (colFirst == -1 || colLast == -1) {
    colFirst = 0;
    colLast = s.NrCols;
  } else {
    ClampRange(colFirst, colLast, 0, s.NrCols);
  }
  if (rowFirst == -1 && rowLast == -1) {
    rowFirst = 1;
    rowLast = s.NrRows;
  } else {
    ClampRange(rowFirst, rowLast, 1, s.NrRows);
  }
  std::string folded;
  // Rows are scanned in logical order through the order map, each row left to right, so the first
  // hit is the topmost, then leftmost. If nothing matches, col and row are left untouched.
  for (Integer r = rowFirst; r <= rowLast; ++r) {
    const Integer slot = s.Slot(r);
    for (Integer c = colFirst; c <= colLast; ++c) {
      std::string_view cell = s.Text(c, slot);
      bool match;
      if (exact) {
        match = detail::CompareText(cell, key, matchCase) == 0;
      } else {
        if (!matchCase) {
          // The copy is folded in a reused buffer, so the stored text is never changed.
          folded.assign(cell);
          for (char& ch : folded) ch = LowCase(ch);
          cell = folded;
        }
        match = cell.find(key) != std::string_view::npos;
      }
      if (match) {
        col = c;
        row = r;
        return true;
      }
    }
  }
  return false;
}

Boolean TStringArray::FindCellInSortedColumn(const std::string& text, Boolean matchCase, Integer col, Integer rowFirst,
                                             Integer rowLast, Boolean ascending, Integer& row) const {
  const detail::StringArrayStore& s = *F;
  col = std::clamp(col, 0, s.NrCols);
  Integer lo = 1, hi = s.NrRows;
  if (rowFirst != -1 || rowLast != -1) {
    ClampRange(rowFirst, rowLast, 1, s.NrRows);
    lo = rowFirst;
    hi = rowLast;
  }
  // Comparison of text with the cell of a row.
  auto compare = [&](Integer r) { return detail::CompareText(text, s.Text(col, s.Slot(r)), matchCase); };
  row = lo + (hi - lo) / 2;
  bool found = false;
  // lo only moves past rows whose cell orders before text in the wanted direction. E.g. cells a,
  // b, c ascending, text bb: row 2 sets lo to 3, the loop ends at lo = hi = 3, c differs, so the
  // result is false with row 3.
  while (!found && lo < hi) {
    row = lo + (hi - lo) / 2;
    const int c = compare(row);
    if (c == 0)
      found = true;
    else if ((c < 0) == ascending)
      hi = row;
    else
      lo = row + 1;
  }
  if (!found) {
    row = lo;
    found = compare(row) == 0;
  }
  if (!found) return false;
  while (row > 1 && compare(row - 1) == 0) --row;
  return true;
}

}  // namespace vyr
