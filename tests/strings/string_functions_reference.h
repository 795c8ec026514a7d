// Straightforward implementations of the string functions whose fast forms work in one pass:
// each repeats its search-and-rewrite step literally, as slowly as that is, so that random
// inputs can show the fast forms give the same results.
#pragma once
#include <random>
#include <string>

#include "vyrkestrum/host/types.h"

namespace vyr::reference {

inline std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return s;
}

// Forward n-th search: find the next occurrence in the rest and continue after its end.
inline Integer NumberedPos(std::string sub, std::string s, Integer start, Integer n, bool ignorecase) {
  if (ignorecase) {
    sub = Lower(sub);
    s = Lower(s);
  }
  if (n <= 0 || sub.empty()) return 0;
  if (start < 1) start = 1;
  std::size_t from = static_cast<std::size_t>(start - 1);
  if (from >= s.size()) return 0;
  Integer found = 0;
  for (Integer k = 0; k < n; ++k) {
    const std::size_t at = s.find(sub, from);
    if (at == std::string::npos) return 0;
    found = static_cast<Integer>(at + 1);
    from = at + sub.size();
  }
  return found;
}

// Backward n-th search: the rightmost occurrence ending at or before the current end, which
// then moves in front of it.
inline Integer NumberedPosBw(std::string sub, std::string s, Integer start, Integer n, bool ignorecase) {
  if (ignorecase) {
    sub = Lower(sub);
    s = Lower(s);
  }
  const auto L = static_cast<Integer>(s.size()), m = static_cast<Integer>(sub.size());
  if (n <= 0 || m == 0 || L == 0) return 0;
  Integer end = start < 1 ? 1 : (start > L ? L : start);
  Integer found = 0;
  for (Integer k = 0; k < n; ++k) {
    found = 0;
    for (Integer p = end - m + 1; p >= 1; --p)
      if (s.compare(static_cast<std::size_t>(p - 1), sub.size(), sub) == 0) {
        found = p;
        break;
      }
    if (found == 0) return 0;
    end = found - 1;
  }
  return found;
}

// Delete the occurrence, insert the new text and search on after it.
inline std::string ReplaceStringInString(std::string s, const std::string& oldstr, const std::string& newstr,
                                         bool ignorecase) {
  if (oldstr.empty()) return s;
  Integer current = 1;
  for (;;) {
    const Integer p = NumberedPos(oldstr, s, current, 1, ignorecase);
    if (p == 0) return s;
    s.erase(static_cast<std::size_t>(p - 1), oldstr.size());
    s.insert(static_cast<std::size_t>(p - 1), newstr);
    current = p + static_cast<Integer>(newstr.size());
  }
}

inline Integer CountStringInString(std::string sub, std::string s, bool casesensitive) {
  if (!casesensitive) {
    sub = Lower(sub);
    s = Lower(s);
  }
  Integer count = 0;
  if (sub.empty()) return 0;
  for (std::size_t at = s.find(sub); at != std::string::npos; at = s.find(sub, at + sub.size())) ++count;
  return count;
}

inline std::string RemoveMultiChars(std::string s, char c) {
  const std::string twice(2, c);
  for (std::size_t at; (at = s.find(twice)) != std::string::npos;) s.erase(at, 1);
  return s;
}

// Until none is left, replaces the first place where Head is followed by at least MinBlanks
// blanks, together with all the blanks that follow Head there, by By.
inline std::string RewriteRepeatedly(std::string s, const std::string& head, std::size_t minBlanks,
                                     const std::string& by) {
  for (;;) {
    const std::size_t at = s.find(head + std::string(minBlanks, ' '));
    if (at == std::string::npos) return s;
    std::size_t end = at + head.size();
    while (end < s.size() && s[end] == ' ') ++end;
    s.replace(at, end - at, by);
  }
}

inline std::string ConvertToTabs(std::string s, bool colon, bool plusminus) {
  s = RewriteRepeatedly(s, "", 2, "\t");
  if (colon) s = RewriteRepeatedly(s, ":", 1, ":\t");
  if (plusminus) s = RewriteRepeatedly(s, " +/-", 0, "\t+/-");
  return s;
}

// Expansion of the escape words in passes: each pass replaces the first occurrence of each
// word in turn; passes repeat until one replaces nothing.
inline std::string ExpandCharClass(std::string cls) {
  std::string ranges[5] = {"0123456789", "", "", "", ""};
  for (int c = 'a'; c <= 'z'; ++c) ranges[1] += static_cast<char>(c);
  for (int c = 'A'; c <= 'Z'; ++c) ranges[2] += static_cast<char>(c);
  for (int c = 0; c < 32; ++c) ranges[3] += static_cast<char>(c);
  for (int c = 128; c < 256; ++c) ranges[4] += static_cast<char>(c);
  const std::string words[5] = {"//dig", "//lc", "//uc", "//31dwn", "//128up"};
  for (bool replaced = true; replaced;) {
    replaced = false;
    for (int w = 0; w < 5; ++w) {
      const std::size_t at = cls.find(words[w]);
      if (at == std::string::npos) continue;
      cls.replace(at, words[w].size(), ranges[w]);
      replaced = true;
    }
  }
  return cls;
}

// A random text of up to MaxLength characters drawn from Alphabet.
inline std::string RandomText(std::mt19937& rng, const std::string& alphabet, std::size_t maxLength) {
  std::uniform_int_distribution<std::size_t> len(0, maxLength), pick(0, alphabet.size() - 1);
  std::string s(len(rng), ' ');
  for (char& c : s) c = alphabet[pick(rng)];
  return s;
}

// A random text of up to MaxPieces pieces, each drawn from Pieces.
template <std::size_t N>
std::string RandomPieces(std::mt19937& rng, const char* const (&pieces)[N], std::size_t maxPieces) {
  std::uniform_int_distribution<std::size_t> count(0, maxPieces), pick(0, N - 1);
  std::string s;
  for (std::size_t k = count(rng); k > 0; --k) s += pieces[pick(rng)];
  return s;
}

}  // namespace vyr::reference
