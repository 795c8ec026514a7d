// CRC-16 with the polynomial 0x1021, most significant bit first.
#include <algorithm>
#include <array>

#include "vyrkestrum/dstruct/checksums.h"

namespace vyr {

namespace {

constexpr std::array<Word, 256> MakeCrc16Table() {
  std::array<Word, 256> T{};
  for (unsigned i = 0; i < 256; ++i) {
    unsigned c = i << 8;
    // Each step shifts one bit out at the top; when that bit was set, the polynomial is XORed into
    // the rest.
    for (int bit = 0; bit < 8; ++bit) c = (c & 0x8000) ? (c << 1) ^ 0x1021 : c << 1;
    T[i] = static_cast<Word>(c);
  }
  return T;
}

constexpr std::array<Word, 256> Crc16Table = MakeCrc16Table();

}  // namespace

// The table index is the top byte of crc XOR the new byte; the low byte moves up, and the cast
// drops bits past 16.
Word CalcNextCRC16(Byte b, Word crc) { return static_cast<Word>(Crc16Table[((crc >> 8) ^ b) & 0xFF] ^ (crc << 8)); }

Word CRC16ofBuffer(const TBytes& buffer, Integer n, TCRC16Mode mode) {
  // A negative n counts as 0, and an n past the buffer stops at its end.
  const std::size_t len = std::min<std::size_t>(std::max<Integer>(n, 0), buffer.size());
  // crcCCITT starts from 0xFFFF, every other mode from 0.
  Word crc = mode == crcCCITT ? 0xFFFF : 0;
  for (std::size_t i = 0; i < len; ++i) crc = CalcNextCRC16(buffer[i], crc);
  return crc;
}

}  // namespace vyr
