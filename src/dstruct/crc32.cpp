// CRC-32: tables, the portable slicing-by-8 path, path selection and the public functions.
#include <algorithm>
#include <vector>

#include "host/cpu/cpu_paths.h"
#include "dstruct/crc32_engine.h"
#include "vyrkestrum/dstruct/checksums.h"
#include "vyrkestrum/host/streams.h"

namespace vyr {
namespace detail {

namespace {

constexpr std::array<std::array<std::uint32_t, 256>, 8> MakeCrc32Tables() {
  std::array<std::array<std::uint32_t, 256>, 8> T{};
  for (std::uint32_t i = 0; i < 256; ++i) {
    std::uint32_t c = i;
    // Reflected order: bits leave at the low end.
    for (int bit = 0; bit < 8; ++bit) c = (c & 1) ? (c >> 1) ^ 0xEDB88320u : c >> 1;
    T[0][i] = c;
  }
  for (std::size_t k = 1; k < 8; ++k)
    for (std::size_t i = 0; i < 256; ++i) T[k][i] = (T[k - 1][i] >> 8) ^ T[0][T[k - 1][i] & 0xFF];
  return T;
}

inline std::uint32_t LoadLE32(const unsigned char* p) {
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

}  // namespace

constinit const std::array<std::array<std::uint32_t, 256>, 8> Crc32Tables = MakeCrc32Tables();

std::uint32_t Crc32Portable(std::uint32_t State, const unsigned char* Data, std::size_t Len) {
  const auto& T = Crc32Tables;
  for (; Len >= 8; Data += 8, Len -= 8) {
    // The state is XORed into the first four bytes. Each byte then looks up the table for the
    // number of bytes that still follow it in the block, so the first byte uses T[7] and the last
    // uses T[0].
    const std::uint32_t lo = LoadLE32(Data) ^ State, hi = LoadLE32(Data + 4);
    State = T[7][lo & 0xFF] ^ T[6][(lo >> 8) & 0xFF] ^ T[5][(lo >> 16) & 0xFF] ^ T[4][lo >> 24] ^ T[3][hi & 0xFF] ^
            T[2][(hi >> 8) & 0xFF] ^ T[1][(hi >> 16) & 0xFF] ^ T[0][hi >> 24];
  }
  // The tail of fewer than eight bytes goes one byte at a time.
  for (; Len > 0; ++Data, --Len) State = T[0][(State ^ *Data) & 0xFF] ^ (State >> 8);
  return State;
}

namespace {

using TCrc32Path = std::uint32_t (*)(std::uint32_t, const unsigned char*, std::size_t);

// The ceiling is read on every call, so a lowered ceiling takes effect at once. The path is the
// highest one allowed by both the ceiling and the processor, and its name is written through Name.
TCrc32Path ChooseCrc32Path(const char** Name) {
  const TCpuPathLevel ceiling = CpuPathCeiling();
  if (ceiling >= cplAvx512 && CpuHasAvx512Clmul()) return *Name = "vpclmul", Crc32Avx512;
  if (ceiling >= cplSse && CpuHasClmul()) return *Name = "pclmul", Crc32Clmul;
  return *Name = "portable", Crc32Portable;
}

}  // namespace

std::uint32_t Crc32Update(std::uint32_t State, const void* Data, std::size_t Len) {
  const char* name;
  return ChooseCrc32Path(&name)(State, static_cast<const unsigned char*>(Data), Len);
}

const char* Crc32PathName() {
  const char* name;
  ChooseCrc32Path(&name);
  return name;
}

}  // namespace detail

// Advances the raw register by one byte through table 0; the starting value and the final
// inversion are left to the caller.
Integer CalcNextCRC32(Byte b, Integer crc) {
  const auto c = static_cast<std::uint32_t>(crc);
  return static_cast<Integer>(detail::Crc32Tables[0][(c ^ b) & 0xFF] ^ (c >> 8));
}

Integer CRC32ofBuffer(const TBytes& buffer, Integer n) {
  const std::size_t len = std::min<std::size_t>(std::max<Integer>(n, 0), buffer.size());
  // Starts from 0xFFFFFFFF and inverts the result, which gives the standard CRC-32.
  return static_cast<Integer>(~detail::Crc32Update(0xFFFFFFFFu, buffer.data(), len));
}

Integer CalcCRC32ofFile(const std::string& filename) {
  try {
    TFileStream file(filename, fmOpenRead | fmShareCompat);
    const Int64 size = file.Size();
    // The file is read in blocks of 64 KiB with the state carried across them, so any file size
    // needs the same memory.
    std::vector<unsigned char> block(1 << 16);
    std::uint32_t state = 0xFFFFFFFFu;
    Int64 total = 0;
    for (Integer got; (got = file.Read(block.data(), static_cast<Integer>(block.size()))) > 0;) {
      state = detail::Crc32Update(state, block.data(), static_cast<std::size_t>(got));
      total += got;
    }
    // A read that stops short of the size is an input/output failure, not the end.
    return total < size ? 0 : static_cast<Integer>(~state);
  } catch (const std::exception&) {
    return 0;  // the file cannot be opened or read
  }
}

}  // namespace vyr
