// The operating system's local wall clock, read the same way on every platform.
#pragma once
#include "vyrkestrum/host/types.h"

namespace vyr::detail {

struct LocalClockReading {
  Word Year, Month, Day, Hour, Minute, Second, MSec;
};

LocalClockReading ReadLocalClock();

}  // namespace vyr::detail
