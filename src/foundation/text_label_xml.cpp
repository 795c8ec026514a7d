// The text label's XML fragment <custtextlbl>: a fixed, line-oriented form written by the label
// and read back by a tolerant, character-level reader (it is not general XML: nothing is escaped).
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <vector>

#include "dstruct/number_prefix.h"
#include "strings/number_readers.h"
#include "vyrkestrum/foundation/tables.h"
#include "vyrkestrum/foundation/text_label.h"
#include "vyrkestrum/host/charcase.h"
#include "vyrkestrum/host/convert.h"
#include "vyrkestrum/streams/xml_tags.h"
#include "vyrkestrum/strings/strip_pad.h"
#include "vyrkestrum/strings/truth_values.h"

namespace vyr {
namespace {

// ---- Writing ----

// A world coordinate in a field of 12: the shortest text that reads back as the same Double, with
// a point, right-aligned (non-finite values, which the reader cannot take, as 0).
std::string CoordinateText(Double X) {
  char buf[32];
  const auto r = std::isfinite(X) ? std::to_chars(buf, buf + sizeof buf, X) : std::to_chars(buf, buf + sizeof buf, 0);
  std::string text(buf, r.ptr);
  if (text.size() < 12) text.insert(0, 12 - text.size(), ' ');
  return text;
}

// Six upper-case hexadecimal digits of the low 24 bits (BBGGRR).
std::string ColorText(TColor C) { return IntToHex(static_cast<Integer>(C & 0xFFFFFF), 6); }

std::string FontStyleText(TFontStyles Styles) {
  std::string text;
  for (const TFontStyle s : {fsBold, fsItalic, fsUnderline, fsStrikeOut}) {
    if (!Styles.Contains(s)) continue;
    if (!text.empty()) text += ' ';
    text += xmlFontStyle[s];
  }
  return text;
}

// ---- Reading ----

template <std::size_t N>
std::vector<std::string> Names(const std::string (&Table)[N]) {
  return std::vector<std::string>(std::begin(Table), std::end(Table));
}

// 0-based index of Value in Table compared exactly, or -1.
template <std::size_t N>
int ExactIndex(const std::string& Value, const std::string (&Table)[N]) {
  return StringIx(Value, true, Names(Table)) - 1;
}

// As the decimal reader reads it (leading blanks, a sign, the digits up to the first other
// character), but a value beyond Integer reads as 0, as a malformed one does, instead of wrapping.
Integer DecimalAttr(const std::string& Attributes, const std::string& Name) {
  const std::string text = ScanForXMLAttrib(Attributes, Name);
  std::size_t at = 0;
  while (at + 1 < text.size() && text[at] == ' ') ++at;
  const bool negative = at < text.size() && text[at] == '-';
  if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
  std::int64_t value = 0;
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
    value = value * 10 + (text[at] - '0');
    if (value > std::int64_t{1} << 31) return 0;
  }
  if (negative) value = -value;
  return value < INT32_MIN || value > INT32_MAX ? 0 : static_cast<Integer>(value);
}

TColor ColorAttr(const std::string& Attributes, const std::string& Name) {
  Integer pos = 1;
  return static_cast<TColor>(detail::ReadHexadecimal(ScanForXMLAttrib(Attributes, Name), pos));
}

// True when the lower-cased line starts a fragment with the wanted (lower-cased) identifier.
bool StartsFragment(const std::string& Line, const std::string& WantedId) {
  const std::string line = LowerCase(Line);
  if (line.find("<custtextlbl") == std::string::npos || line.find("vyrkitsig") == std::string::npos) return false;
  if (WantedId.empty()) return true;
  const std::size_t id = line.find("id=\"");
  if (id == std::string::npos) return false;
  const std::size_t from = id + 4;
  const std::size_t to = line.find('"', from);
  return StripLTBlanks(line.substr(from, to == std::string::npos ? std::string::npos : to - from)) == WantedId;
}

}  // namespace

