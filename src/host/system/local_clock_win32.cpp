/*
 * Reads local wall-clock time with GetLocalTime, whose SYSTEMTIME fields already hold calendar
 * numbers and milliseconds.
 */
#include "host/system/local_clock.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace vyr::detail {

LocalClockReading ReadLocalClock() {
  SYSTEMTIME Now;
  GetLocalTime(&Now);
  return {Now.wYear, Now.wMonth, Now.wDay, Now.wHour, Now.wMinute, Now.wSecond, Now.wMilliseconds};
}

}  // namespace vyr::detail
