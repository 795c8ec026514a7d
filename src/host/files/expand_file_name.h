// The POSIX expansion of a file name as a string function of the name and the current directory
// (a library path), so that both platforms can test it.
#pragma once
#include <string>

namespace vyr::detail {

std::string ExpandFileNameFrom(const std::string& FileName, const std::string& CurrentDir);

}  // namespace vyr::detail
