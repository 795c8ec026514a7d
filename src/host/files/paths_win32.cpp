#include "vyrkestrum/host/paths.h"

namespace vyr {

// Windows takes the library's paths as they are, but for a NUL, at which the system would stop
// reading the name and act on another file.
std::string HostPath(const std::string& LibraryPath) {
  return LibraryPath.find('\0') == std::string::npos ? LibraryPath : std::string();
}
std::string LibraryPath(const std::string& NativePath) { return NativePath; }

}  // namespace vyr