void TCustomTextLabel::WriteToOpenXMLFile(TextFile& F, Boolean WithHeader, const std::string& DataID, Integer Indent) {
  const std::string ind(static_cast<std::size_t>(std::clamp(Indent, 1, 255)), ' ');
  if (WithHeader) WriteLn(F, ind + "<?xml version=\"1.0\"?>");
  WriteLn(F);
  WriteLn(F, ind + "<!-- TCustomTextLabel / Vyrkit -->");
  WriteLn(F, ind + "<custtextlbl sig=\"Vyrkitsig\" vers=\"1.0\" id=\"" + DataID + "\">");
  WriteLn(F, ind + "  <posxy x=" + CoordinateText(FPosX) + " y=" + CoordinateText(FPosY) + " />");
  WriteLn(F, ind + "  <caption>" + FCaption + "</caption>");
  WriteLn(F, ind + "  <colors brd=$" + ColorText(FColorBrd) + " bg=$" + ColorText(FColorBkg) + " shdw=$" +
                 ColorText(FColorShadow) + " />");
  WriteLn(F, ind + "  <shadowofs dx=" + IntToStr(FShadowDx) + " dy=" + IntToStr(FShadowDy) + " />");
  WriteLn(F, ind + "  <layer val=" + IntToStr(FLayer) + " />");
  WriteLn(F, ind + "  <transparent val=" + (FTransparent ? "1" : "0") + " />");
  WriteLn(F, ind + "  <visible val=" + (FVisible ? "1" : "0") + " />");
  WriteLn(F, ind + "  <alignment horiz=" + xmlAlignment[FAlignment] + " vert=" + xmlVerticalAlignment[FVertAlignment] +
                 " />");
  WriteLn(F, ind + "  <attachmode val=" + xmlTxtLblAttachMode[FAttachMode] + " />");
  WriteLn(F, ind + "  <font name=\"" + FFont->Name() + "\" size=" + IntToStr(FFont->Size()) + " color=$" +
                 ColorText(FFont->Color()) + " style=\"" + FontStyleText(FFont->Style()) + "\" />");
  WriteLn(F, ind + "  <style val=" + xmlTxtLblMode[FMode] + " />");
  WriteLn(F, ind + "</custtextlbl>");
}

// Reads the elements of one fragment character by character and stores what they hold.
struct TCustomTextLabel::XmlReader {
  TCustomTextLabel& L;
  TextFile& F;

  // Characters up to and including Stop; false when the input ended first.
  bool ReadThrough(char Stop, std::string* Into) {
    while (!Eof(F)) {
      char c;
      Read(F, c);
      if (Into) *Into += c;
      if (c == Stop) return true;
    }
    return false;
  }

  // One element: its lower-cased name, attribute text and (for a non-empty element) content.
  bool NextElement(std::string& Name, std::string& Attributes, std::string& Content) {
    Name.clear();
    Attributes.clear();
    Content.clear();
    if (!ReadThrough('<', nullptr)) return false;
    std::string tag;
    const bool closed = ReadThrough('>', &tag);
    const std::size_t blank = tag.find(' ');
    const std::size_t empty = tag.find("/>");
    if (empty != std::string::npos) {
      const std::size_t end = tag.rfind("/>");
      Name = tag.substr(0, std::min(blank, empty));
      if (blank != std::string::npos && blank < end) Attributes = StripLTBlanks(tag.substr(blank + 1, end - blank - 1));
    } else {
      const std::size_t end = closed ? tag.size() - 1 : tag.size();
      Name = tag.substr(0, std::min(blank, end));
      if (blank != std::string::npos && blank < end) Attributes = StripLTBlanks(tag.substr(blank + 1, end - blank - 1));
      if (ReadThrough('>', &Content)) Content.pop_back();
      const std::size_t closing = Content.find("</");
      if (closing != std::string::npos) Content.resize(closing);
    }
    Name = LowerCase(Name);
    return true;
  }

