// TRegistry over the platform's registry keys: path resolution, data kinds and conversions.
#include "vyrkestrum/host/registry.h"

#include <cstring>

#include "host/encoding/ansi_codepage.h"
#include "host/registry/registry_native.h"
#include "vyrkestrum/host/charcase.h"

namespace vyr {

namespace {

using detail::RegValue;

// The message reads What, then the name in single quotes.
[[noreturn]] void Fail(const char* What, const std::string& Name) {
  throw ERegistryException(std::string(What) + " '" + Name + "'");
}

constexpr const char* kGetFailed = "Failed to get data for";
constexpr const char* kSetFailed = "Failed to set data for";
constexpr const char* kBadType = "Invalid data type for";

TRegDataType KindOf(const RegValue& V) {
  switch (V.Type) {
    case detail::regSz:
      return rdString;
    case detail::regExpandSz:
      return rdExpandString;
    case detail::regDword:
      // A DWORD counts as an integer only at exactly four bytes; other sizes come out as unknown.
      return V.Data.size() == 4 ? rdInteger : rdUnknown;
    case detail::regBinary:
      return rdBinary;
    default:
      return rdUnknown;
  }
}

void FillNames(TStrings& Strings, const std::vector<std::u16string>& Names) {
  for (const auto& name : Names) Strings.Add(detail::Utf16ToAnsi(name));
}

}  // namespace

TRegistry::TRegistry() = default;
TRegistry::~TRegistry() = default;

void TRegistry::SetRootKey(Cardinal Value) {
  // Closes the open key and drops the cached root handle, so later calls work on the new root.
  CloseKey();
  FRootAccess.reset();
  FRootKey = Value;
}

// A leading backslash means a path from the root; otherwise the path is relative to the open key.
// One trailing backslash is removed, and a remaining leading backslash, a doubled one or a NUL is
// rejected. Example: with "Software\App" open, "Sub\" resolves to "Software\App\Sub".
bool TRegistry::Resolve(const std::string& Key, std::string& Path) const {
  std::string path;
  if (!Key.empty() && Key[0] == '\\')
    path = Key.substr(1);
  else if (FCurrentKey && !FCurrentPath.empty())
    path = Key.empty() ? FCurrentPath : FCurrentPath + "\\" + Key;
  else
    path = Key;
  if (!path.empty() && path.back() == '\\') path.pop_back();
  if (!path.empty() && path.front() == '\\') return false;
  if (path.find("\\\\") != std::string::npos || path.find('\0') != std::string::npos) return false;
  Path = std::move(path);
  return true;
}

// On failure the currently open key stays as it was.
Boolean TRegistry::Open(const std::string& Key, bool CanCreate, bool Writable) {
  std::string path;
  if (!Resolve(Key, path)) return false;
  auto key = detail::OpenNativeRegKey(FRootKey, detail::AnsiToUtf16(path), CanCreate, Writable);
  if (!key) return false;
  FCurrentKey = std::move(key);
  FCurrentPath = std::move(path);
  FCurrentWritable = Writable;
  return true;
}

Boolean TRegistry::OpenKey(const std::string& Key, Boolean CanCreate) { return Open(Key, CanCreate, true); }
Boolean TRegistry::OpenKeyReadOnly(const std::string& Key) { return Open(Key, false, false); }

void TRegistry::CloseKey() {
  FCurrentKey.reset();
  FCurrentPath.clear();
  FCurrentWritable = false;
}

Boolean TRegistry::KeyExists(const std::string& Key) {
  std::string path;
  // Opens a read-only handle only to test it, then drops it.
  return Resolve(Key, path) && detail::OpenNativeRegKey(FRootKey, detail::AnsiToUtf16(path), false, false) != nullptr;
}

Boolean TRegistry::DeleteKey(const std::string& Key) {
  std::string path;
  if (!Resolve(Key, path) || path.empty()) return false;
  // The open key goes with it when it lies inside the deleted tree.
  const std::string inside = AnsiLowerCase(FCurrentPath + "\\");
  if (FCurrentKey && inside.compare(0, path.size() + 1, AnsiLowerCase(path + "\\")) == 0) CloseKey();
  return detail::DeleteNativeRegKey(FRootKey, detail::AnsiToUtf16(path));
}

// Without an open key, the root itself is opened and held in FRootAccess until the next call. A
// write to a read-only or unopenable target throws, while a read may return null.
detail::NativeRegKey* TRegistry::Target(const std::string& Name, bool Write) {
  if (FCurrentKey) {
    if (Write && !FCurrentWritable) Fail(kSetFailed, Name);
    return FCurrentKey.get();
  }
  FRootAccess = detail::OpenNativeRegKey(FRootKey, u"", false, Write);
  if (!FRootAccess && Write) Fail(kSetFailed, Name);
  return FRootAccess.get();
}

namespace detail {
struct RegistryAccess {
  // Gives false when there is no target key or no such value.
  static bool Query(TRegistry& R, const std::string& Name, RegValue& Value) {
    detail::NativeRegKey* key = R.Target(Name, false);
    return key && key->Query(detail::AnsiToUtf16(Name), Value);
  }
};
}  // namespace detail

Boolean TRegistry::ValueExists(const std::string& Name) {
  RegValue v;
  return detail::RegistryAccess::Query(*this, Name, v);
}

Boolean TRegistry::DeleteValue(const std::string& Name) {
  // Returns false rather than throwing on a read-only open key.
  if (FCurrentKey && !FCurrentWritable) return false;
  detail::NativeRegKey* key =
      FCurrentKey ? FCurrentKey.get() : (FRootAccess = detail::OpenNativeRegKey(FRootKey, u"", false, true)).get();
  return key && key->DeleteValue(detail::AnsiToUtf16(Name));
}

void TRegistry::GetKeyNames(TStrings& Strings) {
  Strings.Clear();
  std::vector<std::u16string> names;
  detail::NativeRegKey* key = Target("", false);
  if (key && key->SubKeyNames(names)) FillNames(Strings, names);
}

void TRegistry::GetValueNames(TStrings& Strings) {
  Strings.Clear();
  std::vector<std::u16string> names;
  detail::NativeRegKey* key = Target("", false);
  if (key && key->ValueNames(names)) FillNames(Strings, names);
}

TRegDataType TRegistry::GetDataType(const std::string& Name) {
  RegValue v;
  return detail::RegistryAccess::Query(*this, Name, v) ? KindOf(v) : rdUnknown;
}

Integer TRegistry::GetDataSize(const std::string& Name) {
  RegValue v;
  // -1 when the value is missing.
  return detail::RegistryAccess::Query(*this, Name, v) ? static_cast<Integer>(v.Data.size()) : -1;
}

std::string TRegistry::ReadString(const std::string& Name) {
  RegValue v;
  // A missing value gives "", but a value of another kind throws.
  if (!detail::RegistryAccess::Query(*this, Name, v)) return std::string();
  if (v.Type != detail::regSz && v.Type != detail::regExpandSz) Fail(kBadType, Name);
  return detail::Utf16ToAnsi(detail::RegDataText(v.Data));
}

void TRegistry::WriteText(const std::string& Name, const std::string& Value, Cardinal Type) {
  const RegValue v{Type, detail::RegTextData(detail::AnsiToUtf16(Value))};
  if (!Target(Name, true)->Set(detail::AnsiToUtf16(Name), v)) Fail(kSetFailed, Name);
}

void TRegistry::WriteString(const std::string& Name, const std::string& Value) {
  WriteText(Name, Value, detail::regSz);
}
void TRegistry::WriteExpandString(const std::string& Name, const std::string& Value) {
  WriteText(Name, Value, detail::regExpandSz);
}

Integer TRegistry::ReadInteger(const std::string& Name) {
  RegValue v;
  // Unlike strings, a missing integer throws.
  if (!detail::RegistryAccess::Query(*this, Name, v)) Fail(kGetFailed, Name);
  if (KindOf(v) != rdInteger) Fail(kBadType, Name);
  // Little-endian: bytes 2A 00 00 00 give 42, and FF FF FF FF gives -1.
  return static_cast<Integer>(Cardinal(v.Data[0]) | Cardinal(v.Data[1]) << 8 | Cardinal(v.Data[2]) << 16 |
                              Cardinal(v.Data[3]) << 24);
}

void TRegistry::WriteInteger(const std::string& Name, Integer Value) {
  const auto u = static_cast<Cardinal>(Value);
  const RegValue v{detail::regDword, {Byte(u), Byte(u >> 8), Byte(u >> 16), Byte(u >> 24)}};
  if (!Target(Name, true)->Set(detail::AnsiToUtf16(Name), v)) Fail(kSetFailed, Name);
}

Integer TRegistry::ReadBinaryData(const std::string& Name, void* Buffer, Integer BufSize) {
  RegValue v;
  if (!detail::RegistryAccess::Query(*this, Name, v)) return 0;
  const TRegDataType kind = KindOf(v);
  const bool binaryKind = kind == rdBinary || kind == rdUnknown;
  // Binary and unknown kinds are accepted, but the buffer must hold all the data; otherwise this
  // throws without copying anything.
  if (!binaryKind || BufSize < 0 || v.Data.size() > static_cast<std::size_t>(BufSize)) Fail(kBadType, Name);
  if (!v.Data.empty()) std::memcpy(Buffer, v.Data.data(), v.Data.size());
  return static_cast<Integer>(v.Data.size());
}

void TRegistry::WriteBinaryData(const std::string& Name, const void* Buffer, Integer BufSize) {
  // A null buffer is allowed only with size 0.
  if (BufSize < 0 || (BufSize > 0 && Buffer == nullptr)) Fail(kSetFailed, Name);
  const auto* bytes = static_cast<const Byte*>(Buffer);
  const RegValue v{detail::regBinary, std::vector<Byte>(bytes, bytes + BufSize)};
  if (!Target(Name, true)->Set(detail::AnsiToUtf16(Name), v)) Fail(kSetFailed, Name);
}

}  // namespace vyr
