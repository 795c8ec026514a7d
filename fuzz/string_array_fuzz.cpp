// TStringArray under arbitrary input. First byte even: the rest is a file for the XML reader; what
// it accepts must write and read back unchanged. Odd: the rest is a program of operations, each
// checked cell by cell against a plain model of the table (physical rows plus order map).
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <numeric>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "vyrkestrum/VYR_dstruct.h"

using namespace vyr;

namespace {

// Aborts the process when a condition fails, so the fuzzer records the failing input; no message
// is printed.
void Check(bool Condition) {
  if (!Condition) std::abort();
}

std::string TempName() { return vyr::fuzz::ScratchFilePath("vyr_string_array_fuzz_", ".xml"); }

// The file is closed whether or not the XML reader accepted it, and only the reader's result is
// returned.
bool ReadFile(TStringArray& A, const std::string& Name) {
  TextFile f;
  AssignFile(f, Name);
  Reset(f);
  const bool ok = A.ReadFromOpenXMLFile(f, "");
  CloseFile(f);
  return ok;
}

// The cells are compared from column 0, so the row-label column is covered too, and after them
// every row and column attribute.
void CheckSameCells(const TStringArray& A, const TStringArray& B) {
  Check(A.NrOfColumns() == B.NrOfColumns() && A.NrOfRows() == B.NrOfRows());
  for (Integer r = 1; r <= A.NrOfRows(); ++r) {
    Check(A.GetRowAttrib(r) == B.GetRowAttrib(r));
    for (Integer c = 0; c <= A.NrOfColumns(); ++c) Check(A.GetString(c, r) == B.GetString(c, r));
  }
  for (Integer c = 1; c <= A.NrOfColumns(); ++c) Check(A.GetColAttrib(c) == B.GetColAttrib(c));
}

// Only input the reader accepts is saved, over the same scratch file, and read back into a fresh
// table for comparison; the scratch file is removed on both paths.
void FuzzXml(const std::string& Input) {
  const std::string name = TempName();
  // The stream is a temporary destroyed at the end of the statement, so the file is flushed and
  // closed before ReadFile opens it.
  std::ofstream(name, std::ios::binary) << Input;
  TStringArray a(nullptr), b(nullptr);
  if (ReadFile(a, name)) {
    a.SaveAsXMLFile(name, "x");
    Check(ReadFile(b, name));
    CheckSameCells(a, b);
  }
  std::remove(name.c_str());
}

// The table as the operations define it.
struct Model {
  // The model starts as one column by one row, the shape CheckModel expects of a new TStringArray.
  Integer Cols = 1;
  // Rows are kept by physical slot, not by displayed position, and each holds Cols + 1 strings
  // because column 0 is a cell too.
  std::vector<std::vector<std::string>> Phys{std::vector<std::string>(2)};  // [slot - 1][column]
  // Indexed by physical slot, so a row's attribute follows its row when the display order changes.
  std::vector<Byte> RowAttr{0};
  std::vector<Byte> ColAttr{0};
  // Order[r - 1] is the 1-based physical slot shown at display row r.
  std::vector<Integer> Order{1};

