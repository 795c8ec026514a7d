/*
 * Answers whether a file exists through stat, which follows links, on the host form of the path.
 */
#include "host/files/file_probe.h"

#include <sys/stat.h>

#include "vyrkestrum/host/paths.h"

namespace vyr::detail {

bool FileExistsAt(const std::string& LibraryPath) {
  const std::string path = HostPath(LibraryPath);
  struct stat st {};
  return !path.empty() && path.find('\0') == std::string::npos && stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

}  // namespace vyr::detail
