// The CRC-32 engine behind the public CRC-32 functions (reflected polynomial 0xEDB88320).
// State is the running register before the final inversion: start with 0xFFFFFFFF and invert
// the result to get the standard CRC-32.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

namespace vyr::detail {

// Slicing tables: Crc32Tables[0] is the standard byte table; Crc32Tables[k][b] is the register
// change of b followed by k zero bytes.
extern const std::array<std::array<std::uint32_t, 256>, 8> Crc32Tables;

// Advances State over Len bytes on the fastest path allowed (see cpu_paths.h).
std::uint32_t Crc32Update(std::uint32_t State, const void* Data, std::size_t Len);
// Name of the path Crc32Update takes for long inputs: "portable", "pclmul" or "vpclmul".
const char* Crc32PathName();

// The paths themselves. The accelerated ones may only be called when the CPU has them.
std::uint32_t Crc32Portable(std::uint32_t State, const unsigned char* Data, std::size_t Len);
std::uint32_t Crc32Clmul(std::uint32_t State, const unsigned char* Data, std::size_t Len);
std::uint32_t Crc32Avx512(std::uint32_t State, const unsigned char* Data, std::size_t Len);

}  // namespace vyr::detail
