// String lists of the host layer: the abstract TStrings and the list TStringList.
// Indexes are 0-based, as in the classic list classes.
// Docs: docs/host.md
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "vyrkestrum/host/classes.h"
#include "vyrkestrum/host/export.h"
#include "vyrkestrum/host/streams.h"

namespace vyr {

// An index outside the list: "List index out of bounds (<index>)".
class VYR_API EStringListError : public Exception {
  using Exception::Exception;
};

class VYR_API TStrings : public TPersistent {
 public:
  virtual Integer Count() const = 0;
  // The string at Index; an index outside 0 .. Count - 1 raises EStringListError.
  virtual std::string Strings(Integer Index) const = 0;
  virtual void SetStrings(Integer Index, const std::string& S) = 0;
  // Inserts S before Index (0 .. Count).
  virtual void Insert(Integer Index, const std::string& S) = 0;
  virtual void Delete(Integer Index) = 0;
  virtual void Clear() = 0;

  // Appends S and returns its index.
  virtual Integer Add(const std::string& S);
  void AddStrings(const TStrings& Strings);
  // The index of the first string equal to S without regard to case (AnsiSameText), or -1.
  virtual Integer IndexOf(const std::string& S) const;

  // Every string followed by CR LF.
  std::string Text() const;
  // Replaces the strings by the lines of Value; a line ends at CR LF, LF or a lone CR, and a
  // last line without line end counts too.
  void SetText(const std::string& Value);

  // Reads the lines from Stream's position to its end. Lines that do not fit in memory raise
  // EOutOfMemory and leave the list empty.
  void LoadFromStream(TStream& Stream);
  // Writes Text() at Stream's position.
  void SaveToStream(TStream& Stream) const;
  // File errors raise EFOpenError / EFCreateError.
  void LoadFromFile(const std::string& FileName);
  void SaveToFile(const std::string& FileName) const;

  // Copies the strings of another TStrings; other sources go to the base class.
  void Assign(const TPersistent* Source) override;

 protected:
  [[noreturn]] void IndexError(Integer Index) const;
};

class TStringList;
// Compares the strings at Index1 and Index2: < 0, 0 or > 0.
using TStringListSortCompare = std::function<Integer(TStringList& List, Integer Index1, Integer Index2)>;

class VYR_API TStringList : public TStrings {
 public:
  TStringList() = default;

  Integer Count() const override { return static_cast<Integer>(FItems.size()); }
  std::string Strings(Integer Index) const override;
  void SetStrings(Integer Index, const std::string& S) override;
  void Insert(Integer Index, const std::string& S) override;
  void Delete(Integer Index) override;
  void Clear() override;
  Integer Add(const std::string& S) override;

  // Direct access, checked like Strings.
  const std::string& operator[](Integer Index) const;
  std::string& operator[](Integer Index);

  // Sorts by AnsiCompareText.
  void Sort();
  // Sorts with Compare, which receives indexes into this list as it stood when the sort began;
  // the list changes only when the sort is over. Any answers of Compare, even contradictory
  // ones, leave a permutation of the strings; equal strings keep their order.
  void CustomSort(const TStringListSortCompare& Compare);

 private:
  std::vector<std::string> FItems;
};

}  // namespace vyr
