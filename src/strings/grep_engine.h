// The compiler and the matcher behind TGrep, working on a caller-held token table.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "vyrkestrum/strings/grep.h"

namespace vyr::detail {

// Error codes of the compiler beyond the nine of the pattern language: the pattern does not fit
// the token table.
inline constexpr Integer GrepErrTooManyTokens = 10;
inline constexpr Integer GrepErrLiteralTooLong = 11;

// The message of a compiler error code; "no errors" for 0, "" for an unknown code.
const char* GrepErrorMessage(Integer Code);

// Replaces every "\#hh" by the character with the hexadecimal code hh, rescanning after each
// replacement; an occurrence directly after a backslash is left as it is.
std::string ExpandHexEscapes(const std::string& Pattern);

// Compiles Pattern (already expanded and case-folded) into Tokens[0 .. TGrep::MaxTokens - 1];
// Count receives the number of tokens built (also when an error stops the compilation).
// Returns the error code, 0 when the whole pattern compiled.
Integer CompileGrepTokens(const std::string& Pattern, TGrepToken* Tokens, Integer& Count);

// Leftmost match of Tokens[0 .. Count - 1] in Subject, trying starts from StartPos (>= 1) on.
// Sets the pos field of every token and MatchPos/MatchEnd on success. FailMemo is scratch
// memory that is all zero on entry and is left all zero.
Boolean MatchGrepTokens(TGrepToken* Tokens, Integer Count, const std::string& Subject, Integer StartPos,
                        Integer& MatchPos, Integer& MatchEnd, std::vector<std::uint64_t>& FailMemo);

}  // namespace vyr::detail
