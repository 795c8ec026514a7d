#include "vyrkestrum/strings/tag_scan.h"

#include "vyrkestrum/host/charcase.h"
#include "vyrkestrum/strings/truth_values.h"

namespace vyr {
namespace {

constexpr std::size_t npos = std::string::npos;

bool IsWhite(Char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string TrimWhite(const std::string& s, std::size_t from, std::size_t to) {
  while (from < to && IsWhite(s[from])) ++from;
  while (to > from && IsWhite(s[to - 1])) --to;
  return s.substr(from, to - from);
}

struct TTag {
  std::size_t Lt = 0, Gt = 0;  // 0-based places of "<" and ">"
  std::string Name, Attrs;
  bool EmptyElement = false;

  bool HasContents() const { return !EmptyElement && !Name.empty() && Name[0] != '/'; }
};

// The next tag at or after From. A comment "<!-- ... -->" is skipped up to its "-->", any other
// "<!...>" up to its first ">". A "<" followed by another "<" before any ">" is plain text, so a
// tag's name never holds a "<".
bool FindTag(const std::string& s, std::size_t From, TTag& Tag) {
  for (;;) {
    const std::size_t lt = s.find('<', From);
    if (lt == npos) return false;
    if (s.compare(lt, 4, "<!--") == 0) {
      const std::size_t close = s.find("-->", lt + 4);
      if (close == npos) return false;
      From = close + 3;
      continue;
    }
    const std::size_t gt = s.find('>', lt + 1);
    if (gt == npos) return false;
    const std::size_t last = s.rfind('<', gt);
    if (last != lt) {  // this "<" was plain text: start again at the later one
      From = last;
      continue;
    }
    From = gt + 1;
    if (s[lt + 1] == '!') continue;
    std::size_t end = gt;  // the body is s[lt + 1 .. end)
    Tag.EmptyElement = end > lt + 1 && s[end - 1] == '/';
    if (Tag.EmptyElement) --end;
    std::size_t nameEnd = lt + 1;
    while (nameEnd < end && !IsWhite(s[nameEnd])) ++nameEnd;
    Tag.Lt = lt;
    Tag.Gt = gt;
    Tag.Name = s.substr(lt + 1, nameEnd - lt - 1);
    Tag.Attrs = TrimWhite(s, nameEnd, end);
    return true;
  }
}

// The place of the first "</Name>" at or after From, ignoring ASCII case, or npos. Name holds
// no "<", so a candidate that fails cannot hide another inside the characters it matched, and
// each character is looked at no more than twice.
std::size_t FindEndTag(const std::string& s, std::size_t From, const std::string& Name) {
  for (std::size_t at = s.find("</", From); at != npos; at = s.find("</", at + 2)) {
    std::size_t i = 0, p = at + 2;
    while (i < Name.size() && p < s.size() && LowCase(s[p]) == LowCase(Name[i])) ++i, ++p;
    if (i == Name.size() && p < s.size() && s[p] == '>') return at;
  }
  return npos;
}

// The contents of the element whose start tag is Tag and the place after its end tag.
std::string ReadContents(const std::string& s, const TTag& Tag, std::size_t& After) {
  After = Tag.Gt + 1;
  if (!Tag.HasContents()) return {};
  const std::size_t close = FindEndTag(s, After, Tag.Name);
  const std::size_t end = close == npos ? s.size() : close;
  std::string contents = s.substr(After, end - After);
  After = close == npos ? s.size() : close + Tag.Name.size() + 3;
  return contents;
}

Integer IndexIn(const std::vector<std::string>& names, const std::string& name) {
  return StringIx(name, false, names) - 1;
}

// The next tag at or after From whose name is in Names, and that name's index; -1 for none.
Integer FindListedTag(const std::string& s, std::size_t From, const std::vector<std::string>& Names, TTag& Tag) {
  for (; FindTag(s, From, Tag); From = Tag.Gt + 1) {
    const Integer index = IndexIn(Names, Tag.Name);
    if (index >= 0) return index;
  }
  return -1;
}

std::size_t StartPlace(Integer pos) { return pos < 1 ? 0 : static_cast<std::size_t>(pos) - 1; }

}  // namespace

Integer ReadNextTagInString(const std::string& s, Integer& pos, const std::vector<std::string>& names, std::string& s1,
                            std::string& s2) {
  s1.clear();
  s2.clear();
  TTag tag;
  if (!FindTag(s, StartPlace(pos), tag)) {
    pos = static_cast<Integer>(s.size()) + 1;
    return -2;
  }
  s1 = tag.Attrs;
  std::size_t after = 0;
  s2 = ReadContents(s, tag, after);
  pos = static_cast<Integer>(after) + 1;
  return IndexIn(names, tag.Name);
}

Integer DetectNextTagInString(const std::string& s, Integer& a, Integer& b, const std::vector<std::string>& names,
                              std::string& s1, Boolean& flag) {
  TTag tag;
  const Integer index = FindListedTag(s, StartPlace(a), names, tag);
  const bool found = index >= 0;
  a = found ? static_cast<Integer>(tag.Lt) + 1 : 0;
  b = found ? static_cast<Integer>(tag.Gt) + 1 : 0;
  s1 = found ? tag.Attrs : std::string();
  flag = found && tag.EmptyElement;
  return index;
}

Integer ScanStringForXMLTag(const std::string& s, Integer start, const std::string& tag, std::string& s1,
                            std::string& s2) {
  s1.clear();
  s2.clear();
  TTag found;
  if (FindListedTag(s, StartPlace(start), {tag}, found) < 0) return 0;
  s1 = found.Attrs;
  std::size_t after = 0;
  s2 = ReadContents(s, found, after);
  return static_cast<Integer>(found.Lt) + 1;
}

}  // namespace vyr
