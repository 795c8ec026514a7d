// OEM/ANSI conversion by the system, for the code pages the system is set up with.
#include <windows.h>

#include <cstddef>

#include "vyrkestrum/host/charcase.h"

namespace vyr {
namespace {

using Converter = BOOL(WINAPI*)(LPCSTR, LPSTR, DWORD);

// The system converters take a 32-bit length; longer texts go in pieces (the conversion is byte
// for byte, so pieces convert the same as the whole).
std::string Convert(Converter convert, const std::string& s) {
  std::string out(s);
  constexpr std::size_t kPiece = 1u << 30;
  for (std::size_t at = 0; at < out.size(); at += kPiece) {
    const std::size_t n = out.size() - at < kPiece ? out.size() - at : kPiece;
    convert(s.data() + at, out.data() + at, static_cast<DWORD>(n));
  }
  return out;
}

}  // namespace

std::string AnsiTextToOem(const std::string& S) { return Convert(&CharToOemBuffA, S); }
std::string OemTextToAnsi(const std::string& S) { return Convert(&OemToCharBuffA, S); }

}  // namespace vyr
