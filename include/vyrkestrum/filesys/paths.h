// Paths and file names of the Windows kind, taken apart, shortened, checked and repaired, plus
// pronounceable random passwords. These are string functions that follow the Windows rules on
// every platform: a drive is a letter and a colon, "\" separates, and where a function splits a
// path into directory and name, the directory part runs up to and including the last "\" or ":"
// (ExtractFilePath) and the extension starts at the last dot of the name. Only DOSToWinPath
// touches the disk. None raises an error of its own. See docs/filesys-paths.md.
#pragma once
#include <string>

#include "vyrkestrum/host/export.h"
#include "vyrkestrum/host/types.h"

namespace vyr {

// ---- Taking paths apart ----

// FileName without the extension of its name ("C:\d\a.b.c" gives "C:\d\a.b"; a dot in the
// directory part does not count; ".profile" gives "").
VYR_API std::string StripExtension(const std::string& FileName);
// The name alone, without the directory part.
VYR_API std::string StripPath(const std::string& FileName);
// Path up to and including the separator ("\" or "/") before its last component; one trailing
// separator is ignored first. "" when there is none: "C:\a\b\" and "C:\a\b" give "C:\a\", "C:\"
// gives "".
VYR_API std::string ParentDir(const std::string& Path);
// True for a drive's root: trimmed of blanks, at most 3 characters with ":\" at position 2.
VYR_API Boolean IsRootDir(const std::string& Path);
// Drive index of "X:..." (0 for A .. 25 for Z, either case); 0 when the first character is not a
// letter; -1 when Path is shorter than 2 characters or its second character is not ":".
VYR_API Integer ExtractDrive(const std::string& Path);

// ---- Shortening and long names ----

// Path for display in at most about MaxLength characters: while it is not shorter than
// MaxLength, whole directory names are replaced by "..", from the left; the name itself is kept,
// so the result may stay longer. The separator is "\" if Path has one, else "/"; without either
// Path comes back unchanged.
VYR_API std::string AbridgeFilePath(const std::string& Path, Integer MaxLength);
// The full form of Path (ExpandFileName) with every component spelled as the file system has
// it: short 8.3 names become long names, and on POSIX each name gets the case it has on the
// disk. A trailing separator is kept. When a component cannot be found (or holds "*" or "?"),
// the expanded path is returned as it is.
VYR_API std::string DOSToWinPath(const std::string& Path);

// ---- Checking and repairing names ----

// Every character belongs to the 8.3 set: ! # $ % & ' ( ) - . 0-9 : @ A-Z \ ^ _ ` a-z { } ~.
// True for "".
VYR_API Boolean IsFN83CompliantPath(const std::string& Path);
// IsFN83CompliantPath, and each piece of Path has at most 9 characters, its end included: a
// piece runs to the next "\"; where none follows, to the next dot; where neither follows, to the
// end. So directory names and a name before its first dot have at most 8 characters, while the
// last piece (the text after the last dot, or a name without one) may have 9.
VYR_API Boolean IsDOS83Path(const std::string& Path);
// FileName with each of / < > ? \ | * : replaced by Replacement; a result of "." becomes
// Replacement, one of ".." twice Replacement.
VYR_API std::string ReplaceInvalidFileNameChars(const std::string& FileName, Char Replacement);
// False when FileName holds one of / < > ? \ | * : or is "." or ".."; true otherwise, "" included.
VYR_API Boolean IsValidFileName(const std::string& FileName);

// ---- Building names ----

// Text inserted before the first dot of FileName's name, or appended to a name without a dot;
// the directory part stays in front. Note the order: the text comes first.
VYR_API std::string InsertBeforeFileExt(const std::string& Text, const std::string& FileName);
// FileName with ".DefaultExt" appended when its name has no extension (a lone final dot counts as
// one) and DefaultExt is not empty; a dot leading DefaultExt is not doubled.
VYR_API std::string EnsureDefaultFileExt(const std::string& FileName, const std::string& DefaultExt);

// ---- Passwords ----

// A pronounceable password of Length letters and digits, Length clamped to 4..14, drawn from the
// process-wide generator (host/random.h): an odd length starts with a vowel, then pairs of a
// consonant and a vowel, and a two-digit number after the sixth letter (at the end of shorter
// ones). The same RandSeed gives the same password.
VYR_API std::string InventPassword(Integer Length);
// As above, then for positions 1..Length: lower-case letters turn upper case with probability
// one half (MixedCase); any character becomes one of _ ! $ % # = or a digit with probability one
// fifth (SpecialChars).
VYR_API std::string InventPassword(Integer Length, Boolean MixedCase, Boolean SpecialChars);

}  // namespace vyr
