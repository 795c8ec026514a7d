// TStringArray: construction, dimensions, cells, attributes, numbers and copying.
#include "vyrkestrum/dstruct/string_array.h"

#include <limits>
#include <new>

#include "dstruct/string_array_store.h"
#include "vyrkestrum/foundation/errors.h"
#include "vyrkestrum/host/convert.h"
#include "vyrkestrum/strings/replace_remove.h"
#include "vyrkestrum/strings/strip_pad.h"

namespace vyr {

namespace {

constexpr Integer MaxInteger = std::numeric_limits<Integer>::max();

// True for the empty text or spaces only; tabs and other blanks count as content.
bool Blank(std::string_view S) { return S.find_first_not_of(' ') == std::string_view::npos; }

}  // namespace

TStringArray::TStringArray(TComponent* AOwner) : TComponent(AOwner) {
  try {
    F = std::make_unique<detail::StringArrayStore>();
  } catch (const std::bad_alloc&) {
    throw EVYRDStructError("Class TStringArray: failed to initialize (out of memory)");
  } catch (const EOutOfMemory&) {
    throw EVYRDStructError("Class TStringArray: failed to initialize (out of memory)");
  }
}

TStringArray::~TStringArray() = default;

// ---- Dimensions ----

Integer TStringArray::NrOfColumns() const { return F->NrCols; }
Integer TStringArray::NrOfRows() const { return F->NrRows; }
Integer TStringArray::AllocRowsBy() const { return F->AllocRowsBy; }
void TStringArray::SetAllocRowsBy(Integer n) { F->AllocRowsBy = n; }
void TStringArray::SetNrCols(Integer n) { Resize(n, F->NrRows); }
void TStringArray::SetNrRows(Integer n) { Resize(F->NrCols, n); }

// At MaxInteger rows nothing is added; the row count is returned either way.
Integer TStringArray::AddRow() {
  if (F->NrRows < MaxInteger) SetNrRows(F->NrRows + 1);
  return F->NrRows;
}

// Changed fires once, whenever the size differs and both arguments are positive, even if the
// reallocation then fails.
Boolean TStringArray::Resize(Integer cols, Integer rows) {
  Boolean fire = false;
  const Boolean ok = ResizeQuiet(cols, rows, fire);
  if (fire) Changed();
  return ok;
}

// The same size returns true untouched, and a non-positive dimension returns false. A new column
// count, or rows beyond capacity, reallocates; otherwise a shrink clears the slots it drops.
Boolean TStringArray::ResizeQuiet(Integer cols, Integer rows, Boolean& Fire) {
  detail::StringArrayStore& s = *F;
  Fire = false;
  if (cols == s.NrCols && rows == s.NrRows) return true;
  if (cols <= 0 || rows <= 0) return false;
  Fire = true;
  if (cols != s.NrCols || rows > s.RowCapacity) {
    if (!s.Reallocate(cols, s.CapacityFor(rows), rows)) return false;
  } else {
    // Dropped slots are cleared, so a later grow within capacity shows those rows empty.
    for (Integer r = rows + 1; r <= s.NrRows; ++r) s.ClearSlot(r);
  }
  for (Integer r = s.NrRows + 1; r <= rows; ++r) s.ClearSlot(r);
  // Any resize resets the row order, so row r maps to slot r again.
  s.IdentityOrder();
  s.NrRows = rows;
  return true;
}

// ---- Cells ----

std::string TStringArray::GetString(Integer col, Integer row) const {
  // Rows go through Slot, the current row order; cells outside the table read as the empty text.
  if (!F->InTable(col, row)) return {};
  return std::string(F->Text(col, F->Slot(row)));
}

void TStringArray::SetString(Integer col, Integer row, const std::string& s) {
  if (!F->InTable(col, row)) return;
  F->Store(col, F->Slot(row), s);
  Changed();
}

// Blanks are stripped and commas become points, so " 3,5 " reads 3.5. A blank cell gives 0; text
// that does not parse throws, naming the column, the row and the cell as stored.
Double TStringArray::GetAsNumber(Integer col, Integer row) const {
  const std::string cell = GetString(col, row);
  const std::string text = ReplaceCharInString(StripLTBlanks(cell), ',', '.');
  if (text.empty()) return 0;
  Double value = 0;
  if (!TryDecimalTextToFloat(text, value))
    throw EVYRDStructError("Class TStringArray: invalid numeric string: [" + IntToStr(col) + "," + IntToStr(row) +
                           "]: " + cell);
  return value;
}

// The value is clamped to +-MaxInteger, then rounded half to even, so 2.5 gives 2 and 3.5 gives 4.
Integer TStringArray::GetAsInteger(Integer col, Integer row) const {
  const Double x = GetAsNumber(col, row);
  if (x < -MaxInteger) return -MaxInteger;
  if (x > MaxInteger) return MaxInteger;
  return static_cast<Integer>(detail::RoundHalfEven(x));
}

// An empty s clears the table instead. Column 0 is filled too, and each cell fires Changed through
// SetString.
void TStringArray::Fill(const std::string& s) {
  if (s.empty()) {
    Clear();
    return;
  }
  // The bounds are read afresh: an OnChange handler may resize the table.
  for (Integer c = 0; c <= F->NrCols; ++c)
    for (Integer r = 1; r <= F->NrRows; ++r) SetString(c, r, s);
}

// Zeroes every cell entry and attribute and resets the row order and the page store, but keeps the
// dimensions and fires no Changed.
void TStringArray::Clear() {
  detail::StringArrayStore& s = *F;
  for (auto& column : s.Cells) std::fill(column.begin(), column.end(), 0);
  s.IdentityOrder();
  std::fill(s.RowAttr.begin(), s.RowAttr.end(), 0);
  std::fill(s.ColAttr.begin(), s.ColAttr.end(), 0);
  s.Pages.Reset();
}

// Column 0 is accepted here, while rows start at 1.
Boolean TStringArray::ColumnEmpty(Integer col) const {
  if (col < 0 || col > F->NrCols) return true;
  for (Integer r = 1; r <= F->NrRows; ++r)
    if (!Blank(F->Text(col, F->Slot(r)))) return false;
  return true;
}

Boolean TStringArray::RowEmpty(Integer row) const {
  if (row < 1 || row > F->NrRows) return true;
  const Integer slot = F->Slot(row);
  for (Integer c = 1; c <= F->NrCols; ++c)
    if (!Blank(F->Text(c, slot))) return false;
  return true;
}

// ---- Attributes ----

Byte TStringArray::GetRowAttrib(Integer row) const {
  // Attributes are kept by slot, like the cells, so they follow the row order.
  return row >= 1 && row <= F->NrRows ? F->RowAttr[static_cast<size_t>(F->Slot(row) - 1)] : 0;
}

void TStringArray::SetRowAttrib(Integer row, Byte b) {
  if (row < 1 || row > F->NrRows) return;
  F->Attr(F->Slot(row)) = b;
  Changed();
}

Byte TStringArray::GetColAttrib(Integer col) const {
  return col >= 1 && col <= F->NrCols ? F->ColAttr[static_cast<size_t>(col - 1)] : 0;
}

void TStringArray::SetColAttrib(Integer col, Byte b) {
  if (col < 1 || col > F->NrCols) return;
  F->ColAttr[static_cast<size_t>(col - 1)] = b;
  Changed();
}

// ---- Page store ----

void TStringArray::GarbageCollection() { F->Pages.Compact(F->Cells, F->NrRows); }
Integer TStringArray::NrOfPages() const { return F->Pages.Count(); }
Integer TStringArray::PageFillPos(Integer page) const { return F->Pages.FillPos(page); }

// ---- Events ----

void TStringArray::Changed() {
  if (OnChange) OnChange(this);
}

// Stops as soon as OnChange is cleared, which a handler can do; a Count of 0 or less fires
// nothing.
void TStringArray::ChangedTimes(Int64 Count) {
  for (Int64 i = 0; i < Count && OnChange; ++i) OnChange(this);
}

// ---- Copying ----

void TStringArray::Assign(const TPersistent* Source) {
  // Sources that are not a TStringArray go to TComponent::Assign, and self-assignment does
  // nothing. The store is copied into a new object before the swap, so a failed copy leaves this
  // array unchanged; the event handlers are copied as well.
  const auto* source = dynamic_cast<const TStringArray*>(Source);
  if (source == nullptr) {
    TComponent::Assign(Source);
    return;
  }
  if (source == this) return;
  auto copy = std::make_unique<detail::StringArrayStore>(*source->F);
  F.swap(copy);
  OnChange = source->OnChange;
  OnBeforeSortExchange = source->OnBeforeSortExchange;
  OnPercentDone = source->OnPercentDone;
}

// Hands a TStringArray target to its own Assign; any other target goes to TComponent::AssignTo.
void TStringArray::AssignTo(TPersistent* Dest) const {
  if (auto* dest = dynamic_cast<TStringArray*>(Dest)) {
    dest->Assign(this);
    return;
  }
  TComponent::AssignTo(Dest);
}

}  // namespace vyr
