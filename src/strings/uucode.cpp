/*
 * Converts bytes to uuencoded text and back. The encoder writes at most 45 bytes per line, as a
 * length character followed by four characters for each three bytes, and ends each line with CRLF.
 * The decoder reads line by line, skipping empty lines and lines starting "begin ", and stops at a
 * line that is exactly "end" or whose length character reads as 0.
 */
#include <algorithm>

#include "vyrkestrum/strings/text_coding.h"

namespace vyr {
namespace {

constexpr std::size_t BytesPerLine = 45;

// Zero is written as '`' rather than a space. ValueOf maps both back to 0 because ('`' - 32) & 63
// = 64 & 63 = 0.
char SixBits(unsigned v) { return v == 0 ? '`' : static_cast<char>(32 + v); }
unsigned ValueOf(char c) { return (static_cast<unsigned char>(c) - 32u) & 63u; }

bool StartsWith(const std::string& s, std::size_t from, std::size_t to, const char* word, std::size_t n) {
  return to - from >= n && s.compare(from, n, word) == 0;
}

}  // namespace

std::string UUEncodeStr(const std::string& s) {
  std::string out;
  out.reserve(s.size() / 3 * 4 + (s.size() / BytesPerLine + 1) * 4 + 4);
  for (std::size_t line = 0; line < s.size(); line += BytesPerLine) {
    // The last line takes the remainder, so 100 bytes give lines of 45, 45 and 10.
    const std::size_t count = std::min(BytesPerLine, s.size() - line);
    out += SixBits(static_cast<unsigned>(count));
    for (std::size_t i = 0; i < count; i += 3) {
      unsigned group = 0;  // three bytes, missing ones as zero
      for (std::size_t j = 0; j < 3; ++j)
        group = group << 8 | (i + j < count ? static_cast<unsigned char>(s[line + i + j]) : 0u);
      // Each group yields four 6-bit characters, high bits first. A 10-byte line therefore takes 4
      // groups, or 16 characters after its length character.
      for (int shift = 18; shift >= 0; shift -= 6) out += SixBits(group >> shift & 63u);
    }
    out += "\r\n";
  }
  return out;
}

std::string UUDecodeStr(const std::string& s) {
  std::string out;
  std::size_t from = 0;
  while (from < s.size()) {
    std::size_t to = s.find_first_of("\r\n", from);
    if (to == std::string::npos) to = s.size();
    // CRLF is skipped as one line break, and a lone CR or LF as one.
    const std::size_t next = to + (to + 1 < s.size() && s[to] == '\r' && s[to + 1] == '\n' ? 2 : 1);
    if (to > from && !StartsWith(s, from, to, "begin ", 6)) {
      if (to - from == 3 && StartsWith(s, from, to, "end", 3)) break;
      const std::size_t count = ValueOf(s[from]);
      if (count == 0) break;
      // Characters past the line's end read as zero bits.
      const auto charAt = [&](std::size_t k) { return from + 1 + k < to ? ValueOf(s[from + 1 + k]) : 0u; };
      for (std::size_t i = 0, k = 0; i < count; i += 3, k += 4) {
        const unsigned group = charAt(k) << 18 | charAt(k + 1) << 12 | charAt(k + 2) << 6 | charAt(k + 3);
        // Only count bytes are emitted, so the zero padding of a final short group is dropped.
        for (std::size_t j = 0; j < 3 && i + j < count; ++j) out += static_cast<char>(group >> (16 - 8 * j) & 0xFFu);
      }
    }
    from = next;
  }
  return out;
}

}  // namespace vyr
