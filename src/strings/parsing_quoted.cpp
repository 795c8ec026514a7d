// Quoted names and quoted parameter lists.
#include "vyrkestrum/strings/parsing.h"

namespace vyr {

void ParseQuotedName(Char c1, Char c2, std::string& name, TQuotedStrState& state) {
  const bool quote = c1 == c2 && c1 != '\0';
  const bool space = static_cast<unsigned char>(c1) <= ' ';
  switch (state) {
    case vsStart:
      name.clear();
      if (c1 == '\0')
        state = vsEnd;
      else if (quote)
        state = vsQuote;
      else if (!space) {
        name += c1;
        state = vsNormal;
      }
      break;
    case vsQuote:
      if (c1 == '\0')
        state = vsEnd;  // the text ended inside the quotes
      else if (quote)
        state = vs1stQuote;
      else
        name += c1;
      break;
    case vs1stQuote:  // either the closing quote or the first of a doubled one
      if (quote) {
        name += c1;
        state = vsQuote;
      } else {
        state = vsEnd;
      }
      break;
    case vsNormal:
      if (space)
        state = vsEnd;
      else
        name += c1;
      break;
    default:
      break;
  }
}

std::string ExtractParam(const std::string& s, Integer index, Char c1, Char c2, const std::string& s2) {
  if (index < 1 || s.empty()) return s2;
  const bool quoting = c2 != c1;
  Integer number = 1;
  std::string param;
  std::size_t kept = 0;  // param[0 .. kept) ends with quoted text, whose blanks stay
  bool started = false;  // a non-blank or a quote has been seen in this parameter
  bool inQuotes = false;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const Char c = s[i];
    if (inQuotes) {
      if (c != c2)
        param += c;
      else if (i + 1 < s.size() && s[i + 1] == c2)
        param += s[++i];
      else
        inQuotes = false;
      kept = param.size();
    } else if (quoting && c == c2) {
      inQuotes = started = true;
    } else if (c == c1) {
      if (number == index) break;
      ++number;
      param.clear();
      kept = 0;
      started = false;
    } else if (c != ' ' || started) {
      param += c;
      started = true;
    }
  }
  if (number != index) return s2;
  while (param.size() > kept && param.back() == ' ') param.pop_back();
  return param;
}

}  // namespace vyr
