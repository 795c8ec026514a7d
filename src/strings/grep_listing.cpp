// TGrep::PrintRegExp: a readable list of the compiled tokens and the error state.
#include <string>

#include "strings/grep_engine.h"
#include "vyrkestrum/host/textfile.h"
#include "vyrkestrum/strings/grep.h"

namespace vyr {
namespace {

// Set members are the characters whose slot in the 256-entry text holds '*', listed in ascending
// code order.
std::string SetMembers(const TGrepToken& t) {
  std::string out;
  for (int c = 0; c < 256; ++c)
    if (t.text[c] == '*') out.push_back(static_cast<char>(c));
  return out;
}

// A literal's characters sit at text[1 .. kind], so kind 3 yields text[1], text[2] and text[3].
std::string Literal(const TGrepToken& t) { return std::string(t.text + 1, static_cast<size_t>(t.kind)); }

// The sign of kind tells what a repetition or option repeats: below zero a set, zero any
// character, above zero a literal of kind characters.
std::string Operand(const TGrepToken& t) {
  if (t.kind < 0) return "(set) " + SetMembers(t);
  if (t.kind == 0) return "(anychar) ";
  return "(string) " + Literal(t);
}

std::string TokenLine(const TGrepToken& t) {
  switch (t.act) {
    case taNormal:
      return " taNormal: " + Literal(t);
    case taAnyByte:
      return "taAnyByte: ";
    case taEol:
      return "    taEol: ";
    case taBol:
      return "    taBol: ";
    case taSet:
      return "    taSet: " + SetMembers(t);
    case taMult0:
      return "  taMult0: " + Operand(t);
    case taMult1:
      return "  taMult1: " + Operand(t);
    case taOpti:
      return "   taOpti: " + Operand(t);
  }
  return {};
}

}  // namespace

void TGrep::PrintRegExp(const std::string& FileName) const {
  TextFile f;
  AssignFile(f, FileName);
  Rewrite(f);
  // One line per compiled token in table order, then the message for the stored error code.
  for (Integer i = 0; i < FNumTokens; ++i) WriteLn(f, TokenLine(FTokens[i]));
  WriteLn(f, detail::GrepErrorMessage(FErrorCode));
  CloseFile(f);
}

}  // namespace vyr
