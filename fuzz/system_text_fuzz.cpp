// The conversion at the POSIX boundary on arbitrary bytes: every system byte string comes back
// unchanged through the library's text, and shown text is always valid UTF-8.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "host/encoding/system_text.h"

namespace {

// Whether S is well-formed UTF-8 (no overlong forms, surrogates or values above U+10FFFF).
bool IsUtf8(const std::string& S) {
  for (size_t i = 0; i < S.size();) {
    const unsigned char b = static_cast<unsigned char>(S[i]);
    const size_t len = b < 0x80 ? 1 : b >= 0xC2 && b <= 0xDF ? 2 : b >= 0xE0 && b <= 0xEF ? 3 : b >= 0xF0 && b <= 0xF4 ? 4 : 0;
    if (len == 0 || i + len > S.size()) return false;
    for (size_t k = 1; k < len; ++k)
      if ((static_cast<unsigned char>(S[i + k]) & 0xC0) != 0x80) return false;
    const unsigned char c = static_cast<unsigned char>(len > 1 ? S[i + 1] : 0);
    if ((b == 0xE0 && c < 0xA0) || (b == 0xED && c >= 0xA0) || (b == 0xF0 && c < 0x90) || (b == 0xF4 && c >= 0x90))
      return false;
    i += len;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  const std::string bytes(reinterpret_cast<const char*>(Data), Size);
  if (vyr::detail::ToSystemText(vyr::detail::FromSystemText(bytes)) != bytes) std::abort();
  if (!IsUtf8(vyr::detail::AnsiToUtf8(bytes))) std::abort();
  return 0;
}
