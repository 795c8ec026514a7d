/*
 * Reads the current local wall-clock time from Windows, down to milliseconds, as one
 * LocalClockReading.
 */
#include "host/local_clock.h"

#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

namespace vyr::detail {

LocalClockReading ReadLocalClock() {
  SYSTEMTIME Now;
  GetLocalTime(&Now);
  return {Now.wYear, Now.wMonth, Now.wDay, Now.wHour, Now.wMinute, Now.wSecond, Now.wMilliseconds};
}

}  // namespace vyr::detail
