/*
 * Expands a file name against the process's current directory, turned into a library path.
 */
#include <unistd.h>

#include <cerrno>

#include <string>

#include "host/files/expand_file_name.h"
#include "vyrkestrum/host/file_names.h"
#include "vyrkestrum/host/paths.h"

namespace vyr {

std::string ExpandFileName(const std::string& FileName) {
  std::string cwd(256, '\0');
  // ERANGE means the buffer is too small, so it doubles and the call is retried; any other failure
  // expands against an empty directory.
  while (getcwd(cwd.data(), cwd.size()) == nullptr) {
    if (errno != ERANGE) {
      cwd.clear();
      break;
    }
    cwd.resize(cwd.size() * 2);
  }
  cwd.resize(cwd.find('\0') == std::string::npos ? cwd.size() : cwd.find('\0'));
  return detail::ExpandFileNameFrom(FileName, LibraryPath(cwd));
}

}  // namespace vyr
