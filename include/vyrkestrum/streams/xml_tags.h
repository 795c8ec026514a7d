// A minimal, forgiving reader for XML-like markup in a stream or a text file. It walks from one
// tag to the next; it does not validate, decode entities or track nesting. Tag names are compared
// in ASCII lower case, so the entries of a tag list are expected in lower case.
// Docs: docs/streams.md
#pragma once
#include <string>
#include <vector>

#include "vyrkestrum/foundation/types.h"
#include "vyrkestrum/host/export.h"
#include "vyrkestrum/host/streams.h"
#include "vyrkestrum/host/stringlist.h"
#include "vyrkestrum/host/textfile.h"

namespace vyr {

// The value of the first attribute in AttribText (as name=value, name="value" or name = "va lue")
// whose name equals AttribName without regard to ASCII case; "" when there is none or when the
// text is malformed before it (a quote in a name, "==", a "=" inside a plain value). Only the
// double quote delimits values; an unterminated quoted value runs to the end of the text.
VYR_API std::string ScanForXMLAttrib(const std::string& AttribText, const std::string& AttribName);

// Reads the next tag from the stream's position, skipping text before it and tags that begin
// with "!" (comments, declarations, CDATA openings, each up to its first ">"). Returns the index
// of the tag's name in TagList, or the last index when the name is not listed (-1 for an empty
// list). Attributes receives the tag's attribute text, trimmed of blanks; for an opening tag
// Contents receives the raw text up to its closing tag (the first "</name>" in any case), else
// "". The stream stays just after the closing tag, or after the tag itself for empty-element and
// closing tags; at the end of the input the name is "".
VYR_API Integer ReadNextTagInStream(TStream& Stream, const std::vector<std::string>& TagList, std::string& Attributes,
                            std::string& Contents);

// The same for a text file open for reading (its input/output errors raise EInOutError). When no
// closing tag comes, the contents end with the last ">" read.
VYR_API Integer ReadNextTagInTextFile(TextFile& F, const std::vector<std::string>& TagList, std::string& Attributes,
                              std::string& Contents);

// Reads tag by tag to the next one named TagName (any case; "/name" finds a closing tag) and gives
// its attribute text and, for an opening tag, its contents, as ReadNextTagInStream. The contents
// of the elements passed over are searched too, so a nested tag is found. True when found (the
// stream is then positioned as by ReadNextTagInStream); false at the end of the stream. Progress
// is reported in percent of the stream's size through OnPercentDone (Sender nullptr) whenever it
// changes; the handler must not use the stream.
VYR_API Boolean ScanStreamForXMLTag(TStream& Stream, const std::string& TagName, std::string& Attributes, std::string& Contents,
                            const TOnPercentDoneEvent& OnPercentDone);

// Reads the text up to the next complete tag whose name is an entry of TagList and returns that
// text (everything before the tag's "<", other tags included). TagIndex receives the entry's index
// and the stream is left at the tag's "<", ready for ReadNextTagInStream. When no listed tag comes,
// TagIndex is -1, the result is the rest of the stream and the stream is at its end. The stream
// must be able to seek back.
VYR_API std::string ReadStreamUntilTagList(TStream& Stream, const std::vector<std::string>& TagList, Integer& TagIndex);

// Splits the rest of the stream into text and markup: the text outside "<...>" is written to Text
// at its position, and the text of each piece of markup, without the angle brackets, is added
// to Tags (an unterminated one at the end as far as it goes). Returns the number of tags added.
VYR_API Integer ExtractFromStream(TStream& Stream, TMemoryStream& Text, TStringList& Tags);

}  // namespace vyr
