// The HTML module's scanners with arbitrary bytes: the producer's tag scanner, URLDecode,
// CountWordsHTML, ResolveHTMLEntities and the body-to-text conversion, each checked against
// what its contract promises.
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "vyrkestrum/VYR_htmlsupport.h"

using namespace vyr;
using vyr::fuzz::Quoted;

namespace {

// One producer is converted twice: first with no handler, where the output must equal the
// template, then with a handler that collects and removes each tag.
void CheckProducer(const std::string& Template) {
  THtmlProducer p(nullptr);
  p.SetTemplate(Template);
  FUZZ_CHECK(p.Convert() == Template, "no handler: " + Quoted(Template));
  // Tags replaced by nothing: what is left is the template without its tags, and the tag texts
  // handed over, put back in order, rebuild the template.
  std::string tags;
  // R arrives holding the tag's own text. The checks require it to begin with "<#", a lower-case
  // name without blanks or '>', trimmed parameters, and '>' only as its last character.
  p.OnHTMLTag = [&tags](TObject*, const std::string& Name, const std::string& Params, std::string& R) {
    FUZZ_CHECK(R.rfind("<#", 0) == 0, "tag text " + Quoted(R));
    FUZZ_CHECK(Name.find(' ') == std::string::npos && Name.find('>') == std::string::npos, "name " + Quoted(Name));
    for (char c : Name) FUZZ_CHECK(!(c >= 'A' && c <= 'Z'), "name not lower case " + Quoted(Name));
    FUZZ_CHECK(Params.empty() || (Params.front() != ' ' && Params.back() != ' '), "params " + Quoted(Params));
    FUZZ_CHECK(R.find('>') == std::string::npos || R.find('>') == R.size() - 1, "tag runs past '>' " + Quoted(R));
    tags += R;
    // Clearing R makes the tag vanish from the output, which the size check below relies on.
    R.clear();
  };
  const std::string stripped = p.Convert();
  // Every byte either stays or belongs to a handed-over tag. For "a<#x>b", the output "ab" (2)
  // plus "<#x>" (4) makes 6.
  FUZZ_CHECK(stripped.size() + tags.size() == Template.size(), Quoted(Template));
  FUZZ_CHECK(p.ConversionPosition() == static_cast<Integer>(Template.size()), Quoted(Template));
}

// Decoding never lengthens: "%41" is three bytes in and one out. The encode-then-decode round trip
// is checked only for texts without '%'.
void CheckUrl(const std::string& Text) {
  const std::string once = URLDecode(Text);
  FUZZ_CHECK(once.size() <= Text.size(), Quoted(Text));
  if (Text.find('%') == std::string::npos) FUZZ_CHECK(URLDecode(URLEncode(Text)) == Text, Quoted(Text));
  const std::string path = ExtractHTTPPath(Text);
  FUZZ_CHECK(path.size() <= Text.size(), Quoted(Text));
}

void CheckWords(const std::string& Text, bool IgnoreNumbers, bool Inside) {
  Boolean inside = Inside;
  // The inside flag passes by reference and carries the state after the scan.
  const Integer n = CountWordsHTML(Text, IgnoreNumbers, inside);
  // The bound requires at least three bytes of text per counted word.
  FUZZ_CHECK(n >= 0 && static_cast<std::size_t>(n) * 3 <= Text.size(), Quoted(Text));
  // Ignoring numbers never counts more.
  Boolean a = Inside, b = Inside;
  const Integer withoutNumbers = CountWordsHTML(Text, true, a);
  // Both calls start from the same Inside. The flag left by the number-ignoring call must equal
  // the one from the first call.
  FUZZ_CHECK(withoutNumbers <= CountWordsHTML(Text, false, b) && a == inside, Quoted(Text));
}

// Resolving must not lengthen, escaping then resolving must restore the text, and the body-to-text
// conversion may at most double it.
void CheckEntities(const std::string& Text) {
  const std::string resolved = ResolveHTMLEntities(Text);
  FUZZ_CHECK(resolved.size() <= Text.size(), Quoted(Text));
  FUZZ_CHECK(ResolveHTMLEntities(MakeStringHTMLCompatible(Text)) == Text, Quoted(Text));
  (void)HTMLEntityToAnsi(Text);
  const std::string body = ExtractHTMLBody(Text);
  FUZZ_CHECK(body.size() <= Text.size(), Quoted(Text));
  const std::string plain = ConvertHTMLBodyToText(Text, '\n');
  FUZZ_CHECK(plain.size() <= 2 * Text.size(), Quoted(Text));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  FuzzedDataProvider in(Data, Size);
  // The selector comes first, then two flags, then the rest as text. Only CheckWords uses the
  // flags.
  const int what = in.ConsumeIntegralInRange(0, 3);
  const bool flagA = in.ConsumeBool(), flagB = in.ConsumeBool();
  const std::string text = in.ConsumeRemainingBytesAsString();
  switch (what) {
    case 0: CheckProducer(text); break;
    case 1: CheckUrl(text); break;
    case 2: CheckWords(text, flagA, flagB); break;
    default: CheckEntities(text); break;
  }
  return 0;
}
