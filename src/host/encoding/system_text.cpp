/*
 * Converts between the library's Windows-1252 text and the system's UTF-8 bytes, copying all-ASCII
 * input unchanged. FromSystemText turns each well-formed sequence whose code point has a
 * Windows-1252 byte into that byte and keeps any other non-ASCII byte as kRawByteMark followed by
 * the byte. ToSystemText encodes each byte as UTF-8 but writes a kRawByteMark followed by a byte
 * of 0x80 or more as that lone raw byte, so bytes the code page cannot spell are carried through.
 */
#include "host/encoding/system_text.h"

#include <algorithm>

#include "host/encoding/ansi_codepage.h"

namespace vyr::detail {

namespace {

bool IsAscii(std::string_view S) {
  return std::all_of(S.begin(), S.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

void AppendUtf8(std::string& Out, unsigned char B) {
  // The undefined bytes, which AnsiCodePoint gives as 0, are encoded as the code point of their
  // own value: 0x81 becomes U+0081, bytes C2 81.
  const char16_t u = AnsiCodePoint(B) != 0 ? AnsiCodePoint(B) : char16_t(B);
  if (u < 0x80) {
    Out.push_back(static_cast<char>(u));
  } else if (u < 0x800) {
    Out.push_back(static_cast<char>(0xC0 | u >> 6));
    Out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
  } else {
    // Windows-1252 code points stay below U+10000, so three bytes suffice: 0x80 is U+20AC, bytes
    // E2 82 AC.
    Out.push_back(static_cast<char>(0xE0 | u >> 12));
    Out.push_back(static_cast<char>(0x80 | (u >> 6 & 0x3F)));
    Out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
  }
}

// The length of the well-formed UTF-8 sequence at S[At] and its code point; 0 when the bytes
// there are not one (overlong forms, surrogates and values above U+10FFFF included).
size_t DecodeOne(std::string_view S, size_t At, char32_t& U) {
  const unsigned char b = static_cast<unsigned char>(S[At]);
  size_t len = 0;
  char32_t min = 0;
  // C0 and C1 could only start overlong two-byte forms and F5-FF only values above U+10FFFF, so
  // they are refused as leads.
  if (b >= 0xC2 && b <= 0xDF) {
    len = 2, U = b & 0x1F, min = 0x80;
  } else if (b >= 0xE0 && b <= 0xEF) {
    len = 3, U = b & 0x0F, min = 0x800;
  } else if (b >= 0xF0 && b <= 0xF4) {
    len = 4, U = b & 0x07, min = 0x10000;
  } else {
    return 0;
  }
  if (At + len > S.size()) return 0;
  for (size_t i = 1; i < len; ++i) {
    const unsigned char c = static_cast<unsigned char>(S[At + i]);
    if ((c & 0xC0) != 0x80) return 0;
    U = U << 6 | (c & 0x3F);
  }
  // E0 80 80 decodes to 0, below min 0x800, and is refused as overlong.
  if (U < min || U > 0x10FFFF || (U >= 0xD800 && U <= 0xDFFF)) return 0;
  return len;
}

}  // namespace

std::string AnsiToUtf8(std::string_view Ansi) {
  if (IsAscii(Ansi)) return std::string(Ansi);
  std::string out;
  out.reserve(Ansi.size() * 2);
  for (const char c : Ansi) AppendUtf8(out, static_cast<unsigned char>(c));
  return out;
}

std::string ToSystemText(std::string_view Ansi) {
  if (IsAscii(Ansi)) return std::string(Ansi);
  std::string out;
  out.reserve(Ansi.size() * 2);
  for (size_t i = 0; i < Ansi.size(); ++i) {
    // A mark at the end of the text or before an ASCII byte is not a pair and is encoded as an
    // ordinary byte.
    if (Ansi[i] == kRawByteMark && i + 1 < Ansi.size() && static_cast<unsigned char>(Ansi[i + 1]) >= 0x80)
      out.push_back(Ansi[++i]);
    else
      AppendUtf8(out, static_cast<unsigned char>(Ansi[i]));
  }
  return out;
}

std::string FromSystemText(std::string_view Bytes) {
  if (IsAscii(Bytes)) return std::string(Bytes);
  std::string out;
  out.reserve(Bytes.size());
  for (size_t i = 0; i < Bytes.size();) {
    if (static_cast<unsigned char>(Bytes[i]) < 0x80) {
      out.push_back(Bytes[i++]);
      continue;
    }
    char32_t u = 0;
    const size_t len = DecodeOne(Bytes, i, u);
    // U+0081 is kept as raw bytes even though AnsiByteOf would return 0x81 for it.
    const int b = len != 0 && u != 0x81 ? AnsiByteOf(u) : -1;
    if (b >= 0) {
      out.push_back(static_cast<char>(b));
      i += len;
      continue;
    }
    // Kept byte by byte: the whole sequence when it was well formed, else the one byte.
    for (const size_t end = i + std::max<size_t>(len, 1); i < end; ++i) {
      out.push_back(kRawByteMark);
      out.push_back(Bytes[i]);
    }
  }
  return out;
}

}  // namespace vyr::detail
