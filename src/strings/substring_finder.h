// Linear-time substring search shared by the string functions of the strings module.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vyr::detail {

// Finds a fixed pattern in texts with the Knuth-Morris-Pratt automaton, jumping with memchr
// to the next candidate whenever nothing is matched yet. Every search is linear in the text
// scanned plus the pattern, whatever the pattern, so repeated non-overlapping searches over a
// whole text stay linear.
class TSubstringFinder {
 public:
  static constexpr std::size_t npos = std::string_view::npos;

  explicit TSubstringFinder(std::string_view Pattern);

  // 0-based index of the first occurrence starting at or after From, or npos. An empty pattern
  // is never found.
  std::size_t Find(std::string_view Text, std::size_t From) const;

  std::size_t Length() const { return FPattern.size(); }

 private:
  std::string FPattern;
  std::vector<std::size_t> FBorder;  // FBorder[j]: longest proper border of the first j+1 chars
};

// Invokes OnMatch(index) for each non-overlapping occurrence of Pattern in Text, from the left,
// starting at From; stops early when OnMatch returns false.
template <typename F>
void ForEachOccurrence(const TSubstringFinder& Finder, std::string_view Text, std::size_t From, F OnMatch) {
  if (Finder.Length() == 0) return;
  for (std::size_t at = Finder.Find(Text, From); at != TSubstringFinder::npos;
       at = Finder.Find(Text, at + Finder.Length()))
    if (!OnMatch(at)) return;
}

}  // namespace vyr::detail
