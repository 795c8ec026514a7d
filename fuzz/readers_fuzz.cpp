// The small readers: the decimal and hexadecimal readers at any position, hexadecimal colour
// text, colour names and the zero-padded decimal text.
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "host/convert/zero_padded.h"
#include "strings/number_readers.h"
#include "vyrkestrum/colours/color_names.h"

using namespace vyr;
using vyr::fuzz::Quoted;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  FuzzedDataProvider in(Data, Size);
  const Integer start = fuzz::SmallOrAnyInteger(in, 40);
  const Integer digits = fuzz::SmallOrAnyInteger(in);
  const auto value = in.ConsumeIntegral<Integer>();
  const auto color = in.ConsumeIntegral<TColor>();
  const std::string text = in.ConsumeRemainingBytesAsString();
  const auto length = static_cast<Integer>(text.size());
  const std::string what = Quoted(text) + " from " + std::to_string(start);

  // Both readers leave the position inside 1 .. length + 1 (or where it was, past the end).
  Integer pos = start;
  (void)detail::ReadDecimal(text, pos);
  FUZZ_CHECK(pos >= 1 && (pos <= length + 1 || pos == start), what);
  pos = start;
  (void)detail::ReadHexadecimal(text, pos);
  FUZZ_CHECK(pos >= 1 && (pos <= length + 1 || pos == start), what);
  // Reading on from where a reader stopped never goes backwards and always ends.
  for (pos = 1; pos <= length;) {
    const Integer before = pos;
    (void)detail::ReadDecimal(text, pos);
    if (pos == before) ++pos;
  }

  const std::string padded = detail::ZeroPaddedDecimal(value, digits);
  const size_t width = static_cast<size_t>(digits < 1 ? 1 : digits > 255 ? 255 : digits);
  FUZZ_CHECK(padded.size() == width + (value < 0 ? 1 : 0), std::to_string(value) + " " + std::to_string(digits));

  (void)HexStrToColor(text);
  FUZZ_CHECK(HexStrToColor(ColorToHexStr(color)) == color, ColorToHexStr(color));
  FUZZ_CHECK(HexStrToColor(" $" + ColorToHexStr(color) + " ") == color, ColorToHexStr(color));
  const std::string name = ObtainColorName(color, in.ConsumeBool());
  FUZZ_CHECK(!name.empty(), ColorToHexStr(color));
  (void)AllVYRColorNames[static_cast<size_t>(static_cast<unsigned>(digits))];
  return 0;
}
