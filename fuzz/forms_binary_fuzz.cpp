// Feeds arbitrary bytes to the readers of the binary form: ObjectBinaryToText, and
// ReadComponent into a component publishing a property of every kind (with OnError stepping
// over what it can when the first byte says so). Checks that where the text converts back, the
// binary form made from it converts to text and back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "vyrkestrum/host/streaming.h"
#include "vyrkestrum/host/typinfo.h"
#include "forms_fuzz_classes.h"

using namespace vyr;
using vyr::fuzz::ToBinary;
using vyr::fuzz::ToText;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  if (Size == 0) return 0;
  const bool skipErrors = (Data[0] & 1) != 0;
  const std::string input(reinterpret_cast<const char*>(Data + 1), Size - 1);
  fuzz::RegisterFormClasses();

  std::string text;
  bool converted = true;
  try {
    text = ToText(input);
  } catch (const EReadError&) {
    converted = false;
  }
  if (converted) {
    std::string binary;
    bool back = true;
    try {
      binary = ToBinary(text);
    } catch (const EParserError&) {
      back = false;  // names and non-finite numbers of a damaged form need not make a valid text
    }
    // What the text gave is the library's own form: it converts to text and back unchanged
    // (the first round may normalise: a wide string of ASCII becomes an 8-bit one, and so on).
    if (back) {
      const std::string again = ToText(binary);
      FUZZ_CHECK(ToBinary(again) == binary, again);
    }
  }

  TStringStream stream(input);
  TReader reader(stream);
  if (skipErrors) reader.OnError = [](TReader*, const std::string&, bool& Handled) { Handled = true; };
  try {
    delete reader.ReadRootComponent(nullptr);
  } catch (const EFilerError&) {
  } catch (const EParserError&) {
  }
  return 0;
}
