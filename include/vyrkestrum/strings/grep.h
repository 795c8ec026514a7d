// TGrep: a small regular-expression matcher (literals, ".", sets, "^", "$", and "*", "+", "?"
// on a character, a set, any character or a parenthesised literal), compiled into a fixed table
// of tokens.
// Docs: docs/strings-grep.md
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "vyrkestrum/host/classes.h"
#include "vyrkestrum/host/designer.h"
#include "vyrkestrum/host/export.h"
#include "vyrkestrum/host/types.h"

namespace vyr {

// The kind of a compiled token.
enum TGrepTokenAct : Byte {
  taNormal,   // a literal string (possibly empty)
  taAnyByte,  // any one character
  taEol,      // end of the subject
  taBol,      // start of the subject
  taSet,      // one character out of a set
  taMult0,    // zero or more occurrences of an operand
  taMult1,    // one or more occurrences of an operand
  taOpti      // zero or one occurrence of an operand
};

// One compiled token.
//   kind: taNormal: length n of the literal (0..255); taSet: -1; taAnyByte, taEol, taBol: 0;
//         repetitions: the operand, -1 a set, 0 any character, n > 0 a literal of n characters.
//   text: a literal at indexes 1..n (index 0 unused), or for a set a membership table indexed by
//         character code: '*' a member, ' ' a non-member.
//   pos:  the subject position where the token matched in the last successful match.
struct VYR_API TGrepToken {
  TGrepTokenAct act;
  Integer kind;
  Char text[256];
  Integer pos;
};

class VYR_API TGrep : public TComponent {
  VYR_PUBLISHED  // the table: in the module's class_records.cpp
 public:
  // The class record the designer and the class registry know it by.
  static TComponentClass ClassInfo();
  static constexpr Integer MaxTokens = 64;          // tokens in the table
  static constexpr Integer MaxLiteralLength = 255;  // characters of one literal or group

  explicit TGrep(TComponent* AOwner);

  // Whether assigning a faulty pattern raises EVYRStringlError (default true).
  Boolean StopOnError() const { return FStopOnError; }
  void SetStopOnError(Boolean Value) { FStopOnError = Value; }

  // The pattern as last assigned, kept even when it does not compile. Setting it compiles it.
  const std::string& RegExp() const { return FRegExp; }
  void SetRegExp(const std::string& Value);

  // Compare without regard to ASCII letter case. Setting it compiles RegExp again and only
  // records an error.
  Boolean IgnoreCase() const { return FIgnoreCase; }
  void SetIgnoreCase(Boolean Value);

  // First subject position at which a match may begin (default 1; values below 1 are taken as 1).
  Integer SearchStartPos() const { return FSearchStartPos; }
  void SetSearchStartPos(Integer Value) { FSearchStartPos = Value < 1 ? 1 : Value; }

  Integer NumRegExpTokens() const { return FNumTokens; }
  // Start and last character of the last match (MatchEnd = MatchPos - 1 for an empty match).
  Integer MatchPos() const { return FMatchPos; }
  Integer MatchEnd() const { return FMatchEnd; }

  // Compiles rx into the token table and returns the error code (0 = valid). RegExp is unchanged.
  Integer CompileRegExp(const std::string& rx);

  // Searches s for the leftmost match at or after SearchStartPos; on success pos, MatchPos and
  // MatchEnd receive its bounds.
  Boolean MatchString(const std::string& s, Integer& pos);

  // A copy of token index, index clamped to 1..NumRegExpTokens.
  TGrepToken GetRegExpToken(Integer index) const;

  // Writes the tokens and the error state to the text file FileName, one line each.
  void PrintRegExp(const std::string& FileName) const;

 private:
  Integer FNumTokens = 0;
  Boolean FStopOnError = true;
  TGrepToken FTokens[MaxTokens];
  std::string FRegExp;
  Boolean FIgnoreCase = false;
  Integer FErrorCode = 0;
  Integer FMatchEnd = 0;
  Integer FMatchPos = 0;
  Integer FSearchStartPos = 1;
  // Scratch memory of the matcher, kept to spare an allocation per search; all zero between
  // searches.
  std::vector<std::uint64_t> FFailMemo;
};

}  // namespace vyr
