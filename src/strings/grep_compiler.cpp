// Pattern text to token table: hexadecimal escapes, then a left-to-right state machine.
#include <cstring>

#include "strings/grep_engine.h"
#include "strings/number_readers.h"

namespace vyr::detail {

const char* GrepErrorMessage(Integer Code) {
  switch (Code) {
    case 0:
      return "no errors";
    case 1:
      return "reg.exp. must not start with $, *, ?, or +";
    case 2:
      return "circumflex not allowed here";
    case 3:
      return "no character allowed after end of line";
    case 4:
      return "empty set";
    case 5:
      return "circumflex has to be quoted in set";
    case 6:
      return "mismatch of set brackets";
    case 7:
      return "minus not allowed here";
    case 8:
      return "mismatch of group brackets";
    case 9:
      return "*, ?, + have to be applied to groups or sets only";
    case GrepErrTooManyTokens:
      return "reg.exp. needs more than 64 tokens";
    case GrepErrLiteralTooLong:
      return "string or group longer than 255 characters";
    default:
      return "";
  }
}

std::string ExpandHexEscapes(const std::string& Pattern) {
  // Rescanning the whole text after each replacement finds the same occurrences as rescanning
  // from one character before the replacement: nothing earlier has changed. So the text is kept
  // as a scanned part (Done) and a rest held as a stack (Rest, next character at the back), and
  // a replacement steps back by one character; each replacement shortens the text, so the work
  // stays linear.
  std::string Done;
  std::string Rest(Pattern.rbegin(), Pattern.rend());
  Done.reserve(Pattern.size());
  while (!Rest.empty()) {
    const size_t n = Rest.size();
    const bool escape = n >= 2 && Rest[n - 1] == '\\' && Rest[n - 2] == '#' && (Done.empty() || Done.back() != '\\');
    if (!escape) {
      Done.push_back(Rest.back());
      Rest.pop_back();
      continue;
    }
    std::string digits;  // the (up to) two characters after '#'
    for (size_t i = 3; i <= 4 && i <= n; ++i) digits.push_back(Rest[n - i]);
    Integer at = 1;
    const auto code = static_cast<unsigned>(ReadHexadecimal(digits, at));
    Rest.resize(n - (2 + digits.size()));
    Rest.push_back(static_cast<char>(code & 0xFFu));
    if (!Done.empty()) {
      Rest.push_back(Done.back());
      Done.pop_back();
    }
  }
  return Done;
}

namespace {

class PatternCompiler {
 public:
  PatternCompiler(const std::string& Pattern, TGrepToken* Tokens, Integer& Count) : Rx(Pattern), T(Tokens), N(Count) {}

  Integer Run();

 private:
  enum State { Start, AfterItem, SetOpened, InSet, AfterSet, InGroup, AfterGroup, AfterEol };

  bool AtEnd() const { return I >= Rx.size(); }
  // The character after a backslash; a backslash at the very end stands for code 0.
  char Escaped() { return AtEnd() ? '\0' : Rx[I++]; }
  TGrepToken& Cur() { return T[N - 1]; }
  static bool IsRepetition(TGrepTokenAct a) { return a == taMult0 || a == taMult1 || a == taOpti; }

  Integer NewToken(TGrepTokenAct Act);
  Integer NewLiteral() { return NewToken(taNormal); }
  Integer NewLiteral(char C);
  Integer NewSet();
  Integer Append(char C);
  Integer Repeat(char Sign);
  Integer ItemAfterItem(char C);
  void AddMember(unsigned char C) {
    Cur().text[C] = '*';
    LastMember = C;
  }

