// THtmlProducer: HTML pages from templates whose "<#name parameters>" tags the application
// fills in through the OnHTMLTag event. See docs/html.md.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "vyrkestrum/host/classes.h"
#include "vyrkestrum/host/designer.h"
#include "vyrkestrum/host/export.h"
#include "vyrkestrum/host/streams.h"

namespace vyr {

// Asked once per template tag: TagName is the lower-case name, Params the trimmed text after the
// first blank; Replacement arrives holding the tag text itself and may be changed.
using TOnHTMLTagEvent =
    std::function<void(TObject* Sender, const std::string& TagName, const std::string& Params, std::string& Replacement)>;

class VYR_API THtmlProducer : public TComponent {
  VYR_PUBLISHED  // the table: in the module's class_records.cpp
 public:
  // The class record the designer and the class registry know it by.
  static TComponentClass ClassInfo();
  // Empty template and converted text, no converted stream, no handler.
  explicit THtmlProducer(TComponent* AOwner);
  ~THtmlProducer() override;

  const std::string& Template() const { return FTemplate; }
  void SetTemplate(const std::string& Value) { FTemplate = Value; }

  // The template becomes the file's lines, each followed by CR LF (the last one too); a line
  // ends at CR LF, LF or a lone CR. A file that cannot be opened or read raises EInOutError; the
  // template then holds the lines read so far.
  void ReadTemplateFromFile(const std::string& FileName);
  // From position 0, the whole stream read as 16-bit little-endian units, one character per
  // unit (StreamAsString). Errors of the stream pass through.
  void ReadTemplateFromStream(TStream& Stream);

  // Copies the template to the output, replacing every tag that starts with "<#" and runs to the
  // next ">" (or to the end of the template) by what OnHTMLTag makes of it; without a handler
  // the tags stay as they are. Replacements are not scanned again. The result is kept as the
  // converted text and returned. A handler that throws ends the conversion: the converted text
  // then holds the output so far and the exception reaches the caller. Convert works on the
  // template as it was when the call began: a handler that changes the template affects the
  // next Convert only. Time is linear in the template's length plus the replacements'.
  std::string Convert();

  // The text of the last Convert ("" before).
  const std::string& ConvertedText() const { return FConverted; }
  // A new stream holding the converted text, at position 0. The producer owns it; it stays valid
  // until the next call or the producer's destruction (the previous one is freed here).
  TStringStream& ConvertedHTMLAsStream();
  // Creates or replaces the file with exactly the converted text (no line end added). The file
  // is written in full or not at all: the text goes to a scratch file beside it that then takes
  // its place. Failures raise EInOutError and leave an existing file untouched.
  void WriteConvertedHTMLToFile(const std::string& FileName);

  // 1-based index of the template character Convert consumed last (0 before any).
  Integer ConversionPosition() const { return FPosition; }

  TOnHTMLTagEvent OnHTMLTag;

 private:
  std::string FTemplate;
  Integer FPosition = 0;
  std::string FConverted;
  std::unique_ptr<TStringStream> FStream;
};

}  // namespace vyr
