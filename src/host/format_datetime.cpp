// FormatDateTime and the date/time texts built on it.
#include <string_view>

#include "host/datetime_parts.h"
#include "host/zero_padded.h"
#include "vyrkestrum/host/charcase.h"

namespace vyr {

namespace {

// The formats named by c, ddddd, dddddd, t and tt are expanded one level deep; inside them these
// specifiers give nothing, so that settings that name each other cannot recurse or blow up.
constexpr int kMaxNesting = 2;

// Compares the Word.size() characters of S from At with Word, ignoring case; callers pass At <
// S.size(), so the size difference cannot wrap.
bool StartsWithNoCase(std::string_view S, std::size_t At, std::string_view Word) {
  return S.size() - At >= Word.size() && SameText(std::string(S.substr(At, Word.size())), std::string(Word));
}

// Length of the am/pm specifier at At ("am/pm", "a/p" or "ampm"), 0 when there is none.
std::size_t AmPmLength(std::string_view F, std::size_t At) {
  // Returns the length of the specifier found so that the caller can skip all of it; the three
  // forms differ by their second or third character, so their order does not matter.
  if (StartsWithNoCase(F, At, "am/pm")) return 5;
  if (StartsWithNoCase(F, At, "a/p")) return 3;
  if (StartsWithNoCase(F, At, "ampm")) return 4;
  return 0;
}

// Counts how often the character at At repeats, ignoring case, so "yyyy" gives 4 and "Hh" gives 2;
// the result is at least 1.
std::size_t RunLength(std::string_view F, std::size_t At) {
  const char C = LowCase(F[At]);
  std::size_t N = 1;
  while (At + N < F.size() && LowCase(F[At + N]) == C) ++N;
  return N;
}

// Splits the date once; Append walks a format and appends to Result, and calls itself for nested
// formats so that they write into the same Result.
class DateTimeFormatter {
 public:
  explicit DateTimeFormatter(TDateTime DateTime) : P(detail::SplitDateTime(DateTime)) {}

  void Append(std::string_view F, int Depth);
  std::string Result;

