// TAssocArray: text keys mapped to Variant values, with optional case-insensitive keys, look-up
// with conversion of the value, removal, and access to the entries by position (1-based).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "vyrkestrum/host/classes.h"
#include "vyrkestrum/host/streams.h"
#include "vyrkestrum/host/types.h"
#include "vyrkestrum/host/variant.h"

namespace vyr {

namespace detail {
class KeyIndex;
}

class TAssocArray : public TComponent {
 public:
  // Empty, Granularity 1024, IgnoreCase true, DataID "", room for 1024 entries.
  explicit TAssocArray(TComponent* AOwner);
  ~TAssocArray() override;

  Integer NumEntries() const { return FNumEntries; }
  // Entries the storage holds before it grows (at least NumEntries).
  Integer Capacity() const { return static_cast<Integer>(FKeys.size()); }

  // A text kept for the caller; only the constructor and Assign change it besides SetDataID.
  const std::string& DataID() const { return FDataID; }
  void SetDataID(const std::string& Value) { FDataID = Value; }
  // With IgnoreCase, Add stores keys in lower case (ASCII A..Z) and look-ups compare in lower
  // case; otherwise keys compare byte by byte. Changing it leaves the stored keys as they are.
  Boolean IgnoreCase() const { return FIgnoreCase; }
  void SetIgnoreCase(Boolean Value) { FIgnoreCase = Value; }
  // Entries added when the storage is full (below 0 counts as 0).
  Integer Granularity() const { return FGranularity; }
  void SetGranularity(Integer Value) { FGranularity = Value; }

  // Sets the value of Key, adding an entry at the end when Key is new.
  void Add(const std::string& Key, const Variant& Value);
  // Removes the entry of Key; the last entry takes its place. False when Key is not present.
  Boolean Remove(const std::string& Key);

  // The value of Key; Null when Key is not present.
  Variant Resolve(const std::string& Key) const;
  // The value's string form; "" when Key is missing or its value is Null.
  std::string ResolveAsString(const std::string& Key) const;
  // Numbers by the variant conversion, strings by the text number scanner (point or comma as
  // decimal separator, exponent allowed; "1,5" is 1.5); 0 for a missing key and other types.
  Double ResolveAsNumber(const std::string& Key) const;
  // Integers by the variant conversion, reals rounded (a half to even), strings by the decimal
  // integer scan ("42abc" is 42); 0 for a missing key and other types, Currency included.
  Integer ResolveAsInt(const std::string& Key) const;

  // Key and value of entry Index (1 .. NumEntries); outside: "" and a Variant holding "".
  std::string GetKeys(Integer Index) const;
  std::string Keys(Integer Index) const { return GetKeys(Index); }
  // Replaces the key of entry Index exactly as given (no lower-casing, no duplicate check: the
  // first of equal keys wins in look-ups). Nothing outside 1 .. NumEntries.
  void SetKeys(Integer Index, const std::string& Key);
  Variant GetValues(Integer Index) const;
  Variant Values(Integer Index) const { return GetValues(Index); }
  void SetValues(Integer Index, const Variant& Value);

  // No entries; the storage is made anew with room for Granularity entries.
  void Clear();

  // From a TAssocArray: entries, Granularity, IgnoreCase and DataID; room for exactly its
  // entries. Other sources: TPersistent::Assign.
  void Assign(const TPersistent* Source) override;
  void AssignTo(TPersistent* Dest) const override;

 private:
  // 0-based index of the first entry whose key equals Key under the case rule; -1 when none.
  Integer Find(const std::string& Key) const;
  const Variant* Lookup(const std::string& Key) const;

  Integer FNumEntries = 0;
  std::vector<Variant> FValues;
  std::vector<std::string> FKeys;
  Integer FGranularity = 1024;
  Boolean FIgnoreCase = true;
  std::string FDataID;
  std::unique_ptr<detail::KeyIndex> FIndex;
};

}  // namespace vyr
