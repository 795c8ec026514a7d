// Delimiter detection, splitting, tokenizing and field extraction.
#include <array>

#include "strings/substring_finder.h"
#include "vyrkestrum/foundation/tables.h"
#include "vyrkestrum/host/charcase.h"
#include "vyrkestrum/strings/parsing.h"
#include "vyrkestrum/strings/strip_pad.h"

namespace vyr {

using detail::TSubstringFinder;

TCSVDelimiters DetectCSVDelimiter(const std::string& s) {
  std::array<Integer, csvTab + 1> counts{};
  for (char c : s)
    for (int d = csvUnknown; d <= csvTab; ++d)
      if (c == CSVDELIMITERS[d]) ++counts[static_cast<std::size_t>(d)];
  TCSVDelimiters best = csvUnknown;
  for (int d = csvBlank; d <= csvTab; ++d)
    if (counts[static_cast<std::size_t>(d)] > counts[best]) best = static_cast<TCSVDelimiters>(d);
  return best;
}

void SplitString(const std::string& s, const std::string& delim, Boolean strip, std::string& before,
                 std::string& after) {
  const std::size_t at = TSubstringFinder(delim).Find(s, 0);
  if (at == TSubstringFinder::npos) {
    before.clear();
    after.clear();
    return;
  }
  before = s.substr(0, at);
  after = s.substr(at + delim.size());
  if (strip) {
    before = StripLTBlanks(before);
    after = StripLTBlanks(after);
  }
}

Integer Tokenize(const std::string& s, const std::string& delim, TOpenStringArray& tokens) {
  constexpr std::size_t MaxPieces = 1000;
  tokens.clear();
  std::size_t from = 0;
  detail::ForEachOccurrence(TSubstringFinder(delim), s, 0, [&](std::size_t at) {
    tokens.push_back(s.substr(from, at - from));
    from = at + delim.size();
    return tokens.size() < MaxPieces - 1;
  });
  tokens.push_back(s.substr(from));
  return static_cast<Integer>(tokens.size());
}

std::string ExtractSubString(const std::string& s, Integer index, const std::string& delim) {
  // A field that begins with delim counts as empty; the comparison ignores case, the Windows-1252
  // way, and ends at a character of code 0 as the zero-terminated comparison does. With an empty
  // delim every field begins with it.
  const auto beginsWithDelim = [&](std::size_t at) {
    return AnsiStrLIComp(s.c_str() + at, delim.c_str(), static_cast<Cardinal>(delim.size())) == 0;
  };
  if (index < 0 || s.empty()) return {};
  const TSubstringFinder finder(delim);
  std::size_t from = 0;
  for (Integer i = 0; i < index; ++i) {
    const std::size_t at = finder.Find(s, from);
    if (at == TSubstringFinder::npos || at + delim.size() >= s.size()) return {};
    from = at + delim.size();
  }
  if (beginsWithDelim(from)) return {};
  // The field ends at the next delimiter that begins after its first character.
  const std::size_t end = finder.Find(s, from + 1);
  return s.substr(from, end == TSubstringFinder::npos ? std::string::npos : end - from);
}

}  // namespace vyr
