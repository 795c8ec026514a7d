// Replacing, removing and reducing characters and substrings; escape and tab processing. Every
// function takes one pass over its text and returns a new string.
// Docs: docs/strings-functions.md
#pragma once
#include <string>

#include "vyrkestrum/host/export.h"
#include "vyrkestrum/host/types.h"

namespace vyr {

VYR_API std::string ReplaceCharInString(const std::string& s, Char oldc, Char newc);

// Every occurrence of oldstr, searched from the left without overlap, replaced by newstr; the
// inserted text is never searched again. ignorecase ignores ASCII case for finding only. An
// empty oldstr leaves s unchanged.
VYR_API std::string ReplaceStringInString(const std::string& s, const std::string& oldstr, const std::string& newstr,
                                  Boolean ignorecase);

VYR_API std::string RemoveCharInString(const std::string& s, Char c);
VYR_API std::string RemoveMultiChars(const std::string& s, Char c);  // each run of c cut to one c
VYR_API std::string RemoveControlChars(const std::string& s);        // codes below 32 removed
VYR_API std::string ReplaceControlChars(const std::string& s, Char c);
VYR_API std::string ReverseString(const std::string& s);

// Every character other than 0-9, A-Z, a-z replaced by '_'.
VYR_API std::string ReduceStringToAZ09(const std::string& s);
// Every character not allowed in a short (8.3) file name replaced by '_'; allowed are A-Z, a-z,
// 0-9, the at sign, the grave accent and ! # $ % & ' ( ) - . ^ _ { } ~.
VYR_API std::string ReduceStringToFN83CompliantChars(const std::string& s);

// "\#hh" becomes the character with the hexadecimal code hh (fewer than two digits read as far
// as they go, none as 0) and "\\" becomes "\"; a "\" before anything else stays.
VYR_API std::string ProcessHexChars(const std::string& s);

// Runs of two or more blanks become one tab; with colon, ":" and the blanks after it become ":"
// and a tab; with plusminus, " +/-" and the blanks after it become a tab and "+/-".
VYR_API std::string ConvertToTabs(const std::string& s, Boolean colon, Boolean plusminus);

}  // namespace vyr
