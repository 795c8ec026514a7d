// POSIX drives come from the drive table; free space from statvfs, drive types from the file
// system's kind; the directories and the environment are the process's own.
#include "host/files/system_info.h"

#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/statvfs.h>

#include <cstdlib>

#include "host/encoding/system_text.h"
#include "vyrkestrum/host/paths.h"

extern char** environ;

namespace vyr::detail {

namespace {

// The directory drive Drive stands for, when it is mapped and exists.
std::string DriveRoot(Integer Drive) {
  if (Drive < 0 || Drive > 25) return {};
  const std::string dir = DriveMapping(static_cast<char>('A' + Drive));
  struct stat st {};
  return !dir.empty() && stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode) ? dir : std::string();
}

}  // namespace

Cardinal LogicalDriveMask() {
  Cardinal mask = 0;
  for (Integer i = 0; i < 26; ++i)
    if (!DriveRoot(i).empty()) mask |= Cardinal{1} << i;
  return mask;
}

Integer DriveType(Integer Drive) {
  const std::string root = DriveRoot(Drive);
  if (root.empty()) return 1;
  struct statfs fs {};
  if (statfs(root.c_str(), &fs) != 0) return 0;
  switch (static_cast<unsigned long>(fs.f_type)) {
    case 0x6969:      // NFS
    case 0x517B:      // SMB
    case 0xFF534D42:  // CIFS
    case 0xFE534D42:  // SMB2
      return 4;
    case 0x9660:      // ISO 9660
    case 0x15013346:  // UDF
      return 5;
    case 0x01021994:  // tmpfs
    case 0x858458F6:  // ramfs
      return 6;
    default:
      return 3;
  }
}

Int64 DriveFreeBytes(Integer Drive) {
  const std::string root = DriveRoot(Drive);
  struct statvfs vfs {};
  if (root.empty() || statvfs(root.c_str(), &vfs) != 0) return -1;
  return static_cast<Int64>(vfs.f_bavail) * static_cast<Int64>(vfs.f_frsize);
}

std::string SystemDirectory() { return LibraryPath("/usr/lib"); }

std::string WindowsDirectory() { return LibraryPath("/etc"); }

std::string TempDirectory() {
  const char* env = std::getenv("TMPDIR");
  std::string dir = env && env[0] == '/' ? env : "/tmp";
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  dir = LibraryPath(dir);
  if (dir.empty() || dir.back() != '\\') dir += '\\';
  return dir;
}

std::vector<std::string> EnvironmentEntries() {
  std::vector<std::string> entries;
  for (char** e = environ; e && *e; ++e) entries.push_back(FromSystemText(*e));
  return entries;
}

bool EnvironmentIgnoresCase() { return false; }

}  // namespace vyr::detail
