/*
 * Classifies characters by ASCII range and changes the case of strings. CapitalizeString also
 * counts any byte of 128 or more as part of a word. The OEM conversions keep at most 255
 * characters.
 */
#include "vyrkestrum/strings/char_classes.h"

#include <algorithm>

#include "vyrkestrum/host/charcase.h"

namespace vyr {

Boolean IsDigit(Char c) { return c >= '0' && c <= '9'; }
Boolean IsLetter(Char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
Boolean IsDigitLetter(Char c) { return IsDigit(c) || IsLetter(c); }
Boolean IsHexChar(Char c) { return IsDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

Boolean IsUmlaut(Char c) {
  switch (static_cast<unsigned char>(c)) {
    case 196:
    case 214:
    case 220:
    case 223:
    case 228:
    case 246:
    case 252:
      return true;
    default:
      return false;
  }
}

Boolean IsAllHex(const std::string& s) { return std::all_of(s.begin(), s.end(), IsHexChar); }
Boolean IsAllDec(const std::string& s) { return std::all_of(s.begin(), s.end(), IsDigit); }

std::string CapitalizeString(const std::string& s) {
  std::string out(s);
  bool wordStart = true;
  for (char& c : out) {
    // A word begins after anything that is not a letter, a high byte or a digit. So "3d" stays
    // "3d", and "a-b" becomes "A-B".
    if (IsLetter(c) || static_cast<unsigned char>(c) >= 128) {
      if (wordStart) c = UpCase(c);
      wordStart = false;
    } else {
      wordStart = !IsDigit(c);
    }
  }
  return out;
}

std::string ChangeCase(const std::string& s) {
  std::string out(s);
  for (char& c : out) {
    const char upper = AnsiUpperChar(c);
    // A character that is its own upper case is lowered, which swaps each case.
    c = upper == c ? AnsiLowerChar(c) : upper;
  }
  return out;
}

namespace {
constexpr std::size_t kShortStringCapacity = 255;
}

std::string WinAnsiString(const std::string& s) { return OemTextToAnsi(s.substr(0, kShortStringCapacity)); }
std::string OEMString(const std::string& s) { return AnsiTextToOem(s.substr(0, kShortStringCapacity)); }

}  // namespace vyr
