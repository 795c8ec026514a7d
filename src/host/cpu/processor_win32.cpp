/*
 * Windows versions of the processor queries: the processor count, never below 1, the system tick
 * count in milliseconds, and a scoped boost to real-time process class and time-critical thread
 * priority that the destructor undoes.
 */
#include "host/cpu/processor.h"

#include <windows.h>

namespace vyr::detail {

Integer ProcessorCount() {
  SYSTEM_INFO info;
  GetSystemInfo(&info);
  return info.dwNumberOfProcessors < 1 ? 1 : static_cast<Integer>(info.dwNumberOfProcessors);
}

std::uint32_t TickCountMs() { return GetTickCount(); }

TPriorityBoost::TPriorityBoost() {
  FProcess = static_cast<long>(GetPriorityClass(GetCurrentProcess()));
  FThread = GetThreadPriority(GetCurrentThread());
  // If either current priority cannot be read, nothing is changed and FRaised is not set, so the
  // destructor restores nothing.
  if (FProcess == 0 || FThread == THREAD_PRIORITY_ERROR_RETURN) return;
  SetPriorityClass(GetCurrentProcess(), REALTIME_PRIORITY_CLASS);
  SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_TIME_CRITICAL);
  FRaised = true;
}

TPriorityBoost::~TPriorityBoost() {
  if (!FRaised) return;
  SetThreadPriority(GetCurrentThread(), static_cast<int>(FThread));
  SetPriorityClass(GetCurrentProcess(), static_cast<DWORD>(FProcess));
}

}  // namespace vyr::detail
