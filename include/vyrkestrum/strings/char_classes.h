// Character classes, case changes and code-page conversion of strings.
#pragma once
#include <string>

#include "vyrkestrum/host/types.h"

namespace vyr {

Boolean IsDigit(Char c);                 // 0-9
Boolean IsLetter(Char c);                // A-Z, a-z
Boolean IsDigitLetter(Char c);           // 0-9, A-Z, a-z
Boolean IsHexChar(Char c);               // 0-9, A-F, a-f
Boolean IsUmlaut(Char c);                // the Windows-1252 letters of codes 196, 214, 220, 223, 228, 246, 252
Boolean IsAllHex(const std::string& s);  // true for the empty string
Boolean IsAllDec(const std::string& s);  // true for the empty string

// The first letter of each word in upper case (ASCII); characters of code 128 and more count
// as letters, digits continue a word, everything else starts a new one.
std::string CapitalizeString(const std::string& s);

// Upper and lower case swapped character by character with the Windows-1252 case rules.
std::string ChangeCase(const std::string& s);

// The first 255 characters of s converted from the OEM to the ANSI code page (WinAnsiString)
// or back (OEMString); see AnsiTextToOem in host/charcase.h for the code pages.
std::string WinAnsiString(const std::string& s);
std::string OEMString(const std::string& s);

}  // namespace vyr
