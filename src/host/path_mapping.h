// The drive-table translation between library paths and POSIX paths, as plain string
// functions so that both platforms can test them. HostPath and LibraryPath use them on POSIX.
#pragma once
#include <string>

namespace vyr::detail {

// "\" and "/" become "/"; a drive prefix becomes its mapped directory; "" for an unmapped drive.
std::string MapToPosix(const std::string& LibraryPath);
// An absolute path under a mapped directory becomes "X:\..."; "/" becomes "\".
std::string MapFromPosix(const std::string& NativePath);

}  // namespace vyr::detail
