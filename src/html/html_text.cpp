// Words outside tags, the default page head and foot, and the body of a page as plain text.
#include <string_view>

#include "host/objects/counts.h"
#include "vyrkestrum/host/charcase.h"
#include "vyrkestrum/html/html_text.h"
#include "vyrkestrum/strings/char_set.h"

namespace vyr {

namespace {

bool IsDigit(char C) { return C >= '0' && C <= '9'; }
bool IsAsciiLetter(char C) { return (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z'); }
// These are the blanks HTML collapses: space, TAB, CR, LF and form feed; any other control byte
// counts as text.
bool IsHtmlSpace(char C) { return C == ' ' || C == '\t' || C == '\r' || C == '\n' || C == '\f'; }

// Elements whose start and end break the line when the body is shown as text.
bool IsBlockElement(const std::string& Name) {
  // Names are matched exactly, so callers pass them lower-cased; this is a linear scan over the 31
  // names, run once per tag.
  static constexpr std::string_view Blocks[] = {
      "address", "blockquote", "br",   "caption", "center", "dd", "dir",   "div",   "dl",    "dt",
      "fieldset", "form",      "h1",   "h2",      "h3",     "h4", "h5",    "h6",    "hr",    "li",
      "menu",     "noscript",  "ol",   "p",       "pre",    "table", "tbody", "tfoot", "thead", "tr", "ul"};
  for (const std::string_view b : Blocks)
    if (Name == b) return true;
  return false;
}

// Accumulates the text of a body with HTML's blank collapsing and the requested line breaks.
class TextBuilder {
 public:
  // A zero LineBreak turns block boundaries into plain blanks.
  explicit TextBuilder(Char LineBreak) : FBreak(LineBreak == 0 ? ' ' : LineBreak) {}
  void Blank() { FBlank = true; }
  void Break() { FPendingBreak = true; }
  // A pending break wins over a pending blank, and either is written only between two characters,
  // so leading and trailing blanks vanish and runs collapse to one: "<p>a</p>  <p>b" with
  // LineBreak LF gives "a", LF, "b".
  void Put(Char C) {
    if (!FOut.empty()) {
      if (FPendingBreak)
        FOut += FBreak;
      else if (FBlank)
        FOut += ' ';
    }
    FPendingBreak = FBlank = false;
    FOut += C;
  }
  std::string Take() { return std::move(FOut); }

 private:
  Char FBreak;
  bool FBlank = false, FPendingBreak = false;
  std::string FOut;
};

}  // namespace

// InsideTag carries over between calls, so a text split inside a tag can be counted piece by
// piece. A word counts when a separator ends it and it has at least two characters; with
// IgnoreNumbers, a word starting with a digit is left out.
Integer CountWordsHTML(const std::string& Text, Boolean IgnoreNumbers, Boolean& InsideTag) {
  std::size_t count = 0, length = 0;
  char first = 0;
  for (const char c : Text) {
    if (c == '<')
      InsideTag = true;
    else if (c == '>')
      InsideTag = false;
    if (InsideTag) continue;
    if (WordSeps[c]) {
      if (length >= 2 && !(IgnoreNumbers && IsDigit(first))) ++count;
      length = 0;
    } else {
      if (length == 0) first = c;
      ++length;
    }
  }
  return detail::SaturatedCount(count);
}

std::string DefaultHTMLHead(const std::string& Title, const std::string& Author, const std::string& Keywords,
                            const std::string& Description, Boolean OpenBody) {
  std::string head =
      "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" \"http://www.w3.org/TR/html4/loose.dtd\">\r\n"
      "<html>\r\n<head>\r\n"
      "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">\r\n"
      "<title>" +
      MakeStringHTMLCompatible(Title) + "</title>\r\n";
  // A meta line is added only for a non-empty value, passed through MakeStringHTMLCompatible like
  // the title.
  const auto meta = [&head](const char* Name, const std::string& Content) {
    if (!Content.empty())
      head += std::string("<meta name=\"") + Name + "\" content=\"" + MakeStringHTMLCompatible(Content) + "\">\r\n";
  };
  meta("author", Author);
  meta("keywords", Keywords);
  meta("description", Description);
  head += "</head>\r\n";
  if (OpenBody) head += "<body>\r\n";
  return head;
}

std::string DefaultHTMLFoot(Boolean CloseBody) { return CloseBody ? "</body>\r\n</html>\r\n" : "</html>\r\n"; }

std::string ExtractHTMLBody(const std::string& HTML) {
  // Searching a lower-cased copy makes the tag match blind to letter case; the indexes found are
  // then used on HTML itself.
  const std::string lower = LowerCase(HTML);
  std::size_t start = 0;
  for (std::size_t at = lower.find("<body"); at != std::string::npos; at = lower.find("<body", at + 1)) {
    const std::size_t after = at + 5;
    // Only "<body" followed by ">", "/", a blank or the end of the text counts, so "<bodyguard" is
    // passed over. Without any body tag the text is taken from its start; with no ">" after the
    // tag the result is empty.
    if (after < lower.size() && lower[after] != '>' && lower[after] != '/' && !IsHtmlSpace(lower[after])) continue;
    const std::size_t close = lower.find('>', after);
    start = close == std::string::npos ? lower.size() : close + 1;
    break;
  }
  // The body ends at the first "</body" after its start, or at the end of the text: "<BODY
  // class=x>Hi</body>" gives "Hi".
  const std::size_t end = lower.find("</body", start);
  return HTML.substr(start, (end == std::string::npos ? HTML.size() : end) - start);
}

std::string ConvertHTMLBodyToText(const std::string& HTML, Char LineBreak) {
  const std::string body = ExtractHTMLBody(HTML);
  const std::string lower = LowerCase(body);
  const std::size_t n = body.size();
  TextBuilder text(LineBreak);
  std::size_t i = 0;
  while (i < n) {
    const char c = body[i];
    // A comment is skipped through its "-->", or to the end of the body when it is unterminated.
    if (c == '<' && lower.compare(i, 4, "<!--") == 0) {
      const std::size_t end = lower.find("-->", i + 4);
      i = end == std::string::npos ? n : end + 3;
      continue;
    }
    const bool closing = c == '<' && i + 1 < n && body[i + 1] == '/';
    const std::size_t nameAt = i + (closing ? 2 : 1);
    // A tag needs a letter, "!" or "?" after "<" or "</"; any other "<", as in "a < b", falls
    // through and stays text. The name of a "!" or "?" tag comes out empty, so the tag is only
    // skipped up to its ">".
    if (c == '<' && nameAt < n && (IsAsciiLetter(body[nameAt]) || body[nameAt] == '!' || body[nameAt] == '?')) {
      std::size_t nameEnd = nameAt;
      while (nameEnd < n && (IsAsciiLetter(body[nameEnd]) || IsDigit(body[nameEnd]))) ++nameEnd;
      const std::string name = lower.substr(nameAt, nameEnd - nameAt);
      const std::size_t close = body.find('>', nameEnd);
      i = close == std::string::npos ? n : close + 1;
      if (!closing && (name == "script" || name == "style")) {  // their contents are no text
        // The contents run to the ">" of the matching end tag; an unterminated script or style
        // swallows the rest of the body.
        const std::size_t end = lower.find("</" + name, i);
        const std::size_t endClose = end == std::string::npos ? std::string::npos : body.find('>', end);
        i = endClose == std::string::npos ? n : endClose + 1;
      } else if (IsBlockElement(name)) {
        text.Break();
      } else if (name == "td" || name == "th") {
        text.Blank();
      }
      continue;
    }
    // Text up to the next "<" that is not the one just looked at.
    std::size_t end = body.find('<', i + 1);
    if (end == std::string::npos) end = n;
    // Entities are resolved within each run of text between tags, then each whitespace character
    // of the result becomes a pending blank.
    for (const char t : ResolveHTMLEntities(body.substr(i, end - i))) {
      if (IsHtmlSpace(t))
        text.Blank();
      else
        text.Put(t);
    }
    i = end;
  }
  return text.Take();
}

}  // namespace vyr
