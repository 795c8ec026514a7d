// The POSIX registry: one file per root key in the registry editor's export format, in the store
// directory. Readers take the file as it stands (it is only ever replaced whole); every change
// holds an exclusive flock on a lock file beside it while it reads, changes and replaces the
// file, so that concurrent writers in several processes each see the others' changes.
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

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

// The limits of the store, see docs/filesys-registry.md: a store file is read only up to
// kMaxStoreBytes (the settings of a program, not a database; a link to an endless device or a
// runaway file fails cleanly instead of filling the memory), and a writer waits at most
// kLockWait for a lock that another process holds.
constexpr off_t kMaxStoreBytes = off_t{64} << 20;
constexpr std::chrono::milliseconds kDefaultLockWait{10000};
std::atomic<long long> gLockWaitMs{kDefaultLockWait.count()};

// What tells one state of a store file from another: it is only ever replaced whole (a new
// inode) or, by a hand outside the library, changed in place (new size or times).
struct FileStamp {
  dev_t Dev = 0;
  ino_t Ino = 0;
  off_t Size = 0;
  timespec MTime{};
  timespec CTime{};
  bool operator==(const FileStamp& O) const {
    return Dev == O.Dev && Ino == O.Ino && Size == O.Size && MTime.tv_sec == O.MTime.tv_sec &&
           MTime.tv_nsec == O.MTime.tv_nsec && CTime.tv_sec == O.CTime.tv_sec && CTime.tv_nsec == O.CTime.tv_nsec;
  }
  static FileStamp Of(const struct stat& St) { return {St.st_dev, St.st_ino, St.st_size, St.st_mtim, St.st_ctim}; }
};

using Tree = std::shared_ptr<const RegFileKey>;

// The parsed trees of the store files read last, so that a call re-reads a file only when it
// changed. A few entries: one per root key, and a program rarely switches store directories.
class TreeCache {
 public:
  Tree Find(const std::string& File, const FileStamp& Stamp) {
    std::lock_guard<std::mutex> lock(FMutex);
    for (const auto& e : FEntries)
      if (e.File == File && e.Stamp == Stamp) return e.Parsed;
    return nullptr;
  }
  void Put(const std::string& File, const FileStamp& Stamp, Tree T) {
    std::lock_guard<std::mutex> lock(FMutex);
    std::erase_if(FEntries, [&](const Entry& e) { return e.File == File; });
    if (FEntries.size() >= kEntries) FEntries.erase(FEntries.begin());
    FEntries.push_back({File, Stamp, std::move(T)});
  }

 private:
  static constexpr std::size_t kEntries = 8;
  struct Entry {
    std::string File;
    FileStamp Stamp;
    Tree Parsed;
  };
  std::mutex FMutex;
  std::vector<Entry> FEntries;
};

TreeCache& Cache() {
  static TreeCache cache;
  return cache;
}

const Tree& EmptyTree() {
  static const Tree empty = std::make_shared<const RegFileKey>();
  return empty;
}

// Opens Path for reading without ever blocking (a FIFO opens at once) and refuses anything but
// a regular file of at most kMaxStoreBytes. -1 with errno when it cannot be opened.
int OpenRegular(const std::string& Path, int Flags, struct stat& St) {
  int fd;
  do fd = open(Path.c_str(), Flags | O_NONBLOCK | O_CLOEXEC, 0600);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) return -1;
  if (fstat(fd, &St) != 0) {
    const int e = errno;
    close(fd);
    StoreError("cannot be read", Path, e);
  }
  if (!S_ISREG(St.st_mode)) {
    close(fd);
    StoreError("is not a regular file; not used", Path, 0);
  }
  return fd;
}

void ReadAtMost(int Fd, off_t Limit, std::string& Bytes, const std::string& Path) {
  char buffer[65536];
  for (;;) {
    const ssize_t n = read(Fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) StoreError("cannot be read", Path, errno);
    if (n == 0) return;
    Bytes.append(buffer, static_cast<std::size_t>(n));
    if (static_cast<off_t>(Bytes.size()) > Limit) StoreError("is larger than the store's limit of 64 MiB; not read", Path, 0);
  }
}

// One root key's file in the store directory.
class StoreFile {
 public:
  StoreFile(std::string Dir, const char* Root)
      : FDir(std::move(Dir)), FRoot(AnsiRoot(Root)), FFile(FDir + "/" + Root + ".reg"), FLock(FFile + ".lock") {
    if (FDir.empty()) StoreError("no directory (neither XDG_CONFIG_HOME nor HOME is set)", "", 0);
  }

