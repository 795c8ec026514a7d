// The Windows registry through the wide-character calls. The library's own header comes first:
// <windows.h> defines the root key names as macros of another type.
#include "vyrkestrum/host/registry.h"

#include <windows.h>

#include <mutex>

#include "host/registry/registry_native.h"

namespace vyr {

namespace {
// Guards gDir so the setter and the getter never see a half-assigned string.
std::mutex gDirMutex;
std::string gDir;
}  // namespace

// Kept for code shared with POSIX; Windows has its own registry.
void SetRegistryStoreDirectory(const std::string& Dir) {
  std::lock_guard<std::mutex> lock(gDirMutex);
  gDir = Dir;
}

// Returns a copy made under the lock rather than a reference, so the caller's string cannot change
// after the lock is released.
std::string RegistryStoreDirectory() {
  std::lock_guard<std::mutex> lock(gDirMutex);
  return gDir;
}

namespace detail {

namespace {

// The predefined handles are the root numbers sign-extended, as <windows.h> defines them.
HKEY RootHandle(Cardinal Root) { return reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(static_cast<LONG>(Root))); }

// On Windows wchar_t is 16 bits, so the UTF-16 code units pass through unchanged, and c_str()
// supplies the terminator the registry calls need.
const wchar_t* Wide(const std::u16string& S) { return reinterpret_cast<const wchar_t*>(S.c_str()); }

// Wraps one registry handle and closes it on destruction only when it owns it.
class SystemKey : public NativeRegKey {
 public:
  SystemKey(HKEY Key, bool Own) : FKey(Key), FOwn(Own) {}
  ~SystemKey() override {
    if (FOwn) RegCloseKey(FKey);
  }

  // The first call passes no buffer and only learns the type and byte size. The loop then reads
  // into a buffer of that size. It returns false for a missing value or any other error, and on
  // failure Value.Data may be left resized.
  bool Query(const std::u16string& Name, RegValue& Value) override {
    DWORD type = 0, size = 0;
    LONG rc = RegQueryValueExW(FKey, Wide(Name), nullptr, &type, nullptr, &size);
    // The value may grow between the two calls: ask again with the size reported.
    while (rc == ERROR_SUCCESS || rc == ERROR_MORE_DATA) {
      Value.Data.resize(size);
      DWORD got = size;
      rc = RegQueryValueExW(FKey, Wide(Name), nullptr, &type, Value.Data.empty() ? nullptr : Value.Data.data(), &got);
      if (rc == ERROR_SUCCESS) {
        Value.Data.resize(got);
        Value.Type = type;
        return true;
      }
      // After ERROR_MORE_DATA, got holds the size needed now, so the next pass allocates that
      // much.
      size = got;
    }
    return false;
  }

  bool Set(const std::u16string& Name, const RegValue& Value) override {
    return RegSetValueExW(FKey, Wide(Name), 0, Value.Type, Value.Data.data(), static_cast<DWORD>(Value.Data.size())) ==
           ERROR_SUCCESS;
  }

  bool DeleteValue(const std::u16string& Name) override { return RegDeleteValueW(FKey, Wide(Name)) == ERROR_SUCCESS; }

  bool SubKeyNames(std::vector<std::u16string>& Names) override { return Enumerate(Names, true); }
  bool ValueNames(std::vector<std::u16string>& Names) override { return Enumerate(Names, false); }

 private:
  // RegQueryInfoKeyW reports the longest subkey or value name in characters without the
  // terminator, hence the buffers of longest + 1. The count it reports is not used to stop the
  // loop; only ERROR_NO_MORE_ITEMS ends it.
  bool Enumerate(std::vector<std::u16string>& Names, bool Keys) {
    DWORD count = 0, longest = 0;
    const LONG info = Keys ? RegQueryInfoKeyW(FKey, nullptr, nullptr, nullptr, &count, &longest, nullptr, nullptr,
                                              nullptr, nullptr, nullptr, nullptr)
                           : RegQueryInfoKeyW(FKey, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count,
                                              &longest, nullptr, nullptr, nullptr);
    if (info != ERROR_SUCCESS) return false;
    std::u16string name;
    for (DWORD i = 0;; ++i) {
      name.assign(longest + 1, u'\0');
      DWORD length = longest + 1;
      auto* buffer = reinterpret_cast<wchar_t*>(name.data());
      const LONG rc = Keys ? RegEnumKeyExW(FKey, i, buffer, &length, nullptr, nullptr, nullptr, nullptr)
                           : RegEnumValueW(FKey, i, buffer, &length, nullptr, nullptr, nullptr, nullptr);
      if (rc == ERROR_NO_MORE_ITEMS) return true;
      if (rc == ERROR_MORE_DATA) {  // a longer name came in meanwhile
        // For example, longest 10 becomes 276, and the --i makes the next pass retry the same
        // index.
        longest = longest * 2 + 256;
        --i;
        continue;
      }
      if (rc != ERROR_SUCCESS) return false;
      // On success length is the name's length without the terminator, so the padding is cut off.
      name.resize(length);
      Names.push_back(name);
    }
  }

  HKEY FKey;
  bool FOwn;
};

// Deletes depth-first, because RegDeleteKeyW refuses a key that still has subkeys. All child names
// are collected before any deletion, so removing children does not shift the indices being
// enumerated. The holder closes the handle on every return.
bool DeleteTree(HKEY Parent, const std::u16string& Name) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(Parent, Wide(Name), 0, KEY_READ | KEY_WRITE, &key) != ERROR_SUCCESS) return false;
  SystemKey holder(key, true);
  std::vector<std::u16string> subkeys;
  if (!holder.SubKeyNames(subkeys)) return false;
  for (const auto& sub : subkeys)
    if (!DeleteTree(key, sub)) return false;
  return RegDeleteKeyW(Parent, Wide(Name)) == ERROR_SUCCESS;
}

}  // namespace

// With Create, RegCreateKeyExW opens the key if it exists and makes it otherwise. Any failure
// yields nullptr, and a returned key always owns its handle.
std::unique_ptr<NativeRegKey> OpenNativeRegKey(Cardinal Root, const std::u16string& Path, bool Create, bool Writable) {
  const REGSAM access = Writable ? KEY_READ | KEY_WRITE : KEY_READ;
  HKEY key = nullptr;
  const LONG rc = Create ? RegCreateKeyExW(RootHandle(Root), Wide(Path), 0, nullptr, REG_OPTION_NON_VOLATILE, access,
                                           nullptr, &key, nullptr)
                         : RegOpenKeyExW(RootHandle(Root), Wide(Path), 0, access, &key);
  if (rc != ERROR_SUCCESS) return nullptr;
  return std::make_unique<SystemKey>(key, true);
}

bool DeleteNativeRegKey(Cardinal Root, const std::u16string& Path) {
  // An empty Path is refused, so a root key itself is never passed to DeleteTree.
  return !Path.empty() && DeleteTree(RootHandle(Root), Path);
}

}  // namespace detail

}  // namespace vyr
