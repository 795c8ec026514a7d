/*
 * Trims given characters from the ends of strings, adds a missing first or last character, and
 * cuts or pads text with spaces to a fixed width. The strip functions return an empty string when
 * every character is the one stripped. The fixed-width functions first cut text longer than the
 * width and otherwise pad it with spaces.
 */
#include "vyrkestrum/strings/strip_pad.h"

#include <algorithm>
#include <cstddef>

namespace vyr {
namespace {

// An empty string, or one made only of c, gives an empty string.
std::string StripLeading(const std::string& s, char c) {
  const std::size_t first = s.find_first_not_of(c);
  return first == std::string::npos ? std::string() : s.substr(first);
}

std::string StripTrailing(const std::string& s, char c) {
  const std::size_t last = s.find_last_not_of(c);
  return last == std::string::npos ? std::string() : s.substr(0, last + 1);
}

}  // namespace

std::string StripLTBlanks(const std::string& s) {
  const std::size_t first = s.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  // Once a non-blank character is found, find_last_not_of cannot return npos here.
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

std::string StripLeadingBlanks(const std::string& s) { return StripLeading(s, ' '); }
std::string StripTrailingBlanks(const std::string& s) { return StripTrailing(s, ' '); }
std::string StripLeadingChars(Char c, const std::string& s) { return StripLeading(s, c); }
std::string StripTrailingChars(Char c, const std::string& s) { return StripTrailing(s, c); }

// An empty string is returned unchanged, with no c added.
std::string EnsureTrailingChar(Char c, const std::string& s) { return s.empty() || s.back() == c ? s : s + c; }

std::string EnsureTrailingBkSlash(const std::string& s) { return EnsureTrailingChar('\\', s); }

std::string EnsureLeadingChar(Char c, const std::string& s) { return s.empty() || s.front() == c ? s : c + s; }

std::string LeftString(const std::string& s, Byte width) {
  std::string out = s.substr(0, width);
  // Pads on the right up to width after the cut.
  out.resize(width, ' ');
  return out;
}

std::string RightString(const std::string& s, Byte width) {
  if (s.size() >= width) return s.substr(0, width);
  return std::string(width - s.size(), ' ') + s;
}

std::string CenterString(const std::string& s, Byte width) {
  if (s.size() >= width) return s.substr(0, width);
  const std::size_t d = width - s.size();
  // An odd padding puts the extra space on the right. "ab" in width 5 gives d 3, so 1 space goes
  // left and 2 go right.
  return std::string(d / 2, ' ') + s + std::string(d - d / 2, ' ');
}

std::string AbbrevString(const std::string& s, Integer maxlen) {
  if (maxlen >= 0 && s.size() <= static_cast<std::size_t>(maxlen)) return s;
  // A negative maxlen always abbreviates, and a maxlen below 2 gives just "..". For "abcdefg" with
  // maxlen 5 the result is "abc..".
  return s.substr(0, static_cast<std::size_t>(std::max(maxlen, 2) - 2)) + "..";  // no overflow at the minimum
}

std::string SortableNumericString(const std::string& s, Char c, Integer column) {
  const std::string stripped = StripLTBlanks(s);
  const std::size_t at = stripped.find(c);
  const Integer p = at == std::string::npos ? 0 : static_cast<Integer>(at + 1);
  // Pads on the left so that c lands at column target. For "12.5" with c '.' and column 6, p is 3,
  // so 3 spaces are added. If c is absent, p is 0 and target spaces are added.
  const Integer target = std::min(column, kMaxSortColumn);
  if (p >= target) return stripped;
  return std::string(static_cast<std::size_t>(target - p), ' ') + stripped;
}

}  // namespace vyr
