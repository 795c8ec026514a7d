// Letter expansion, the byte scrambler and uuencoded text.
// Docs: docs/strings-parsing.md
#pragma once
#include <string>

#include "vyrkestrum/host/export.h"
#include "vyrkestrum/host/types.h"

namespace vyr {

// The German letters written out (Windows-1252): ä ö ü ß as "ae" "oe" "ue" "ss", µ as "u",
// and Ä Ö Ü as "Ae" "Oe" "Ue" before a lower-case letter a-z, else as "AE" "OE" "UE".
VYR_API std::string ExpandDiphthongs(const std::string& s);

// The scrambler: a fixed substitution of the character codes 1..255 (code 0 stays 0), built
// from a seed with the process-wide random generator. It hides text from a casual look and
// offers no secrecy. The tables are built from a built-in seed when the module starts, without
// disturbing the generator's sequence; InitScramble rebuilds them and leaves the generator
// where the building left it (RandSeed is set to seed first). The tables are module-wide state.
VYR_API void InitScramble(Integer seed);
VYR_API std::string Scramble(const std::string& s);
VYR_API std::string DeScramble(const std::string& s);  // DeScramble(Scramble(s)) == s

// uuencoded text: lines of up to 45 bytes, each written as a length character (32 + count)
// and groups of four characters for three bytes (six bits each, code 32 + bits, "`" for 0),
// ended by CR LF. No "begin"/"end" lines and no zero-length line are written; the empty string
// encodes as the empty string.
VYR_API std::string UUEncodeStr(const std::string& s);
// Reads such lines (CR LF, LF or CR line ends; blank or "`" for zero bits): skips empty lines and
// a "begin" line, stops at a zero-length line or an "end" line, and reads a line that is too
// short as if it were filled with zero bits. Never fails: every character counts as its code
// minus 32, modulo 64.
VYR_API std::string UUDecodeStr(const std::string& s);

}  // namespace vyr
