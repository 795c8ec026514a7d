// Case mapping, case-insensitive comparison and OEM/ANSI code-page conversion of the host
// run-time layer.
//
// Two families, as in the classic run-time library:
// * the plain ones (UpperCase, LowerCase, CompareText, SameText) map only the ASCII letters;
// * the Ansi ones map by the Windows-1252 rules, the same on every platform and whatever the C
//   locale: A-Z, the letters 0xC0-0xDE except 0xD7 (x), and the pairs 0x8A/0x9A (S caron),
//   0x8C/0x9C (OE), 0x8E/0x9E (Z caron) and 0x9F/0xFF (Y diaeresis). 0xDF (sharp s) and 0xB5
//   (micro sign) have no single-byte upper case and stay.
//
// Comparisons return -1, 0 or 1. The case-insensitive Ansi comparisons order by the byte
// values after folding both sides to lower case; CompareText folds to upper case. The
// const char* forms stop at the first character of code 0, as the classic PChar functions do;
// the std::string forms compare the whole strings.
// Docs: docs/strings-functions.md
#pragma once
#include <string>

#include "vyrkestrum/host/export.h"
#include "vyrkestrum/host/types.h"

namespace vyr {

// ASCII-only mapping of one character.
VYR_API Char UpCase(Char C);
VYR_API Char LowCase(Char C);

// Windows-1252 mapping of one character.
VYR_API Char AnsiUpperChar(Char C);
VYR_API Char AnsiLowerChar(Char C);

// ASCII-only.
VYR_API std::string UpperCase(const std::string& S);
VYR_API std::string LowerCase(const std::string& S);
VYR_API Integer CompareStr(const std::string& S1, const std::string& S2);   // by byte value
VYR_API Integer CompareText(const std::string& S1, const std::string& S2);  // ASCII case ignored
VYR_API Boolean SameText(const std::string& S1, const std::string& S2);

// Windows-1252.
VYR_API std::string AnsiUpperCase(const std::string& S);
VYR_API std::string AnsiLowerCase(const std::string& S);
VYR_API Integer AnsiCompareStr(const std::string& S1, const std::string& S2);
VYR_API Integer AnsiCompareText(const std::string& S1, const std::string& S2);
VYR_API Boolean AnsiSameStr(const std::string& S1, const std::string& S2);
VYR_API Boolean AnsiSameText(const std::string& S1, const std::string& S2);

// Zero-terminated forms; the L forms compare at most MaxLen characters. A null pointer counts
// as an empty string.
VYR_API Integer AnsiStrComp(const char* S1, const char* S2);
VYR_API Integer AnsiStrIComp(const char* S1, const char* S2);
VYR_API Integer AnsiStrLComp(const char* S1, const char* S2, Cardinal MaxLen);
VYR_API Integer AnsiStrLIComp(const char* S1, const char* S2, Cardinal MaxLen);

// Conversion between the ANSI code page and the OEM code page, byte for byte (the length never
// changes). On Windows these are the system's conversions for its own code pages; elsewhere
// the ANSI code page is Windows-1252 and the OEM code page is 850. Characters without a
// counterpart get a look-alike (see docs/strings-functions.md).
// (Named so as not to clash with the AnsiToOem/OemToAnsi macros of <windows.h>.)
VYR_API std::string AnsiTextToOem(const std::string& S);
VYR_API std::string OemTextToAnsi(const std::string& S);

}  // namespace vyr
