// Encoding, decoding and the local clock.
#include <cmath>

#include "host/system/datetime_parts.h"
#include "host/system/local_clock.h"

namespace vyr {

// Formatting reads these settings on every call, so changing one changes all later output.
Char DateSeparator = '/';
Char TimeSeparator = ':';
std::string ShortDateFormat = "m/d/yyyy";
std::string LongDateFormat = "dddd, mmmm d, yyyy";
std::string ShortTimeFormat = "h:nn AMPM";
std::string LongTimeFormat = "h:nn:ss AMPM";
std::string TimeAMString = "AM";
std::string TimePMString = "PM";
// Index 0 is blank so that month numbers 1..12, and day-of-week numbers 1..7 below, index
// directly; a date outside the range decodes to 0 and so names nothing.
std::array<std::string, 13> ShortMonthNames = {"",    "Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
std::array<std::string, 13> LongMonthNames = {"",     "January", "February",  "March",   "April",    "May",     "June",
                                              "July", "August",  "September", "October", "November", "December"};
std::array<std::string, 8> ShortDayNames = {"", "Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
std::array<std::string, 8> LongDayNames = {"",          "Sunday",   "Monday", "Tuesday",
                                           "Wednesday", "Thursday", "Friday", "Saturday"};

namespace {

constexpr Int64 kMSecsPerDay = 86400000;
constexpr Int64 kFirstDay = -693593;      // 0001-01-01
constexpr Int64 kLastDay = 2958465;       // 9999-12-31
constexpr Int64 kUnixDayOfZero = -25569;  // 1899-12-30 counted from 1970-01-01

// Proleptic Gregorian day counts from 1970-01-01, by eras of 400 years.
Int64 DaysFromCivil(Int64 Y, unsigned M, unsigned D) {
  // Counts years from March, so that February and its leap day end the year; January and February
  // belong to the year before.
  Y -= M <= 2;
  // Floor division into 400-year eras of 146097 days each, so that negative years fall into the
  // right era.
  const Int64 Era = (Y >= 0 ? Y : Y - 399) / 400;
  const auto YearOfEra = static_cast<unsigned>(Y - Era * 400);
  const unsigned DayOfYear = (153 * (M > 2 ? M - 3 : M + 9) + 2) / 5 + D - 1;
  const unsigned DayOfEra = YearOfEra * 365 + YearOfEra / 4 - YearOfEra / 100 + DayOfYear;
  // Worked case 1970-01-01: Y becomes 1969, Era 4, YearOfEra 369, DayOfYear 306, DayOfEra 135080;
  // 4 × 146097 + 135080 − 719468 = 0.
  return Era * 146097 + DayOfEra - 719468;
}

// The inverse of DaysFromCivil: takes days from 1970-01-01 and undoes the same March-based years
// and 400-year eras step by step.
void CivilFromDays(Int64 Z, Word& Year, Word& Month, Word& Day) {
  Z += 719468;
  const Int64 Era = (Z >= 0 ? Z : Z - 146096) / 146097;
  const auto DayOfEra = static_cast<unsigned>(Z - Era * 146097);
  const unsigned YearOfEra = (DayOfEra - DayOfEra / 1460 + DayOfEra / 36524 - DayOfEra / 146096) / 365;
  const unsigned DayOfYear = DayOfEra - (365 * YearOfEra + YearOfEra / 4 - YearOfEra / 100);
  const unsigned MP = (5 * DayOfYear + 2) / 153;
  Day = static_cast<Word>(DayOfYear - (153 * MP + 2) / 5 + 1);
  Month = static_cast<Word>(MP < 10 ? MP + 3 : MP - 9);
  // Adds back the year that January and February were counted under.
  Year = static_cast<Word>(YearOfEra + Era * 400 + (Month <= 2));
}

Word DaysInMonth(Word Year, Word Month) {
  static const Word Days[] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return Month == 2 && IsLeapYear(Year) ? 29 : Days[Month];
}

}  // namespace

namespace detail {

DateTimeParts SplitDateTime(TDateTime DateTime) {
  DateTimeParts P;
  // Written as a negated range test so that NaN, for which both comparisons are false, also gives
  // an invalid result with every field 0.
  if (!(DateTime > kFirstDay - 1 && DateTime < kLastDay + 1)) return P;
  const Int64 MSecs = std::llround(DateTime * static_cast<Double>(kMSecsPerDay));
  const Int64 Days = MSecs / kMSecsPerDay;
  // Checked again after rounding, since a value just under kLastDay + 1 can round up onto the next
  // day.
  if (Days < kFirstDay || Days > kLastDay) return P;
  // Days is truncated toward zero and the time of day comes from the magnitude, so -1.25 gives day
  // -1 (1899-12-29) at 06:00.
  const Int64 TimeOfDay = (MSecs < 0 ? -MSecs : MSecs) % kMSecsPerDay;
  P.Valid = true;
  CivilFromDays(Days + kUnixDayOfZero, P.Year, P.Month, P.Day);
  P.Hour = static_cast<Word>(TimeOfDay / 3600000);
  P.Minute = static_cast<Word>(TimeOfDay / 60000 % 60);
  P.Second = static_cast<Word>(TimeOfDay / 1000 % 60);
  P.MSec = static_cast<Word>(TimeOfDay % 1000);
  // The double modulo keeps negative days in 1..7: day 0 gives 7, day 1 gives 1 (Sunday), day -1
  // gives 6.
  P.DayOfWeek = static_cast<Word>(((Days + 6) % 7 + 7) % 7 + 1);  // day 0 was a Saturday
  return P;
}

}  // namespace detail

bool IsLeapYear(Word Year) { return Year % 4 == 0 && (Year % 100 != 0 || Year % 400 == 0); }

bool TryEncodeDate(Word Year, Word Month, Word Day, TDateTime& Result) {
  // The checks short-circuit from left to right, so DaysInMonth only sees a month in 1..12.
  if (Year < 1 || Year > 9999 || Month < 1 || Month > 12 || Day < 1 || Day > DaysInMonth(Year, Month)) return false;
  // Moves from days since 1970-01-01 to days since 1899-12-30, so 1970-01-01 encodes as 25569.
  Result = static_cast<TDateTime>(DaysFromCivil(Year, Month, Day) - kUnixDayOfZero);
  return true;
}

bool TryEncodeTime(Word Hour, Word Min, Word Sec, Word MSec, TDateTime& Result) {
  if (Hour >= 24 || Min >= 60 || Sec >= 60 || MSec >= 1000) return false;
  // The result is a fraction of a day: 12:00:00.000 gives 0.5.
  Result = static_cast<TDateTime>(Hour * 3600000 + Min * 60000 + Sec * 1000 + MSec) / kMSecsPerDay;
  return true;
}

TDateTime EncodeDate(Word Year, Word Month, Word Day) {
  TDateTime R = 0;
  if (!TryEncodeDate(Year, Month, Day, R)) throw EConvertError("Invalid argument to date encode");
  return R;
}

TDateTime EncodeTime(Word Hour, Word Min, Word Sec, Word MSec) {
  TDateTime R = 0;
  if (!TryEncodeTime(Hour, Min, Sec, MSec, R)) throw EConvertError("Invalid argument to time encode");
  return R;
}

void DecodeDate(TDateTime DateTime, Word& Year, Word& Month, Word& Day) {
  const auto P = detail::SplitDateTime(DateTime);
  Year = P.Year;
  Month = P.Month;
  Day = P.Day;
}

void DecodeTime(TDateTime DateTime, Word& Hour, Word& Min, Word& Sec, Word& MSec) {
  const auto P = detail::SplitDateTime(DateTime);
  Hour = P.Hour;
  Min = P.Minute;
  Sec = P.Second;
  MSec = P.MSec;
}

Word DayOfWeek(TDateTime DateTime) { return detail::SplitDateTime(DateTime).DayOfWeek; }

TDateTime Date() {
  const auto C = detail::ReadLocalClock();
  return EncodeDate(C.Year, C.Month, C.Day);
}

TDateTime Time() {
  const auto C = detail::ReadLocalClock();
  return EncodeTime(C.Hour, C.Minute, C.Second, C.MSec);
}

// Reads the clock once so that the date and time come from the same moment; adding Date() and
// Time() could straddle midnight.
TDateTime Now() {
  const auto C = detail::ReadLocalClock();
  return EncodeDate(C.Year, C.Month, C.Day) + EncodeTime(C.Hour, C.Minute, C.Second, C.MSec);
}

}  // namespace vyr
