// Windows-1252, the library's 8-bit character set, against UTF-16: one table for every platform,
// so that texts handed to the system's wide-character services convert the same everywhere.
#pragma once
#include <string>

#include "vyrkestrum/host/export.h"

namespace vyr::detail {

// Code points of bytes 0x80-0x9F (0 where Windows-1252 leaves the byte undefined); bytes below
// 0x80 and from 0xA0 on are the code points of the same value.
inline constexpr char16_t kCp1252Specials[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,       // 88
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,  // 98
};

// The code point of byte B; 0 for the five undefined bytes.
constexpr char16_t AnsiCodePoint(unsigned B) { return B < 0x80 || B >= 0xA0 ? char16_t(B) : kCp1252Specials[B - 0x80]; }

// The Windows-1252 byte of code point U, the undefined bytes for U+0081 ... included; -1 when
// the character set lacks it.
int AnsiByteOf(char32_t U);

// Every byte becomes its code point; the undefined bytes keep their value (U+0081 ...), as the
// system conversion does, so that they survive the way back.
std::u16string AnsiToUtf16(const std::string& S);
// Every UTF-16 unit with a Windows-1252 byte becomes that byte; anything else becomes '?'.
std::string Utf16ToAnsi(const std::u16string& S);

}  // namespace vyr::detail
