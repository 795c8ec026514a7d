// TStringArray: the XML form of the table (docs/dstruct-string-array.md), read back with the
// stream module's tag reader.
#include <limits>
#include <string>

#include "dstruct/string_array_store.h"
#include "dstruct/xml_text.h"
#include "vyrkestrum/dstruct/string_array.h"
#include "vyrkestrum/host/charcase.h"
#include "vyrkestrum/host/convert.h"
#include "vyrkestrum/host/streams.h"
#include "vyrkestrum/host/textfile.h"
#include "vyrkestrum/streams/xml_tags.h"

namespace vyr {

namespace {

using detail::XmlEscaped;
using detail::XmlUnescaped;

constexpr const char* TagName = "stringarray";

// A whole number from an attribute text within Lo .. Hi; false when it is missing or bad.
bool ReadNumber(const std::string& Text, Integer Lo, Integer Hi, Integer& Value) {
  Integer v = 0;
  if (!TryStrToInt(Text, v) || v < Lo || v > Hi) return false;
  Value = v;
  return true;
}

// Reads on to the start tag <stringarray ...> whose id matches Id (ASCII case ignored; "" takes
// the first) and gives its attribute text; the file then stands just behind the tag.
bool FindStartTag(TextFile& F, const std::string& Id, std::string& Attributes) {
  std::string tag;
  while (!Eof(F)) {
    Char c;
    Read(F, c);
    if (c != '<') continue;
    tag.clear();
    while (!Eof(F)) {
      Read(F, c);
      if (c == '>') break;
      tag += c;
    }
    if (tag.empty() || tag[0] == '!') continue;
    const size_t nameEnd = tag.find_first_of(" \t\r\n/");
    if (LowerCase(tag.substr(0, nameEnd)) != TagName) continue;
    Attributes = nameEnd == std::string::npos ? std::string() : tag.substr(nameEnd);
    if (Id.empty() || SameText(XmlUnescaped(ScanForXMLAttrib(Attributes, "id")), Id)) return true;
  }
  return false;
}

// The table as read, checked before the array takes it.
struct ParsedTable {
  Integer Cols = 0, Rows = 0;
  std::string Texts;  // every cell, row by row, as a length byte and its characters
  std::vector<Byte> RowAttr;
  std::vector<Byte> ColAttr;
};

// One <row>: its attribute and exactly Cols + 1 cells <c>text</c> or <c/>.
bool ParseRow(const std::string& Attributes, const std::string& Contents, ParsedTable& T) {
  Integer attrib = 0;
  const std::string attribText = ScanForXMLAttrib(Attributes, "attrib");
  if (!attribText.empty() && !ReadNumber(attribText, 0, 255, attrib)) return false;
  T.RowAttr.push_back(static_cast<Byte>(attrib));
  TStringStream row(Contents);
  std::string cellAttributes, cellContents;
  Integer cells = 0;
  while (row.Position() < row.Size()) {
    if (ReadNextTagInStream(row, {"c", ""}, cellAttributes, cellContents) != 0) continue;
    if (++cells > T.Cols + 1) return false;
    std::string text = XmlUnescaped(cellContents);
    if (text.size() > 255) text.resize(255);
    T.Texts += static_cast<char>(text.size());
    T.Texts += text;
  }
  return cells == T.Cols + 1;
}

// <colattribs>: up to Cols numbers 0 .. 255 separated by blanks or line ends.
bool ParseColAttribs(const std::string& Contents, ParsedTable& T) {
  T.ColAttr.clear();
  size_t pos = 0;
  while ((pos = Contents.find_first_not_of(" \t\r\n", pos)) != std::string::npos) {
    const size_t end = Contents.find_first_of(" \t\r\n", pos);
    Integer value = 0;
    if (!ReadNumber(Contents.substr(pos, end - pos), 0, 255, value) || T.ColAttr.size() >= static_cast<size_t>(T.Cols))
      return false;
    T.ColAttr.push_back(static_cast<Byte>(value));
    pos = end;
  }
  return true;
}

// The element behind its start tag, up to </stringarray>. Every row is checked against the
// declared size, so the memory the table takes follows from the file's length.
bool ParseTable(TextFile& F, const std::string& Attributes, ParsedTable& T) {
  if (!ReadNumber(ScanForXMLAttrib(Attributes, "columns"), 1, std::numeric_limits<Integer>::max() - 1, T.Cols) ||
      !ReadNumber(ScanForXMLAttrib(Attributes, "rows"), 1, std::numeric_limits<Integer>::max(), T.Rows))
    return false;
  const std::vector<std::string> tags{"row", "colattribs", "/stringarray", ""};
  std::string attributes, contents;
  for (;;) {
    switch (ReadNextTagInTextFile(F, tags, attributes, contents)) {
      case 0:
        if (static_cast<Integer>(T.RowAttr.size()) >= T.Rows || !ParseRow(attributes, contents, T)) return false;
        break;
      case 1:
        if (!ParseColAttribs(contents, T)) return false;
        break;
      case 2:
        return static_cast<Integer>(T.RowAttr.size()) == T.Rows;
      default:  // another element, or the end of the file before </stringarray>
        if (Eof(F)) return false;
    }
  }
}

}  // namespace

void TStringArray::WriteToOpenXMLFile(TextFile& File, Boolean withHeader, const std::string& dataId) const {
  const detail::StringArrayStore& s = *F;
  if (withHeader) WriteLn(File, R"(<?xml version="1.0" encoding="windows-1252"?>)");
  WriteLn(File, std::string("<") + TagName + " id=\"" + XmlEscaped(dataId) + "\" columns=\"" + IntToStr(s.NrCols) +
                    "\" rows=\"" + IntToStr(s.NrRows) + "\">");
  bool colAttribs = false;
  for (const Byte b : s.ColAttr) colAttribs = colAttribs || b != 0;
  if (colAttribs) {
    std::string line = "  <colattribs>";
    for (size_t c = 0; c < s.ColAttr.size(); ++c) {
      if (c > 0) line += ' ';
      line += IntToStr(static_cast<Integer>(s.ColAttr[c]));
    }
    WriteLn(File, line + "</colattribs>");
  }
  std::string line;
  for (Integer r = 1; r <= s.NrRows; ++r) {
    const Integer slot = s.Slot(r);
    const Byte attrib = s.RowAttr[static_cast<size_t>(slot - 1)];
    line = "  <row";
    if (attrib) line.append(" attrib=\"").append(IntToStr(static_cast<Integer>(attrib))).append("\"");
    line += '>';
    for (Integer c = 0; c <= s.NrCols; ++c) {
      const std::string_view text = s.Text(c, slot);
      if (text.empty()) {
        line += "<c/>";
      } else {
        line.append("<c>").append(XmlEscaped(text)).append("</c>");
      }
    }
    WriteLn(File, line + "</row>");
  }
  WriteLn(File, std::string("</") + TagName + ">");
}

Boolean TStringArray::ReadFromOpenXMLFile(TextFile& File, const std::string& dataId) {
  std::string attributes;
  ParsedTable table;
  if (!FindStartTag(File, dataId, attributes) || !ParseTable(File, attributes, table)) return false;

  // Built aside and swapped in, so that a failure leaves the array as it was.
  TStringArray built(nullptr);
  built.SetAllocRowsBy(AllocRowsBy());
  if (!built.Resize(table.Cols, table.Rows)) return false;
  detail::StringArrayStore& s = *built.F;
  size_t pos = 0;
  for (Integer r = 1; r <= table.Rows; ++r) {
    s.Attr(r) = table.RowAttr[static_cast<size_t>(r - 1)];
    for (Integer c = 0; c <= table.Cols; ++c) {
      const size_t len = static_cast<unsigned char>(table.Texts[pos]);
      if (len > 0) s.Store(c, r, std::string_view(table.Texts).substr(pos + 1, len));
      pos += len + 1;
    }
  }
  std::copy(table.ColAttr.begin(), table.ColAttr.end(), s.ColAttr.begin());
  F.swap(built.F);
  Changed();
  return true;
}

void TStringArray::SaveAsXMLFile(const std::string& fileName, const std::string& dataId) const {
  // The table goes to a scratch file that then takes the old file's place, so that a failed write
  // never leaves a half-written file behind.
  detail::SaveTextFile(fileName, [&](TextFile& F) { WriteToOpenXMLFile(F, true, dataId); });
}

Boolean TStringArray::LoadFromXMLFile(const std::string& fileName, const std::string& dataId) {
  TextFile f;
  AssignFile(f, fileName);
  Reset(f);
  const Boolean ok = ReadFromOpenXMLFile(f, dataId);
  CloseFile(f);
  return ok;
}

}  // namespace vyr
