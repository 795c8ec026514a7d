/*
 * Reads a decimal or hexadecimal number from a text at a 1-based position the caller holds, and
 * advances that position past what was read. Both readers skip blanks first and gather digits into
 * an unsigned 32-bit value that wraps.
 */
#include "strings/number_readers.h"

#include <cstdint>

namespace vyr::detail {
namespace {

void SkipBlanks(const std::string& S, Integer& Pos) {
  const auto len = static_cast<Integer>(S.size());
  // A position before the text counts as its first character. The scan stops short of the last
  // character, so a trailing blank stays put.
  if (Pos < 1) Pos = 1;
  while (Pos < len && S[static_cast<size_t>(Pos - 1)] == ' ') ++Pos;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

Integer ReadDecimal(const std::string& S, Integer& Pos) {
  SkipBlanks(S, Pos);
  const auto len = static_cast<Integer>(S.size());
  bool negative = false;
  if (Pos <= len && (S[static_cast<size_t>(Pos - 1)] == '-' || S[static_cast<size_t>(Pos - 1)] == '+')) {
    negative = S[static_cast<size_t>(Pos - 1)] == '-';
    ++Pos;
  }
  std::uint32_t value = 0;  // unsigned, so that overflow wraps without undefined behaviour
  while (Pos <= len) {
    const char c = S[static_cast<size_t>(Pos - 1)];
    if (c < '0' || c > '9') break;
    value = value * 10u + static_cast<std::uint32_t>(c - '0');
    ++Pos;
  }
  // Negating in unsigned arithmetic also wraps. For example, "-5" gives 2^32 - 5, which the final
  // cast turns into -5.
  if (negative) value = 0u - value;
  return static_cast<Integer>(value);
}

Integer ReadHexadecimal(const std::string& S, Integer& Pos) {
  // The '$' is skipped only when reading starts at the very first character.
  if (Pos <= 1 && !S.empty() && S[0] == '$') Pos = 2;
  SkipBlanks(S, Pos);
  const auto len = static_cast<Integer>(S.size());
  std::uint32_t value = 0;
  while (Pos <= len) {
    const int d = HexDigit(S[static_cast<size_t>(Pos - 1)]);
    if (d < 0) break;
    value = (value << 4) | static_cast<std::uint32_t>(d);
    ++Pos;
  }
  return static_cast<Integer>(value);
}

}  // namespace vyr::detail
