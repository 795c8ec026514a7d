// Taking text apart: delimiter detection, splitting and tokenizing, words, fields, lines,
// quoted names and parameters, and line/column coordinates of a position.
//
// Positions are 1-based; every function takes one pass over its input and never raises.
// Docs: docs/strings-parsing.md
#pragma once
#include <string>
#include <vector>

#include "vyrkestrum/foundation/types.h"
#include "vyrkestrum/host/export.h"
#include "vyrkestrum/host/types.h"

namespace vyr {

// The pieces Tokenize hands back.
using TOpenStringArray = std::vector<std::string>;

// The states of ParseQuotedName, a reader of names fed one character at a time.
enum TQuotedStrState { vsStart, vs1stQuote, vsQuote, vsNormal, vsEnd };

// The TCSVDelimiters value whose character (CSVDELIMITERS) occurs most often in s; ties go to
// the earlier value, and a text without any of them gives csvUnknown.
VYR_API TCSVDelimiters DetectCSVDelimiter(const std::string& s);

// before and after receive the text before and after the first occurrence of delim (both
// empty when delim does not occur or is empty); strip removes their leading and trailing blanks.
VYR_API void SplitString(const std::string& s, const std::string& delim, Boolean strip, std::string& before,
                 std::string& after);

// tokens receives the pieces of s between occurrences of delim; the result is their number.
// Adjacent delimiters give empty pieces; an empty or absent delim gives the one piece s. At most
// 1000 pieces: the last holds everything after the 999th delimiter.
VYR_API Integer Tokenize(const std::string& s, const std::string& delim, TOpenStringArray& tokens);

// The word (a run of characters outside WordSeps) that contains position pos; a separator at
// pos gives that one character; pos outside the text gives "" and first = last = 0.
VYR_API std::string ExtractWordFromString(const std::string& s, Integer pos);
VYR_API std::string ExtractWordFromString(const std::string& s, Integer pos, Integer& first, Integer& last);

// Field number index (from 0) of s, fields separated by delim. A field that begins with delim
// (compared without regard to case) is empty; so is every field when delim is empty.
VYR_API std::string ExtractSubString(const std::string& s, Integer index, const std::string& delim);

// The next line of s from pos, which moves past the characters read (a pos below 1 counts as 1).
// Characters of code 32 and above make up the line, control characters never do; the line ends
// by mode at: 0 LF, 1 CR, 2 CR or LF, 3 CR directly after LF, 4 LF directly after CR, any other
// mode only at the end of s. eos is true when the end of s ended the line.
VYR_API std::string ReadLnString(const std::string& s, Integer& pos, Boolean& eos, Integer mode);

// Reads a name one character at a time: c1 is the next character of the text (code 0 for its
// end), c2 the quote character. Set state to vsStart for each name; a name ends (state vsEnd)
// at a blank or control character after an unquoted name, at the character after the closing
// quote of a quoted one, or at c1 = code 0. Inside quotes a doubled quote stands for one quote;
// state vs1stQuote means a quote inside quotes has just been read. Blanks before a name are
// skipped. In state vsEnd further characters change nothing.
VYR_API void ParseQuotedName(Char c1, Char c2, std::string& name, TQuotedStrState& state);

// Parameter number index (from 1) of a list of parameters separated by c1: blanks around a
// parameter are removed, and text between two c2 quote characters is taken as it stands (c1 and
// blanks included, a doubled c2 standing for one). A missing parameter gives s2.
VYR_API std::string ExtractParam(const std::string& s, Integer index, Char c1, Char c2, const std::string& s2);

// The line a and column b (both from 1) of position index of s, with lines ending at CR LF, LF
// or a lone CR (a line-end character belongs to the line it ends). index may be Length(s) + 1,
// the place just after the text. Outside 1 .. Length(s) + 1: a = b = 0 and the result is false.
VYR_API Boolean TextLineCoords(const std::string& s, Integer index, Integer& a, Integer& b);

}  // namespace vyr
