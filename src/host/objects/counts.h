// Counts handed out as the Integer the library's calls return. A count of bytes, lines or words
// of a text longer than 2 GiB does not fit: it stays at 2,147,483,647 rather than wrapping to a
// negative or small number (or overflowing a signed counter mid-loop).
#pragma once
#include <cstdint>
#include <limits>

#include "vyrkestrum/host/types.h"

namespace vyr::detail {

inline constexpr Integer kMaxCount = std::numeric_limits<Integer>::max();

inline Integer SaturatedCount(std::uint64_t N) { return N > std::uint64_t(kMaxCount) ? kMaxCount : Integer(N); }

}  // namespace vyr::detail
