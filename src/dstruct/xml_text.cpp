/*
 * Turns text into XML character content and back. XmlEscaped writes a named reference for four
 * markup characters and a decimal one for control bytes. XmlUnescaped copies bytes as they are and
 * hands each '&' to ReadReference. That helper accepts only the five named entities and numeric
 * references to codes 0-255, and moves the position past the ';' only when it succeeds.
 */
#include "dstruct/xml_text.h"

#include <charconv>
#include <utility>

namespace vyr::detail {

namespace {

// Reads the reference at S[Pos] ('&'); false (Pos unchanged) when there is none it knows.
bool ReadReference(std::string_view S, size_t& Pos, char& C) {
  const size_t end = S.find(';', Pos);
  // end - Pos covers the '&' and the name, so a name of at most 5 characters passes, such as
  // "quot", "#255" or "#x0FF".
  if (end == std::string_view::npos || end - Pos > 6) return false;
  const std::string_view name = S.substr(Pos + 1, end - Pos - 1);
  static const std::pair<std::string_view, char> named[] = {
      {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
  bool found = false;
  for (const auto& [text, value] : named)
    if (name == text) {
      C = value;
      found = true;
    }
  if (!found && name.size() >= 2 && name[0] == '#') {
    const bool hex = name[1] == 'x' || name[1] == 'X';
    const char* first = name.data() + (hex ? 2 : 1);
    const char* last = name.data() + name.size();
    unsigned code = 0;
    const auto r = std::from_chars(first, last, code, hex ? 16 : 10);
    // An empty digit run ("&#x;"), trailing non-digits and a code above 255 all reject the
    // reference, which then stays as written.
    found = first != last && r.ec == std::errc() && r.ptr == last && code <= 255;
    C = static_cast<char>(code);
  }
  if (found) Pos = end + 1;
  return found;
}

}  // namespace

std::string XmlEscaped(std::string_view Text) {
  std::string out;
  // The input size is only a lower bound, since each escape lengthens the output.
  out.reserve(Text.size());
  for (const char c : Text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        if (static_cast<unsigned char>(c) < 32 || c == 127) {
          out += "&#";
          out += std::to_string(static_cast<unsigned char>(c));
          out += ';';
        } else {
          out += c;
        }
    }
  }
  return out;
}

std::string XmlUnescaped(std::string_view Text) {
  std::string out;
  out.reserve(Text.size());
  for (size_t i = 0; i < Text.size();) {
    char c;
    // When ReadReference fails, i is unchanged and the '&' is copied as a plain byte below.
    if (Text[i] == '&' && ReadReference(Text, i, c))
      out += c;
    else
      out += Text[i++];
  }
  return out;
}

}  // namespace vyr::detail
