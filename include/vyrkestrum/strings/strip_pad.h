// Stripping, filling with blanks, centring and abbreviating. A blank is the space character
// only; every function returns a new string.
// Docs: docs/strings-functions.md
#pragma once
#include <string>

#include "vyrkestrum/host/export.h"
#include "vyrkestrum/host/types.h"

namespace vyr {

VYR_API std::string StripLTBlanks(const std::string& s);  // without leading and trailing blanks
VYR_API std::string StripLeadingBlanks(const std::string& s);
VYR_API std::string StripTrailingBlanks(const std::string& s);
VYR_API std::string StripLeadingChars(Char c, const std::string& s);   // without the leading run of c
VYR_API std::string StripTrailingChars(Char c, const std::string& s);  // without the trailing run of c

// s with the character appended (put in front) unless s is empty or already ends (begins) with it.
VYR_API std::string EnsureTrailingBkSlash(const std::string& s);
VYR_API std::string EnsureTrailingChar(Char c, const std::string& s);
VYR_API std::string EnsureLeadingChar(Char c, const std::string& s);

// s padded with blanks to width characters (on the right, on the left, on both sides with an
// odd blank going right); the first width characters when s is not shorter than width.
VYR_API std::string LeftString(const std::string& s, Byte width);
VYR_API std::string RightString(const std::string& s, Byte width);
VYR_API std::string CenterString(const std::string& s, Byte width);

// s when it has at most maxlen characters, else its first maxlen - 2 characters and "..".
VYR_API std::string AbbrevString(const std::string& s, Integer maxlen);

// s stripped of leading and trailing blanks and shifted right with blanks so that its first c
// stands in the given column (all of it by column blanks when it holds no c). A column beyond
// kMaxSortColumn counts as kMaxSortColumn: a width is never a reason to build gigabytes of blanks
// (the string functions do not raise).
inline constexpr Integer kMaxSortColumn = 65535;
VYR_API std::string SortableNumericString(const std::string& s, Char c, Integer column);

}  // namespace vyr