 private:
  // The padded form is Digits wide through ZeroPaddedDecimal; the unpadded form has no leading
  // zeros.
  void Number(Word Value, bool Padded, Integer Digits = 2) {
    Result += Padded ? detail::ZeroPaddedDecimal(Value, Digits) : std::to_string(Value);
  }
  const detail::DateTimeParts P;
};

void DateTimeFormatter::Append(std::string_view F, int Depth) {
  // FormatDateTime starts at depth 1 and each nested format adds 1, so a c, ddddd, dddddd, t or tt
  // inside a named format reaches depth 3 and adds nothing.
  if (Depth > kMaxNesting) return;
  // Position of the last am/pm specifier: an hour before it uses the 12-hour clock.
  std::size_t LastAmPm = std::string_view::npos;
  // Quoted text is skipped in this pass, so an "am/pm" inside quotes does not switch hours to the
  // 12-hour clock; an unclosed quote hides the rest of the format.
  for (std::size_t I = 0; I < F.size();) {
    if (F[I] == '"' || F[I] == '\'') {
      const std::size_t Close = F.find(F[I], I + 1);
      I = Close == std::string_view::npos ? F.size() : Close + 1;
    } else {
      if (AmPmLength(F, I)) LastAmPm = I;
      ++I;
    }
  }

  bool AfterHour = false;  // m and mm give the minute right after h or hh
  std::size_t I = 0;
  while (I < F.size()) {
    // Run counts the whole letter group; only the cases that break out of the switch advance by
    // it, while the rest advance by themselves and continue.
    const char C = LowCase(F[I]);
    const std::size_t Run = RunLength(F, I);
    switch (C) {
      case '"':
      case '\'': {
        const std::size_t Close = F.find(F[I], I + 1);  // an open quote runs to the end
        Result.append(F.substr(I + 1, Close == std::string_view::npos ? std::string_view::npos : Close - I - 1));
        I = Close == std::string_view::npos ? F.size() : Close + 1;
        continue;
      }
      // One or two y give Year % 100 padded to two digits, and three or more give four digits:
      // 2024 gives "24" and "2024".
      case 'y':
        if (Run <= 2)
          Number(P.Year % 100, true);
        else
          Number(P.Year, true, 4);
        AfterHour = false;
        break;
      case 'm':
        // Literal characters and the separators leave AfterHour set, so in "hh:mm" the m is the
        // minute; "mmm" and "mmmm" give month names even after an hour.
        if (AfterHour && Run <= 2)
          Number(P.Minute, Run == 2);
        else if (Run <= 2)
          Number(P.Month, Run == 2);
        else
          Result += (Run == 3 ? ShortMonthNames : LongMonthNames)[P.Month];
        AfterHour = false;
        break;
      case 'd':
        // One or two d give the day, three or four the short or long day name, five the short date
        // format and six or more the long one.
        if (Run <= 2)
          Number(P.Day, Run == 2);
        else if (Run <= 4)
          Result += (Run == 3 ? ShortDayNames : LongDayNames)[P.DayOfWeek];
        else
          Append(Run == 5 ? ShortDateFormat : LongDateFormat, Depth + 1);
        AfterHour = false;
        break;
      case 'h': {
        Word Hour = P.Hour;
        // Uses the 12-hour clock only when an am/pm specifier follows this h: hour 0 gives 12,
        // hour 13 gives 1 and hour 12 stays 12.
        if (LastAmPm != std::string_view::npos && LastAmPm > I) Hour = Hour % 12 == 0 ? 12 : Hour % 12;
        Number(Hour, Run >= 2);
        AfterHour = true;
        break;
      }
      case 'n':
        Number(P.Minute, Run >= 2);
        AfterHour = false;
        break;
      case 's':
        Number(P.Second, Run >= 2);
        AfterHour = false;
        break;
      case 'z':
        // "z" and "zz" give the milliseconds unpadded; three or more z pad them to three digits.
        Number(P.MSec, Run >= 3, 3);
        AfterHour = false;
        break;
      case 't':
        // "t" gives the short time format and two or more t the long one.
        Append(Run == 1 ? ShortTimeFormat : LongTimeFormat, Depth + 1);
        AfterHour = false;
        break;
      case 'c':
        // Each c is handled on its own, so "cc" gives the date and time twice; the time is added
        // only when it is not exactly midnight.
        Append(ShortDateFormat, Depth + 1);
        if (P.Hour || P.Minute || P.Second || P.MSec) {
          Result += ' ';
          Append(LongTimeFormat, Depth + 1);
        }
        AfterHour = false;
        I += 1;
        continue;
      case 'a': {
        const std::size_t Len = AmPmLength(F, I);
        const bool Pm = P.Hour >= 12;
        // "am/pm" copies two characters of the format, so that its case is kept: "AM/PM" at hour
        // 15 gives "PM". "a/p" copies one of them, and "ampm" uses the set strings.
        if (Len == 5)
          Result.append(F.substr(Pm ? I + 3 : I, 2));
        else if (Len == 3)
          Result += F[Pm ? I + 2 : I];
        else if (Len == 4)
          Result += Pm ? TimePMString : TimeAMString;
        else
          Result += F[I];
        I += Len ? Len : 1;
        // A lone 'a' is copied as a literal and, like the other literals, keeps AfterHour.
        if (Len) AfterHour = false;
        continue;
      }
      case '/':
        // The separators come from the settings instead of the format.
        Result += DateSeparator;
        I += 1;
        continue;
      case ':':
        Result += TimeSeparator;
        I += 1;
        continue;
      default:
        Result += F[I];
        I += 1;
        continue;
    }
    // Skips the whole letter group that was handled.
    I += Run;
  }
}

}  // namespace

std::string FormatDateTime(const std::string& Format, TDateTime DateTime) {
  DateTimeFormatter Formatter(DateTime);
  // An empty format acts as "c".
  Formatter.Append(Format.empty() ? std::string_view("c") : std::string_view(Format), 1);
  return Formatter.Result;
}

std::string DateTimeToStr(TDateTime DateTime) { return FormatDateTime("c", DateTime); }
std::string DateToStr(TDateTime DateTime) { return FormatDateTime("ddddd", DateTime); }
std::string TimeToStr(TDateTime DateTime) { return FormatDateTime("tt", DateTime); }

}  // namespace vyr
