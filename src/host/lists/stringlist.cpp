/*
 * Implements a list of strings. TStrings' own methods (Add, AddStrings, IndexOf, Text, SetText,
 * loading, saving and Assign) work only through Count, Strings, Insert and Clear. TStringList
 * keeps the strings in FItems and checks every index against Count. Sorting arranges a vector of
 * indices with a stable merge sort and then moves the strings into that order in one pass.
 */
#include "vyrkestrum/host/stringlist.h"

#include <new>
#include <numeric>

#include "host/files/safe_save.h"
#include "vyrkestrum/host/charcase.h"

namespace vyr {

namespace {

// Stable merge sort of Order by Less; every index it touches is bounds-checked by the loops
// themselves, so a contradictory Less can only yield some permutation.
template <class TLess>
void MergeSort(std::vector<Integer>& Order, TLess Less) {
  // Each pass merges runs of width from Order into scratch, then swaps the two buffers; for n = 5
  // the widths are 1, 2 and 4, so there are three passes.
  std::vector<Integer> scratch(Order.size());
  const size_t n = Order.size();
  for (size_t width = 1; width < n; width *= 2) {
    for (size_t lo = 0; lo < n; lo += 2 * width) {
      const size_t mid = std::min(lo + width, n), hi = std::min(lo + 2 * width, n);
      // A value is taken from the right run only when strictly less, so equal strings keep their
      // original order and the sort is stable.
      size_t i = lo, j = mid, k = lo;
      while (i < mid && j < hi) scratch[k++] = Less(Order[j], Order[i]) ? Order[j++] : Order[i++];
      while (i < mid) scratch[k++] = Order[i++];
      while (j < hi) scratch[k++] = Order[j++];
    }
    // Each pass writes every slot of scratch, so the stale contents the swap leaves behind never
    // reach the result.
    Order.swap(scratch);
  }
}

}  // namespace

// --- TStrings ---

void TStrings::IndexError(Integer Index) const {
  throw EStringListError("List index out of bounds (" + std::to_string(Index) + ")");
}

Integer TStrings::Add(const std::string& S) {
  const Integer index = Count();
  Insert(index, S);
  return index;
}

void TStrings::AddStrings(const TStrings& Strings) {
  const Integer n = Strings.Count();
  for (Integer i = 0; i < n; ++i) Add(Strings.Strings(i));
}

// The comparison ignores case through AnsiSameText; the first match wins.
Integer TStrings::IndexOf(const std::string& S) const {
  const Integer n = Count();
  for (Integer i = 0; i < n; ++i)
    if (AnsiSameText(Strings(i), S)) return i;
  return -1;
}

// Every string, the last one included, ends in CRLF, so an empty list gives "" and a list holding
// one empty string gives "\r\n".
std::string TStrings::Text() const {
  std::string result;
  const Integer n = Count();
  for (Integer i = 0; i < n; ++i) {
    result += Strings(i);
    result += "\r\n";
  }
  return result;
}

void TStrings::SetText(const std::string& Value) {
  Clear();
  size_t start = 0;
  while (start < Value.size()) {
    size_t end = Value.find_first_of("\r\n", start);
    if (end == std::string::npos) end = Value.size();
    Add(Value.substr(start, end - start));
    // CR, LF or CRLF ends a line; "a\r\n\nb" yields "a", "", "b", and a trailing line break adds
    // no empty string because the loop then stops.
    start = end;
    if (start < Value.size() && Value[start] == '\r') ++start;
    if (start < Value.size() && Value[start] == '\n') ++start;  // LF alone, or after CR
  }
}

void TStrings::LoadFromStream(TStream& Stream) {
  try {
    std::string text;
    // The reserve is only a hint; reading goes on until Read returns 0.
    const Int64 left = Stream.Size() - Stream.Position();
    if (left > 0) text.reserve(static_cast<size_t>(left));
    char chunk[64 * 1024];
    for (Integer n; (n = Stream.Read(chunk, sizeof chunk)) > 0;) text.append(chunk, static_cast<size_t>(n));
    SetText(text);
  } catch (const std::bad_alloc&) {
    // The list is emptied so that a failed load never leaves it half filled.
    Clear();
    throw EOutOfMemory("Out of memory: too many lines to load");
  }
}

void TStrings::SaveToStream(TStream& Stream) const {
  const std::string text = Text();
  TStringStream source(text);
  Stream.CopyFrom(source, 0);
}

void TStrings::LoadFromFile(const std::string& FileName) {
  TFileStream file(FileName, fmOpenRead | fmShareDenyWrite);
  LoadFromStream(file);
}

void TStrings::SaveToFile(const std::string& FileName) const {
  // Through a scratch file that then replaces the old file: a failure leaves the old file whole.
  detail::SaveWholeFile(FileName, Text());
}

void TStrings::Assign(const TPersistent* Source) {
  if (const auto* other = dynamic_cast<const TStrings*>(Source)) {
    // Without this check, Clear would empty the source before it is copied.
    if (other == this) return;
    Clear();
    AddStrings(*other);
    return;
  }
  TPersistent::Assign(Source);
}

// --- TStringList ---

std::string TStringList::Strings(Integer Index) const { return (*this)[Index]; }

void TStringList::SetStrings(Integer Index, const std::string& S) { (*this)[Index] = S; }

const std::string& TStringList::operator[](Integer Index) const {
  if (Index < 0 || Index >= Count()) IndexError(Index);
  return FItems[static_cast<size_t>(Index)];
}

std::string& TStringList::operator[](Integer Index) {
  if (Index < 0 || Index >= Count()) IndexError(Index);
  return FItems[static_cast<size_t>(Index)];
}

void TStringList::Insert(Integer Index, const std::string& S) {
  if (Index < 0 || Index > Count()) IndexError(Index);
  FItems.insert(FItems.begin() + Index, S);
}

void TStringList::Delete(Integer Index) {
  if (Index < 0 || Index >= Count()) IndexError(Index);
  FItems.erase(FItems.begin() + Index);
}

void TStringList::Clear() { FItems.clear(); }

// Appends directly, without the bounds check in Insert, and returns the new last index.
Integer TStringList::Add(const std::string& S) {
  FItems.push_back(S);
  return Count() - 1;
}

void TStringList::Sort() {
  CustomSort([](TStringList& List, Integer A, Integer B) { return AnsiCompareText(List[A], List[B]); });
}

void TStringList::CustomSort(const TStringListSortCompare& Compare) {
  const Integer n = Count();
  if (n < 2 || !Compare) return;
  std::vector<Integer> order(static_cast<size_t>(n));
  std::iota(order.begin(), order.end(), 0);
  // Compare gets the list and two original indices; FItems is not reordered until the sort ends,
  // so those indices stay valid.
  MergeSort(order, [&](Integer A, Integer B) { return Compare(*this, A, B) < 0; });
  // A comparison that changed the list leaves it as it made it.
  if (Count() != n) return;
  std::vector<std::string> sorted;
  sorted.reserve(FItems.size());
  // With order {2, 0, 1} over {"b", "c", "a"}, sorted becomes {"a", "b", "c"}.
  for (const Integer i : order) sorted.push_back(std::move(FItems[static_cast<size_t>(i)]));
  FItems.swap(sorted);
}

}  // namespace vyr
