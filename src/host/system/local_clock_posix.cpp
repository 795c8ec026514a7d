/*
 * Reads local wall-clock time through clock_gettime and localtime_r, turning tm's offset year and
 * 0-based month into calendar numbers.
 */
#include "host/system/local_clock.h"

#include <ctime>

namespace vyr::detail {

LocalClockReading ReadLocalClock() {
  timespec Now{};
  clock_gettime(CLOCK_REALTIME, &Now);
  tm Local{};
  localtime_r(&Now.tv_sec, &Local);
  // A leap second, tm_sec 60, is held at 59 because EncodeTime rejects seconds of 60 or more.
  return {static_cast<Word>(Local.tm_year + 1900), static_cast<Word>(Local.tm_mon + 1),
          static_cast<Word>(Local.tm_mday),        static_cast<Word>(Local.tm_hour),
          static_cast<Word>(Local.tm_min),         static_cast<Word>(Local.tm_sec < 60 ? Local.tm_sec : 59),
          static_cast<Word>(Now.tv_nsec / 1000000)};
}

}  // namespace vyr::detail