  Integer Rows() const { return static_cast<Integer>(Phys.size()); }
  // R must be 1 .. Rows(); the displayed row is reached through Order.
  std::vector<std::string>& Row(Integer R) { return Phys[static_cast<size_t>(Order[static_cast<size_t>(R - 1)] - 1)]; }
  void Identity() { std::iota(Order.begin(), Order.end(), 1); }
  // Turns Order back into a permutation after SetSortOrder may have repeated a slot: each slot's
  // first use keeps it, later repeats take the unused slots in rising order. For example, {2, 2,
  // 2} becomes {2, 1, 3}.
  void Mend() {
    // Holds Phys.size() + 1 entries so slot numbers index it directly; entry 0 is unused.
    std::vector<bool> named(Phys.size() + 1);
    std::vector<size_t> broken;
    for (size_t i = 0; i < Order.size(); ++i)
      if (named[static_cast<size_t>(Order[i])])
        broken.push_back(i);
      else
        named[static_cast<size_t>(Order[i])] = true;
    size_t next = 1;
    for (size_t i : broken) {
      while (named[next]) ++next;
      Order[i] = static_cast<Integer>(next++);
    }
  }
  // Keeps the size but empties every cell and attribute and restores the identity order.
  void Clear() {
    for (auto& row : Phys) std::fill(row.begin(), row.end(), "");
    std::fill(RowAttr.begin(), RowAttr.end(), 0);
    std::fill(ColAttr.begin(), ColAttr.end(), 0);
    Identity();
  }
  void Resize(Integer C, Integer R) {
    // A request for the current size, or with a zero or negative dimension, leaves everything
    // alone, the order included; any other size resets the order even when only the columns
    // changed.
    if ((C == Cols && R == Rows()) || C <= 0 || R <= 0) return;
    Phys.resize(static_cast<size_t>(R));
    for (auto& row : Phys) row.resize(static_cast<size_t>(C) + 1);
    RowAttr.resize(static_cast<size_t>(R));
    ColAttr.resize(static_cast<size_t>(C));
    Order.resize(static_cast<size_t>(R));
    Cols = C;
    Identity();
  }
};

// Every comparison goes through the sort order: the cells of display row r against the slot Order
// maps r to, and the row attribute against that slot's attribute. It also asks for at least one
// page with a fill position of at least 1.
void CheckModel(const TStringArray& A, Model& M) {
  Check(A.NrOfColumns() == M.Cols && A.NrOfRows() == M.Rows());
  for (Integer r = 1; r <= M.Rows(); ++r) {
    Check(A.GetSortOrder(r) == M.Order[static_cast<size_t>(r - 1)]);
    Check(A.GetRowAttrib(r) == M.RowAttr[static_cast<size_t>(M.Order[static_cast<size_t>(r - 1)] - 1)]);
    for (Integer c = 0; c <= M.Cols; ++c) Check(A.GetString(c, r) == M.Row(r)[static_cast<size_t>(c)]);
  }
  for (Integer c = 1; c <= M.Cols; ++c) Check(A.GetColAttrib(c) == M.ColAttr[static_cast<size_t>(c - 1)]);
  Check(A.NrOfPages() >= 1 && A.PageFillPos(1) >= 1);
}

// Reads the operation program byte by byte; once the bytes run out every read yields 0, so a
// cut-short operation still gets arguments and More() then ends the loop.
class Program {
 public:
  explicit Program(const std::string& Bytes) : FBytes(Bytes) {}
  bool More() const { return FPos < FBytes.size(); }
  Integer Byte() { return More() ? static_cast<unsigned char>(FBytes[FPos++]) : 0; }
  // A number from Lo to Hi.
  Integer In(Integer Lo, Integer Hi) { return Lo + Byte() % (Hi - Lo + 1); }
  // One time in four the text is 200 to 300 characters, longer than the 255 that Cut keeps;
  // otherwise it is 0 to 12. Its characters run from 'A' to 'h'.
  std::string Text() {
    const Integer n = Byte() % 4 == 0 ? In(200, 300) : In(0, 12);
    std::string s;
    for (Integer i = 0; i < n; ++i) s += static_cast<char>('A' + (Byte() % 40));
    return s;
  }

