// The registry editor's export format, as a tree of keys: read from either form the editor
// writes ("Windows Registry Editor Version 5.00" in UTF-16LE with a byte-order mark or in 8-bit
// text, and the older "REGEDIT4"), written as version 5.00 in UTF-16LE with a byte-order mark.
// The POSIX registry store keeps one such file per root key; the format code itself is the same
// on every platform.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "host/registry/registry_native.h"
#include "vyrkestrum/host/export.h"

namespace vyr::detail {

struct RegFileKey {
  std::u16string Name;
  std::vector<std::pair<std::u16string, RegValue>> Values;  // in the order they were set
  std::vector<RegFileKey> Subkeys;                          // sorted without regard to case

  // The subkey Name (case ignored) or nullptr; with Create it is added when missing.
  RegFileKey* Subkey(const std::u16string& Name, bool Create);
  // The key at Path ("A\B"; "" is this key) or nullptr; with Create every missing key is added.
  RegFileKey* Find(const std::u16string& Path, bool Create);
  const RegFileKey* Find(const std::u16string& Path) const { return const_cast<RegFileKey*>(this)->Find(Path, false); }
  // The value Name (case ignored) or nullptr.
  RegValue* Value(const std::u16string& Name);
  const RegValue* Value(const std::u16string& Name) const { return const_cast<RegFileKey*>(this)->Value(Name); }
  void SetValue(const std::u16string& Name, RegValue V);
  bool RemoveValue(const std::u16string& Name);
  // Removes the key at Path (not empty) with everything below it.
  bool Remove(const std::u16string& Path);
};

// Equal without regard to case (ASCII and Latin-1 letters).
bool SameRegName(const std::u16string& A, const std::u16string& B);
// Splits "A\B\C" at the backslashes.
std::vector<std::u16string> SplitRegPath(const std::u16string& Path);

// Reads File (its bytes) into Root, whose keys must all lie below the root key RootName
// ("HKEY_CURRENT_USER", any case). An empty file is an empty tree. False with Error ("line N:
// ...") when the file does not follow the format; Root is then unchanged. Deletion lines
// ("[-key]", "name"=-) are applied as the editor applies them on import; a value named twice
// keeps its first place and its last data. Time and memory are linear in the file's size.
bool ParseRegFile(const std::string& File, const std::u16string& RootName, RegFileKey& Root,
                          std::string& Error);

// The file for Root: header, then every key below the root in depth-first order (the root's own
// section only when it has values), a blank line after each; CR LF line ends. A text that the
// quoted form cannot carry (a line break or code 0 inside, no end mark) is written as hex(1).
std::string FormatRegFile(const RegFileKey& Root, const std::u16string& RootName);

}  // namespace vyr::detail
