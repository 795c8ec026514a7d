// The freedesktop.org trash: the file moves into files/ of a trash directory on its own file
// system, after an info/<name>.trashinfo record has claimed the name, so that the desktop's
// trash lists it with its original path and can put it back.
#include "host/files/trash.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>

#include "host/files/system_errors_posix.h"
#include "vyrkestrum/host/paths.h"

namespace vyr::detail {

namespace {

bool Fail(FileError& Error, int Errno, const std::string& NativePath = {}) {
  SetError(Error, Errno, 5, NativePath);
  return false;
}

bool IsRealDir(const std::string& Path, struct stat* St = nullptr) {
  struct stat st {};
  const bool ok = lstat(Path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
  if (St) *St = st;
  return ok;
}

// Creates Path and its missing parents with the given mode; true when it is a directory then.
bool MakeDirs(const std::string& Path, mode_t Mode) {
  if (Path.empty() || IsRealDir(Path)) return !Path.empty();
  const size_t slash = Path.find_last_of('/');
  if (slash != std::string::npos && slash > 0 && !MakeDirs(Path.substr(0, slash), Mode)) return false;
  return (mkdir(Path.c_str(), Mode) == 0 || errno == EEXIST) && IsRealDir(Path);
}

// The device of Path, or of its nearest existing ancestor.
bool DeviceOf(std::string Path, dev_t& Device) {
  for (;;) {
    struct stat st {};
    if (stat(Path.c_str(), &st) == 0) {
      Device = st.st_dev;
      return true;
    }
    const size_t slash = Path.find_last_of('/');
    if (slash == std::string::npos || Path == "/") return false;
    Path = slash == 0 ? "/" : Path.substr(0, slash);
  }
}

std::string HomeTrash() {
  const char* data = std::getenv("XDG_DATA_HOME");
  if (data && data[0] == '/') return std::string(data) + "/Trash";
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return std::string(home) + "/.local/share/Trash";
  return {};
}

// The top directory of the file system holding Dir (an absolute, resolved directory).
std::string MountTop(std::string Dir) {
  struct stat st {};
  if (stat(Dir.c_str(), &st) != 0) return {};
  while (Dir != "/") {
    const size_t slash = Dir.find_last_of('/');
    const std::string parent = slash == 0 ? "/" : Dir.substr(0, slash);
    struct stat up {};
    if (stat(parent.c_str(), &up) != 0 || up.st_dev != st.st_dev) break;
    Dir = parent;
  }
  return Dir;
}

// Whether Dir is (or now is, created 0700) a real directory of the user's own that nobody else
// may enter: only then may a file of the user's go there.
bool MakePrivateDir(const std::string& Dir) {
  struct stat st {};
  if (mkdir(Dir.c_str(), 0700) != 0 && errno != EEXIST) return false;
  return IsRealDir(Dir, &st) && st.st_uid == getuid() && (st.st_mode & 077) == 0;
}

}  // namespace

std::string VolumeTrash(const std::string& Top) {
  const std::string base = Top == "/" ? "" : Top;
  const std::string uid = std::to_string(getuid());
  struct stat st {};
  if (IsRealDir(base + "/.Trash", &st) && (st.st_mode & S_ISVTX)) {
    const std::string dir = base + "/.Trash/" + uid;
    if (MakePrivateDir(dir)) return dir;
  }
  const std::string dir = base + "/.Trash-" + uid;
  return MakePrivateDir(dir) ? dir : std::string();
}

namespace {

std::string PercentEncoded(const std::string& Path) {
  static const char hex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : Path) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '/' ||
                       c == '-' || c == '_' || c == '.' || c == '~';
    if (plain) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

std::string DeletionDate() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
  return text;
}

// "name", then "name.2", "name.3", ... before the extension ("a.txt", "a.2.txt").
std::string Candidate(const std::string& Name, int N) {
  if (N == 1) return Name;
  const size_t dot = Name.rfind('.');
  const bool hasExt = dot != std::string::npos && dot > 0;
  return hasExt ? Name.substr(0, dot) + "." + std::to_string(N) + Name.substr(dot)
                : Name + "." + std::to_string(N);
}

bool WriteAll(int Fd, const std::string& Text) {
  size_t done = 0;
  while (done < Text.size()) {
    const ssize_t n = write(Fd, Text.data() + done, Text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

bool MoveToTrash(const std::string& Path, FileError& Error) {
  const std::string native = Path.find('\0') == std::string::npos ? HostPath(Path) : std::string();
  if (native.empty()) return Fail(Error, ENOENT);
  struct stat file {};
  if (lstat(native.c_str(), &file) != 0) return Fail(Error, errno, native);
  // The original path as the desktop will show it: the folder resolved, the name as it is.
  const size_t slash = native.find_last_of('/');
  const std::string name = slash == std::string::npos ? native : native.substr(slash + 1);
  const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : native.substr(0, slash));
  if (name.empty() || name == "." || name == "..") return Fail(Error, EINVAL);
  char resolved[PATH_MAX];
  if (!realpath(folder.c_str(), resolved)) return Fail(Error, errno, folder);
  const std::string dir = resolved;
  const std::string original = (dir == "/" ? "" : dir) + "/" + name;

  std::string trash = HomeTrash();
  std::string recorded = original;
  dev_t homeDevice{};
  if (trash.empty() || !DeviceOf(trash, homeDevice) || homeDevice != file.st_dev) {
    const std::string top = MountTop(dir);
    trash = top.empty() ? std::string() : VolumeTrash(top);
    // Records in a volume's trash hold the path from the volume's top directory.
    if (top == "/")
      recorded = original.substr(1);
    else if (!top.empty() && original.compare(0, top.size() + 1, top + "/") == 0)
      recorded = original.substr(top.size() + 1);
  }
  if (trash.empty() || !MakeDirs(trash + "/files", 0700) || !MakeDirs(trash + "/info", 0700))
    return Fail(Error, EACCES, trash);

  const std::string record = "[Trash Info]\nPath=" + PercentEncoded(recorded) + "\nDeletionDate=" + DeletionDate() + "\n";
  for (int n = 1; n < 100000; ++n) {
    const std::string entry = Candidate(name, n);
    const std::string info = trash + "/info/" + entry + ".trashinfo";
    const std::string target = trash + "/files/" + entry;
    const int fd = open(info.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return Fail(Error, errno, info);
    }
    struct stat taken {};
    if (lstat(target.c_str(), &taken) == 0) {  // a file left without its record: keep it
      close(fd);
      unlink(info.c_str());
      continue;
    }
    const bool written = WriteAll(fd, record);
    const int writeErrno = errno;
    close(fd);
    if (!written) {
      unlink(info.c_str());
      return Fail(Error, writeErrno ? writeErrno : EIO, info);
    }
    int moved = renameat2(AT_FDCWD, native.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE);
    if (moved != 0 && (errno == EINVAL || errno == ENOSYS)) moved = rename(native.c_str(), target.c_str());
    if (moved == 0) return true;
    const int renameErrno = errno;
    unlink(info.c_str());
    return Fail(Error, renameErrno, native);
  }
  return Fail(Error, EEXIST);
}

}  // namespace vyr::detail
