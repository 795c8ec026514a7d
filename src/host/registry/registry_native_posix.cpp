// The POSIX registry: one file per root key in the registry editor's export format, in the store
// directory. Readers take the file as it stands (it is only ever replaced whole); every change
// holds an exclusive flock on a lock file beside it while it reads, changes and replaces the
// file, so that concurrent writers in several processes each see the others' changes.
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <mutex>
#include <utility>

#include "host/registry/registry_file.h"
#include "host/registry/registry_native.h"
#include "host/files/safe_save.h"
#include "vyrkestrum/host/paths.h"
#include "vyrkestrum/host/registry.h"

namespace vyr {

namespace {

std::mutex gDirMutex;
std::string gDir;  // native, absolute; "" for the default

std::string DefaultDirectory() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  std::string base;
  if (xdg && xdg[0] == '/') {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home && home[0] == '/') {
    base = std::string(home) + "/.config";
  } else {
    struct passwd pw {};
    struct passwd* found = nullptr;
    char buffer[4096];
    if (getpwuid_r(getuid(), &pw, buffer, sizeof buffer, &found) == 0 && found && found->pw_dir)
      base = std::string(found->pw_dir) + "/.config";
  }
  return base.empty() ? std::string() : base + "/vyrkestrum/registry";
}

}  // namespace

void SetRegistryStoreDirectory(const std::string& Dir) {
  std::string native = Dir.empty() ? std::string() : HostPath(Dir);
  if (!native.empty() && native[0] != '/') {
    char cwd[4096];
    if (getcwd(cwd, sizeof cwd)) native = std::string(cwd) + "/" + native;
  }
  while (native.size() > 1 && native.back() == '/') native.pop_back();
  std::lock_guard<std::mutex> lock(gDirMutex);
  gDir = native;
}

std::string RegistryStoreDirectory() {
  {
    std::lock_guard<std::mutex> lock(gDirMutex);
    if (!gDir.empty()) return gDir;
  }
  return DefaultDirectory();
}

