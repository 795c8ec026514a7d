/*
 * TAssocArray maps string keys to Variant values in two parallel vectors, FKeys and FValues; only
 * their first FNumEntries slots are live, and spare slots are reserved in steps of FGranularity. A
 * detail::KeyIndex in FIndex finds a key's slot, so every change to FKeys goes through it as well:
 * Append inserts, Remove erases and moves, SetKeys erases and reinserts, and SetIgnoreCase, Assign
 * and Clear rebuild or empty it. Removal fills the hole with the last entry, so slot positions
 * shift, and the indexed Keys and Values accessors are 1-based.
 */
#include "vyrkestrum/dstruct/assoc_array.h"

#include <algorithm>
#include <limits>
#include <new>
#include <stdexcept>

#include "host/objects/assign_to.h"
#include "host/variant/variant_kinds.h"
#include "dstruct/key_index.h"
#include "dstruct/number_prefix.h"
#include "strings/number_readers.h"
#include "vyrkestrum/host/charcase.h"
#include "vyrkestrum/host/sysutils.h"

namespace vyr {

namespace {
// Spare slots added on each growth and kept after Clear.
constexpr Integer DefaultGranularity = 1024;
constexpr Integer MaxEntries = std::numeric_limits<Integer>::max();

// Storage for Length entries (at most MaxEntries); EOutOfMemory when it cannot be had.
template <class T>
void Reallocate(std::vector<T>& Items, std::size_t Length) {
  // resize keeps existing elements and default-constructs new ones; the length is clamped to
  // MaxEntries, and both allocation failures become EOutOfMemory so callers see one exception
  // type.
  try {
    Items.resize(std::min(Length, static_cast<std::size_t>(MaxEntries)));
  } catch (const std::bad_alloc&) {
    throw EOutOfMemory("Out of memory");
  } catch (const std::length_error&) {
    throw EOutOfMemory("Out of memory");
  }
}
}  // namespace

TAssocArray::TAssocArray(TComponent* AOwner)
    : TComponent(AOwner),
      FValues(DefaultGranularity),
      FKeys(DefaultGranularity),
      FGranularity(DefaultGranularity),
      FIndex(std::make_unique<detail::KeyIndex>()) {}

TAssocArray::~TAssocArray() = default;

void TAssocArray::SetIgnoreCase(Boolean Value) {
  if (Value == FIgnoreCase) return;
  FIgnoreCase = Value;
  // Stored keys are not rewritten; only the index is rebuilt under the new case mode.
  FIndex->Rebuild(FKeys, FNumEntries, FIgnoreCase);
}

Integer TAssocArray::Find(const std::string& Key) const { return FIndex->Find(Key, FKeys); }

const Variant* TAssocArray::Lookup(const std::string& Key) const {
  const Integer i = Find(Key);
  return i < 0 ? nullptr : &FValues[static_cast<size_t>(i)];
}

void TAssocArray::Add(const std::string& Key, const Variant& Value) {
  // With IgnoreCase the key is lowercased before lookup and storage; an existing key keeps its
  // slot and only its value is replaced.
  std::string key = FIgnoreCase ? LowerCase(Key) : Key;
  const Integer found = Find(key);
  if (found >= 0) {
    FValues[static_cast<size_t>(found)] = Value;
    return;
  }
  Append(std::move(key), Value);
}

void TAssocArray::Append(std::string Key, Variant Value) {
  if (FNumEntries == MaxEntries) throw EOutOfMemory("Out of memory: an associative array holds at most 2147483647 entries");
  const Integer count = FNumEntries + 1;
  if (static_cast<size_t>(count) > std::min(FKeys.size(), FValues.size())) {
    // Growth example: 1024 entries in 1024 slots, adding one gives count 1025 and a new length of
    // 1025 + 1024 = 2049; a negative FGranularity counts as 0, so growth is then one slot at a
    // time.
    const size_t length = static_cast<size_t>(count) + static_cast<size_t>(std::max(FGranularity, 0));
    Reallocate(FValues, length);  // when the keys then fail, the longer values do no harm
    Reallocate(FKeys, length);
  }
  const auto last = static_cast<size_t>(FNumEntries);
  FValues[last] = std::move(Value);
  // The index is told before the key is moved into its slot, since Key is still read here; if
  // Insert throws, FNumEntries is not raised, so the value just written stays outside the live
  // range.
  FIndex->Insert(FNumEntries, Key, FKeys);
  FKeys[last] = std::move(Key);
  FNumEntries = count;
}

Boolean TAssocArray::Remove(const std::string& Key) {
  const Integer found = Find(Key);
  if (found < 0) return false;
  const auto i = static_cast<size_t>(found);
  const auto last = static_cast<size_t>(FNumEntries - 1);
  // Swap with the last entry: erase the removed key, then tell the index that the last entry now
  // lives at found before the data moves. Example: keys a, b, c; removing a leaves c, b.
  FIndex->Erase(found, FKeys[i], FKeys);
  if (i != last) {
    FIndex->Move(FNumEntries - 1, found, FKeys[last], FKeys);
    FKeys[i] = std::move(FKeys[last]);
    FValues[i] = std::move(FValues[last]);
  }
  // Resetting the vacated slot frees its string and variant while the slot stays allocated as
  // spare.
  FKeys[last] = std::string();
  FValues[last] = Variant();
  --FNumEntries;
  return true;
}

Variant TAssocArray::Resolve(const std::string& Key) const {
  const Variant* v = Lookup(Key);
  return v ? *v : Null();
}

std::string TAssocArray::ResolveAsString(const std::string& Key) const {
  const Variant* v = Lookup(Key);
  return v ? VarToStr(*v) : std::string();
}

Double TAssocArray::ResolveAsNumber(const std::string& Key) const {
  const Variant* v = Lookup(Key);
  if (!v) return 0.0;
  const TVarType t = v->Type();
  // Integer, float and currency variants convert numerically, strings are scanned as number text,
  // and every other type gives 0, as a missing key does.
  if (detail::IsIntegerVarType(t) || detail::IsFloatVarType(t) || t == varCurrency) return static_cast<Double>(*v);
  return t == varString ? detail::ScanTextNumber(static_cast<std::string>(*v)) : 0.0;
}

Integer TAssocArray::ResolveAsInt(const std::string& Key) const {
  const Variant* v = Lookup(Key);
  if (!v) return 0;
  const TVarType t = v->Type();
  // The conversion of a float rounds a half to the even neighbour.
  if (detail::IsIntegerVarType(t) || detail::IsFloatVarType(t)) return static_cast<Integer>(*v);
  // Currency and the other types that are neither integer nor float give 0 here, unlike
  // ResolveAsNumber.
  if (t != varString) return 0;
  // ReadDecimal reads from a 1-based position.
  Integer pos = 1;
  return detail::ReadDecimal(static_cast<std::string>(*v), pos);
}

std::string TAssocArray::GetKeys(Integer Index) const {
  // Keys and Values are 1-based; an index outside 1..FNumEntries gives an empty string here, and
  // writes to it are ignored.
  if (Index < 1 || Index > FNumEntries) return std::string();
  return FKeys[static_cast<size_t>(Index - 1)];
}

void TAssocArray::SetKeys(Integer Index, const std::string& Key) {
  if (Index < 1 || Index > FNumEntries) return;
  std::string& slot = FKeys[static_cast<size_t>(Index - 1)];
  // The old key leaves the index before the slot changes and the new one enters after, so the
  // index matches the slot afterwards.
  FIndex->Erase(Index - 1, slot, FKeys);
  slot = Key;
  FIndex->Insert(Index - 1, slot, FKeys);
}

Variant TAssocArray::GetValues(Integer Index) const {
  // Out of range gives a variant holding an empty string, not Null as Resolve gives for a missing
  // key.
  if (Index < 1 || Index > FNumEntries) return Variant(std::string());
  return FValues[static_cast<size_t>(Index - 1)];
}

void TAssocArray::SetValues(Integer Index, const Variant& Value) {
  if (Index < 1 || Index > FNumEntries) return;
  FValues[static_cast<size_t>(Index - 1)] = Value;
}

void TAssocArray::Clear() {
  const auto length = static_cast<size_t>(std::max(FGranularity, 0));
  FKeys.clear();
  FValues.clear();
  // shrink_to_fit releases the old storage; then FGranularity fresh spare slots (none if it is
  // negative) are allocated.
  FKeys.shrink_to_fit();
  FValues.shrink_to_fit();
  FIndex->Clear();
  FNumEntries = 0;
  Reallocate(FKeys, length);
  Reallocate(FValues, length);
}

void TAssocArray::Assign(const TPersistent* Source) {
  const auto* other = dynamic_cast<const TAssocArray*>(Source);
  // Sources that are not a TAssocArray go to TComponent::Assign; assigning to itself does nothing.
  if (!other) {
    TComponent::Assign(Source);
    return;
  }
  if (other == this) return;
  const auto count = static_cast<size_t>(other->FNumEntries);
  // Only the live entries are copied, so capacity equals the count and the next Append grows the
  // vectors.
  FKeys.assign(other->FKeys.begin(), other->FKeys.begin() + static_cast<std::ptrdiff_t>(count));
  FValues.assign(other->FValues.begin(), other->FValues.begin() + static_cast<std::ptrdiff_t>(count));
  FKeys.shrink_to_fit();
  FValues.shrink_to_fit();
  FNumEntries = other->FNumEntries;
  FGranularity = other->FGranularity;
  FIgnoreCase = other->FIgnoreCase;
  FDataID = other->FDataID;
  // The index is rebuilt from the copied keys rather than copied.
  FIndex->Rebuild(FKeys, FNumEntries, FIgnoreCase);
}

void TAssocArray::AssignTo(TPersistent* Dest) const {
  // TComponent::AssignTo runs only when AssignToSameClass reports that it did not handle Dest.
  if (!detail::AssignToSameClass(*this, Dest)) TComponent::AssignTo(Dest);
}

}  // namespace vyr
