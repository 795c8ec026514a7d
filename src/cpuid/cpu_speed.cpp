// The clock speed measured against the millisecond tick counter.
#include "host/cpu/cpu_paths.h"
#include "host/cpu/processor.h"
#include "vyrkestrum/cpuid/cpu_info.h"

namespace vyr {

Single CPU_Speed(Cardinal Duration) {
  if (!detail::CpuIdInstructionExists()) throw EVYRCpuIdError("Cannot acquire CPU information (CPUID not supported)");
  if (Duration == 0) throw EVYRCpuIdError("CPU_Speed needs a duration of at least 1 millisecond");
  std::uint64_t c0, c1;
  {
    const detail::TPriorityBoost boost;
    const std::uint32_t t = detail::TickCountMs();
    while (detail::TickCountMs() == t) {
    }
    c0 = detail::ReadTimeStampCounter();
    while (detail::TickCountMs() - t < Duration) {  // unsigned: right across the wrap at 2^32
    }
    c1 = detail::ReadTimeStampCounter();
  }
  // Counts per microsecond, in floating point: an integer 1000 / Duration would be 20 % off at
  // 400 ms and divide by zero above 1000 ms.
  const Extended counts = static_cast<Extended>(c1 - c0);
  return static_cast<Single>(counts / (1000.0L * static_cast<Extended>(Duration)));
}

}  // namespace vyr
