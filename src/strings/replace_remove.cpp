#include "vyrkestrum/strings/replace_remove.h"

#include <algorithm>
#include <cstddef>

#include "strings/number_readers.h"
#include "strings/substring_finder.h"
#include "vyrkestrum/host/charcase.h"

namespace vyr {
namespace {

inline bool IsControl(char c) { return static_cast<unsigned char>(c) < 32; }

template <typename Pred>
std::string ReplaceIf(const std::string& s, Pred pred, char by) {
  std::string out(s);
  std::replace_if(out.begin(), out.end(), pred, by);
  return out;
}

template <typename Pred>
std::string RemoveIf(const std::string& s, Pred pred) {
  std::string out(s);
  out.erase(std::remove_if(out.begin(), out.end(), pred), out.end());
  return out;
}

bool IsAZ09(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool IsFN83Char(char c) {
  constexpr std::string_view kExtra = "@`!#$%&'()-.^_{}~";
  return IsAZ09(c) || kExtra.find(c) != std::string_view::npos;
}

}  // namespace

std::string ReplaceCharInString(const std::string& s, Char oldc, Char newc) {
  return ReplaceIf(
      s, [oldc](char c) { return c == oldc; }, newc);
}

std::string ReplaceStringInString(const std::string& s, const std::string& oldstr, const std::string& newstr,
                                  Boolean ignorecase) {
  if (oldstr.empty()) return s;
  // Ignoring case, the occurrences are found in a lower-cased copy and the text is copied from s.
  const std::string lowered = ignorecase ? LowerCase(s) : std::string();
  const std::string_view haystack = ignorecase ? std::string_view(lowered) : std::string_view(s);
  const detail::TSubstringFinder finder(ignorecase ? LowerCase(oldstr) : oldstr);
  std::string out;
  std::size_t copied = 0;
  detail::ForEachOccurrence(finder, haystack, 0, [&](std::size_t at) {
    if (copied == 0) out.reserve(s.size());
    out.append(s, copied, at - copied).append(newstr);
    copied = at + oldstr.size();
    return true;
  });
  if (copied == 0) return s;
  return out.append(s, copied, std::string::npos);
}

std::string RemoveCharInString(const std::string& s, Char c) {
  return RemoveIf(s, [c](char x) { return x == c; });
}

std::string RemoveMultiChars(const std::string& s, Char c) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i)
    if (s[i] != c || i == 0 || s[i - 1] != c) out += s[i];
  return out;
}

std::string RemoveControlChars(const std::string& s) { return RemoveIf(s, IsControl); }
std::string ReplaceControlChars(const std::string& s, Char c) { return ReplaceIf(s, IsControl, c); }
std::string ReverseString(const std::string& s) { return std::string(s.rbegin(), s.rend()); }

std::string ReduceStringToAZ09(const std::string& s) {
  return ReplaceIf(
      s, [](char c) { return !IsAZ09(c); }, '_');
}

std::string ReduceStringToFN83CompliantChars(const std::string& s) {
  return ReplaceIf(
      s, [](char c) { return !IsFN83Char(c); }, '_');
}

std::string ProcessHexChars(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    if (s[i] != '\\' || i + 1 == s.size()) {
      out += s[i++];
    } else if (s[i + 1] == '#') {
      Integer pos = 1;  // the two characters after '#', or what of them there is
      out += static_cast<char>(detail::ReadHexadecimal(s.substr(i + 2, 2), pos));
      i = std::min(i + 4, s.size());
    } else if (s[i + 1] == '\\') {
      out += '\\';
      i += 2;
    } else {
      out += s[i++];
    }
  }
  return out;
}

// One scan does the work of the three rewriting steps (blank runs to a tab; ": " to ":\t";
// " +/-" and its blanks to "\t+/-"), each of which creates no new occurrence of its own or an
// earlier step's pattern: after the first step a blank is always a single one, so the second
// and third steps see single blanks, the second winning over the third for a blank behind ':'.
std::string ConvertToTabs(const std::string& s, Boolean colon, Boolean plusminus) {
  const std::size_t n = s.size();
  auto runEnd = [&](std::size_t i) {
    while (i < n && s[i] == ' ') ++i;
    return i;
  };
  std::string out;
  out.reserve(n);
  std::size_t i = 0;
  while (i < n) {
    const std::size_t blank = std::min(s.find(' ', i), n);
    out.append(s, i, blank - i);  // the text up to the next blank goes over in one piece
    if ((i = blank) == n) break;
    const std::size_t end = runEnd(i);
    if (end - i >= 2 || (colon && i > 0 && s[i - 1] == ':')) {
      out += '\t';
      i = end;
    } else if (plusminus && s.compare(i + 1, 3, "+/-") == 0) {
      out += "\t+/-";
      i += 4;
      if (runEnd(i) == i + 1) ++i;  // a single blank after it goes; a longer run becomes a tab
    } else {
      out += ' ';
      ++i;
    }
  }
  return out;
}

}  // namespace vyr
