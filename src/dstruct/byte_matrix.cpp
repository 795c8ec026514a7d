// TByteMatrix: cells kept column by column in one array.
#include "vyrkestrum/dstruct/byte_matrix.h"

#include <algorithm>
#include <new>
#include <stdexcept>

#include "host/objects/assign_to.h"
#include "dstruct/combine_bytes.h"
#include "vyrkestrum/foundation/errors.h"

namespace vyr {

namespace {
constexpr const char* NoMemory = "not enough memory on heap";
// Bit numbers 0 .. 7 of a cell; any other makes GetBit false and SetBit and ToggleBit do nothing.
bool ValidBit(Integer bit) { return bit >= 0 && bit <= 7; }
}  // namespace

TByteMatrix::TByteMatrix(TComponent* AOwner) : TComponent(AOwner) {
  try {
    FCells.assign(1, 0);
  } catch (const std::bad_alloc&) {
    RaiseComponentError<EVYRDStructError>(*this, NoMemory);
  }
}

// Called after each change of cells or size by the methods below; CombineWith and Assign do not
// call it.
void TByteMatrix::Changed() {
  if (OnChange) OnChange(this);
}

Boolean TByteMatrix::Resize(Integer columns, Integer rows) {
  // Returns false without any change when a count is below 1 or both counts are unchanged.
  if (columns < 1 || rows < 1 || (columns == FCols && rows == FRows)) return false;
  TBytes cells;
  try {
    cells.assign(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows), 0);
  } catch (const std::bad_alloc&) {
    RaiseComponentError<EVYRDStructError>(*this, NoMemory);
  } catch (const std::length_error&) {
    RaiseComponentError<EVYRDStructError>(*this, NoMemory);
  }
  // Column by column in unsigned offsets: a count of 2,147,483,647 columns must not overflow.
  const auto keptRows = static_cast<std::size_t>(std::min(rows, FRows));
  const auto keptCols = static_cast<std::size_t>(std::min(columns, FCols));
  // The top-left overlap is copied: old column c starts at c * FRows, new at c * rows, e.g. 3 x 4
  // to 2 x 5 copies 2 columns of 4 cells and leaves row 5 zero.
  for (std::size_t c = 0; c < keptCols; ++c)
    std::copy_n(FCells.begin() + static_cast<std::ptrdiff_t>(c * static_cast<std::size_t>(FRows)), keptRows,
                cells.begin() + static_cast<std::ptrdiff_t>(c * static_cast<std::size_t>(rows)));
  // The new cells are swapped in only once filled; cells beyond the old size are 0, not
  // DefaultValue.
  FCells.swap(cells);
  FCols = columns;
  FRows = rows;
  Changed();
  return true;
}

// Counts below 1 become 1; an unchanged count makes Resize return false and fire nothing.
void TByteMatrix::SetNrCols(Integer n) { Resize(std::max(n, 1), FRows); }

void TByteMatrix::SetNrRows(Integer n) { Resize(FCols, std::max(n, 1)); }

// Cells outside the matrix read as FDefaultValue, which is never stored in the array.
Byte TByteMatrix::GetByte(Integer col, Integer row) const { return Inside(col, row) ? FCells[At(col, row)] : FDefaultValue; }

void TByteMatrix::SetByte(Integer col, Integer row, Byte value) {
  if (!Inside(col, row)) return;
  FCells[At(col, row)] = value;
  Changed();
}

Boolean TByteMatrix::GetBit(Integer col, Integer row, Integer bit) const {
  return ValidBit(bit) && ((GetByte(col, row) >> bit) & 1);
}

void TByteMatrix::SetBit(Integer col, Integer row, Integer bit, Boolean value) {
  if (!Inside(col, row) || !ValidBit(bit)) return;
  Byte& cell = FCells[At(col, row)];
  const auto mask = static_cast<Byte>(1u << bit);
  cell = value ? static_cast<Byte>(cell | mask) : static_cast<Byte>(cell & ~mask);
  Changed();
}

void TByteMatrix::ToggleBit(Integer col, Integer row, Integer bit) {
  if (!Inside(col, row) || !ValidBit(bit)) return;
  FCells[At(col, row)] ^= static_cast<Byte>(1u << bit);
  Changed();
}

void TByteMatrix::Fill(Byte value) {
  std::fill(FCells.begin(), FCells.end(), value);
  Changed();
}

void TByteMatrix::MirrorColumns() {
  // Columns are swapped pairwise from the outside in, each a run of FRows cells starting at
  // At(col, 1); e.g. 5 columns swap 1 with 5 and 2 with 4, leaving 3.
  for (Integer left = 1, right = FCols; left < right; ++left, --right)
    std::swap_ranges(FCells.begin() + static_cast<std::ptrdiff_t>(At(left, 1)),
                     FCells.begin() + static_cast<std::ptrdiff_t>(At(left, 1) + static_cast<std::size_t>(FRows)),
                     FCells.begin() + static_cast<std::ptrdiff_t>(At(right, 1)));
  Changed();
}

void TByteMatrix::MirrorRows() {
  const auto rows = static_cast<std::ptrdiff_t>(FRows);
  // Each column is contiguous, so reversing it mirrors the rows; Changed fires even when there is
  // only one row.
  if (rows > 1)
    for (auto column = FCells.begin(); column != FCells.end(); column += rows) std::reverse(column, column + rows);
  Changed();
}

void TByteMatrix::CombineWith(const TByteMatrix& other, TLogicOp op) {
  // Both dimensions must match; cells then combine one by one without firing OnChange.
  if (other.FCols != FCols || other.FRows != FRows) return;
  detail::CombineBytes(FCells.data(), other.FCells.data(), FCells.size(), op);
}

void TByteMatrix::CombineWith(const TByteMatrix* other, TLogicOp op) {
  if (other) CombineWith(*other, op);
}

void TByteMatrix::Assign(const TPersistent* Source) {
  const auto* other = dynamic_cast<const TByteMatrix*>(Source);
  if (!other) {
    TComponent::Assign(Source);
    return;
  }
  if (other == this) return;
  TBytes cells;
  TNotifyEvent handler;
  // Cells and handler are copied into locals and swapped in afterwards, so a failed copy leaves
  // this matrix as it was; the source's OnChange handler is taken over too.
  try {
    cells = other->FCells;
    handler = other->OnChange;
  } catch (const std::bad_alloc&) {
    RaiseComponentError<EVYRDStructError>(*this, NoMemory);
  }
  FCells.swap(cells);
  OnChange.swap(handler);
  FCols = other->FCols;
  FRows = other->FRows;
  FDefaultValue = other->FDefaultValue;
}

void TByteMatrix::AssignTo(TPersistent* Dest) const {
  if (!detail::AssignToSameClass(*this, Dest)) TComponent::AssignTo(Dest);
}

}  // namespace vyr
