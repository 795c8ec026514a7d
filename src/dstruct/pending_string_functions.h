// Stand-ins for two string functions of the strings module until that module is in the tree.
#pragma once
#include <string>

#include "vyrkestrum/host/types.h"

namespace vyr {

inline std::string StripLTBlanks(const std::string& s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

inline std::string ReplaceCharInString(std::string s, Char oldc, Char newc) {
  for (char& c : s)
    if (c == oldc) c = newc;
  return s;
}

}  // namespace vyr