  const std::string& Rx;
  TGrepToken* T;
  Integer& N;
  size_t I = 0;
  State S = Start;
  bool Complement = false;
  int LastMember = -1;  // the member character given last in the open set
};

Integer PatternCompiler::NewToken(TGrepTokenAct Act) {
  if (N >= TGrep::MaxTokens) return GrepErrTooManyTokens;
  TGrepToken& t = T[N++];
  std::memset(&t, 0, sizeof t);
  t.act = Act;
  return 0;
}

Integer PatternCompiler::NewLiteral(char C) {
  if (Integer e = NewLiteral()) return e;
  return Append(C);
}

Integer PatternCompiler::NewSet() {
  if (Integer e = NewToken(taSet)) return e;
  Cur().kind = -1;
  std::memset(Cur().text, ' ', sizeof Cur().text);
  Complement = false;
  LastMember = -1;
  S = SetOpened;
  return 0;
}

Integer PatternCompiler::Append(char C) {
  TGrepToken& t = Cur();
  if (t.kind >= TGrep::MaxLiteralLength) return GrepErrLiteralTooLong;
  t.text[++t.kind] = C;
  return 0;
}

// "*", "+" or "?" on the current token. A literal of several characters typed outside a group
// gives up its last character to the repetition ("abc*" is "ab" then "c*"); a literal group, any
// character and a set are repeated whole.
Integer PatternCompiler::Repeat(char Sign) {
  const TGrepTokenAct act = Sign == '*' ? taMult0 : Sign == '+' ? taMult1 : taOpti;
  TGrepToken& t = Cur();
  if (t.act == taNormal && S == AfterItem && t.kind > 1) {
    const char last = t.text[t.kind];
    t.text[t.kind--] = '\0';
    if (Integer e = NewLiteral(last)) return e;
    Cur().act = act;
    return 0;
  }
  if (t.act != taNormal && t.act != taAnyByte && t.act != taSet) return 9;
  t.act = act;  // kind already names the operand: n, 0 (any character, or an empty group) or -1
  return 0;
}

// What may follow a complete item (a literal, ".", "^", a set or a group).
Integer PatternCompiler::ItemAfterItem(char C) {
  switch (C) {
    case '$':
      S = AfterEol;
      return NewToken(taEol);
    case '(':
      S = InGroup;
      return NewLiteral();
    case ')':
      return 8;
    case ']':
      return 6;
    case '^':
      return 2;
    case '*':
    case '+':
    case '?':
      return Repeat(C);
    case '.':
      S = AfterItem;
      return NewToken(taAnyByte);
    case '[':
      return NewSet();
    default:
      break;
  }
  const char ch = C == '\\' ? Escaped() : C;
  // Outside a group, typed characters run on in the current literal.
  const bool extend = S == AfterItem && Cur().act == taNormal;
  S = AfterItem;
  return extend ? Append(ch) : NewLiteral(ch);
}

Integer PatternCompiler::Run() {
  while (!AtEnd()) {
    const char c = Rx[I++];
    Integer e = 0;
    switch (S) {
      case Start:
        switch (c) {
          case '$':
          case '*':
          case '+':
          case '?':
            e = 1;
            break;
          case ')':
            e = 8;
            break;
          case ']':
            e = 6;
            break;
          case '(':
            S = InGroup;
            e = NewLiteral();
            break;
          case '.':
            S = AfterItem;
            e = NewToken(taAnyByte);
            break;
          case '[':
            e = NewSet();
            break;
          case '^':
            S = AfterItem;
            e = NewToken(taBol);
            break;
          default:
            S = AfterItem;
            e = NewLiteral(c == '\\' ? Escaped() : c);
            break;
        }
        break;
      case AfterItem:
        e = ItemAfterItem(c);
        break;
      case SetOpened:
        S = InSet;
        if (c == '-')
          e = 7;
        else if (c == ']')
          e = 4;
        else if (c == '^')
          Complement = true;
        else
          AddMember(static_cast<unsigned char>(c == '\\' ? Escaped() : c));
        break;
      case InSet:
        if (c == '-') {
          if (LastMember < 0) {  // "[^-": nothing for the range to start from
            e = 7;
          } else if (!AtEnd()) {
            auto lo = static_cast<unsigned char>(LastMember), hi = static_cast<unsigned char>(Rx[I++]);
            if (lo > hi) std::swap(lo, hi);
            for (unsigned m = lo; m <= hi; ++m) Cur().text[m] = '*';
            LastMember = static_cast<unsigned char>(Rx[I - 1]);
          }
        } else if (c == ']') {
          if (Complement)
            for (char& m : Cur().text) m = m == '*' ? ' ' : '*';
          S = AfterSet;
        } else if (c == '^') {
          e = 5;
        } else {
          AddMember(static_cast<unsigned char>(c == '\\' ? Escaped() : c));
        }
        break;
      case AfterSet:
        e = c == '-' ? 7 : ItemAfterItem(c);
        break;
      case InGroup:
        if (c == ')')
          S = AfterGroup;
        else if (c == '^')
          e = 2;
        else
          e = Append(c == '\\' ? Escaped() : c);
        break;
      case AfterGroup:
        // A group right after a group extends the same literal ("(ab)(cd)+" repeats "abcd"),
        // unless the first is already repeated: then it is an item of its own.
        if (c == '(' && !IsRepetition(Cur().act))
          S = InGroup;
        else
          e = ItemAfterItem(c);
        break;
      case AfterEol:
        e = 3;
        break;
    }
    if (e != 0) return e;
  }
  return 0;
}

}  // namespace

Integer CompileGrepTokens(const std::string& Pattern, TGrepToken* Tokens, Integer& Count) {
  Count = 0;
  std::memset(Tokens, 0, sizeof(TGrepToken) * TGrep::MaxTokens);
  return PatternCompiler(Pattern, Tokens, Count).Run();
}

}  // namespace vyr::detail
