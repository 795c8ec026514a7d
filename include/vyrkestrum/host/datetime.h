// Dates and times of the host layer: TDateTime, the local clock, encoding and decoding, and
// FormatDateTime with the classic format-string language.
//
// A TDateTime counts days since 1899-12-30 00:00 (proleptic Gregorian calendar); the fraction
// is the time of day. For negative values the integral part gives the day and the magnitude of
// the fraction the time: -1.25 is 1899-12-29 06:00. Valid dates run from 0001-01-01 to
// 9999-12-31.
// Docs: docs/host-variant.md
#pragma once
#include <array>
#include <string>

#include "vyrkestrum/host/export.h"
#include "vyrkestrum/host/sysutils.h"
#include "vyrkestrum/host/types.h"

namespace vyr {

using TDateTime = Double;

// Settings of the layer used by FormatDateTime and the date texts of variants; the defaults
// are English (United States). The name tables are indexed from 1: months 1..12, days 1..7
// with Sunday first; slot 0 is unused and empty.
extern VYR_API Char DateSeparator;                           // '/'
extern VYR_API Char TimeSeparator;                           // ':'
extern VYR_API std::string ShortDateFormat;                  // "m/d/yyyy"
extern VYR_API std::string LongDateFormat;                   // "dddd, mmmm d, yyyy"
extern VYR_API std::string ShortTimeFormat;                  // "h:nn AMPM"
extern VYR_API std::string LongTimeFormat;                   // "h:nn:ss AMPM"
extern VYR_API std::string TimeAMString;                     // "AM"
extern VYR_API std::string TimePMString;                     // "PM"
extern VYR_API std::array<std::string, 13> ShortMonthNames;  // "Jan" .. "Dec"
extern VYR_API std::array<std::string, 13> LongMonthNames;   // "January" .. "December"
extern VYR_API std::array<std::string, 8> ShortDayNames;     // "Sun" .. "Sat"
extern VYR_API std::array<std::string, 8> LongDayNames;      // "Sunday" .. "Saturday"

// The local date and time, the local date (midnight) and the local time of day (date part 0).
VYR_API TDateTime Now();
VYR_API TDateTime Date();
VYR_API TDateTime Time();

// EConvertError "Invalid argument to date encode" / "... time encode" for values out of range
// (Year 1..9999, Month 1..12, Day within the month; Hour < 24, Min < 60, Sec < 60, MSec < 1000).
VYR_API TDateTime EncodeDate(Word Year, Word Month, Word Day);
VYR_API TDateTime EncodeTime(Word Hour, Word Min, Word Sec, Word MSec);
VYR_API bool TryEncodeDate(Word Year, Word Month, Word Day, TDateTime& Result);
VYR_API bool TryEncodeTime(Word Hour, Word Min, Word Sec, Word MSec, TDateTime& Result);
// The value is rounded to the millisecond first. A value outside the valid dates (or not a
// number) decodes to all zeros.
VYR_API void DecodeDate(TDateTime DateTime, Word& Year, Word& Month, Word& Day);
VYR_API void DecodeTime(TDateTime DateTime, Word& Hour, Word& Min, Word& Sec, Word& MSec);
// 1 for Sunday .. 7 for Saturday; 0 outside the valid dates.
VYR_API Word DayOfWeek(TDateTime DateTime);
VYR_API bool IsLeapYear(Word Year);

// Formats DateTime by Format. Specifiers (letters in any case):
//   c        ShortDateFormat, then a blank and LongTimeFormat unless the time is exactly midnight
//   d dd     day without / with leading zero      ddd dddd  ShortDayNames / LongDayNames
//   ddddd    ShortDateFormat                      dddddd    LongDateFormat
//   m mm     month without / with leading zero    mmm mmmm  ShortMonthNames / LongMonthNames
//            (m and mm right after an h or hh specifier give the minute instead)
//   yy yyyy  two-digit / four-digit year (y counts as yy, yyy and longer as yyyy)
//   h hh     hour; 12-hour clock when an am/pm specifier follows later in the format
//   n nn     minute          s ss   second          z zzz  millisecond without / with zeros
//   t tt     ShortTimeFormat / LongTimeFormat
//   am/pm a/p  "am"/"pm" or "a"/"p" in the case written      ampm  TimeAMString/TimePMString
//   /        DateSeparator   :      TimeSeparator
//   "xx" 'xx'  literal text; every other character is copied as it stands.
// An empty Format means "c".
VYR_API std::string FormatDateTime(const std::string& Format, TDateTime DateTime);
VYR_API std::string DateTimeToStr(TDateTime DateTime);  // FormatDateTime("c", ...)
VYR_API std::string DateToStr(TDateTime DateTime);      // ShortDateFormat
VYR_API std::string TimeToStr(TDateTime DateTime);      // LongTimeFormat

}  // namespace vyr
