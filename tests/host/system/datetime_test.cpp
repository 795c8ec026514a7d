/*
 * Checks the date and time routines: serial dates count days from 1899-12-30, with the time of day
 * as the fraction. The tests cover validation, rounding to the millisecond, clock readings, and
 * FormatDateTime with its specifiers and its separator and short-date settings. kDates holds known
 * serials and weekdays that EncodeDate, DecodeDate and DayOfWeek are all checked against.
 * FormatSettingsGuard copies the global settings when constructed and restores them when
 * destroyed, so a test that changes them does not affect later ones.
 */
#include "vyrkestrum/host/datetime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace vyr {
namespace {

struct DateCase {
  Word Y, M, D;
  Double Serial;
  Word Weekday;  // 1 = Sunday
};
// Serial numbers and weekdays computed independently (days since 1899-12-30).
const DateCase kDates[] = {
    {1899, 12, 30, 0, 7},      {1899, 12, 31, 1, 1},    {1970, 1, 1, 25569, 5},
    {1900, 3, 1, 61, 5},       {2024, 2, 29, 45351, 5}, {2024, 3, 5, 45356, 3},
    {1600, 2, 29, -109512, 3}, {1, 1, 1, -693593, 2},   {9999, 12, 31, 2958465, 6},
};

TEST(DateTime, EncodeAndDecodeDates) {
  for (const auto& C : kDates) {
    // The serial must match exactly, e.g. 1970-01-01 encodes to 25569.
    EXPECT_EQ(EncodeDate(C.Y, C.M, C.D), C.Serial) << C.Y << '-' << C.M << '-' << C.D;
    Word Y = 0, M = 0, D = 0;
    // A time of day moves a negative serial further from zero.
    DecodeDate(C.Serial + (C.Serial < 0 ? -0.75 : 0.75), Y, M, D);
    EXPECT_EQ((std::array<Word, 3>{Y, M, D}), (std::array<Word, 3>{C.Y, C.M, C.D})) << C.Serial;
    // DayOfWeek(0), for 1899-12-30, is 7 when counting from Sunday as 1.
    EXPECT_EQ(DayOfWeek(C.Serial), C.Weekday) << C.Serial;
  }
  // 2000 is divisible by 400 and so is a leap year; 1900 is divisible by 100 but not by 400, so it
  // is not.
  EXPECT_TRUE(IsLeapYear(2000));
  EXPECT_FALSE(IsLeapYear(1900));
}

TEST(DateTime, EncodeRejectsImpossibleValues) {
  // Each row breaks one rule: Feb 29 outside a leap year, year 0 or 10000, month 0 or 13, day 0,
  // or April 31.
  const Word BadDates[][3] = {{2023, 2, 29}, {1900, 2, 29}, {0, 1, 1},     {10000, 1, 1},
                              {2024, 13, 1}, {2024, 0, 1},  {2024, 4, 31}, {2024, 1, 0}};
  for (const auto& B : BadDates) {
    // R starts at -5 so the next check can show that a failed TryEncodeDate leaves the result
    // untouched.
    TDateTime R = -5;
    EXPECT_FALSE(TryEncodeDate(B[0], B[1], B[2], R));
    EXPECT_EQ(R, -5);
    try {
      EncodeDate(B[0], B[1], B[2]);
      ADD_FAILURE() << B[0] << '-' << B[1] << '-' << B[2];
    } catch (const EConvertError& E) {
      EXPECT_EQ(E.Message(), "Invalid argument to date encode");
    }
  }
  // Each row puts one field, hour, minute, second or millisecond, one past its largest value.
  const Word BadTimes[][4] = {{24, 0, 0, 0}, {0, 60, 0, 0}, {0, 0, 60, 0}, {0, 0, 0, 1000}};
  for (const auto& B : BadTimes) EXPECT_THROW(EncodeTime(B[0], B[1], B[2], B[3]), EConvertError);
}

TEST(DateTime, TimeOfDayIsRoundedToTheMillisecond) {
  // Noon is exactly half a day.
  EXPECT_EQ(EncodeTime(12, 0, 0, 0), 0.5);
  const struct {
    TDateTime Value;
    std::array<Word, 7> Parts;  // Y M D h n s ms
  } Cases[] = {
      {EncodeTime(23, 59, 59, 999), {1899, 12, 30, 23, 59, 59, 999}},
      {45356 + EncodeTime(14, 7, 9, 45), {2024, 3, 5, 14, 7, 9, 45}},
      {0.9999999999, {1899, 12, 31, 0, 0, 0, 0}},  // rounds into the next day
      {-1.25, {1899, 12, 29, 6, 0, 0, 0}},         // negative: day from the integral part
      {-0.5, {1899, 12, 30, 12, 0, 0, 0}},
      {std::nan(""), {}},  // outside the calendar: all zeros
      {std::numeric_limits<Double>::infinity(), {}},
      {1e300, {}},
      {-693594.5, {}},
      {2958466.0, {}},
  };
  // Bounds of the rows above: -693594.5 lies before 0001-01-01 (serial -693593) and 2958466 after
  // 9999-12-31 (2958465), so they decode to zeros just like NaN and infinity.
  for (const auto& C : Cases) {
    std::array<Word, 7> P{};
    DecodeDate(C.Value, P[0], P[1], P[2]);
    DecodeTime(C.Value, P[3], P[4], P[5], P[6]);
    EXPECT_EQ(P, C.Parts) << C.Value;
  }
  // DayOfWeek of NaN is 0, outside the 1..7 range.
  EXPECT_EQ(DayOfWeek(std::nan("")), 0);
}

TEST(DateTime, ClockReadingsAgree) {
  const TDateTime Before = Now();
  const TDateTime Today = Date(), TimeOfDay = Time();
  const TDateTime After = Now();
  // If the day changed between the first and last reading, the test is skipped instead of
  // comparing readings from different days.
  if (std::floor(Before) != std::floor(After)) GTEST_SKIP() << "midnight passed";
  EXPECT_EQ(Today, std::floor(Before));
  EXPECT_GE(TimeOfDay, 0.0);
  EXPECT_LT(TimeOfDay, 1.0);
  // 1e-8 of a day is about 0.86 ms, a margin for rounding in the sum.
  EXPECT_GE(Today + TimeOfDay, Before - 1e-8);
  EXPECT_LE(Today + TimeOfDay, After + 1e-8);
  EXPECT_GT(Today, EncodeDate(2020, 1, 1));
}

// Restores the layer's settings that a test changes.
class FormatSettingsGuard {
 public:
  ~FormatSettingsGuard() {
    DateSeparator = FDateSep;
    TimeSeparator = FTimeSep;
    ShortDateFormat = FShortDate;
  }

