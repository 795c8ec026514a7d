// Feeds arbitrary bytes to the tag reader, the attribute scanner, the number scanners and the line
// reader. The first byte picks options; the rest is the stream.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "vyrkestrum/VYR_streams.h"

using namespace vyr;

namespace {

// Calls Step until the stream is used up; each call of a reader takes at least one byte unless
// the stream is at its end.
template <typename StepFn>
void Drain(TStream& S, StepFn Step) {
  for (Int64 before = -1; S.Position() < S.Size() && S.Position() != before;) {
    before = S.Position();
    Step();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  if (Size == 0) return 0;
  const std::uint8_t options = Data[0];
  const std::string input(reinterpret_cast<const char*>(Data + 1), Size - 1);
  const std::vector<std::string> tags = {"row", "cell", "/row", "?xml", ""};
  std::string attributes, contents;

  TStringStream s(input);
  Drain(s, [&] {
    ReadNextTagInStream(s, tags, attributes, contents);
    ScanForXMLAttrib(attributes, "id");
  });
  s.SetPosition(0);
  Drain(s, [&] { ScanStreamFPNum(s, (options & 1) != 0, (options >> 1) & 7); });
  s.SetPosition(0);
  Drain(s, [&] { ScanStreamDecimal(s); });
  s.SetPosition(0);
  Boolean eos = false;
  Drain(s, [&] { ReadLnStream(s, eos, (options >> 4) & 7); });
  s.SetPosition(0);
  Drain(s, [&] { ScanStreamForXMLTag(s, tags[options % tags.size()], attributes, contents, nullptr); });
  s.SetPosition(0);
  Integer index = 0;
  Drain(s, [&] {
    ReadStreamUntilTagList(s, tags, index);
    if (index >= 0) ReadNextTagInStream(s, tags, attributes, contents);
  });
  s.SetPosition(0);
  TMemoryStream text;
  TStringList list;
  ExtractFromStream(s, text, list);
  TMemoryStream out;
  SearchAndReplace(s, out, "<", ">", (options & 1) != 0, options, options >> 4, "#", nullptr);
  ScanForXMLAttrib(input, tags[options % tags.size()]);
  return 0;
}