  // The tree as the file holds it now, parsed again only when the file changed; no file is an
  // empty tree, a damaged one raises.
  Tree Load() const {
    struct stat st {};
    if (stat(FFile.c_str(), &st) != 0) {
      if (errno == ENOENT) return EmptyTree();
      StoreError("cannot be read", FFile, errno);
    }
    if (S_ISREG(st.st_mode))
      if (Tree known = Cache().Find(FFile, FileStamp::Of(st))) return known;
    const int fd = OpenRegular(FFile, O_RDONLY, st);
    if (fd < 0) {
      if (errno == ENOENT) return EmptyTree();
      StoreError("cannot be read", FFile, errno);
    }
    FileDescriptor guard(fd);
    if (st.st_size > kMaxStoreBytes) StoreError("is larger than the store's limit of 64 MiB; not read", FFile, 0);
    try {
      std::string bytes, error;
      bytes.reserve(static_cast<std::size_t>(st.st_size));
      ReadAtMost(fd, kMaxStoreBytes, bytes, FFile);
      auto tree = std::make_shared<RegFileKey>();
      if (!ParseRegFile(bytes, FRoot, *tree, error))
        StoreError("is damaged (" + error + "); it is left as it is", FFile, 0);
      Cache().Put(FFile, FileStamp::Of(st), tree);
      return tree;
    } catch (const std::bad_alloc&) {
      throw EOutOfMemory("Out of memory: registry store " + FFile + " is too large to read");
    }
  }

  // Under the lock: loads the tree, lets Edit change a copy and, when Edit reports a change,
  // replaces the file. Edit's result.
  bool Change(const std::function<bool(RegFileKey&)>& Edit) const {
    MakeDirectories(FDir);
    struct stat st {};
    const int fd = OpenRegular(FLock, O_RDWR | O_CREAT | O_NOFOLLOW, st);
    if (fd < 0) StoreError("cannot open the lock file", FLock, errno);
    FileDescriptor lock(fd);
    Lock(fd);
    auto tree = std::make_shared<RegFileKey>(*Load());
    if (!Edit(*tree)) return false;
    Save(FormatRegFile(*tree, FRoot));
    if (stat(FFile.c_str(), &st) == 0) Cache().Put(FFile, FileStamp::Of(st), std::move(tree));
    return true;  // the lock goes with its descriptor
  }

 private:
  static std::u16string AnsiRoot(const char* Root) { return std::u16string(Root, Root + std::strlen(Root)); }

  // Waits for the exclusive lock as long as the store makes progress: the time limit counts
  // from the last change of the store file, so that a writer behind many busy writers waits
  // its turn, while one behind a holder that hangs gives up. Polls, backing off from 1 to 10 ms
  // with some jitter so that waiting writers do not keep meeting. A file system without locks
  // is taken as it is (the changes are then only as safe as the replacement of the file).
  void Lock(int Fd) const {
    const auto wait = std::chrono::milliseconds(gLockWaitMs.load());
    auto deadline = std::chrono::steady_clock::now() + wait;
    FileStamp seen = CurrentStamp();
    unsigned pause = 1000, seed = static_cast<unsigned>(getpid());
    for (;;) {
      if (flock(Fd, LOCK_EX | LOCK_NB) == 0) return;
      if (errno == ENOLCK || errno == EOPNOTSUPP) return;
      if (errno != EWOULDBLOCK && errno != EINTR) StoreError("cannot lock", FLock, errno);
      const auto now = std::chrono::steady_clock::now();
      if (const FileStamp stamp = CurrentStamp(); !(stamp == seen)) {
        seen = stamp;
        deadline = now + wait;
      } else if (now >= deadline) {
        StoreError("is locked by another process; gave up after " + std::to_string(wait.count()) + " ms", FLock, 0);
      }
      seed = seed * 1103515245u + 12345u;
      usleep(pause / 2 + (seed >> 8) % pause);
      pause = std::min(pause * 2, 10000u);
    }
  }

  FileStamp CurrentStamp() const {
    struct stat st {};
    return stat(FFile.c_str(), &st) == 0 ? FileStamp::Of(st) : FileStamp{};
  }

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
    const Tree tree = FStore.Load();
    const RegFileKey* key = tree->Find(FPath);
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
    const Tree tree = FStore.Load();
    const RegFileKey* key = tree->Find(FPath);
    if (key)
      for (const auto& sub : key->Subkeys) Names.push_back(sub.Name);
    return key != nullptr;
  }

  bool ValueNames(std::vector<std::u16string>& Names) override {
    const Tree tree = FStore.Load();
    const RegFileKey* key = tree->Find(FPath);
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

void SetRegistryLockWait(std::chrono::milliseconds Wait) { gLockWaitMs = Wait.count(); }

std::unique_ptr<NativeRegKey> OpenNativeRegKey(Cardinal Root, const std::u16string& Path, bool Create, bool Writable) {
  const char* root = RootName(Root);
  if (!root) return nullptr;
  StoreFile store(RegistryStoreDirectory(), root);
  const bool exists = store.Load()->Find(Path) != nullptr;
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
