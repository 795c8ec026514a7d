#include "vyrkestrum/html/html_producer.h"

#include <string_view>

#include "host/files/native_file.h"
#include "vyrkestrum/host/charcase.h"
#include "vyrkestrum/host/textfile.h"
#include "vyrkestrum/streams/stream_text.h"
#include "vyrkestrum/strings/strip_pad.h"

namespace vyr {

namespace {

// Writes Text as the whole new contents of FileName: a scratch file beside it is written and
// closed, then takes the file's place, so the file is never left half-written.
// The page replaces the file in one step (the host's safe save): a failed write leaves the old file.
void WriteWholeFile(const std::string& FileName, const std::string& Text) {
  detail::SaveTextFile(FileName, [&](TextFile& F) { Write(F, Text); });
}

}  // namespace

THtmlProducer::THtmlProducer(TComponent* AOwner) : TComponent(AOwner) {}

THtmlProducer::~THtmlProducer() = default;

void THtmlProducer::ReadTemplateFromFile(const std::string& FileName) {
  TextFile f;
  AssignFile(f, FileName);
  Reset(f);
  FTemplate.clear();
  std::string line;
  while (!Eof(f)) {
    ReadLn(f, line);
    FTemplate += line;
    FTemplate += "\r\n";
  }
  CloseFile(f);
}

void THtmlProducer::ReadTemplateFromStream(TStream& Stream) {
  Stream.SetPosition(0);
  FTemplate = StreamAsString(Stream);
}

std::string THtmlProducer::Convert() {
  // The template as it stands now: a handler that changes it (SetTemplate, a Read...) changes
  // what the next Convert reads, never the text this one is walking through.
  const std::string t = FTemplate;
  const std::size_t length = t.size();
  FConverted.clear();
  FPosition = 0;
  std::string out;
  out.reserve(length);
  try {
    std::size_t p = 0;  // 0-based index of the character being looked at
    while (p < length) {
      FPosition = static_cast<Integer>(p + 1);
      if (t[p] != '<' || p + 1 >= length || t[p + 1] != '#') {
        out += t[p++];
        continue;
      }
      // A tag runs to the first ">" or, unterminated, to the end of the template.
      const std::size_t close = t.find('>', p);
      const std::size_t end = close == std::string::npos ? length : close + 1;  // one past the tag
      const std::size_t inner = close == std::string::npos ? length : close;    // one past its contents
      std::string replacement = t.substr(p, end - p);
      // The blank is looked for within the tag only: a template of tags without one stays linear.
      const std::size_t blank = std::string_view(t).substr(0, inner).find(' ', p + 2);
      const bool hasBlank = blank != std::string_view::npos;
      const std::size_t nameEnd = hasBlank ? blank : inner;
      const std::string name = LowerCase(t.substr(p + 2, nameEnd - (p + 2)));
      const std::string params = hasBlank ? StripLTBlanks(t.substr(blank + 1, inner - blank - 1)) : std::string();
      FPosition = static_cast<Integer>(end);
      if (OnHTMLTag) OnHTMLTag(this, name, params, replacement);
      out += replacement;
      p = end;
    }
  } catch (...) {
    FConverted = std::move(out);
    throw;
  }
  FConverted = std::move(out);
  return FConverted;
}

TStringStream& THtmlProducer::ConvertedHTMLAsStream() {
  FStream.reset();
  FStream = std::make_unique<TStringStream>(FConverted);
  FStream->SetPosition(0);
  return *FStream;
}

void THtmlProducer::WriteConvertedHTMLToFile(const std::string& FileName) { WriteWholeFile(FileName, FConverted); }

}  // namespace vyr
