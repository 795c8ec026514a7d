// Facts about a token table that let the matcher skip start positions where no match can begin.
// None of them changes which match is found: they only rule out starts that would fail.
#pragma once
#include <cstddef>
#include <string_view>
#include <vector>

#include "vyrkestrum/strings/grep.h"

namespace vyr::detail {

// The characters a match can begin with.
struct GrepFirstChars {
  bool Any = true;         // every character (or an empty match) may begin a match
  bool Member[256] = {};   // else: the characters that may
  int Count = 0;           // how many members
  unsigned char Only[2]{};  // the members when there are at most two
};
GrepFirstChars FirstCharsOf(const TGrepToken* T, Integer N);

// The last start position (1-based) of a match that holds every literal the pattern requires,
// given that matches start at From or later: L + 1 when nothing is required, From - 1 when a
// required literal is missing.
Integer LastStartWithRequiredLiterals(const TGrepToken* T, Integer N, std::string_view S, Integer From);

// For a pattern no token of which can take a line feed: every match lies within one line, so a
// line that lacks a literal the pattern requires holds no match, nor does any rest of a line.
// Made once per search; the starts asked about must not decrease.
class GrepLineFilter {
 public:
  GrepLineFilter(const TGrepToken* T, Integer N, std::string_view S);
  // Whether the filter can rule anything out (the pattern is line-bound and requires a literal).
  bool Active() const { return FCount > 0; }
  // The first start at or after P (1-based) whose rest of the line holds every required literal;
  // L + 2 when there is none.
  Integer NextStart(Integer P);

 private:
  static constexpr std::size_t Unsearched = std::string_view::npos - 1;

  // Left uninitialised beyond FCount: the filter is made on every search, short subjects too.
  struct Literal {
    const char* Text;
    std::size_t Length;
    std::size_t NextAt;  // 0-based: its next occurrence (npos: none; Unsearched: not looked for)
  };

  std::string_view FS;
  int FCount = 0;
  Literal FLiterals[TGrep::MaxTokens];
  std::size_t FLineEnd = 0;  // 0-based: the line feed (or the end) of the last line seen
  bool FLineKnown = false;
};

// For a pattern ending in "$": marks the starts from which the end of the subject can be
// reached, working backwards from it. On success Reach[i] tells for the start position Lo + i
// (Lo >= From; positions beyond Reach's size cannot start a match). False when the pattern does
// not end in "$" or when the work would exceed Budget position steps; then nothing is known.
bool EndReachableStarts(const TGrepToken* T, Integer N, std::string_view S, Integer From, std::size_t Budget,
                        std::vector<char>& Reach, Integer& Lo);

}  // namespace vyr::detail
