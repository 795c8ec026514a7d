#include "colours/random_source.h"

#if __has_include("vyrkestrum/host/random.h")
#include "vyrkestrum/host/random.h"

namespace vyr::detail {
Integer RandomBelow(Integer N) { return vyr::Random(N); }
}  // namespace vyr::detail

#else
#include <cstdint>

// Until the host generator is part of the build: the same 32-bit linear congruential
// generator, private to this file.
namespace vyr::detail {
namespace {
std::uint32_t seed = 0;
}
Integer RandomBelow(Integer N) {
  seed = seed * 134775813u + 1u;
  return static_cast<Integer>((static_cast<std::uint64_t>(seed) * static_cast<std::uint32_t>(N)) >> 32);
}
}  // namespace vyr::detail
#endif
