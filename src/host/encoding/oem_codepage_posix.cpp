// OEM/ANSI conversion without a system service: ANSI is Windows-1252 and OEM is code page 850,
// both as tables built at compile time from the code points of the two code pages. A character
// without a counterpart in the other code page gets a look-alike (see LookAlike).
#include <array>
#include <cstddef>

#include "host/encoding/ansi_codepage.h"
#include "vyrkestrum/host/charcase.h"

namespace vyr {
namespace {

// Code points of code page 850, bytes 0x80-0xFF.
constexpr char16_t kCp850High[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 88
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192,  // 98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0,  // B0
    0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510,  // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4,  // C8
    0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x0131, 0x00CD, 0x00CE,  // D0
    0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580,  // D8
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE,  // E0
    0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4,  // E8
    0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8,  // F0
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,  // F8
};

struct Fallback {
  char16_t CodePoint;
  char Substitute;
};

// Look-alikes for the characters of one code page that the other lacks.
constexpr Fallback kLookAlikes[] = {
    {0x20AC, 'E'}, {0x201A, ','}, {0x201E, '"'}, {0x2026, '.'},    {0x2020, '+'}, {0x2021, '+'},  {0x02C6, '^'},
    {0x2030, '%'}, {0x0160, 'S'}, {0x2039, '<'}, {0x0152, 'O'},    {0x017D, 'Z'}, {0x2018, '\''}, {0x2019, '\''},
    {0x201C, '"'}, {0x201D, '"'}, {0x2013, '-'}, {0x2014, '-'},    {0x02DC, '~'}, {0x2122, 'T'},  {0x0161, 's'},
    {0x203A, '>'}, {0x0153, 'o'}, {0x017E, 'z'}, {0x0178, 'Y'},    {0x0131, 'i'}, {0x2017, '_'},  {0x2500, '-'},
    {0x2550, '-'}, {0x2502, '|'}, {0x2551, '|'}, {0x2022, '\xFA'},  // the bullet becomes the OEM middle dot
};

constexpr unsigned char LookAlike(char16_t u) {
  for (const auto& f : kLookAlikes)
    if (f.CodePoint == u) return static_cast<unsigned char>(f.Substitute);
  if (u >= 0x2500 && u < 0x2580) return '+';   // the other box-drawing corners and junctions
  if (u >= 0x2580 && u <= 0x25A0) return '#';  // blocks and shades
  return '?';                                  // the bytes Windows-1252 leaves undefined
}

constexpr char16_t OemCodePoint(unsigned b) { return b < 0x80 ? char16_t(b) : kCp850High[b - 0x80]; }

using Table = std::array<unsigned char, 256>;

// For every byte of the source code page: the byte of the target code page with the same code
// point, or a look-alike.
template <typename From, typename To>
constexpr Table Translation(From fromCodePoint, To toCodePoint) {
  Table t{};
  for (unsigned b = 0; b < 256; ++b) {
    const char16_t u = fromCodePoint(b);
    t[b] = LookAlike(u);
    if (b == 0 || u != 0)
      for (unsigned c = 0; c < 256; ++c)
        if (toCodePoint(c) == u) {
          t[b] = static_cast<unsigned char>(c);
          break;
        }
  }
  return t;
}

constexpr Table kAnsiToOem = Translation(detail::AnsiCodePoint, OemCodePoint);
constexpr Table kOemToAnsi = Translation(OemCodePoint, detail::AnsiCodePoint);

std::string Translate(const Table& t, const std::string& s) {
  std::string out(s.size(), '\0');
  for (std::size_t i = 0; i < s.size(); ++i) out[i] = static_cast<char>(t[static_cast<unsigned char>(s[i])]);
  return out;
}

}  // namespace

std::string AnsiTextToOem(const std::string& S) { return Translate(kAnsiToOem, S); }
std::string OemTextToAnsi(const std::string& S) { return Translate(kOemToAnsi, S); }

}  // namespace vyr
