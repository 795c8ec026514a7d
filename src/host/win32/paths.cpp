#include "vyrkestrum/host/paths.h"

namespace vyr {

// Windows takes the library's paths as they are.
std::string HostPath(const std::string& LibraryPath) { return LibraryPath; }
std::string LibraryPath(const std::string& NativePath) { return NativePath; }

}  // namespace vyr
