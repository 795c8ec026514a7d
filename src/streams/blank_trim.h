// Trimming blanks (the space character only) at both ends.
#pragma once
#include <string>

namespace vyr::detail {

inline std::string TrimBlanks(const std::string& S) {
  const auto first = S.find_first_not_of(' ');
  if (first == std::string::npos) return std::string();
  return S.substr(first, S.find_last_not_of(' ') - first + 1);
}

}  // namespace vyr::detail
