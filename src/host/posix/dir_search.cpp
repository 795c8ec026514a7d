/*
 * Lists a library directory through POSIX opendir/readdir, skipping "." and "..", and marks which
 * entries are directories. An empty path lists the current directory. A path containing NUL, or
 * one whose host form is empty or cannot be opened, fails with code 3.
 */
#include "host/dir_search.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "vyrkestrum/host/paths.h"

namespace vyr::detail {

bool ListDirectory(const std::string& LibraryDir, std::vector<DirEntry>& Entries, FileError& Error) {
  Entries.clear();
  std::string dir = LibraryDir.find('\0') == std::string::npos ? HostPath(LibraryDir) : std::string();
  if (LibraryDir.empty()) dir = ".";
  DIR* d = dir.empty() ? nullptr : opendir(dir.c_str());
  if (d == nullptr) {
    Error.Code = 3;
    Error.SystemMessage = std::strerror(dir.empty() ? ENOENT : errno);
    return false;
  }
  while (const dirent* e = readdir(d)) {
    const std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    DirEntry entry;
    entry.Name = name;
    if (e->d_type == DT_DIR) {
      entry.IsDirectory = true;
    } else if (e->d_type == DT_UNKNOWN || e->d_type == DT_LNK) {  // a link counts as what it points to
      struct stat st {};
      // Flag 0 follows links, so a link to a directory counts as a directory; a failed stat counts
      // as not a directory.
      entry.IsDirectory = fstatat(dirfd(d), e->d_name, &st, 0) == 0 && S_ISDIR(st.st_mode);
    }
    Entries.push_back(std::move(entry));
  }
  closedir(d);
  return true;
}

}  // namespace vyr::detail
