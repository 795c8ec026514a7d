/*
 * Maps an errno value onto FileError's classic code and message. ENOENT becomes 2 or 3 depending
 * on whether the path's parent directory exists, other errno groups map to fixed codes, and any
 * value not listed takes the caller's Fallback.
 */
#include "host/files/system_errors_posix.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace vyr::detail {

namespace {

// A path without a slash has its parent in the current directory, which counts as existing; for
// "/x" the root itself is checked.
bool ParentExists(const std::string& NativePath) {
  const auto slash = NativePath.find_last_of('/');
  if (slash == std::string::npos) return true;
  struct stat st {};
  return stat(slash == 0 ? "/" : NativePath.substr(0, slash).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

void SetError(FileError& Error, int Errno, Integer Fallback, const std::string& NativePath) {
  switch (Errno) {
    case ENOENT:
      Error.Code = NativePath.empty() || ParentExists(NativePath) ? 2 : 3;
      break;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      Error.Code = 3;
      break;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
    case EBUSY:
      Error.Code = 5;
      break;
    case EMFILE:
    case ENFILE:
      Error.Code = 4;
      break;
    case EWOULDBLOCK:
      Error.Code = 32;
      break;
    default:
      Error.Code = Fallback;
      break;
  }
  // EWOULDBLOCK gets a fixed sharing text instead of strerror's.
  Error.SystemMessage = Errno == EWOULDBLOCK
                            ? "The process cannot access the file because it is being used by another process."
                            : std::strerror(Errno);
}

}  // namespace vyr::detail
