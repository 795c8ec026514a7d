#include "strings/substring_finder.h"

#include <cstring>

namespace vyr::detail {

TSubstringFinder::TSubstringFinder(std::string_view Pattern) : FPattern(Pattern), FBorder(Pattern.size(), 0) {
  for (std::size_t i = 1, k = 0; i < FPattern.size(); ++i) {
    while (k > 0 && FPattern[i] != FPattern[k]) k = FBorder[k - 1];
    if (FPattern[i] == FPattern[k]) ++k;
    FBorder[i] = k;
  }
}

std::size_t TSubstringFinder::Find(std::string_view Text, std::size_t From) const {
  const std::size_t m = FPattern.size(), n = Text.size();
  if (m == 0 || From >= n || n - From < m) return npos;
  const char* text = Text.data();
  const char first = FPattern[0];
  std::size_t i = From, j = 0;  // j characters of the pattern match the text before i
  while (i < n) {
    if (j == 0) {
      if (n - i < m) return npos;
      const void* hit = std::memchr(text + i, first, n - i - m + 1);
      if (hit == nullptr) return npos;
      i = static_cast<std::size_t>(static_cast<const char*>(hit) - text) + 1;
      j = 1;
    } else if (text[i] == FPattern[j]) {
      ++i;
      ++j;
    } else {
      j = FBorder[j - 1];
      continue;
    }
    if (j == m) return i - m;
  }
  return npos;
}

}  // namespace vyr::detail
