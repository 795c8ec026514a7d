// 128-bit Base64 kernels for the common case: plain alphabet text and whole pieces. Everything
// else (padding, characters outside the alphabet, short tails) is left to the byte-wise code.
#pragma once
#include <cstddef>

namespace vyr::detail {

// Whether the kernels may run: the CPU has SSSE3 and the path ceiling allows it.
bool Base64SimdAllowed();

// Encodes 12-byte pieces while 16 bytes are readable from s; returns the bytes consumed (a
// multiple of 12) and writes 4/3 as many characters to d.
std::size_t Base64EncodeSimd(const unsigned char* s, std::size_t Len, unsigned char* d);

// Decodes 16-character pieces made of alphabet characters only, stopping before the first
// piece that holds anything else; returns the characters consumed (a multiple of 16) and
// writes 3/4 as many bytes to d, plus up to 4 bytes of scratch beyond them.
std::size_t Base64DecodeSimd(const unsigned char* s, std::size_t Len, unsigned char* d);

}  // namespace vyr::detail
