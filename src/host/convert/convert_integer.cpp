// Integer <-> text of the host layer.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "vyrkestrum/host/convert.h"

namespace vyr {
namespace {

template <typename T>
std::string DecimalText(T Value) {
  // Room for the longest 64-bit text, a '-' and 19 digits, so to_chars never runs short and
  // result.ptr always marks the end of the text.
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, Value);
  return std::string(buffer, result.ptr);
}

template <typename T>
std::string HexText(T Value, Integer Digits) {
  using Unsigned = std::make_unsigned_t<T>;
  // Going through the unsigned type makes a negative value print as its bit pattern and makes the
  // shift logical, so -1 gives one 'F' for each 4 bits of T.
  auto bits = static_cast<Unsigned>(Value);
  std::string out;
  // The loop runs at least once, so 0 gives "0".
  do {
    out.insert(out.begin(), "0123456789ABCDEF"[bits & 0xFu]);
    bits >>= 4;
  } while (bits != 0);
  // Digits only pads and never truncates: IntToHex(255, 4) gives "00FF", and IntToHex(255, 1)
  // gives "FF".
  const auto width = static_cast<size_t>(std::clamp(Digits, 0, 255));
  if (out.size() < width) out.insert(0, width - out.size(), '0');
  return out;
}

int DigitValue(char c, unsigned Base) {
  int d = -1;
  if (c >= '0' && c <= '9')
    d = c - '0';
  else if (c >= 'A' && c <= 'F')
    d = c - 'A' + 10;
  else if (c >= 'a' && c <= 'f')
    d = c - 'a' + 10;
  // A digit at or above the base is rejected as well, so 'A' in decimal text gives -1.
  return d >= 0 && static_cast<unsigned>(d) < Base ? d : -1;
}

// Leading blanks, sign, then decimal digits or '$'/"0x" and hexadecimal digits (read as T's bit
// pattern); the whole text, range-checked.
template <typename T>
bool ParseInteger(const std::string& S, T& Value) {
  using Unsigned = std::make_unsigned_t<T>;
  const size_t n = S.size();
  size_t i = 0;
  while (i < n && S[i] == ' ') ++i;
  bool negative = false;
  if (i < n && (S[i] == '+' || S[i] == '-')) negative = S[i++] == '-';
  unsigned base = 10;
  // The prefix comes after the sign, so "-$10" reads as -16.
  if (i < n && S[i] == '$') {
    base = 16;
    ++i;
  } else if (i + 1 < n && S[i] == '0' && (S[i + 1] == 'x' || S[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  // A text with no digits fails, such as "", "-", "$" or "0x".
  if (i == n) return false;
  // Decimal magnitudes may reach |min| for a negative value; hexadecimal ones fill all the bits.
  const Unsigned limit = base == 16 ? std::numeric_limits<Unsigned>::max()
                                    : static_cast<Unsigned>(std::numeric_limits<T>::max()) + (negative ? 1u : 0u);
  Unsigned magnitude = 0;
  for (; i < n; ++i) {
    const int d = DigitValue(S[i], base);
    // magnitude * base + d stays within limit exactly when magnitude <= (limit - d) / base, so the
    // test never overflows. For Int64, "-9223372036854775808" passes because limit is max + 1,
    // while "9223372036854775808" fails.
    if (d < 0 || magnitude > (limit - static_cast<Unsigned>(d)) / base) return false;
    magnitude = magnitude * base + static_cast<Unsigned>(d);
  }
  // The unsigned negation wraps, so a magnitude of |min| yields T's minimum, and a hexadecimal
  // text with the top bit set reads as negative.
  Value = static_cast<T>(negative ? Unsigned{0} - magnitude : magnitude);
  return true;
}

template <typename T>
T ParseOrRaise(const std::string& S) {
  T value;
  // The offending text is quoted in the message.
  if (!ParseInteger(S, value)) throw EConvertError("'" + S + "' is not a valid integer value");
  return value;
}

}  // namespace

std::string IntToStr(Integer Value) { return DecimalText(Value); }
std::string IntToStr(Int64 Value) { return DecimalText(Value); }
std::string IntToHex(Integer Value, Integer Digits) { return HexText(Value, Digits); }
std::string IntToHex(Int64 Value, Integer Digits) { return HexText(Value, Digits); }

bool TryStrToInt(const std::string& S, Integer& Value) { return ParseInteger(S, Value); }
bool TryStrToInt64(const std::string& S, Int64& Value) { return ParseInteger(S, Value); }
Integer StrToInt(const std::string& S) { return ParseOrRaise<Integer>(S); }
Int64 StrToInt64(const std::string& S) { return ParseOrRaise<Int64>(S); }

// Default is returned on any failure, overflow included.
Integer StrToIntDef(const std::string& S, Integer Default) {
  Integer value;
  return ParseInteger(S, value) ? value : Default;
}

Int64 StrToInt64Def(const std::string& S, Int64 Default) {
  Int64 value;
  return ParseInteger(S, value) ? value : Default;
}

}  // namespace vyr
