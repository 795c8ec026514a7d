// The storage behind TStringArray: dimensions, cell references, order map, attributes and the
// page store. Rows here are physical slots (1-based) unless a name says logical.
//
// Beyond the table's rows every slot holds no text, so that the compaction, which looks only at
// rows 1 .. NrRows, sees every reference that is in use.
#pragma once
#include <algorithm>
#include <string_view>
#include <vector>

#include "dstruct/string_pages.h"
#include "vyrkestrum/host/types.h"

namespace vyr::detail {

struct StringArrayStore {
  Integer NrCols = 1;
  Integer NrRows = 1;
  Integer AllocRowsBy = 10;
  Integer RowCapacity = 0;
  StringPages Pages;
  std::vector<std::vector<Cardinal>> Cells;  // [column 0 .. NrCols][slot - 1]
  std::vector<Integer> Order;                // [logical row - 1] = slot, RowCapacity entries
  std::vector<Byte> RowAttr;                 // [slot - 1]
  std::vector<Byte> ColAttr;                 // [column - 1]

  // One column, one row, capacity 10, one empty page.
  StringArrayStore();

  bool InTable(Integer Col, Integer Row) const { return Col >= 0 && Col <= NrCols && Row >= 1 && Row <= NrRows; }
  Integer Slot(Integer Row) const { return Order[static_cast<size_t>(Row - 1)]; }
  Cardinal& Ref(Integer Col, Integer Slot) { return Cells[static_cast<size_t>(Col)][static_cast<size_t>(Slot - 1)]; }
  Cardinal Ref(Integer Col, Integer Slot) const {
    return Cells[static_cast<size_t>(Col)][static_cast<size_t>(Slot - 1)];
  }
  std::string_view Text(Integer Col, Integer Slot) const { return Pages.Text(Ref(Col, Slot)); }
  Byte& Attr(Integer Slot) { return RowAttr[static_cast<size_t>(Slot - 1)]; }

  // Stores a text into a cell (in place when the old text is at least as long).
  void Store(Integer Col, Integer Slot, std::string_view S) {
    Cardinal& ref = Ref(Col, Slot);
    ref = Pages.Store(ref, S.data(), S.size());
  }
  // Copies the text of one cell into another (no reference is ever shared).
  void Copy(Integer FromCol, Integer FromSlot, Integer ToCol, Integer ToSlot) {
    if (FromCol != ToCol || FromSlot != ToSlot) Store(ToCol, ToSlot, Text(FromCol, FromSlot));
  }
  // Texts of all columns and the attribute of slot From into slot To.
  void CopySlot(Integer From, Integer To);
  // Slot holds no text in any column and has attribute 0.
  void ClearSlot(Integer Slot);
  // Every cell of column Col, rows 1 .. NrRows, gets the empty text.
  void EmptyColumn(Integer Col);

  // The smallest multiple of the growth step that holds Rows rows; Rows itself when that multiple
  // is not an Integer.
  Integer CapacityFor(Integer Rows) const;
  // New column count and row capacity, keeping what lies in both extents; slots beyond the new
  // row count are emptied. False, with nothing changed, when the memory cannot be had.
  bool Reallocate(Integer Cols, Integer Capacity, Integer Rows);
  void IdentityOrder();
  // Makes the first NrRows order-map entries a permutation of 1 .. NrRows again when they are
  // not one: a repeated entry keeps its first occurrence, the later ones (and any entry out of
  // range) take the rows no entry names, lowest first.
  void MendOrder();
};

// Byte order (unsigned, a proper prefix first) of A and B, or of their ASCII lower-case forms
// when MatchCase is false: the order of sorting and searching.
inline int CompareText(std::string_view A, std::string_view B, bool MatchCase) {
  const size_t n = std::min(A.size(), B.size());
  for (size_t i = 0; i < n; ++i) {
    unsigned char a = static_cast<unsigned char>(A[i]), b = static_cast<unsigned char>(B[i]);
    if (!MatchCase) {
      if (a >= 'A' && a <= 'Z') a = static_cast<unsigned char>(a + ('a' - 'A'));
      if (b >= 'A' && b <= 'Z') b = static_cast<unsigned char>(b + ('a' - 'A'));
    }
    if (a != b) return a < b ? -1 : 1;
  }
  return A.size() < B.size() ? -1 : (A.size() > B.size() ? 1 : 0);
}

// Rounds to the nearest integer, a half going to the even neighbour, whatever the rounding mode.
Double RoundHalfEven(Double X);

}  // namespace vyr::detail
