// Operating-system services around the processor: the number of processors, a millisecond tick
// counter and a scoped raise of the process and thread priorities. One file per platform.
#pragma once
#include <cstdint>

#include "vyrkestrum/host/types.h"

namespace vyr::detail {

// Processors the operating system reports (at least 1).
Integer ProcessorCount();
// Milliseconds of a monotonic clock, wrapping at 2^32.
std::uint32_t TickCountMs();

// Raises the process to the highest (real-time) priority and the calling thread to time-critical
// priority while it lives, and restores both, thread first, when it goes. Raising is best effort:
// where the system refuses it (an unprivileged POSIX process) the priorities stay as they were.
class TPriorityBoost {
 public:
  TPriorityBoost();
  ~TPriorityBoost();
  TPriorityBoost(const TPriorityBoost&) = delete;
  TPriorityBoost& operator=(const TPriorityBoost&) = delete;

 private:
  long FProcess = 0;  // the saved process priority (class)
  long FThread = 0;   // the saved thread priority
  bool FRaised = false;
};

}  // namespace vyr::detail