namespace detail {

namespace {

[[noreturn]] void StoreError(const std::string& What, const std::string& Path, int Errno) {
  throw ERegistryException("Registry store " + Path + ": " + What + (Errno ? std::string(": ") + std::strerror(Errno) : ""));
}

const char* RootName(Cardinal Root) {
  switch (Root) {
    case HKEY_CLASSES_ROOT:
      return "HKEY_CLASSES_ROOT";
    case HKEY_CURRENT_USER:
      return "HKEY_CURRENT_USER";
    case HKEY_LOCAL_MACHINE:
      return "HKEY_LOCAL_MACHINE";
    case HKEY_USERS:
      return "HKEY_USERS";
    default:
      return nullptr;
  }
}

class FileDescriptor {
 public:
  explicit FileDescriptor(int Fd) : FFd(Fd) {}
  ~FileDescriptor() {
    if (FFd >= 0) close(FFd);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int Get() const { return FFd; }

 private:
  int FFd;
};

void MakeDirectories(const std::string& Dir) {
  for (std::size_t at = 1; at <= Dir.size(); ++at) {
    if (at < Dir.size() && Dir[at] != '/') continue;
    const std::string part = Dir.substr(0, at);
    if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) StoreError("cannot create the directory", part, errno);
  }
}

bool ReadWhole(int Fd, std::string& Bytes) {
  char buffer[65536];
  for (;;) {
    const ssize_t n = read(Fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    Bytes.append(buffer, static_cast<std::size_t>(n));
  }
}

// One root key's file in the store directory.
class StoreFile {
 public:
  StoreFile(std::string Dir, const char* Root)
      : FDir(std::move(Dir)), FRoot(AnsiRoot(Root)), FFile(FDir + "/" + Root + ".reg"), FLock(FFile + ".lock") {
    if (FDir.empty()) StoreError("no directory (neither XDG_CONFIG_HOME nor HOME is set)", "", 0);
  }

  // The tree as the file holds it now; no file is an empty tree, a damaged file raises.
  RegFileKey Load() const {
    RegFileKey tree;
    const int fd = open(FFile.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
      if (errno == ENOENT) return tree;
      StoreError("cannot be read", FFile, errno);
    }
    FileDescriptor guard(fd);
    std::string bytes, error;
    if (!ReadWhole(fd, bytes)) StoreError("cannot be read", FFile, errno);
    if (!ParseRegFile(bytes, FRoot, tree, error)) StoreError("is damaged (" + error + "); it is left as it is", FFile, 0);
    return tree;
  }

  // Under the lock: loads the tree, lets Edit change it and, when Edit reports a change,
  // replaces the file. Edit's result.
  bool Change(const std::function<bool(RegFileKey&)>& Edit) const {
    MakeDirectories(FDir);
    int fd;
    do fd = open(FLock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) StoreError("cannot open the lock file", FLock, errno);
    FileDescriptor lock(fd);
    int rc;
    do rc = flock(fd, LOCK_EX);
    while (rc < 0 && errno == EINTR);
    if (rc < 0 && errno != ENOLCK && errno != EOPNOTSUPP) StoreError("cannot lock", FLock, errno);
    RegFileKey tree = Load();
    if (!Edit(tree)) return false;
    Save(FormatRegFile(tree, FRoot));
    return true;  // the lock goes with its descriptor
  }

 private:
  static std::u16string AnsiRoot(const char* Root) { return std::u16string(Root, Root + std::strlen(Root)); }

  // Saved through the safe save (a scratch file beside the target, flushed and renamed over it);
  // on any failure the target stays as it was. A link in the store is refused, never replaced.
  void Save(const std::string& Bytes) const {
    struct stat st {};
    if (lstat(FFile.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
      StoreError("is not a regular file (a link is not replaced); not written", FFile, 0);
    try {
      SaveWholeFile(FFile, Bytes, true);  // the store may hold private settings
    } catch (const EFCreateError& e) {
      StoreError("cannot be written (" + e.Message() + ")", FFile, 0);
    }
  }

  std::string FDir;
  std::u16string FRoot;
  std::string FFile;
  std::string FLock;
};

bool ValidValueName(const std::u16string& Name) { return Name.find(u'\0') == std::u16string::npos; }

class StoreKey : public NativeRegKey {
 public:
  StoreKey(StoreFile Store, std::u16string Path, bool Writable)
      : FStore(std::move(Store)), FPath(std::move(Path)), FWritable(Writable) {}

  bool Query(const std::u16string& Name, RegValue& Value) override {
    RegFileKey tree = FStore.Load();
    RegFileKey* key = tree.Find(FPath, false);
    const RegValue* v = key ? key->Value(Name) : nullptr;
    if (v) Value = *v;
    return v != nullptr;
  }

  bool Set(const std::u16string& Name, const RegValue& Value) override {
    return FWritable && ValidValueName(Name) && FStore.Change([&](RegFileKey& tree) {
             RegFileKey* key = tree.Find(FPath, false);
             if (key) key->SetValue(Name, Value);
             return key != nullptr;
           });
  }

  bool DeleteValue(const std::u16string& Name) override {
    return FWritable && FStore.Change([&](RegFileKey& tree) {
             RegFileKey* key = tree.Find(FPath, false);
             return key && key->RemoveValue(Name);
           });
  }

  bool SubKeyNames(std::vector<std::u16string>& Names) override {
    RegFileKey tree = FStore.Load();
    const RegFileKey* key = tree.Find(FPath, false);
    if (key)
      for (const auto& sub : key->Subkeys) Names.push_back(sub.Name);
    return key != nullptr;
  }

  bool ValueNames(std::vector<std::u16string>& Names) override {
    RegFileKey tree = FStore.Load();
    const RegFileKey* key = tree.Find(FPath, false);
    if (key)
      for (const auto& value : key->Values) Names.push_back(value.first);
    return key != nullptr;
  }

 private:
  StoreFile FStore;
  std::u16string FPath;
  bool FWritable;
};

}  // namespace

std::unique_ptr<NativeRegKey> OpenNativeRegKey(Cardinal Root, const std::u16string& Path, bool Create, bool Writable) {
  const char* root = RootName(Root);
  if (!root) return nullptr;
  StoreFile store(RegistryStoreDirectory(), root);
  const bool exists = store.Load().Find(Path, false) != nullptr;
  if (!exists && !(Create && store.Change([&](RegFileKey& tree) { return tree.Find(Path, true) != nullptr; })))
    return nullptr;
  return std::make_unique<StoreKey>(std::move(store), Path, Writable);
}

bool DeleteNativeRegKey(Cardinal Root, const std::u16string& Path) {
  const char* root = RootName(Root);
  if (!root || Path.empty()) return false;
  return StoreFile(RegistryStoreDirectory(), root).Change([&](RegFileKey& tree) { return tree.Remove(Path); });
}

}  // namespace detail

}  // namespace vyr
