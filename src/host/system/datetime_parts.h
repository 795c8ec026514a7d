// A TDateTime taken apart into calendar fields; shared by decoding and formatting.
#pragma once
#include "vyrkestrum/host/datetime.h"

namespace vyr::detail {

struct DateTimeParts {
  bool Valid = false;  // false (and every field 0) outside 0001-01-01 .. 9999-12-31
  Word Year = 0, Month = 0, Day = 0, Hour = 0, Minute = 0, Second = 0, MSec = 0;
  Word DayOfWeek = 0;  // 1 = Sunday .. 7 = Saturday
};

// Rounds to the millisecond, then splits; see datetime.h for negative values.
DateTimeParts SplitDateTime(TDateTime DateTime);

}  // namespace vyr::detail
