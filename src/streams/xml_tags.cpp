/*
 * Splits tag text and finds tags in streams and text files. The stream functions wrap the stream
 * in a StreamReader and feed its Next to the generic tag reader. This leaves the stream just after
 * the last byte taken, except where ReadStreamUntilTagList moves it back to the "<" of the tag it
 * found.
 */
#include "vyrkestrum/streams/xml_tags.h"

#include <algorithm>

#include "streams/stream_reader.h"
#include "streams/tag_reader.h"
#include "vyrkestrum/streams/stream_text.h"
#include "vyrkestrum/streams/stream_values.h"
#include "vyrkestrum/strings/strip_pad.h"

namespace vyr {

namespace detail {

TagInfo ParseTagText(const std::string& Text) {
  TagInfo tag;
  const std::size_t blank = Text.find(' ');
  const std::size_t emptyEnd = Text.find("/>");
  tag.EmptyElement = emptyEnd != std::string::npos;
  // Without "/>" the last character (">", or the last one read) closes the tag; with it, the last two.
  const std::size_t closer = tag.EmptyElement ? 2 : 1;
  // For example, "img src=a />" gives the name "img" and, once blanks are stripped, the attributes
  // "src=a".
  if (blank != std::string::npos) {
    tag.Name = Text.substr(0, blank);
    const std::size_t attrEnd = Text.size() >= closer ? Text.size() - closer : 0;
    if (attrEnd > blank + 1) tag.Attributes = StripLTBlanks(Text.substr(blank + 1, attrEnd - blank - 1));
  } else if (tag.EmptyElement) {
    tag.Name = Text.substr(0, emptyEnd);
  } else if (!Text.empty()) {
    tag.Name = Text.substr(0, Text.size() - 1);
  }
  tag.Name = LowerCase(tag.Name);
  return tag;
}

Integer LookUpTag(const std::string& Name, const std::vector<std::string>& TagList) {
  const auto hit = std::find(TagList.begin(), TagList.end(), Name);
  if (hit != TagList.end()) return static_cast<Integer>(hit - TagList.begin());
  return static_cast<Integer>(TagList.size()) - 1;
}

}  // namespace detail

Integer ReadNextTagInStream(TStream& Stream, const std::vector<std::string>& TagList, std::string& Attributes,
                            std::string& Contents) {
  detail::StreamReader in(Stream);
  return detail::ReadNextTag([&in] { return in.Next(); }, TagList, Attributes, Contents, true);
}

Integer ReadNextTagInTextFile(TextFile& F, const std::vector<std::string>& TagList, std::string& Attributes,
                              std::string& Contents) {
  auto next = [&F]() -> int {
    // Eof is checked before each Read so that the end of the file gives -1.
    if (Eof(F)) return -1;
    Char c;
    Read(F, c);
    return static_cast<unsigned char>(c);
  };
  // Unlike the stream version, contents cut off by the end of the file stop at the last ">".
  return detail::ReadNextTag(next, TagList, Attributes, Contents, false);
}

Boolean ScanStreamForXMLTag(TStream& Stream, const std::string& TagName, std::string& Attributes, std::string& Contents,
                            const TOnPercentDoneEvent& OnPercentDone) {
  Attributes.clear();
  Contents.clear();
  const std::string wanted = LowerCase(TagName);
  // Position and size are only asked for when progress is reported. Taken counts from the starting
  // position.
  const Int64 start = OnPercentDone ? Stream.Position() : 0;
  const Int64 size = OnPercentDone ? Stream.Size() : 0;
  detail::StreamReader in(Stream);
  auto next = [&in] { return in.Next(); };
  Integer reported = -1;
  auto report = [&] {
    if (!OnPercentDone || size <= 0) return;
    // In floating point: a position times 100 may pass the Int64 range.
    const auto done = static_cast<double>(start) + static_cast<double>(in.Taken());
    const Integer percent = static_cast<Integer>(std::clamp(done * 100.0 / static_cast<double>(size), 0.0, 100.0));
    // A report is made only when the whole percentage changes. For example, start 0, size 2000 and
    // 150 bytes taken give 7.5, reported as 7.
    if (percent == reported) return;
    reported = percent;
    OnPercentDone(nullptr, percent);
  };
  std::string text;
  bool found = false;
  while (!found && detail::ReadMarkup(next, text, [](char) {})) {
    if (detail::IsSkippedMarkup(text)) continue;
    detail::TagInfo tag = detail::ParseTagText(text);
    // An empty TagName never matches, so the whole stream is read.
    found = !wanted.empty() && tag.Name == wanted;
    if (found) {
      Attributes = std::move(tag.Attributes);
      if (tag.Opening()) Contents = detail::ReadContents(next, tag.Name, true);
    }
    report();
  }
  report();
  return found;
}

std::string ReadStreamUntilTagList(TStream& Stream, const std::vector<std::string>& TagList, Integer& TagIndex) {
  TagIndex = -1;
  const Int64 start = Stream.Position();
  detail::StreamReader in(Stream);
  auto next = [&in] { return in.Next(); };
  std::string before, text;
  for (;;) {
    const Int64 markupStart = in.Taken();
    const std::size_t textStart = before.size();
    if (!detail::ReadMarkup(next, text, [&before](char c) { before.push_back(c); })) break;
    // A tag cut off by the end of the input, or one that begins with "!", is not looked up. It
    // goes back into the text with its "<".
    if (!text.empty() && text.back() == '>' && !detail::IsSkippedMarkup(text)) {
      const auto hit = std::find(TagList.begin(), TagList.end(), detail::ParseTagText(text).Name);
      if (hit != TagList.end()) {
        TagIndex = static_cast<Integer>(hit - TagList.begin());
        // Finish runs first so that the reader's own positioning does not override SetPosition.
        // For example, start 100, markupStart 20 and 5 text bytes put the stream at 125, on the
        // "<".
        in.Finish();
        Stream.SetPosition(start + markupStart + static_cast<Int64>(before.size() - textStart));
        return before;
      }
    }
    before.push_back('<');
    before += text;
  }
  return before;
}

Integer ExtractFromStream(TStream& Stream, TMemoryStream& Text, TStringList& Tags) {
  // Reading and writing one stream would mix the two, so the rest is copied into a string stream
  // first.
  if (&Stream == static_cast<TStream*>(&Text)) {  // reading and writing one stream: read it first
    TStringStream rest(StreamAsByteString(Stream));
    return ExtractFromStream(rest, Text, Tags);
  }
  constexpr std::size_t Piece = 64 * 1024;
  detail::StreamReader in(Stream);
  std::string pending, tag;
  Integer count = 0;
  auto keep = [&](char c) {
    pending.push_back(c);
    if (pending.size() < Piece) return;
    WriteStringStream(Text, pending);
    pending.clear();
  };
  while (detail::ReadMarkup([&in] { return in.Next(); }, tag, keep)) {
    // A tag cut off by the end of the input is added just as it was read.
    if (!tag.empty() && tag.back() == '>') tag.pop_back();
    Tags.Add(tag);
    ++count;
  }
  WriteStringStream(Text, pending);
  return count;
}

}  // namespace vyr
