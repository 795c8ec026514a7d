// Character classes, case changes and code-page conversion of strings.
// Docs: docs/strings-functions.md
#pragma once
#include <string>

#include "vyrkestrum/host/export.h"
#include "vyrkestrum/host/types.h"

namespace vyr {

VYR_API Boolean IsDigit(Char c);                 // 0-9
VYR_API Boolean IsLetter(Char c);                // A-Z, a-z
VYR_API Boolean IsDigitLetter(Char c);           // 0-9, A-Z, a-z
VYR_API Boolean IsHexChar(Char c);               // 0-9, A-F, a-f
VYR_API Boolean IsUmlaut(Char c);                // the Windows-1252 letters of codes 196, 214, 220, 223, 228, 246, 252
VYR_API Boolean IsAllHex(const std::string& s);  // true for the empty string
VYR_API Boolean IsAllDec(const std::string& s);  // true for the empty string

// The first letter of each word in upper case (ASCII); characters of code 128 and more count
// as letters, digits continue a word, everything else starts a new one.
VYR_API std::string CapitalizeString(const std::string& s);

// Upper and lower case swapped character by character with the Windows-1252 case rules.
VYR_API std::string ChangeCase(const std::string& s);

// The first 255 characters of s converted from the OEM to the ANSI code page (WinAnsiString)
// or back (OEMString); see AnsiTextToOem in host/charcase.h for the code pages.
VYR_API std::string WinAnsiString(const std::string& s);
VYR_API std::string OEMString(const std::string& s);

}  // namespace vyr
