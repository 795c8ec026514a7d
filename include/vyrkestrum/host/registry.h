// TRegistry: keys and values of the system registry. Docs: docs/filesys-registry.md.
//
// Windows: the real registry through the system's wide-character calls; the library's
// Windows-1252 texts are converted on the way in and out.
// POSIX: a store of one file per root key in the registry editor's export format
// ("Windows Registry Editor Version 5.00", UTF-16LE with a byte-order mark), in the directory
// RegistryStoreDirectory(). Every change locks the file against other processes, reads it,
// changes it and replaces it in one step, so that no crash or concurrent writer loses data.
// Key names compare without regard to case on both platforms.
#pragma once
#include <memory>
#include <string>

#include "vyrkestrum/host/classes.h"
#include "vyrkestrum/host/export.h"
#include "vyrkestrum/host/stringlist.h"
#include "vyrkestrum/host/types.h"

namespace vyr {

// ---- Root keys --------------------------------------------------------------------------------
// <windows.h> defines the same names as macros; they are set aside while these are declared.
#pragma push_macro("HKEY_CLASSES_ROOT")
#pragma push_macro("HKEY_CURRENT_USER")
#pragma push_macro("HKEY_LOCAL_MACHINE")
#pragma push_macro("HKEY_USERS")
#undef HKEY_CLASSES_ROOT
#undef HKEY_CURRENT_USER
#undef HKEY_LOCAL_MACHINE
#undef HKEY_USERS
inline constexpr Cardinal HKEY_CLASSES_ROOT = 0x80000000u;
inline constexpr Cardinal HKEY_CURRENT_USER = 0x80000001u;
inline constexpr Cardinal HKEY_LOCAL_MACHINE = 0x80000002u;
inline constexpr Cardinal HKEY_USERS = 0x80000003u;
#pragma pop_macro("HKEY_USERS")
#pragma pop_macro("HKEY_LOCAL_MACHINE")
#pragma pop_macro("HKEY_CURRENT_USER")
#pragma pop_macro("HKEY_CLASSES_ROOT")

// The kind of a value: text, expandable text (kept unexpanded), a 32-bit integer, bytes.
// Every other kind of the system (multiple texts, 64-bit integers, ...) is rdUnknown.
enum TRegDataType { rdUnknown, rdString, rdExpandString, rdInteger, rdBinary };

namespace detail {
class NativeRegKey;
struct RegValue;
struct RegistryAccess;
}  // namespace detail

// ---- The registry object ----------------------------------------------------------------------
// Key paths are "A\B\C". A path that begins with "\" starts at the root key; any other path
// starts at the open key, or at the root key when none is open. A trailing "\" is ignored; an
// empty name between two "\" makes the path invalid (opening fails). Value operations act on the
// open key, or on the root key itself when none is open; the empty value name is the key's
// default value.
class VYR_API TRegistry : public TObject {
 public:
  // Root key HKEY_CURRENT_USER, no key open.
  TRegistry();
  ~TRegistry() override;

  Cardinal RootKey() const { return FRootKey; }
  // Closes the open key. An unknown root makes every open fail.
  void SetRootKey(Cardinal Value);
  // The path of the open key below the root, without leading "\"; "" when none is open.
  const std::string& CurrentPath() const { return FCurrentPath; }

  // Opens Key for reading and writing, creating it and its missing parents when CanCreate.
  // False when it does not exist (and may not be created) or cannot be opened; the key open
  // before then stays open.
  Boolean OpenKey(const std::string& Key, Boolean CanCreate);
  // Opens an existing key for reading only; writes to it raise ERegistryException.
  Boolean OpenKeyReadOnly(const std::string& Key);
  void CloseKey();

  Boolean KeyExists(const std::string& Key);
  Boolean ValueExists(const std::string& Name);
  // Deletes Key with all its subkeys and values; false when it does not exist, is the root
  // itself or cannot be deleted. Deleting the open key (or a parent of it) closes it.
  Boolean DeleteKey(const std::string& Key);
  // False when the value does not exist or cannot be deleted.
  Boolean DeleteValue(const std::string& Name);

  // Clear Strings, then add the names of the subkeys (sorted as the registry keeps them) or
  // of the values (in the registry's order). Nothing is added when the key is gone.
  void GetKeyNames(TStrings& Strings);
  void GetValueNames(TStrings& Strings);

  // rdUnknown also for a missing value.
  TRegDataType GetDataType(const std::string& Name);
  // Bytes of the value's data as stored (texts as UTF-16 with their end mark); -1 when missing.
  Integer GetDataSize(const std::string& Name);

  // A text or expandable text up to its first character of code 0; "" when the value is
  // missing. Characters outside Windows-1252 read as "?". Another kind raises
  // ERegistryException "Invalid data type for 'Name'".
  std::string ReadString(const std::string& Name);
  // Writes a text / expandable text value; a failure raises "Failed to set data for 'Name'".
  void WriteString(const std::string& Name, const std::string& Value);
  void WriteExpandString(const std::string& Name, const std::string& Value);
  // A missing value raises "Failed to get data for 'Name'", another kind "Invalid data type
  // for 'Name'".
  Integer ReadInteger(const std::string& Name);
  void WriteInteger(const std::string& Name, Integer Value);
  // Copies a binary (or unknown-kind) value into Buffer and returns its size; 0 when missing.
  // A value of another kind or larger than BufSize raises "Invalid data type for 'Name'".
  Integer ReadBinaryData(const std::string& Name, void* Buffer, Integer BufSize);
  // Writes BufSize bytes from Buffer as a binary value; a negative size raises.
  void WriteBinaryData(const std::string& Name, const void* Buffer, Integer BufSize);

 private:
  // The open key, or the root key itself when none is open (nullptr when it cannot be opened
  // for reading). A write to a read-only key or to a root that cannot be opened raises
  // ERegistryException.
  detail::NativeRegKey* Target(const std::string& Name, bool Write);
  friend struct detail::RegistryAccess;  // reads a value (names internal types: not exported)
  bool Resolve(const std::string& Key, std::string& Path) const;
  Boolean Open(const std::string& Key, bool CanCreate, bool Writable);
  void WriteText(const std::string& Name, const std::string& Value, Cardinal Type);

  Cardinal FRootKey = 0x80000001u;  // HKEY_CURRENT_USER (the name may be the system macro here)
  std::string FCurrentPath;
  std::unique_ptr<detail::NativeRegKey> FCurrentKey;
  std::unique_ptr<detail::NativeRegKey> FRootAccess;
  bool FCurrentWritable = false;
};

// ---- Where the POSIX store lives ---------------------------------------------------------------
// Dir may be a native or a library path; "" returns to the default,
// $XDG_CONFIG_HOME/vyrkestrum/registry (or ~/.config/vyrkestrum/registry). The directory is
// created (mode 0700) on the first change. On Windows the setting is kept but unused.
VYR_API void SetRegistryStoreDirectory(const std::string& Dir);
VYR_API std::string RegistryStoreDirectory();

}  // namespace vyr
