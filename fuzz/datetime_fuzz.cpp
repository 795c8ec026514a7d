// Date and time texts of the host layer: FormatDateTime with arbitrary format texts and any
// Double as the date, and the decoding of any Double.
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "vyrkestrum/host/datetime.h"

using namespace vyr;
using vyr::fuzz::Quoted;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  FuzzedDataProvider in(Data, Size);
  // Half the runs take any Double, NaN and the infinities included; the rest draw from a bounded
  // range so that ordinary values come up often.
  const double when =
      in.ConsumeBool() ? in.ConsumeFloatingPoint<double>() : in.ConsumeFloatingPointInRange(-700000.0, 3000000.0);
  // The three date parts are drawn before the format, because the format takes every remaining
  // byte.
  const auto year = in.ConsumeIntegral<Word>(), month = in.ConsumeIntegral<Word>(), day = in.ConsumeIntegral<Word>();
  const std::string format = in.ConsumeRemainingBytesAsString();
  try {
    const std::string text = FormatDateTime(format, when);
    // The text may be at most 64 characters per format character plus 64. A 3-character format may
    // give up to 256 characters.
    FUZZ_CHECK(text.size() <= 64 * format.size() + 64, Quoted(format));
    (void)DateTimeToStr(when);
    (void)DateToStr(when);
    (void)TimeToStr(when);
  } catch (const EConvertError&) {
  }
  // Decoding has its own try, so a conversion error raised while formatting still leaves the
  // decoders to run.
  try {
    Word y = 0, m = 0, d = 0, h = 0, n = 0, s = 0, ms = 0;
    DecodeDate(when, y, m, d);
    DecodeTime(when, h, n, s, ms);
    (void)DayOfWeek(when);
  } catch (const EConvertError&) {
  }
  TDateTime encoded = 0;
  // The round trip runs only when the triple encodes: decoding the encoded value must give back
  // the same year, month and day.
  if (TryEncodeDate(year, month, day, encoded)) {
    Word y = 0, m = 0, d = 0;
    DecodeDate(encoded, y, m, d);
    FUZZ_CHECK(y == year && m == month && d == day,
               std::to_string(year) + "-" + std::to_string(month) + "-" + std::to_string(day));
  }
  return 0;
}