 private:
  // This is a reference, so the string must outlive the Program; FuzzOperations keeps Input alive
  // for the whole loop.
  const std::string& FBytes;
  size_t FPos = 0;
};

// Models a cell keeping at most 255 characters by truncating in place; it always returns true so
// it can end an && condition.
bool Cut(std::string& S) {
  if (S.size() > 255) S.resize(255);
  return true;
}

// A three-way comparison after LowerCase, the case-folded order the Sort check expects.
int FoldedCompare(const std::string& A, const std::string& B) {
  std::string a = LowerCase(A), b = LowerCase(B);
  return a < b ? -1 : (a > b ? 1 : 0);
}

// Cells, sizes, fills and attributes.
void CellStep(Integer Op, TStringArray& a, Model& m, Program& p) {
  // The bounds are read before the operation, so the model is updated against the table's size as
  // it was.
  const Integer rows = m.Rows(), cols = m.Cols;
  switch (Op) {
    case 0: {
      // Both indexes reach one past each valid end so that out-of-range calls are tried; the model
      // changes only for c in 0 .. cols and r in 1 .. rows.
      const Integer c = p.In(-1, cols + 1), r = p.In(0, rows + 1);
      std::string s = p.Text();
      a.SetString(c, r, s);
      if (c >= 0 && c <= cols && r >= 1 && r <= rows && Cut(s)) m.Row(r)[static_cast<size_t>(c)] = s;
      break;
    }
    case 1: {
      const Integer c = p.In(0, 6), r = p.In(0, 40);
      a.Resize(c, r);
      m.Resize(c, r);
      break;
    }
    case 12: {
      std::string s = p.Text();
      a.Fill(s);  // "" clears
      // An empty fill is modelled as Clear, which also zeroes the attributes and resets the order;
      // a non-empty fill writes every cell, column 0 included, and leaves the attributes.
      if (s.empty())
        m.Clear();
      else if (Cut(s))
        for (Integer r = 1; r <= rows; ++r) std::fill(m.Row(r).begin(), m.Row(r).end(), s);
      break;
    }
    case 13:
      a.Clear();
      m.Clear();
      break;
    case 14: {
      const Integer r = p.In(0, rows + 1);
      const auto b = static_cast<vyr::Byte>(p.Byte());
      a.SetRowAttrib(r, b);
      // The attribute goes to the physical slot shown at row r.
      if (r >= 1 && r <= rows) m.RowAttr[static_cast<size_t>(m.Order[static_cast<size_t>(r - 1)] - 1)] = b;
      break;
    }
    case 15: {
      const Integer c = p.In(-1, cols + 1);
      const auto b = static_cast<vyr::Byte>(p.Byte());
      a.SetColAttrib(c, b);
      if (c >= 1 && c <= cols) m.ColAttr[static_cast<size_t>(c - 1)] = b;
      break;
    }
    // Reached only for op 16. The table is copied with Assign, the copy is checked, and then it is
    // assigned back, so Assign must carry cells, attributes and order in both directions.
    default: {
      TStringArray copy(nullptr);
      copy.Assign(&a);
      CheckModel(copy, m);
      a.Assign(&copy);
      break;
    }
  }
}

// Rows and columns inserted and removed.
void StructureStep(Integer Op, TStringArray& a, Model& m, Program& p) {
  const Integer rows = m.Rows(), cols = m.Cols;
  switch (Op) {
    case 2: {
      const Integer r = p.In(0, rows + 1);
      a.InsertRow(r);
      // An insert outside 1 .. rows must leave the table as it was.
      if (r < 1 || r > rows) break;
      // Any repeated slots are resolved first, because the slot arithmetic below needs Order to be
      // a permutation.
      m.Mend();
      // The new row takes the physical slot of the row shown at r, and every later slot number
      // rises by one. For example, Order {2, 1} with r = 1 becomes {2, 3, 1}.
      const Integer slot = m.Order[static_cast<size_t>(r - 1)];
      m.Phys.insert(m.Phys.begin() + (slot - 1), std::vector<std::string>(static_cast<size_t>(cols) + 1));
      m.RowAttr.insert(m.RowAttr.begin() + (slot - 1), 0);
      for (Integer& o : m.Order)
        if (o >= slot) ++o;
      m.Order.insert(m.Order.begin() + (r - 1), slot);
      break;
    }
    case 3: {
      const Integer r = p.In(0, rows + 1);
      a.RemoveRow(r);
      if (r < 1 || r > rows) break;
      // Removing the only row leaves one empty row with attribute 0 instead of no rows.
      if (rows == 1) {
        m.Phys[0].assign(static_cast<size_t>(cols) + 1, "");
        m.RowAttr[0] = 0;
        break;
      }
      m.Mend();
      // The row shown at r is removed from its physical slot, and every later slot number falls by
      // one.
      const Integer slot = m.Order[static_cast<size_t>(r - 1)];
      m.Phys.erase(m.Phys.begin() + (slot - 1));
      m.RowAttr.erase(m.RowAttr.begin() + (slot - 1));
      m.Order.erase(m.Order.begin() + (r - 1));
      for (Integer& o : m.Order)
        if (o > slot) --o;
      break;
    }
    case 4: {
      const Integer c = p.In(0, cols + 1);
      a.InsertColumn(c);
      if (c < 1 || c > cols) break;
      // Index c of a physical row is column c, so the empty cell lands before the old column c;
      // any column insert resets the order.
      for (auto& row : m.Phys) row.insert(row.begin() + c, "");
      m.ColAttr.insert(m.ColAttr.begin() + (c - 1), 0);
      ++m.Cols;
      m.Identity();
      break;
    }
    case 5: {
      const Integer c = p.In(0, cols + 1);
      a.RemoveColumn(c);
      if (c < 1 || c > cols) break;
      // Removing the only column empties it but keeps one column; column 0 keeps its text.
      if (cols == 1) {
        for (auto& row : m.Phys) row[1].clear();
        m.ColAttr[0] = 0;
        break;
      }
      for (auto& row : m.Phys) row.erase(row.begin() + c);
      m.ColAttr.erase(m.ColAttr.begin() + (c - 1));
      --m.Cols;
      m.Identity();
      break;
    }
  }
}

// Row copies and the sort order.
void OrderStep(Integer Op, TStringArray& a, Model& m, Program& p) {
  const Integer rows = m.Rows(), cols = m.Cols;
  switch (Op) {
    case 6: {
      const Integer from = p.In(0, rows + 1), to = p.In(0, rows + 1);
      a.CopyRow(from, to);
      if (from < 1 || from > rows || to < 1 || to > rows) break;
      // Both rows are display positions, mapped through Order to slots; the cells are copied with
      // the attribute, and from == to changes nothing.
      const Integer f = m.Order[static_cast<size_t>(from - 1)], t = m.Order[static_cast<size_t>(to - 1)];
      m.Phys[static_cast<size_t>(t - 1)] = m.Phys[static_cast<size_t>(f - 1)];
      m.RowAttr[static_cast<size_t>(t - 1)] = m.RowAttr[static_cast<size_t>(f - 1)];
      break;
    }
    case 7: {
      const Integer r = p.In(0, rows + 1), slot = p.In(0, rows + 1);
      a.SetSortOrder(r, slot);
      // The slot is stored as given even if another row already shows it; Mend resolves the
      // repeats before the next structural change or commit.
      if (r >= 1 && r <= rows && slot >= 1 && slot <= rows) m.Order[static_cast<size_t>(r - 1)] = slot;
      break;
    }
    case 8: {
      const Integer c1 = p.In(-1, cols + 1), c2 = p.In(-1, cols + 1);
      const bool asc = p.Byte() & 1, asc2 = p.Byte() & 1;
      a.Sort(c1, c2, asc, asc2);
      // The model does not predict the sort; it adopts the table's order and then checks
      // neighbouring rows. Column c1 must be in folded order, rising when asc is set. Where the c1
      // values tie and c2 is at least 1, c2 must rise when asc2 equals asc and fall when they
      // differ.
      for (Integer r = 1; r <= rows; ++r) m.Order[static_cast<size_t>(r - 1)] = a.GetSortOrder(r);
      for (Integer r = 2; r <= rows; ++r) {
        const int k = FoldedCompare(a.GetString(c1, r - 1), a.GetString(c1, r));
        Check(asc ? k <= 0 : k >= 0);
        if (k == 0 && c2 >= 1) {
          const int k2 = FoldedCompare(a.GetString(c2, r - 1), a.GetString(c2, r));
          Check(asc == asc2 ? k2 <= 0 : k2 >= 0);
        }
      }
      break;
    }
    case 9:
      a.UnSort();
      m.Identity();
      break;
    case 10: {
      // The physical rows are rewritten in display order, after Mend, and the order becomes the
      // identity, so the displayed cells do not change.
      a.CommitSorting();
      m.Mend();
      std::vector<std::vector<std::string>> phys;
      std::vector<Byte> attr;
      for (Integer o : m.Order) {
        phys.push_back(m.Phys[static_cast<size_t>(o - 1)]);
        attr.push_back(m.RowAttr[static_cast<size_t>(o - 1)]);
      }
      m.Phys = phys;
      m.RowAttr = attr;
      m.Identity();
      break;
    }
    case 11:
      // The model is left as it is, so the check that follows requires garbage collection not to
      // change anything visible.
      a.GarbageCollection();
      break;
  }
}

void FuzzOperations(const std::string& Input) {
  TStringArray a(nullptr);
  Model m;
  Program p(Input);
  while (p.More()) {
    // Op 2–5 changes structure, 6–11 copies rows or changes the order, and every other op goes to
    // CellStep; the full model check runs after each one.
    const Integer op = p.Byte() % 17;
    if (op >= 2 && op <= 5)
      StructureStep(op, a, m, p);
    else if (op >= 6 && op <= 11)
      OrderStep(op, a, m, p);
    else
      CellStep(op, a, m, p);
    CheckModel(a, m);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  // With no bytes there is no mode byte to read.
  if (Size == 0) return 0;
  const std::string input(reinterpret_cast<const char*>(Data + 1), Size - 1);
  if (Data[0] % 2 == 0)
    FuzzXml(input);
  else
    FuzzOperations(input);
  return 0;
}
