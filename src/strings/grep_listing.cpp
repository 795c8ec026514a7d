// TGrep::PrintRegExp: a readable list of the compiled tokens and the error state.
#include <cstdio>
#include <string>
#include <vector>

#include "strings/grep_engine.h"
#include "vyrkestrum/stringl/grep.h"

namespace vyr {
namespace {

std::string SetMembers(const TGrepToken& t) {
  std::string out;
  for (int c = 0; c < 256; ++c)
    if (t.text[c] == '*') out.push_back(static_cast<char>(c));
  return out;
}

std::string Literal(const TGrepToken& t) { return std::string(t.text + 1, static_cast<size_t>(t.kind)); }

std::string Operand(const TGrepToken& t) {
  if (t.kind < 0) return "(set) " + SetMembers(t);
  if (t.kind == 0) return "(anychar) ";
  return "(string) " + Literal(t);
}

std::string TokenLine(const TGrepToken& t) {
  switch (t.act) {
    case taNormal: return " taNormal: " + Literal(t);
    case taAnyByte: return "taAnyByte: ";
    case taEol: return "    taEol: ";
    case taBol: return "    taBol: ";
    case taSet: return "    taSet: " + SetMembers(t);
    case taMult0: return "  taMult0: " + Operand(t);
    case taMult1: return "  taMult1: " + Operand(t);
    case taOpti: return "   taOpti: " + Operand(t);
  }
  return {};
}

// Stand-in writer until the host text-file layer is in: CR LF lines, EInOutError on failure.
void WriteTextLines(const std::string& FileName, const std::vector<std::string>& Lines) {
  std::FILE* f = std::fopen(FileName.c_str(), "wb");
  if (!f) throw EInOutError("File not found", 2);
  bool ok = true;
  for (const auto& line : Lines) ok = std::fwrite(line.data(), 1, line.size(), f) == line.size() && std::fputs("\r\n", f) >= 0 && ok;
  if (std::fclose(f) != 0 || !ok) throw EInOutError("Disk write error", 101);
}

}  // namespace

void TGrep::PrintRegExp(const std::string& FileName) const {
  std::vector<std::string> lines;
  for (Integer i = 0; i < FNumTokens; ++i) lines.push_back(TokenLine(FTokens[i]));
  lines.emplace_back(detail::GrepErrorMessage(FErrorCode));
  WriteTextLines(FileName, lines);
}

}  // namespace vyr
