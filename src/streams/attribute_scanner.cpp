/*
 * Splits an attribute text such as a="1" b=2 into name and value pairs, one per NextAttribute
 * call, and looks up a single name among them.
 */
#include "streams/attribute_scanner.h"

#include "vyrkestrum/host/charcase.h"
#include "vyrkestrum/streams/xml_tags.h"
#include "vyrkestrum/strings/strip_pad.h"

namespace vyr {
namespace detail {

TAttribCode NextAttribute(const std::string& Text, std::size_t& Cursor, std::string& Name, std::string& Value) {
  // A quoted value runs to the next quote, a plain one to a space or quote; the name keeps the
  // blank in front of it until the final trim.
  enum { stName, stAfterEquals, stQuoted, stPlain } state = stName;
  Name.clear();
  Value.clear();
  if (Cursor >= Text.size()) return acNothingLeft;
  bool complete = false;
  // Cursor stops one past the byte that finished the attribute: for a="1" b=2 the first call
  // leaves it on the blank, and the second returns "b" with "2".
  while (!complete) {
    const char c = Text[Cursor];
    switch (state) {
      case stName:
        if (c == '"') return acQuoteInName;
        if (c == '=')
          state = stAfterEquals;
        else
          Name.push_back(c);
        break;
      case stAfterEquals:
        if (c == '"')
          state = stQuoted;
        else if (c == '=')
          return acDoubleEquals;
        else if (c != ' ') {
          Value.push_back(c);
          state = stPlain;
        }
        break;
      case stQuoted:
        if (c == '"')
          complete = true;
        else
          Value.push_back(c);
        break;
      case stPlain:
        if (c == ' ' || c == '"')
          complete = true;
        else if (c == '=')
          return acEqualsInValue;
        else
          Value.push_back(c);
        break;
    }
    if (++Cursor >= Text.size()) complete = true;  // the text ran out: take what there is
  }
  Name = StripLTBlanks(Name);
  return acFound;
}

}  // namespace detail

std::string ScanForXMLAttrib(const std::string& AttribText, const std::string& AttribName) {
  const std::string wanted = LowerCase(AttribName);
  std::size_t cursor = 0;
  std::string name, value;
  // The first name that matches regardless of letter case wins; any stop code ends the search with
  // an empty result.
  while (detail::NextAttribute(AttribText, cursor, name, value) == detail::acFound)
    if (LowerCase(name) == wanted) return value;
  return std::string();
}

}  // namespace vyr
