// TStringArray: a two-dimensional table of short texts (at most 255 characters per cell), addressed
// by column (0 .. NrOfColumns) and row (1 .. NrOfRows). The texts live in a few pages of 32768
// bytes instead of one allocation per cell; a sort permutes an order map, never the texts.
// Usage and the XML form: docs/dstruct-string-array.md.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "vyrkestrum/foundation/types.h"
#include "vyrkestrum/host/classes.h"
#include "vyrkestrum/host/designer.h"
#include "vyrkestrum/host/export.h"
#include "vyrkestrum/host/textfile.h"
#include "vyrkestrum/host/types.h"

namespace vyr {

namespace detail {
struct StringArrayStore;
}

// Called by Sort for every text it compares: OutString arrives as a copy of InString and becomes the
// key the text is sorted by.
using TBeforeSortExchgEvent = std::function<void(TObject* Sender, const std::string& InString, std::string& OutString)>;

class VYR_API TStringArray : public TComponent {
  VYR_PUBLISHED  // the table: in the module's class_records.cpp
 public:
  // The class record the designer and the class registry know it by.
  static TComponentClass ClassInfo();
  // The size of one string page in bytes.
  static constexpr Integer PageSize = 32768;

  // One data column, one row, AllocRowsBy 10, one empty page. Raises EVYRDStructError when the
  // storage cannot be allocated.
  explicit TStringArray(TComponent* AOwner);
  ~TStringArray() override;

  // ---- Dimensions ----
  Integer NrOfColumns() const;
  Integer NrOfRows() const;
  Integer AllocRowsBy() const;
  void SetNrCols(Integer n);  // Resize(n, NrOfRows()), result dropped
  void SetNrRows(Integer n);  // Resize(NrOfColumns(), n), result dropped
  // Stored as given; a value below 1 counts as 1 when rows are allocated.
  void SetAllocRowsBy(Integer n);
  // False for a dimension below 1 or when the memory cannot be obtained (nothing then changes).
  // Any size change drops a pending sort order.
  Boolean Resize(Integer cols, Integer rows);
  // Appends one row; returns the new NrOfRows.
  Integer AddRow();

  // ---- Cells ----
  // "" outside the table or for a cell without text.
  std::string GetString(Integer col, Integer row) const;
  // Stores the first 255 characters of s; nothing outside the table. Fires OnChange.
  void SetString(Integer col, Integer row, const std::string& s);
  // The cell read as a number: blanks trimmed, commas taken as points, "" gives 0. Raises
  // EVYRDStructError "Class TStringArray: invalid numeric string: [col,row]: text" otherwise.
  Double GetAsNumber(Integer col, Integer row) const;
  // GetAsNumber clamped to -2147483647 .. 2147483647, rounded half to even.
  Integer GetAsInteger(Integer col, Integer row) const;
  // Every cell of columns 0 .. NrOfColumns gets s (one OnChange per cell); "" acts as Clear.
  void Fill(const std::string& s);
  // Empties every cell, the attributes and the order map; one page remains. No event.
  void Clear();
  // True when every cell of the column (any number; outside the table: true) is empty or blank.
  Boolean ColumnEmpty(Integer col) const;
  // The same over the data columns 1 .. NrOfColumns of a row.
  Boolean RowEmpty(Integer row) const;

  // ---- Attributes ----
  Byte GetRowAttrib(Integer row) const;  // 0 outside the rows
  void SetRowAttrib(Integer row, Byte b);
  Byte GetColAttrib(Integer col) const;  // 0 outside 1 .. NrOfColumns
  void SetColAttrib(Integer col, Byte b);

  // ---- Sorting through the order map ----
  // The physical row shown as logical row row; -1 outside the rows.
  Integer GetSortOrder(Integer row) const;
  // Sets one order-map entry when row and phys both lie in 1 .. NrOfRows. The map may pass through
  // states that are not permutations; operations that need one mend it first (see the docs).
  void SetSortOrder(Integer row, Integer phys);
  void Sort(Integer col1, Integer col2, Boolean ascending);
  // Comb sort by col1 and, on equal keys, col2 (when >= 1). ascending2 gives the secondary order
  // relative to the primary one: true = the same direction, false = the opposite one.
  void Sort(Integer col1, Integer col2, Boolean ascending, Boolean ascending2);
  void UnSort();
  // Makes the pending order physical; what GetString shows does not change.
  void CommitSorting();
  void BeforeSortExchange(const std::string& InString, std::string& OutString);

  // ---- Searching ----
  Boolean FindCell(const std::string& text, Boolean matchCase, Integer colFirst, Integer colLast, Integer rowFirst,
                   Integer rowLast, Integer& col, Integer& row) const;
  Boolean FindCellExact(const std::string& text, Boolean matchCase, Integer colFirst, Integer colLast, Integer rowFirst,
                        Integer rowLast, Integer& col, Integer& row) const;
  Boolean FindCellIntern(const std::string& text, Boolean matchCase, Integer colFirst, Integer colLast,
                         Integer rowFirst, Integer rowLast, Integer& col, Integer& row, Boolean exact) const;
  Boolean FindCellInSortedColumn(const std::string& text, Boolean matchCase, Integer col, Integer rowFirst,
                                 Integer rowLast, Boolean ascending, Integer& row) const;

  // ---- Rows and columns ----
  void InsertRow(Integer row);
  void RemoveRow(Integer row);
  void CopyRow(Integer src, Integer dst);
  void InsertColumn(Integer col);
  void RemoveColumn(Integer col);

  // ---- Page store ----
  // Packs the live texts of every page to its front. No event.
  void GarbageCollection();
  // The number of string pages (at least 1).
  Integer NrOfPages() const;
  // The 1-based position of the next free byte in page (1 .. NrOfPages); 0 outside.
  Integer PageFillPos(Integer page) const;

  void Changed();

  // ---- Copying ----
  void Assign(const TPersistent* Source) override;
  void AssignTo(TPersistent* Dest) const override;

  // ---- XML form (docs/dstruct-string-array.md) ----
  // Writes the table as a <stringarray> element, preceded by the XML declaration when withHeader.
  void WriteToOpenXMLFile(TextFile& File, Boolean withHeader, const std::string& dataId) const;
  // Reads the next <stringarray> element whose id matches dataId (ASCII case ignored; "" takes the
  // first one) from the file's position. False, with the array unchanged, when none is found or it
  // is malformed; true and one OnChange otherwise.
  Boolean ReadFromOpenXMLFile(TextFile& File, const std::string& dataId);
  void SaveAsXMLFile(const std::string& fileName, const std::string& dataId) const;
  Boolean LoadFromXMLFile(const std::string& fileName, const std::string& dataId);

  // ---- Events ----
  TNotifyEvent OnChange;
  TBeforeSortExchgEvent OnBeforeSortExchange;
  TOnPercentDoneEvent OnPercentDone;

 private:
  // Resize without its event; Fire tells whether Resize fires OnChange.
  Boolean ResizeQuiet(Integer cols, Integer rows, Boolean& Fire);
  // Fires OnChange Count times: a row or column operation reports its writes when it is done, so
  // that no handler runs while rows or columns are half moved.
  void ChangedTimes(Int64 Count);
  class SortKeys;

  std::unique_ptr<detail::StringArrayStore> F;
};

}  // namespace vyr
