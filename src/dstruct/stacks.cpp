// The bounded stacks of named 2-D arrays and of texts.
#include "vyrkestrum/dstruct/stacks.h"

#include <algorithm>

#include "vyrkestrum/host/charcase.h"

namespace vyr {

namespace {

constexpr Integer MaxStackSize = 999;
constexpr Integer DefaultStackSize = 20;

// Sizes outside 1 .. 999 make SetStackSize return without any change.
bool ValidStackSize(Integer n) { return n >= 1 && n <= MaxStackSize; }

// Rows as long as the first row, a shorter row only as long as itself.
TDouble2DArray CopyOf(const TDouble2DArray& Source) {
  TDouble2DArray copy(Source.size());
  if (Source.empty()) return copy;
  // The first row sets the width. For example, rows of 3, 5 and 2 values copy as 3, 3 and 2
  // values; an empty Source gives an empty copy.
  const std::size_t width = Source.front().size();
  for (std::size_t r = 0; r < Source.size(); ++r) {
    const TDoubleArray& row = Source[r];
    copy[r].assign(row.begin(), row.begin() + static_cast<std::ptrdiff_t>(std::min(width, row.size())));
  }
  return copy;
}

// Positions are 1-based from the bottom of the stack, so position 1 lives in slot 0.
std::size_t Slot(Integer Position) { return static_cast<std::size_t>(Position - 1); }

}  // namespace

// ---- T2DArrayStack ----

T2DArrayStack::T2DArrayStack(TComponent* AOwner) : TComponent(AOwner) { SetStackSize(DefaultStackSize); }

// Both vectors are replaced, so any valid call, even with the current size, drops every entry.
void T2DArrayStack::SetStackSize(Integer n) {
  if (!ValidStackSize(n)) return;
  std::vector<TDouble2DArray> arrays(static_cast<std::size_t>(n));
  std::vector<std::string> names(static_cast<std::size_t>(n));
  FArrays.swap(arrays);
  FNames.swap(names);
  FMaxSize = n;
  FNumEntries = 0;
}

// Returns the new position, which is the new entry count, or -1 when the stack is full. The copy
// is built before any slot is touched, so a failure while copying leaves the stack as it was.
Integer T2DArrayStack::Push(const TDouble2DArray& arr, const std::string& name) {
  if (FNumEntries >= FMaxSize) return -1;
  TDouble2DArray copy = CopyOf(arr);
  std::string label = name;
  FArrays[Slot(FNumEntries + 1)].swap(copy);
  FNames[Slot(FNumEntries + 1)].swap(label);
  return ++FNumEntries;
}

// Returns 0, or -1 with both outputs cleared when the stack is empty.
Integer T2DArrayStack::Pop(TDouble2DArray& arr, std::string& name) {
  if (FNumEntries == 0) {
    arr.clear();
    name.clear();
    return -1;
  }
  // The slot leaves the entries, so its contents can be handed over instead of copied.
  arr = std::move(FArrays[Slot(FNumEntries)]);
  name = std::move(FNames[Slot(FNumEntries)]);
  // The moved-from slot is cleared so it holds an empty array rather than an unspecified state.
  FArrays[Slot(FNumEntries)].clear();
  FNames[Slot(FNumEntries)].clear();
  --FNumEntries;
  return 0;
}

Integer T2DArrayStack::Pop(TDouble2DArray& arr) {
  std::string name;
  return Pop(arr, name);
}

// CopyOf trims rows to the stored first row's width, as on Push.
Integer T2DArrayStack::CloneArray(Integer i, TDouble2DArray& arr) const {
  if (!Holds(i)) {
    arr.clear();
    return -1;
  }
  arr = CopyOf(FArrays[Slot(i)]);
  return 0;
}

std::string T2DArrayStack::GetArrayName(Integer i) const { return Holds(i) ? FNames[Slot(i)] : std::string(); }

void T2DArrayStack::SetArrayName(Integer i, const std::string& name) {
  if (Holds(i)) FNames[Slot(i)] = name;
}

// Compares with SameText from position 1 up; returns the lowest match, or 0 (not -1) when none.
Integer T2DArrayStack::FindByName(const std::string& name) const {
  for (Integer i = 1; i <= FNumEntries; ++i)
    if (SameText(FNames[Slot(i)], name)) return i;
  return 0;
}

// ---- TStringStack ----

TStringStack::TStringStack(TComponent* AOwner) : TComponent(AOwner) { SetStackSize(DefaultStackSize); }

void TStringStack::SetStackSize(Integer n) {
  if (!ValidStackSize(n)) return;
  std::vector<std::string> texts(static_cast<std::size_t>(n));
  FTexts.swap(texts);
  FMaxSize = n;
  FNumEntries = 0;
}

Integer TStringStack::Push(const std::string& s) {
  if (FNumEntries >= FMaxSize) return -1;
  FTexts[Slot(FNumEntries + 1)] = s;
  return ++FNumEntries;
}

// Returns 0, or -1 with s cleared when the stack is empty.
Integer TStringStack::Pop(std::string& s) {
  if (FNumEntries == 0) {
    s.clear();
    return -1;
  }
  s = std::move(FTexts[Slot(FNumEntries)]);
  FTexts[Slot(FNumEntries)].clear();
  --FNumEntries;
  return 0;
}

Integer TStringStack::CloneString(Integer i, std::string& s) const {
  if (i < 1 || i > FNumEntries) {
    s.clear();
    return -1;
  }
  s = FTexts[Slot(i)];
  return 0;
}

// A partial search for the empty text gives 0 at once, since every text would contain it. With
// ignoreCase, both the needle and each stored text go through LowerCase, and only the copies are
// compared. Returns the lowest matching position, or 0.
Integer TStringStack::FindString(const std::string& s, Boolean partial, Boolean ignoreCase) const {
  if (partial && s.empty()) return 0;
  const std::string wanted = ignoreCase ? LowerCase(s) : s;
  auto matches = [&](const std::string& text) { return partial ? text.find(wanted) != std::string::npos : text == wanted; };
  for (Integer i = 1; i <= FNumEntries; ++i) {
    const std::string& stored = FTexts[Slot(i)];
    if (ignoreCase ? matches(LowerCase(stored)) : matches(stored)) return i;
  }
  return 0;
}

}  // namespace vyr
