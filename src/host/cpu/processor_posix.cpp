#include "host/cpu/processor.h"

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

namespace vyr::detail {

Integer ProcessorCount() {
  const long n = sysconf(_SC_NPROCESSORS_ONLN);
  return n < 1 ? 1 : static_cast<Integer>(n);
}

std::uint32_t TickCountMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<std::uint32_t>(static_cast<std::uint64_t>(t.tv_sec) * 1000u +
                                    static_cast<std::uint64_t>(t.tv_nsec) / 1000000u);
}

// POSIX has no priority classes: the process's nice value is raised to the highest (-20), which
// needs privilege. Real-time scheduling is not used, since a spinning real-time thread can stall
// the whole machine.
TPriorityBoost::TPriorityBoost() {
  errno = 0;
  const int nice = getpriority(PRIO_PROCESS, 0);
  if (errno != 0) return;
  FProcess = nice;
  FRaised = setpriority(PRIO_PROCESS, 0, -20) == 0;
}

TPriorityBoost::~TPriorityBoost() {
  if (FRaised) setpriority(PRIO_PROCESS, 0, static_cast<int>(FProcess));
}

}  // namespace vyr::detail
