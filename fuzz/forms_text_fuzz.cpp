// Feeds arbitrary bytes to the parser of the text form: ObjectTextToBinary, then what it made
// through ObjectBinaryToText (which must accept it), back to binary and to text again (the same
// text), and into ReadComponent of a component publishing a property of every kind.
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
  const std::string input(reinterpret_cast<const char*>(Data), Size);
  fuzz::RegisterFormClasses();
  std::string binary;
  try {
    binary = ToBinary(input);
  } catch (const EParserError&) {
    return 0;
  }
  // The library's own binary form always converts to text.
  const std::string text = ToText(binary);
  // The text converts back, except where a float became infinite in a narrower type ("-INFs").
  std::string again;
  try {
    again = ToBinary(text);
  } catch (const EParserError& e) {
    FUZZ_CHECK(text.find("-INF") != std::string::npos, std::string(e.what()) + "\n" + text);
    return 0;
  }
  FUZZ_CHECK(ToText(again) == text, text);

  TStringStream stream(binary);
  TReader reader(stream);
  reader.OnError = [](TReader*, const std::string&, bool& Handled) { Handled = true; };
  try {
    delete reader.ReadRootComponent(nullptr);
  } catch (const EFilerError&) {
  }
  return 0;
}
