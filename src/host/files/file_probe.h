// Whether a file exists, asked of the operating system (file_probe_posix.cpp, file_probe_win32.cpp).
#pragma once
#include <string>

namespace vyr::detail {

// True when LibraryPath names an existing file that is not a directory (links are followed).
bool FileExistsAt(const std::string& LibraryPath);

}  // namespace vyr::detail
