/*
 * Writes |V| as exactly Digits decimal digits, with Digits clamped to 1..255, zero-filled on the
 * left and dropping higher digits that do not fit, then prefixes '-' when V is negative.
 */
#include "host/convert/zero_padded.h"

#include <cstdint>

namespace vyr::detail {

std::string ZeroPaddedDecimal(Integer V, Integer Digits) {
  if (Digits < 1) Digits = 1;
  if (Digits > 255) Digits = 255;
  // The unsigned negation also covers the most negative V.
  std::uint32_t magnitude = V < 0 ? 0u - static_cast<std::uint32_t>(V) : static_cast<std::uint32_t>(V);
  std::string out(static_cast<size_t>(Digits), '0');
  for (auto i = out.size(); i-- > 0 && magnitude != 0; magnitude /= 10)
    out[i] = static_cast<char>('0' + magnitude % 10);
  return V < 0 ? "-" + out : out;
}

}  // namespace vyr::detail
