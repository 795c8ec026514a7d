// Helpers shared by the matcher tests.
#pragma once
#include <string>

#include <vyrkestrum/VYR_stringl.h>

namespace vyr::test {

// Members of a set token: "abc", or "^abc" for a set with more than half of all codes (written
// by its non-members).
inline std::string DescribeSet(const TGrepToken& t) {
  std::string in, out;
  for (int c = 0; c < 256; ++c) (t.text[c] == '*' ? in : out).push_back(static_cast<char>(c));
  return in.size() > 128 ? "^" + out : in;
}

inline std::string DescribeOperand(const TGrepToken& t) {
  if (t.kind < 0) return "[" + DescribeSet(t) + "]";
  if (t.kind == 0) return ".";
  return "'" + std::string(t.text + 1, static_cast<size_t>(t.kind)) + "'";
}

// The token table in a compact form: 'lit' . $ ^ [set] and *x +x ?x for repetitions of x,
// separated by blanks.
inline std::string DescribeTokens(const TGrep& g) {
  std::string out;
  for (Integer i = 1; i <= g.NumRegExpTokens(); ++i) {
    const TGrepToken t = g.GetRegExpToken(i);
    if (!out.empty()) out += ' ';
    switch (t.act) {
      case taNormal:
        out += "'" + std::string(t.text + 1, static_cast<size_t>(t.kind)) + "'";
        break;
      case taAnyByte:
        out += ".";
        break;
      case taEol:
        out += "$";
        break;
      case taBol:
        out += "^";
        break;
      case taSet:
        out += "[" + DescribeSet(t) + "]";
        break;
      case taMult0:
        out += "*" + DescribeOperand(t);
        break;
      case taMult1:
        out += "+" + DescribeOperand(t);
        break;
      case taOpti:
        out += "?" + DescribeOperand(t);
        break;
    }
  }
  return out;
}

}  // namespace vyr::test
