// The registry below TRegistry: a key opened on the system (registry_native_win32.cpp) or in the
// file store (registry_native_posix.cpp). Names and paths are UTF-16; values are the system's raw
// form, a type number and the data bytes (texts as UTF-16LE with their end mark).
#pragma once
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "vyrkestrum/host/types.h"

namespace vyr::detail {

// Value type numbers of the system.
enum : Cardinal { regNone = 0, regSz = 1, regExpandSz = 2, regBinary = 3, regDword = 4, regMultiSz = 7 };

struct RegValue {
  Cardinal Type = regNone;
  std::vector<Byte> Data;
  friend bool operator==(const RegValue&, const RegValue&) = default;
};

class NativeRegKey {
 public:
  virtual ~NativeRegKey() = default;
  // False when the value is missing.
  virtual bool Query(const std::u16string& Name, RegValue& Value) = 0;
  // False when the value cannot be written (the key is gone, read-only, or refuses the name).
  virtual bool Set(const std::u16string& Name, const RegValue& Value) = 0;
  virtual bool DeleteValue(const std::u16string& Name) = 0;
  // The names; false when the key cannot be read.
  virtual bool SubKeyNames(std::vector<std::u16string>& Names) = 0;
  virtual bool ValueNames(std::vector<std::u16string>& Names) = 0;
};

// Opens the key at Path below Root ("A\B"; "" is the root itself). With Create the key and its
// missing parents are made. nullptr when it does not exist or cannot be opened or made.
std::unique_ptr<NativeRegKey> OpenNativeRegKey(Cardinal Root, const std::u16string& Path, bool Create,
                                               bool Writable);
// Deletes the key at Path (not empty) with its subkeys and values; false when it cannot.
bool DeleteNativeRegKey(Cardinal Root, const std::u16string& Path);

// The POSIX store: how long a change waits for the lock another process holds, counted from the
// last change of the store file, before it raises ERegistryException (10 s unless a test
// shortens it).
void SetRegistryLockWait(std::chrono::milliseconds Wait);

// The text of a regSz / regExpandSz value's data: UTF-16LE up to the first code 0.
std::u16string RegDataText(const std::vector<Byte>& Data);
// The data of a text value: UTF-16LE with the end mark.
std::vector<Byte> RegTextData(const std::u16string& Text);

}  // namespace vyr::detail
