// T2DArrayStack and TStringStack: bounded stacks of named two-dimensional Double arrays and of
// texts. Positions are 1-based from the bottom: 1 is the oldest entry, GetNumEntries() the top.
// Both keep copies of what they are given and never share storage with the caller.
// Usage: docs/dstruct-containers.md.
#pragma once
#include <string>
#include <vector>

#include "vyrkestrum/foundation/types.h"
#include "vyrkestrum/host/classes.h"
#include "vyrkestrum/host/designer.h"
#include "vyrkestrum/host/export.h"
#include "vyrkestrum/host/types.h"

namespace vyr {

class VYR_API T2DArrayStack : public TComponent {
  VYR_PUBLISHED  // the table: in the module's class_records.cpp
 public:
  // The class record the designer and the class registry know it by.
  static TComponentClass ClassInfo();
  // MaxSize 20, no entries.
  explicit T2DArrayStack(TComponent* AOwner = nullptr);

  // ---- Size ----
  Integer MaxSize() const { return FMaxSize; }
  // For 1 <= n <= 999: MaxSize = n and the stack is emptied (its slots released), also when n
  // equals the current size. Other values change nothing.
  void SetStackSize(Integer n);
  Integer GetNumEntries() const { return FNumEntries; }
  // NumEntries = 0; the slots keep their contents until overwritten.
  void Clear() { FNumEntries = 0; }

  // ---- Push and pop ----
  // Copies arr with its name onto the top; returns the new entry count, or -1 when the stack is
  // full (nothing stored). Every copy in and out has as many rows as its source, each row as long
  // as the source's first row, or as long as its own length where that is shorter (a ragged
  // source is never read past the end of a row); a source without rows gives an empty copy.
  Integer Push(const TDouble2DArray& arr, const std::string& name);
  Integer Push(const TDouble2DArray& arr) { return Push(arr, ""); }
  // Takes the top entry into arr and name; 0. On an empty stack arr and name become empty, -1.
  Integer Pop(TDouble2DArray& arr, std::string& name);
  Integer Pop(TDouble2DArray& arr);

  // ---- Access by position ----
  // A copy of the array at position i, 0; outside 1 .. NumEntries an empty arr and -1.
  Integer CloneArray(Integer i, TDouble2DArray& arr) const;
  // "" outside 1 .. NumEntries.
  std::string GetArrayName(Integer i) const;
  // Nothing outside 1 .. NumEntries.
  void SetArrayName(Integer i, const std::string& name);
  // The lowest position whose name equals name when both are taken in lower case (ASCII
  // letters only); 0 when none.
  Integer FindByName(const std::string& name) const;

 private:
  bool Holds(Integer i) const { return i >= 1 && i <= FNumEntries; }

  Integer FMaxSize = 0;
  std::vector<TDouble2DArray> FArrays;
  std::vector<std::string> FNames;
  Integer FNumEntries = 0;
};

class VYR_API TStringStack : public TComponent {
  VYR_PUBLISHED  // the table: in the module's class_records.cpp
 public:
  // The class record the designer and the class registry know it by.
  static TComponentClass ClassInfo();
  // MaxSize 20, no entries.
  explicit TStringStack(TComponent* AOwner = nullptr);

  Integer MaxSize() const { return FMaxSize; }
  // For 1 <= n <= 999: MaxSize = n and the stack is emptied; other values change nothing.
  void SetStackSize(Integer n);
  Integer GetNumEntries() const { return FNumEntries; }
  void Clear() { FNumEntries = 0; }

  // s onto the top; the new entry count, or -1 when the stack is full.
  Integer Push(const std::string& s);
  // The top text into s, 0; on an empty stack s = "" and -1.
  Integer Pop(std::string& s);
  // The text at position i into s, 0; outside 1 .. NumEntries s = "" and -1.
  Integer CloneString(Integer i, std::string& s) const;
  // The lowest position whose text matches s, 0 when none. partial: the text contains s
  // (an empty s is contained in nothing); otherwise the text equals s. ignoreCase: both are
  // compared in lower case (ASCII letters only).
  Integer FindString(const std::string& s, Boolean partial, Boolean ignoreCase) const;

 private:
  Integer FMaxSize = 0;
  std::vector<std::string> FTexts;
  Integer FNumEntries = 0;
};

}  // namespace vyr
