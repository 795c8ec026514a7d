// The drive-table translation between library paths and POSIX paths, as plain string
// functions so that both platforms can test them. HostPath and LibraryPath use them on POSIX.
#pragma once
#include <string>

namespace vyr::detail {

// Library text is Windows-1252 and native text UTF-8 (host/encoding/system_text.h); the drive
// table's directories are native.
// "\" and "/" become "/"; a drive prefix becomes its mapped directory, and "." and ".." behind
// it are resolved from the drive's root (".." at the root stays there); "" for an unmapped drive
// or a path containing a NUL.
std::string MapToPosix(const std::string& LibraryPath);
// An absolute path under a mapped directory becomes "X:\..."; "/" becomes "\".
std::string MapFromPosix(const std::string& NativePath);

}  // namespace vyr::detail
