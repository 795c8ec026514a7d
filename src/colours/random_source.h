// The random numbers of the colour code: the host's process-wide generator.
#pragma once
#include "vyrkestrum/host/types.h"

namespace vyr::detail {

// A random integer from 0 to N - 1 (N >= 1).
Integer RandomBelow(Integer N);

}  // namespace vyr::detail
