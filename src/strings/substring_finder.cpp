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
  const char* pattern = FPattern.data();
  std::size_t i = From, j = 0;  // the j characters of the text before i match the pattern's first j
  for (;;) {
    if (j == 0) {
      if (n - i < m) return npos;
      const void* hit = std::memchr(text + i, pattern[0], n - i - m + 1);
      if (hit == nullptr) return npos;
      i = static_cast<std::size_t>(static_cast<const char*>(hit) - text) + 1;
      j = 1;
    }
    while (j < m && i < n && text[i] == pattern[j]) {
      ++i;
      ++j;
    }
    if (j == m) return i - m;
    if (i == n) return npos;
    j = FBorder[j - 1];  // text[i] differs: fall back to the longest border that may go on
  }
}

}  // namespace vyr::detail
