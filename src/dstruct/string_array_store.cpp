/*
 * Sets up and reshapes the arrays behind TStringArray, which are the cell references per column,
 * the order map from logical rows to slots, and the row and column attributes. Growth rounds the
 * row count up to a multiple of AllocRowsBy. It builds every new array aside and swaps them in
 * only when all allocations succeed. MendOrder repairs the order map before the row operations
 * shift slots.
 */
#include "dstruct/string_array_store.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <numeric>
#include <stdexcept>

namespace vyr::detail {

StringArrayStore::StringArrayStore() {
  RowCapacity = 10;
  // There are two columns because column 0 is stored beside columns 1 .. NrCols.
  Cells.assign(2, std::vector<Cardinal>(10, 0));
  Order.resize(10);
  IdentityOrder();
  RowAttr.assign(10, 0);
  ColAttr.assign(1, 0);
}

void StringArrayStore::CopySlot(Integer From, Integer To) {
  for (Integer c = 0; c <= NrCols; ++c) Copy(c, From, c, To);
  Attr(To) = Attr(From);
}

void StringArrayStore::ClearSlot(Integer Slot) {
  // References are set to 0, the value that fresh slots are filled with, in every allocated
  // column.
  for (auto& column : Cells) column[static_cast<size_t>(Slot - 1)] = 0;
  Attr(Slot) = 0;
}

void StringArrayStore::EmptyColumn(Integer Col) {
  for (Integer r = 1; r <= NrRows; ++r) Store(Col, r, {});
}

Integer StringArrayStore::CapacityFor(Integer Rows) const {
  const Int64 step = std::max<Int64>(AllocRowsBy, 1);
  // This is computed in Int64 so that Rows near the maximum cannot overflow. E.g. with step 10, 10
  // rows give 10 and 11 rows give 20.
  const Int64 capacity = step * ((Rows - 1) / step + 1);
  return capacity <= std::numeric_limits<Integer>::max() ? static_cast<Integer>(capacity) : Rows;
}

bool StringArrayStore::Reallocate(Integer Cols, Integer Capacity, Integer Rows) {
  // Column numbers run up to Cols inclusive in Integer loops, so Cols must stay below the maximum.
  if (Cols >= std::numeric_limits<Integer>::max()) return false;
  const size_t cap = static_cast<size_t>(Capacity);
  // Only slots that lie both in the new capacity and in the table's rows are copied. The rest stay
  // 0, which keeps slots beyond the rows empty.
  const size_t kept = std::min(cap, static_cast<size_t>(std::min(Rows, NrRows)));
  try {
    std::vector<std::vector<Cardinal>> cells(static_cast<size_t>(Cols) + 1);
    for (size_t c = 0; c < cells.size(); ++c) {
      cells[c].assign(cap, 0);
      if (c < Cells.size()) std::copy_n(Cells[c].begin(), kept, cells[c].begin());
    }
    std::vector<Integer> order(cap);
    std::copy_n(Order.begin(), std::min(cap, Order.size()), order.begin());
    std::vector<Byte> rowAttr(cap, 0);
    std::copy_n(RowAttr.begin(), kept, rowAttr.begin());
    std::vector<Byte> colAttr(static_cast<size_t>(Cols), 0);
    std::copy_n(ColAttr.begin(), std::min(colAttr.size(), ColAttr.size()), colAttr.begin());

    Cells.swap(cells);
    Order.swap(order);
    RowAttr.swap(rowAttr);
    ColAttr.swap(colAttr);
  } catch (const std::bad_alloc&) {
    return false;
  } catch (const std::length_error&) {
    return false;
  }
  // Slots the old order map did not cover name themselves.
  for (size_t i = std::min(cap, static_cast<size_t>(RowCapacity)); i < cap; ++i) Order[i] = static_cast<Integer>(i + 1);
  NrCols = Cols;
  RowCapacity = Capacity;
  return true;
}

void StringArrayStore::IdentityOrder() { std::iota(Order.begin(), Order.end(), 1); }

void StringArrayStore::MendOrder() {
  const size_t n = static_cast<size_t>(NrRows);
  // named is indexed by slot number, and entry 0 is unused. E.g. [2,2,5,1] gives [2,3,4,1]. The
  // scan for unnamed rows never passes n, because there are as many broken entries as unnamed
  // rows.
  std::vector<bool> named(n + 1, false);
  std::vector<size_t> broken;
  for (size_t i = 0; i < n; ++i) {
    const Integer slot = Order[i];
    if (slot >= 1 && static_cast<size_t>(slot) <= n && !named[static_cast<size_t>(slot)])
      named[static_cast<size_t>(slot)] = true;
    else
      broken.push_back(i);
  }
  size_t unnamed = 1;
  for (const size_t i : broken) {
    while (named[unnamed]) ++unnamed;
    Order[i] = static_cast<Integer>(unnamed++);
  }
}

Double RoundHalfEven(Double X) {
  const Double lower = std::floor(X), diff = X - lower;
  if (diff != 0.5) return diff < 0.5 ? lower : lower + 1;
  // An exact half goes to the even neighbour: 2.5 gives 2, 3.5 gives 4, and -2.5 gives -2.
  return std::fmod(lower, 2.0) == 0 ? lower : lower + 1;
}

}  // namespace vyr::detail
