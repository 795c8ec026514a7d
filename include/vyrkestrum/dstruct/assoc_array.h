// TAssocArray: text keys mapped to Variant values, with optional case-insensitive keys, look-up
// with conversion of the value, removal, and access to the entries by position (1-based).
// Docs: docs/dstruct-tables.md
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "vyrkestrum/host/classes.h"
#include "vyrkestrum/host/designer.h"
#include "vyrkestrum/host/export.h"
#include "vyrkestrum/host/streams.h"
#include "vyrkestrum/host/types.h"
#include "vyrkestrum/host/variant.h"

namespace vyr {

namespace detail {
class KeyIndex;
}

class VYR_API TAssocArray : public TComponent {
  VYR_PUBLISHED  // the table: in the module's class_records.cpp
 public:
  // The class record the designer and the class registry know it by.
  static TComponentClass ClassInfo();
  // Empty, Granularity 1024, IgnoreCase true, DataID "", room for 1024 entries.
  explicit TAssocArray(TComponent* AOwner);
  ~TAssocArray() override;

  Integer NumEntries() const { return FNumEntries; }
  // Entries the storage holds before it grows (at least NumEntries, at most 2,147,483,647).
  Integer Capacity() const { return static_cast<Integer>(FKeys.size()); }

  // A text kept for the caller; only the constructor and Assign change it besides SetDataID.
  const std::string& DataID() const { return FDataID; }
  void SetDataID(const std::string& Value) { FDataID = Value; }
  // With IgnoreCase, Add stores keys in lower case (ASCII A..Z) and look-ups compare in lower
  // case; otherwise keys compare byte by byte. Changing it leaves the stored keys as they are.
  Boolean IgnoreCase() const { return FIgnoreCase; }
  void SetIgnoreCase(Boolean Value);
  // Entries added when the storage is full (below 0 counts as 0).
  Integer Granularity() const { return FGranularity; }
  void SetGranularity(Integer Value) { FGranularity = Value; }

  // Sets the value of Key, adding an entry at the end when Key is new. Storage that cannot be
  // had (a huge Granularity too) raises EOutOfMemory and leaves the entries as they were; so
  // does a 2,147,483,648th entry.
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

  // No entries; the storage is made anew with room for Granularity entries (EOutOfMemory when
  // that cannot be had: the array is then empty and grows again as entries are added).
  void Clear();

  // From a TAssocArray: entries, Granularity, IgnoreCase and DataID; room for exactly its
  // entries. Other sources: TPersistent::Assign.
  void Assign(const TPersistent* Source) override;
  void AssignTo(TPersistent* Dest) const override;

  // The entries as an XML element <assocarray id="DataID"> with one <entry key=".." type="..">
  // per entry, in order, written at the stream's position; with WithHeader an XML declaration
  // line comes first. Texts are escaped, reals are written so that they read back exactly.
  // Format: docs/dstruct-tables.md.
  void WriteToXMLStream(TStream& Stream, Boolean WithHeader, const std::string& DataID);
  // Reads from the stream's position (which must be able to seek back) up to the first
  // <assocarray> element whose id equals DataID without regard to ASCII case (any element when
  // DataID is empty) and replaces the entries by its own, keys and order exactly as written.
  // False when there is no such element (the array is then unchanged) or when an entry in it
  // was malformed (that entry is left out). The stream stays behind the element.
  Boolean ReadFromXMLStream(TStream& Stream, const std::string& DataID);
  // Adds every name=value attribute of an XML attribute text (as ScanForXMLAttrib reads them)
  // as a string entry, through Add; malformed text ends the scan.
  void AddXMLAttributes(const std::string& Attributes);

 private:
  // 0-based index of the first entry whose key equals Key under the case rule; -1 when none.
  Integer Find(const std::string& Key) const;
  const Variant* Lookup(const std::string& Key) const;
  // Appends an entry as it stands: no case rule, no look-up.
  void Append(std::string Key, Variant Value);

  Integer FNumEntries = 0;
  std::vector<Variant> FValues;
  std::vector<std::string> FKeys;
  Integer FGranularity = 1024;
  Boolean FIgnoreCase = true;
  std::string FDataID;
  std::unique_ptr<detail::KeyIndex> FIndex;
};

}  // namespace vyr
