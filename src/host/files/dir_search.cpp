// The Windows wildcard rules, shared by both platforms (Windows uses them through its own
// search; the POSIX search matches names with them).
#include "host/files/dir_search.h"

#include <algorithm>

#include "vyrkestrum/host/charcase.h"

namespace vyr::detail {

bool IsComponentName(const std::string& Name) {
  if (Name.empty() || Name == "." || Name == ".." || Name.find('\\') != std::string::npos) return false;
  const bool drivePrefix = Name.size() >= 2 && Name[1] == ':' && (Name[0] | 0x20) >= 'a' && (Name[0] | 0x20) <= 'z';
  return !drivePrefix;
}

// Windows turns "?" into a wildcard that may also match nothing before a dot or at the end,
// "*" before a dot into one that stops at the name's last dot, and a dot before a wildcard or
// at the end into one that also matches the end of a name.
WildcardMask::WildcardMask(const std::string& Mask) : FAll(Mask == "*" || Mask == "*.*") {
  for (size_t i = 0; i < Mask.size() && !FAll; ++i) {
    const char c = Mask[i];
    const char next = i + 1 < Mask.size() ? Mask[i + 1] : '\0';
    const bool atEnd = i + 1 == Mask.size();
    if (c == '?')
      FTokens.push_back({tkDosQm, c});
    else if (c == '*')
      FTokens.push_back({next == '.' ? tkDosStar : tkStar, c});
    else if (c == '.' && (atEnd || next == '?' || next == '*'))
      FTokens.push_back({tkDosDot, c});
    else
      FTokens.push_back({tkLiteral, AnsiUpperChar(c)});
  }
}

bool WildcardMask::Matches(const std::string& Name) const {
  if (FAll) return true;
  const size_t n = Name.size();
  const size_t lastDot = Name.rfind('.');
  // FReach[j]: the tokens so far can consume exactly the first j characters of Name.
  FReach.assign(n + 1, 0);
  FNext.resize(n + 1);
  FReach[0] = 1;
  for (const Token& t : FTokens) {
    std::fill(FNext.begin(), FNext.end(), 0);
    bool any = false;
    for (size_t j = 0; j <= n; ++j) {
      if (!FReach[j]) continue;
      any = true;
      switch (t.Kind) {
        case tkLiteral:
          if (j < n && AnsiUpperChar(Name[j]) == t.C) FNext[j + 1] = 1;
          break;
        case tkStar:
          for (size_t k = j; k <= n && !FNext[k]; ++k) FNext[k] = 1;
          break;
        case tkDosStar: {
          // Up to the last dot of the name; past it (or without one) to the end.
          const size_t limit = lastDot != std::string::npos && j <= lastDot ? lastDot : n;
          for (size_t k = j; k <= limit && !FNext[k]; ++k) FNext[k] = 1;
          break;
        }
        case tkDosQm:
          if (j == n || Name[j] == '.')
            FNext[j] = 1;
          else
            FNext[j + 1] = 1;
          break;
        case tkDosDot:
          if (j == n)
            FNext[j] = 1;
          else if (Name[j] == '.')
            FNext[j + 1] = 1;
          break;
      }
    }
    if (!any) return false;
    FReach.swap(FNext);
  }
  return FReach[n] != 0;
}

bool MatchesMask(const std::string& Name, const std::string& Mask) { return WildcardMask(Mask).Matches(Name); }

}  // namespace vyr::detail
