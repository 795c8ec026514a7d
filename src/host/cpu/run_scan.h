// Scans for a run-length encoder over its input: where the next run that is not written
// literally starts, and how far a run goes. SSE2 where the compiler targets it (every x86-64
// build), 64-bit words elsewhere and for what is left; kept in the host layer, which alone knows
// the processor.
#pragma once
#include <cstddef>

namespace vyr::detail {

// The length of the stretch at the front of Data[0 .. n) that the encoder copies literally when
// a run starts at Data[0]: the first position i holding LeadIn, or where three equal bytes
// start (Data[i] = Data[i + 1] = Data[i + 2]), looking only at positions i < n - 2; n - 2 when
// there is none (0 for n < 2). The two bytes left at the end are for the byte-wise encoder,
// which knows whether the next piece carries their run on.
std::size_t LiteralStretch(const unsigned char* Data, std::size_t n, unsigned char LeadIn);

// The number of bytes at the front of Data[0 .. n) equal to Value.
std::size_t SameBytes(const unsigned char* Data, std::size_t n, unsigned char Value);

}  // namespace vyr::detail
