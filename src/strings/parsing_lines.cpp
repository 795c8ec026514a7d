// Words, lines and line/column coordinates.
#include "vyrkestrum/strings/char_set.h"
#include "vyrkestrum/strings/parsing.h"

namespace vyr {

std::string ExtractWordFromString(const std::string& s, Integer pos) {
  Integer first = 0, last = 0;
  return ExtractWordFromString(s, pos, first, last);
}

// The text is Windows-1252, a single-byte code page: every byte is a whole character, so no
// byte is the trail byte of a double-byte character.
std::string ExtractWordFromString(const std::string& s, Integer pos, Integer& first, Integer& last) {
  first = last = 0;
  const auto length = static_cast<Integer>(s.size());
  if (pos < 1 || pos > length) return {};
  const auto isSep = [&](Integer p) { return WordSeps[s[static_cast<std::size_t>(p - 1)]]; };
  if (isSep(pos)) {
    first = last = pos;
    return s.substr(static_cast<std::size_t>(pos - 1), 1);
  }
  first = pos;
  while (first > 1 && !isSep(first - 1)) --first;
  last = pos;
  while (last < length && !isSep(last + 1)) ++last;
  return s.substr(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(last - first + 1));
}

std::string ReadLnString(const std::string& s, Integer& pos, Boolean& eos, Integer mode) {
  constexpr Char CR = '\r', LF = '\n';
  std::string line;
  eos = false;
  if (pos < 1) pos = 1;
  Char previous = '\0';  // the character read before, in this call
  for (;;) {
    if (static_cast<std::size_t>(pos) > s.size()) {
      eos = true;
      break;
    }
    const Char c = s[static_cast<std::size_t>(pos - 1)];
    ++pos;
    if (static_cast<unsigned char>(c) >= 32) {
      line += c;
    } else {
      const bool endsLine = (mode == 0 && c == LF) || (mode == 1 && c == CR) || (mode == 2 && (c == CR || c == LF)) ||
                            (mode == 3 && c == CR && previous == LF) || (mode == 4 && c == LF && previous == CR);
      if (endsLine) break;
    }
    previous = c;
  }
  return line;
}

Boolean TextLineCoords(const std::string& s, Integer index, Integer& a, Integer& b) {
  a = b = 0;
  if (index < 1 || static_cast<std::size_t>(index) > s.size() + 1) return false;
  Integer line = 1, lineStart = 1;
  for (Integer p = 1; p < index; ++p) {
    const Char c = s[static_cast<std::size_t>(p - 1)];
    // The LF of a CR LF pair belongs to the line its CR ends.
    const bool pairedCR = c == '\r' && static_cast<std::size_t>(p) < s.size() && s[static_cast<std::size_t>(p)] == '\n';
    if ((c == '\n' || c == '\r') && !pairedCR) {
      ++line;
      lineStart = p + 1;
    }
  }
  a = line;
  b = index - lineStart + 1;
  return true;
}

}  // namespace vyr
