// Whether a file exists, asked of the operating system (posix/ and win32/file_probe.cpp).
#pragma once
#include <string>

namespace vyr::detail {

// True when LibraryPath names an existing file that is not a directory (links are followed).
bool FileExistsAt(const std::string& LibraryPath);

}  // namespace vyr::detail
