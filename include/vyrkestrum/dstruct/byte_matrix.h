// TByteMatrix: a matrix of bytes, column 1 .. NrOfColumns by row 1 .. NrOfRows, whose cells can
// also be read and written bit by bit. Never smaller than 1 x 1. Reads outside the matrix give
// DefaultValue, writes outside it do nothing. Usage: docs/dstruct-containers.md.
#pragma once
#include <vector>

#include "vyrkestrum/dstruct/logic_op.h"
#include "vyrkestrum/foundation/types.h"
#include "vyrkestrum/host/classes.h"
#include "vyrkestrum/host/designer.h"
#include "vyrkestrum/host/export.h"
#include "vyrkestrum/host/types.h"

namespace vyr {

class VYR_API TByteMatrix : public TComponent {
  VYR_PUBLISHED  // the table: in the module's class_records.cpp
 public:
  // The class record the designer and the class registry know it by.
  static TComponentClass ClassInfo();
  // 1 column, 1 row, DefaultValue 0, the cell 0.
  explicit TByteMatrix(TComponent* AOwner = nullptr);

  // Fired (Sender = the matrix) by the changing calls, as noted per call.
  TNotifyEvent OnChange;
  void Changed();

  // ---- Size ----
  Integer NrOfColumns() const { return FCols; }
  Integer NrOfRows() const { return FRows; }
  // False (nothing changes) when either count is below 1 or the size stays. Otherwise the cells
  // inside both sizes keep their values, new cells are 0 (not DefaultValue), OnChange fires, True.
  // Out of memory: EVYRDStructError (component message form) "not enough memory on heap",
  // the matrix unchanged.
  Boolean Resize(Integer columns, Integer rows);
  // Resize with n (below 1: 1) and the other count unchanged.
  void SetNrCols(Integer n);
  void SetNrRows(Integer n);

  // What reads outside the matrix return.
  Byte DefaultValue() const { return FDefaultValue; }
  void SetDefaultValue(Byte Value) { FDefaultValue = Value; }

  // ---- Cells and bits (bit 0 is the least significant) ----
  Byte GetByte(Integer col, Integer row) const;
  // Fires OnChange; nothing outside the matrix.
  void SetByte(Integer col, Integer row, Byte value);
  // Bit 0 .. 7 of the cell (of DefaultValue outside the matrix); False for other bit numbers.
  Boolean GetBit(Integer col, Integer row, Integer bit) const;
  // Fire OnChange; nothing outside the matrix or for a bit number outside 0 .. 7.
  void SetBit(Integer col, Integer row, Integer bit, Boolean value);
  void ToggleBit(Integer col, Integer row, Integer bit);

  // ---- Whole matrix (each fires OnChange) ----
  void Fill(Byte value);
  // Column 1 swaps with column NrOfColumns, 2 with NrOfColumns - 1, ...; MirrorRows likewise.
  void MirrorColumns();
  void MirrorRows();
  // Cell by cell with op, only when other has the same numbers of columns and rows; no event.
  // A null other does nothing.
  void CombineWith(const TByteMatrix& other, TLogicOp op);
  void CombineWith(const TByteMatrix* other, TLogicOp op);

  // From a TByteMatrix: sizes, DefaultValue, all cells and the OnChange handler itself (no
  // event); other sources: TPersistent::Assign.
  void Assign(const TPersistent* Source) override;
  void AssignTo(TPersistent* Dest) const override;

 private:
  bool Inside(Integer col, Integer row) const { return col >= 1 && col <= FCols && row >= 1 && row <= FRows; }
  // Cells are kept column by column.
  std::size_t At(Integer col, Integer row) const {
    return static_cast<std::size_t>(col - 1) * static_cast<std::size_t>(FRows) + static_cast<std::size_t>(row - 1);
  }

  Integer FCols = 1;
  Integer FRows = 1;
  Byte FDefaultValue = 0;
  TBytes FCells;
};

}  // namespace vyr
