// Reading a text of unknown length from a Win32 call that fills a caller's buffer.
#pragma once
#include <windows.h>

#include <string>

namespace vyr::detail {

// Calls Get(buffer, size) until the text fits; the calls return the length without the NUL,
// or the size needed when the buffer is too small, or 0 on failure (then "" comes back).
// No text is ever cut to fit.
template <typename Getter>
std::string ReadSystemText(Getter Get) {
  std::string buf(MAX_PATH + 1, '\0');
  for (int tries = 0; tries < 4; ++tries) {
    const DWORD n = Get(buf.data(), static_cast<DWORD>(buf.size()));
    if (n == 0) return {};
    if (n < buf.size()) {
      buf.resize(n);
      return buf;
    }
    buf.assign(n + 1, '\0');
  }
  return {};
}

}  // namespace vyr::detail
