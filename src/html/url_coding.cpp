/*
 * Percent-encodes the reserved characters of a URL, decodes percent escapes twice over, and cuts
 * an address down to its host and directory.
 */
#include "vyrkestrum/html/url_coding.h"

#include "vyrkestrum/host/charcase.h"

namespace vyr {

namespace {

int HexDigit(char C) {
  if (C >= '0' && C <= '9') return C - '0';
  if (C >= 'a' && C <= 'f') return C - 'a' + 10;
  if (C >= 'A' && C <= 'F') return C - 'A' + 10;
  // -1 marks a byte that is no hex digit, so DecodeOnce keeps such a "%" as it stands.
  return -1;
}

// Only these reserved characters, the space and "%" itself are escaped; letters, digits and bytes
// from 128 up pass through unchanged.
bool NeedsEscape(unsigned char C) {
  switch (C) {
    case '!': case '*': case '\'': case '(': case ')': case ';': case ':': case '@': case '&': case '=':
    case '+': case '$': case ',': case '/': case '?': case '%': case '#': case '[': case ']': case ' ':
      return true;
    default:
      return false;
  }
}

std::string DecodeOnce(const std::string& Text) {
  std::string out;
  out.reserve(Text.size());
  for (std::size_t i = 0; i < Text.size(); ++i) {
    if (Text[i] == '%' && i + 2 < Text.size()) {
      const int hi = HexDigit(Text[i + 1]);
      const int lo = HexDigit(Text[i + 2]);
      if (hi >= 0 && lo >= 0) {
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
        continue;
      }
    }
    out += Text[i];
  }
  return out;
}

}  // namespace

std::string ExtractHTTPPath(const std::string& Address) {
  std::string rest = Address;
  const std::size_t scheme = LowerCase(rest).find("http://");
  if (scheme != std::string::npos) rest.erase(0, scheme + 7);
  const std::size_t slash = rest.rfind('/');
  if (slash != std::string::npos) rest.erase(slash + 1);
  return rest;
}

std::string URLEncode(const std::string& Text) {
  static const char Hex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(Text.size());
  for (const char c : Text) {
    const auto b = static_cast<unsigned char>(c);
    if (NeedsEscape(b)) {
      out += '%';
      out += Hex[b >> 4];
      out += Hex[b & 15];
    } else {
      out += c;
    }
  }
  return out;
}

// Two passes undo a double encoding: "%2541" becomes "%41" after the first pass and "A" after the
// second.
std::string URLDecode(const std::string& Text) { return DecodeOnce(DecodeOnce(Text)); }

}  // namespace vyr
