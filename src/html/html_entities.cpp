// Characters to HTML entities and back.
#include <map>

#include "vyrkestrum/foundation/tables.h"
#include "vyrkestrum/html/html_text.h"

namespace vyr {

namespace {

// Unicode code points of the Windows-1252 characters 0x80..0x9F; 0 where the code page has none.
constexpr std::uint16_t Cp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178,
};

// Entity names (without "&" and ";") to their characters.
const std::map<std::string, Char>& NamedEntities() {
  static const std::map<std::string, Char> names = [] {
    std::map<std::string, Char> m{{"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
    for (Integer code = HTMLLat1Entities.Low(); code <= HTMLLat1Entities.High(); ++code) {
      const std::string& entity = HTMLLat1Entities[code];
      m.emplace(entity.substr(1, entity.size() - 2), static_cast<Char>(code));
    }
    return m;
  }();
  return names;
}

// The Windows-1252 byte of a Unicode code point, 0 when there is none.
Char FromCodePoint(std::uint32_t Code) {
  if (Code < 0x100) return static_cast<Char>(Code);  // 0x80..0x9F taken as the code page's own bytes
  for (int i = 0; i < 32; ++i)
    if (Cp1252High[i] == Code) return static_cast<Char>(0x80 + i);
  return 0;
}

// The value of a numeric reference's digits ("233" or "xE9"), or 0 when malformed or too large.
Char NumericEntity(const std::string& Digits) {
  const bool hex = !Digits.empty() && (Digits[0] == 'x' || Digits[0] == 'X');
  const std::size_t first = hex ? 1 : 0;
  if (Digits.size() <= first) return 0;
  std::uint32_t value = 0;
  for (std::size_t i = first; i < Digits.size(); ++i) {
    const char c = Digits[i];
    int digit;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (hex && c >= 'a' && c <= 'f') {
      digit = c - 'a' + 10;
    } else if (hex && c >= 'A' && c <= 'F') {
      digit = c - 'A' + 10;
    } else {
      return 0;
    }
    value = value * (hex ? 16 : 10) + static_cast<std::uint32_t>(digit);
    if (value > 0x10FFFF) return 0;
  }
  return FromCodePoint(value);
}

// The longest entity looked at by ResolveHTMLEntities, "&" and ";" included; longer ones stay.
constexpr std::size_t MaxEntityLength = 32;

}  // namespace

std::string AnsiToHTMLEntity(Char C) {
  const auto code = static_cast<unsigned char>(C);
  switch (C) {
    case '&': return "&amp;";
    case '<': return "&lt;";
    case '>': return "&gt;";
    case '"': return "&quot;";
    case '\'': return "&#39;";
    default: break;
  }
  if (code >= 160) return HTMLLat1Entities[code];
  if (code >= 128) {
    const std::uint16_t unicode = Cp1252High[code - 128];
    return "&#" + std::to_string(unicode != 0 ? unicode : code) + ";";
  }
  return std::string(1, C);
}

std::string MakeStringHTMLCompatible(const std::string& S) {
  std::string out;
  out.reserve(S.size());
  for (const char c : S) {
    const auto code = static_cast<unsigned char>(c);
    if (code < 128 && c != '&' && c != '<' && c != '>' && c != '"' && c != '\'')
      out += c;
    else
      out += AnsiToHTMLEntity(c);
  }
  return out;
}

Char HTMLEntityToAnsi(const std::string& Entity) {
  std::size_t first = !Entity.empty() && Entity.front() == '&' ? 1 : 0;
  std::size_t last = Entity.size();
  if (last > first && Entity[last - 1] == ';') --last;
  if (last <= first) return 0;
  const std::string body = Entity.substr(first, last - first);
  if (body[0] == '#') return NumericEntity(body.substr(1));
  const auto& names = NamedEntities();
  const auto hit = names.find(body);
  return hit == names.end() ? Char{0} : hit->second;
}

std::string ResolveHTMLEntities(const std::string& S) {
  std::string out;
  out.reserve(S.size());
  std::size_t i = 0;
  while (i < S.size()) {
    if (S[i] == '&') {
      // The ";" must come within a short distance and before the next "&".
      std::size_t semicolon = i + 1;
      while (semicolon < S.size() && semicolon - i < MaxEntityLength && S[semicolon] != ';' && S[semicolon] != '&')
        ++semicolon;
      if (semicolon < S.size() && S[semicolon] == ';' && semicolon - i < MaxEntityLength) {
        const Char c = HTMLEntityToAnsi(S.substr(i, semicolon - i + 1));
        if (c != 0) {
          out += c;
          i = semicolon + 1;
          continue;
        }
      }
    }
    out += S[i++];
  }
  return out;
}

}  // namespace vyr
