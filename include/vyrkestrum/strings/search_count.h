// Counting, searching for the n-th occurrence forwards and backwards, and testing strings.
// Positions are 1-based, 0 means not found; every function is linear in its input.
// Docs: docs/strings-functions.md
#pragma once
#include <string>

#include "vyrkestrum/host/export.h"
#include "vyrkestrum/host/types.h"

namespace vyr {

// Position of the n-th non-overlapping occurrence of sub in s, searching forward from start
// (raised to 1). ignorecase ignores ASCII case. 0 for n <= 0, an empty sub, a start beyond the
// end of s, or fewer than n occurrences.
VYR_API Integer NumberedPos(const std::string& sub, const std::string& s, Integer start, Integer n, Boolean ignorecase);

// The mirror image: occurrences lying wholly within positions 1..start (start clamped to
// 1..Length(s)), taken one after the other from start towards the beginning without overlap.
VYR_API Integer NumberedPosBw(const std::string& sub, const std::string& s, Integer start, Integer n, Boolean ignorecase);

// Position of the last occurrence of sub found by scanning s from the left without overlap.
VYR_API Integer PosLast(const std::string& sub, const std::string& s);

// Non-overlapping occurrences of sub in s, counted from the left; 0 for an empty sub. The counts
// of this section stay at 2,147,483,647 (MaxInt) for texts holding more.
VYR_API Integer CountStringInString(const std::string& sub, const std::string& s, Boolean casesensitive);
VYR_API Integer CountCharInString(Char c, const std::string& s, Boolean casesensitive);
VYR_API Integer CountControlChars(const std::string& s);

// Words of two or more characters; words are maximal runs of characters not in WordSeps.
VYR_API Integer CountWords(const std::string& s);

// The text after (before) the first occurrence of trigger, stripped of leading and trailing
// blanks when strip is true; empty when trigger does not occur.
VYR_API std::string ExtractAfterTrigger(const std::string& s, const std::string& trigger, Boolean strip);
VYR_API std::string ExtractBeforeTrigger(const std::string& s, const std::string& trigger, Boolean strip);

VYR_API Integer FindFirstNonBlank(const std::string& s);
VYR_API Integer FindFirstDigit(const std::string& s);
VYR_API Boolean TestAllChar(const std::string& s, Char c);  // s is not empty and all of it is c

// Whether some character of s belongs (does not belong) to the character class. charclass lists
// the member characters, where the escape words "//dig", "//lc", "//uc", "//31dwn" and "//128up"
// stand for 0-9, a-z, A-Z, the codes 0-31 and the codes 128-255. Both are false for an empty s.
VYR_API Boolean StringContains(const std::string& s, const std::string& charclass);
VYR_API Boolean StringContainsOtherThan(const std::string& s, const std::string& charclass);

// Equal under the Windows-1252 case-insensitive comparison (AnsiStrIComp), which ends at the
// first character of code 0.
VYR_API Boolean EqualAnsiStrings(const std::string& s1, const std::string& s2);

// The longest run of upper-case letters A-Z has at least two letters and is longer than the
// count of lower-case letters and digits in s ("NASA", "USA2").
VYR_API Boolean IsAbbreviation(const std::string& s);

}  // namespace vyr
