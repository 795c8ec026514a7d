// The process-wide pseudo-random generator of the host layer.
//
// The classic 32-bit linear congruential generator: each draw first advances the seed,
// RandSeed := RandSeed * 134775813 + 1 (modulo 2^32), then derives its result from the new seed
// taken as an unsigned 32-bit number. The same RandSeed always reproduces the same sequence, on
// every platform. The state is not guarded: draw from one thread at a time.
// Docs: docs/host-variant.md
#pragma once
#include "vyrkestrum/host/export.h"
#include "vyrkestrum/host/types.h"

namespace vyr {

extern VYR_API Integer RandSeed;

// Seeds the generator from the clock.
VYR_API void Randomize();
// A uniform integer in 0 .. Range - 1: the high 32 bits of the unsigned seed times Range.
// Range <= 0 gives 0 (the seed still advances).
VYR_API Integer Random(Integer Range);
// A uniform real in [0, 1): the unsigned seed divided by 2^32.
VYR_API Extended Random();

}  // namespace vyr
