// The target of a stream seek, shared by the stream classes.
#pragma once
#include <cstdint>

#include "vyrkestrum/host/streams.h"

namespace vyr::detail {

// The position Offset bytes from Origin; negative targets stop at 0, overflow at the maximum.
inline Int64 SeekTarget(Int64 Offset, TSeekOrigin Origin, Int64 Current, Int64 Size) {
  const Int64 base = Origin == soBeginning ? 0 : Origin == soCurrent ? Current : Size;
  if (Offset < 0 && base + Offset < 0) return 0;
  if (Offset > 0 && base > INT64_MAX - Offset) return INT64_MAX;
  return base + Offset;
}

}  // namespace vyr::detail
