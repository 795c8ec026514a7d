// The tag reader, generic over its character source: a callable returning the next byte
// (0..255), or -1 at the end of the input.
#pragma once
#include <string>
#include <vector>

#include "vyrkestrum/host/charcase.h"
#include "vyrkestrum/host/types.h"

namespace vyr::detail {

// A tag split into its name (ASCII lower case) and attribute text (trimmed of blanks).
struct TagInfo {
  std::string Name;
  std::string Attributes;
  bool EmptyElement = false;  // ended by "/>"

  // An opening tag has contents to read: a name that does not begin with "/", no "/>".
  bool Opening() const { return !EmptyElement && !Name.empty() && Name[0] != '/'; }
};

// Splits the text of a tag, from the character after "<" up to and including ">" (or as far as
// the input went).
TagInfo ParseTagText(const std::string& Text);

// The index of Name in TagList; the last index when it is not there; -1 for an empty list.
Integer LookUpTag(const std::string& Name, const std::vector<std::string>& TagList);

// Takes characters up to and including the next "<", handing the others to OnText; then collects
// the tag text up to and including the next ">". False when the input ended before a "<".
template <typename Source, typename TextSink>
bool ReadMarkup(Source&& In, std::string& TagText, TextSink&& OnText) {
  TagText.clear();
  int c;
  while ((c = In()) >= 0 && c != '<') OnText(static_cast<char>(c));
  if (c < 0) return false;
  while ((c = In()) >= 0) {
    TagText.push_back(static_cast<char>(c));
    if (c == '>') break;
  }
  return true;
}

inline bool IsSkippedMarkup(const std::string& TagText) { return !TagText.empty() && TagText[0] == '!'; }

// Reads the next tag that does not begin with "!"; at the end of the input the name is "".
template <typename Source>
TagInfo ReadTag(Source&& In) {
  std::string text;
  while (ReadMarkup(In, text, [](char) {}) && IsSkippedMarkup(text)) {
  }
  return ParseTagText(text);
}

// Reads the contents of the element Name (lower case): the text up to its first closing tag,
// matched without regard to ASCII case, which is taken but not kept. When the input ends first,
// the contents are everything read, or with KeepTail false everything up to the last ">".
// Only the end of the text is compared at each ">", since a closing tag ends with the first ">"
// after its start: the time is linear in the contents.
template <typename Source>
std::string ReadContents(Source&& In, const std::string& Name, bool KeepTail) {
  const std::string closing = "</" + Name + ">";
  std::string contents;
  std::size_t upToLastGt = 0;
  for (int c; (c = In()) >= 0;) {
    contents.push_back(static_cast<char>(c));
    if (c != '>') continue;
    upToLastGt = contents.size();
    if (contents.size() < closing.size()) continue;
    const std::size_t start = contents.size() - closing.size();
    std::size_t i = 0;
    while (i < closing.size() && LowCase(contents[start + i]) == closing[i]) ++i;
    if (i == closing.size()) {
      contents.resize(start);
      return contents;
    }
  }
  if (!KeepTail) contents.resize(upToLastGt);
  return contents;
}

// ReadNextTagInStream / ReadNextTagInTextFile on a source.
template <typename Source>
Integer ReadNextTag(Source&& In, const std::vector<std::string>& TagList, std::string& Attributes,
                    std::string& Contents, bool KeepTail) {
  Attributes.clear();
  Contents.clear();
  TagInfo tag = ReadTag(In);
  const Integer index = LookUpTag(tag.Name, TagList);
  Attributes = std::move(tag.Attributes);
  if (tag.Opening()) Contents = ReadContents(In, tag.Name, KeepTail);
  return index;
}

}  // namespace vyr::detail