 private:
  // Copied from the globals when the guard is constructed, before the test changes them.
  Char FDateSep = DateSeparator, FTimeSep = TimeSeparator;
  std::string FShortDate = ShortDateFormat;
};

TEST(FormatDateTime, Specifiers) {
  const TDateTime T = EncodeDate(2024, 3, 5) + EncodeTime(14, 7, 9, 45);  // a Tuesday
  // The cases show that repeated letters choose padded or named forms, and that m means minutes
  // only right after h or hh. Am/pm specifiers switch the hour to a 12-hour clock, and their
  // letters follow the case written (ampm gives PM). Quoted text and unknown characters are copied
  // as they are, and c, an empty format, ddddd, dddddd, t and tt expand to whole date or time
  // forms.
  const struct {
    const char* Format;
    const char* Text;
  } Cases[] = {
      {"yyyy-mm-dd hh:nn:ss.zzz", "2024-03-05 14:07:09.045"},
      {"d/m/yy", "5/3/24"},
      {"DD/MM/YYYY", "05/03/2024"},
      {"y yyy", "24 2024"},
      {"ddd dddd mmm mmmm", "Tue Tuesday Mar March"},
      {"h:n:s z", "14:7:9 45"},
      {"hh:mm", "14:07"},  // m right after h is the minute
      {"hh:mm:ss mm", "14:07:09 03"},
      {"mm hh", "03 14"},
      {"h:nn am/pm", "2:07 pm"},
      {"h:nn AM/PM", "2:07 PM"},
      {"h A/P", "2 P"},
      {"hh ampm", "02 PM"},
      {"am/pm h", "pm 14"},  // an hour after the am/pm specifier keeps the 24-hour clock
      {"'yyyy' \"mm\" yyyy", "yyyy mm 2024"},
      {"yyyymmdd'T'hhnnss", "20240305T140709"},
      {"yy 'open", "24 open"},
      {"[x] -_#", "[x] -_#"},
      {"c", "3/5/2024 2:07:09 PM"},
      {"", "3/5/2024 2:07:09 PM"},
      {"ddddd", "3/5/2024"},
      {"dddddd", "Tuesday, March 5, 2024"},
      {"t|tt", "2:07 PM|2:07:09 PM"},
  };
  for (const auto& C : Cases) EXPECT_EQ(FormatDateTime(C.Format, T), C.Text) << C.Format;
}

TEST(FormatDateTime, EdgesOfTheClockAndCalendar) {
  EXPECT_EQ(FormatDateTime("c", EncodeDate(2024, 3, 5)), "3/5/2024");  // midnight: no time
  // On the 12-hour clock, 0:30 shows hour 12 with "a", and noon shows 12 with "p".
  EXPECT_EQ(FormatDateTime("h:nn a/p", EncodeTime(0, 30, 0, 0)), "12:30 a");
  EXPECT_EQ(FormatDateTime("h:nn a/p", EncodeTime(12, 0, 0, 0)), "12:00 p");
  // Year 1 is padded to four digits by yyyy and to two by yy.
  EXPECT_EQ(FormatDateTime("yyyy yy", EncodeDate(1, 1, 1)), "0001 01");
  EXPECT_EQ(FormatDateTime("hh:nn", EncodeTime(8, 5, 0, 0)), "08:05");
  // NaN decodes to all zeros, which are printed padded, and ddd gives an empty weekday name.
  EXPECT_EQ(FormatDateTime("yyyy-mm-dd ddd", std::nan("")), "0000-00-00 ");
  // Each function takes the date part, the time part, or both from the same noon value.
  EXPECT_EQ(DateTimeToStr(EncodeDate(2024, 3, 5) + 0.5), "3/5/2024 12:00:00 PM");
  EXPECT_EQ(DateToStr(EncodeDate(2024, 3, 5) + 0.5), "3/5/2024");
  EXPECT_EQ(TimeToStr(EncodeDate(2024, 3, 5) + 0.5), "12:00:00 PM");
}

TEST(FormatDateTime, FollowsTheSeparatorSettings) {
  FormatSettingsGuard Guard;
  // A / or : in a format prints the current separator setting, so changing the settings changes
  // the output, while a quoted / stays literal.
  DateSeparator = '-';
  TimeSeparator = '.';
  const TDateTime T = EncodeDate(2024, 3, 5) + EncodeTime(14, 7, 0, 0);
  EXPECT_EQ(FormatDateTime("yyyy/mm/dd hh:nn", T), "2024-03-05 14.07");
  EXPECT_EQ(FormatDateTime("yyyy'/'mm", T), "2024/03");
  // Formats that name each other expand once and stop.
  ShortDateFormat = "c ddddd yyyy";
  // The inner c and ddddd produce no date text, leaving only spaces before the year.
  EXPECT_EQ(FormatDateTime("ddddd", T), "   2024");
}

}  // namespace
}  // namespace vyr
