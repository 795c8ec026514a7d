// Counting the line ends of text a block at a time, as the text files split lines: every CR,
// and every LF that does not follow a CR (a CR LF ends one line). AVX2 where the processor has
// it (not on Windows, as for the other wide paths), SSE2 on every x86-64, plain bytes elsewhere;
// the path follows the ceiling of the accelerated paths (cpu_paths.h), so tests reach each one.
#pragma once
#include <cstddef>

namespace vyr::detail {

// The line ends in P[0, N) as above. AfterCR: the byte before P[0] (the last of the previous
// block) was a CR, so an LF at P[0] completes its CR LF and is not counted again. N = 0: 0.
std::size_t CountLineEnds(const unsigned char* P, std::size_t N, bool AfterCR);

}  // namespace vyr::detail
