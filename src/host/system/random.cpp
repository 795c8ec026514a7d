/*
 * Produces pseudo-random numbers from a 32-bit linear congruential step on the shared RandSeed,
 * which Randomize seeds from the system clock. Random(Range) keeps the high 32 bits of seed ×
 * Range; Random() divides the seed by 2^32.
 */
#include "vyrkestrum/host/random.h"

#include <chrono>
#include <cstdint>

namespace vyr {

Integer RandSeed = 0;

namespace {
std::uint32_t NextSeed() {
  const std::uint32_t Seed = static_cast<std::uint32_t>(RandSeed) * 134775813u + 1u;
  RandSeed = static_cast<Integer>(Seed);
  return Seed;
}
}  // namespace

void Randomize() {
  const auto Ticks = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  RandSeed = static_cast<Integer>(static_cast<std::uint32_t>(Ticks ^ (Ticks >> 32)));
}

Integer Random(Integer Range) {
  const std::uint64_t Seed = NextSeed();
  // The seed advances even when the range is empty.
  if (Range <= 0) return 0;
  return static_cast<Integer>((Seed * static_cast<std::uint32_t>(Range)) >> 32);
}

Extended Random() { return static_cast<Extended>(NextSeed()) / 4294967296.0L; }

}  // namespace vyr