  void Font(const std::string& A) {
    const std::string name = ScanForXMLAttrib(A, "name");
    if (!name.empty()) L.FFont->SetName(name);
    const Integer size = DecimalAttr(A, "size");
    if (size > 0) L.FFont->SetSize(size);
    L.FFont->SetColor(ColorAttr(A, "color"));
    TFontStyles styles;
    const std::string text = ScanForXMLAttrib(A, "style");
    for (std::size_t at = 0; at < text.size();) {
      const std::size_t end = std::min(text.find(' ', at), text.size());
      const int s = ExactIndex(text.substr(at, end - at), xmlFontStyle);
      if (s >= 0) styles.Include(static_cast<TFontStyle>(s));
      at = end + 1;
    }
    L.FFont->SetStyle(styles);
  }

  // Applies one element; true at the closing tag of the fragment.
  bool Apply(const std::string& Name, const std::string& A, const std::string& Content) {
    static const std::vector<std::string> kElements = {"posxy",       "colors",  "shadowofs", "layer",
                                                       "transparent", "visible", "alignment", "attachmode",
                                                       "font",        "style",   "caption",   "/custtextlbl"};
    switch (StringIx(Name, true, kElements)) {
      case 1:
        L.FPosX = detail::ScanTextNumber(ScanForXMLAttrib(A, "x"));
        L.FPosY = detail::ScanTextNumber(ScanForXMLAttrib(A, "y"));
        break;
      case 2:
        L.FColorBrd = ColorAttr(A, "brd");
        L.FColorBkg = ColorAttr(A, "bg");
        L.FColorShadow = ColorAttr(A, "shdw");
        break;
      case 3:
        L.FShadowDx = DecimalAttr(A, "dx");
        L.FShadowDy = DecimalAttr(A, "dy");
        break;
      case 4:
        if (const Integer layer = DecimalAttr(A, "val"); ValidLayer(layer)) L.FLayer = layer;
        break;
      case 5:
        L.FTransparent = DecimalAttr(A, "val") == 1;
        break;
      case 6:
        L.FVisible = DecimalAttr(A, "val") == 1;
        break;
      case 7: {
        const int h = ExactIndex(ScanForXMLAttrib(A, "horiz"), xmlAlignment);
        if (h >= 0) L.FAlignment = static_cast<TAlignment>(h);
        const int v = ExactIndex(ScanForXMLAttrib(A, "vert"), xmlVerticalAlignment);
        if (v >= 0) L.FVertAlignment = static_cast<TVerticalAlignment>(v);
        break;
      }
      case 8: {
        const int m = ExactIndex(ScanForXMLAttrib(A, "val"), xmlTxtLblAttachMode);
        if (m >= 0) L.FAttachMode = static_cast<TTxtLblAttachMode>(m);
        break;
      }
      case 9:
        Font(A);
        break;
      case 10: {
        const int m = ExactIndex(ScanForXMLAttrib(A, "val"), xmlTxtLblMode);
        if (m >= 0) L.FMode = static_cast<TTxtLblMode>(m);
        break;
      }
      case 11: {
        // A file brought to CR LF line ends keeps its captions' line breaks as line feeds.
        std::string caption;
        for (std::size_t i = 0; i < Content.size(); ++i)
          if (!(Content[i] == '\r' && i + 1 < Content.size() && Content[i + 1] == '\n')) caption += Content[i];
        L.FCaption = CaptionText(std::move(caption));
        break;
      }
      case 12:
        return true;
      default:
        break;  // other elements are passed over
    }
    return false;
  }
};

Boolean TCustomTextLabel::ReadFromOpenXMLFile(TextFile& F, const std::string& DataID) {
  const std::string wanted = LowerCase(DataID);
  std::string line;
  for (;;) {
    if (Eof(F)) return false;
    ReadLn(F, line);
    if (StartsFragment(line, wanted)) break;
  }
  XmlReader reader{*this, F};
  std::string name, attributes, content;
  while (reader.NextElement(name, attributes, content)) {
    if (reader.Apply(name, attributes, content)) {
      Changed();
      return true;
    }
  }
  return false;
}

}  // namespace vyr
