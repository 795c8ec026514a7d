#include "host/encoding/ansi_codepage.h"

#include <array>

namespace vyr::detail {

namespace {

// The byte of every code point below U+0100 plus the 27 special ones, '?' where there is none.
struct ReverseTable {
  std::array<unsigned char, 256> Low{};
  constexpr ReverseTable() {
    for (unsigned b = 0; b < 256; ++b) Low[b] = static_cast<unsigned char>(b);
    for (unsigned b = 0x80; b < 0xA0; ++b)
      if (kCp1252Specials[b - 0x80] != 0) Low[b] = '?';  // U+0080..U+009F of defined bytes: no byte
  }
};
constexpr ReverseTable kReverse;

}  // namespace

int AnsiByteOf(char32_t U) {
  if (U < 0x100) return kReverse.Low[U] != '?' || U == '?' ? kReverse.Low[U] : -1;
  for (unsigned i = 0; i < 32; ++i)
    if (kCp1252Specials[i] == U) return static_cast<int>(0x80 + i);
  return -1;
}

std::u16string AnsiToUtf16(const std::string& S) {
  std::u16string out(S.size(), u'\0');
  for (std::size_t i = 0; i < S.size(); ++i) {
    const unsigned b = static_cast<unsigned char>(S[i]);
    const char16_t u = AnsiCodePoint(b);
    out[i] = u != 0 || b == 0 ? u : char16_t(b);
  }
  return out;
}

std::string Utf16ToAnsi(const std::u16string& S) {
  std::string out(S.size(), '\0');
  for (std::size_t i = 0; i < S.size(); ++i) {
    const int b = AnsiByteOf(S[i]);
    out[i] = b >= 0 ? static_cast<char>(b) : '?';
  }
  return out;
}

}  // namespace vyr::detail
