// The lines of a string list as a vector, for comparing with expected lines.
#pragma once
#include <string>
#include <vector>

#include "vyrkestrum/host/stringlist.h"

namespace vyr::test {

inline std::vector<std::string> Items(const TStrings& L) {
  std::vector<std::string> out;
  for (Integer i = 0; i < L.Count(); ++i) out.push_back(L.Strings(i));
  return out;
}

}  // namespace vyr::test
