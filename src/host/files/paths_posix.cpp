/*
 * POSIX translation between library and native paths, through the drive-table string mapping
 * functions.
 */
#include "vyrkestrum/host/paths.h"
#include "host/files/path_mapping.h"

namespace vyr {

std::string HostPath(const std::string& LibraryPath) { return detail::MapToPosix(LibraryPath); }
std::string LibraryPath(const std::string& NativePath) { return detail::MapFromPosix(NativePath); }

}  // namespace vyr
