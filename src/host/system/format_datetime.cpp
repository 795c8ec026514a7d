// FormatDateTime and the date/time texts built on it.
#include <string_view>

#include "host/system/datetime_parts.h"
#include "host/convert/zero_padded.h"
#include "vyrkestrum/host/charcase.h"

namespace vyr {

namespace {

// The formats named by c, ddddd, dddddd, t and tt are expanded one level deep; inside them these
// specifiers give nothing, so that settings that name each other cannot recurse or blow up.
constexpr int kMaxNesting = 2;

bool StartsWithNoCase(std::string_view S, std::size_t At, std::string_view Word) {
  return S.size() - At >= Word.size() && SameText(std::string(S.substr(At, Word.size())), std::string(Word));
}

// Length of the am/pm specifier at At ("am/pm", "a/p" or "ampm"), 0 when there is none.
std::size_t AmPmLength(std::string_view F, std::size_t At) {
  if (StartsWithNoCase(F, At, "am/pm")) return 5;
  if (StartsWithNoCase(F, At, "a/p")) return 3;
  if (StartsWithNoCase(F, At, "ampm")) return 4;
  return 0;
}

std::size_t RunLength(std::string_view F, std::size_t At) {
  const char C = LowCase(F[At]);
  std::size_t N = 1;
  while (At + N < F.size() && LowCase(F[At + N]) == C) ++N;
  return N;
}

// Position of the last am/pm specifier outside quotes: an hour before it uses the 12-hour clock.
std::size_t LastAmPmPosition(std::string_view F) {
  std::size_t Last = std::string_view::npos;
  for (std::size_t I = 0; I < F.size();) {
    if (F[I] == '"' || F[I] == '\'') {
      const std::size_t Close = F.find(F[I], I + 1);
      I = Close == std::string_view::npos ? F.size() : Close + 1;
    } else {
      if (AmPmLength(F, I)) Last = I;
      ++I;
    }
  }
  return Last;
}

class DateTimeFormatter {
 public:
  explicit DateTimeFormatter(TDateTime DateTime) : P(detail::SplitDateTime(DateTime)) {}

  void Append(std::string_view F, int Depth);
  std::string Result;

 private:
  // State of one format text being expanded.
  struct Scan {
    std::string_view F;
    int Depth;
    std::size_t LastAmPm;
    bool AfterHour = false;  // m and mm give the minute right after h or hh
  };
  void Number(Word Value, bool Padded, Integer Digits = 2) {
    Result += Padded ? detail::ZeroPaddedDecimal(Value, Digits) : std::to_string(Value);
  }
  // The specifiers that take a run of their letter (y, m, d, h, n, s, z, t) at I; false for others.
  bool AppendRun(Scan& S, std::size_t I, char C, std::size_t Run);
  // Any other character at I; returns how many characters it took.
  std::size_t AppendSingle(Scan& S, std::size_t I);
  const detail::DateTimeParts P;
};

bool DateTimeFormatter::AppendRun(Scan& S, std::size_t I, char C, std::size_t Run) {
  bool Hour = false;
  switch (C) {
    case 'y':
      Run <= 2 ? Number(P.Year % 100, true) : Number(P.Year, true, 4);
      break;
    case 'm':
      if (S.AfterHour && Run <= 2)
        Number(P.Minute, Run == 2);
      else if (Run <= 2)
        Number(P.Month, Run == 2);
      else
        Result += (Run == 3 ? ShortMonthNames : LongMonthNames)[P.Month];
      break;
    case 'd':
      if (Run <= 2)
        Number(P.Day, Run == 2);
      else if (Run <= 4)
        Result += (Run == 3 ? ShortDayNames : LongDayNames)[P.DayOfWeek];
      else
        Append(Run == 5 ? ShortDateFormat : LongDateFormat, S.Depth + 1);
      break;
    case 'h': {
      Word H = P.Hour;
      if (S.LastAmPm != std::string_view::npos && S.LastAmPm > I) H = H % 12 == 0 ? 12 : H % 12;
      Number(H, Run >= 2);
      Hour = true;
      break;
    }
    case 'n':
      Number(P.Minute, Run >= 2);
      break;
    case 's':
      Number(P.Second, Run >= 2);
      break;
    case 'z':
      Number(P.MSec, Run >= 3, 3);
      break;
    case 't':
      Append(Run == 1 ? ShortTimeFormat : LongTimeFormat, S.Depth + 1);
      break;
    default:
      return false;
  }
  S.AfterHour = Hour;
  return true;
}

std::size_t DateTimeFormatter::AppendSingle(Scan& S, std::size_t I) {
  const std::string_view F = S.F;
  switch (LowCase(F[I])) {
    case '"':
    case '\'': {
      const std::size_t Close = F.find(F[I], I + 1);  // an open quote runs to the end
      Result.append(F.substr(I + 1, Close == std::string_view::npos ? std::string_view::npos : Close - I - 1));
      return Close == std::string_view::npos ? F.size() - I : Close + 1 - I;
    }
    case 'c':
      Append(ShortDateFormat, S.Depth + 1);
      if (P.Hour || P.Minute || P.Second || P.MSec) {
        Result += ' ';
        Append(LongTimeFormat, S.Depth + 1);
      }
      S.AfterHour = false;
      return 1;
    case 'a': {
      const std::size_t Len = AmPmLength(F, I);
      const bool Pm = P.Hour >= 12;
      if (Len == 5)
        Result.append(F.substr(Pm ? I + 3 : I, 2));
      else if (Len == 3)
        Result += F[Pm ? I + 2 : I];
      else if (Len == 4)
        Result += Pm ? TimePMString : TimeAMString;
      else
        Result += F[I];
      if (Len) S.AfterHour = false;
      return Len ? Len : 1;
    }
    case '/':
      Result += DateSeparator;
      return 1;
    case ':':
      Result += TimeSeparator;
      return 1;
    default:
      Result += F[I];
      return 1;
  }
}

void DateTimeFormatter::Append(std::string_view F, int Depth) {
  if (Depth > kMaxNesting) return;
  Scan S{F, Depth, LastAmPmPosition(F)};
  for (std::size_t I = 0; I < F.size();) {
    const std::size_t Run = RunLength(F, I);
    I += AppendRun(S, I, LowCase(F[I]), Run) ? Run : AppendSingle(S, I);
  }
}

}  // namespace

std::string FormatDateTime(const std::string& Format, TDateTime DateTime) {
  DateTimeFormatter Formatter(DateTime);
  Formatter.Append(Format.empty() ? std::string_view("c") : std::string_view(Format), 1);
  return Formatter.Result;
}

std::string DateTimeToStr(TDateTime DateTime) { return FormatDateTime("c", DateTime); }
std::string DateToStr(TDateTime DateTime) { return FormatDateTime("ddddd", DateTime); }
std::string TimeToStr(TDateTime DateTime) { return FormatDateTime("tt", DateTime); }

}  // namespace vyr
