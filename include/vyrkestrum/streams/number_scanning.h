// Numbers written as text, scanned from any TStream. Both scanners read from the current position
// and never move the stream back: the character that ends a number is taken too. Neither raises
// an error; a text that is no number gives 0.
// Docs: docs/streams.md
#pragma once
#include "vyrkestrum/host/export.h"
#include "vyrkestrum/host/streams.h"

namespace vyr {

// Skips blanks, CR and LF (not TAB), takes one '-' or '+', then decimal digits up to the first
// other character, which is taken too. No digits give 0; values beyond the Integer range wrap
// around (modulo 2^32).
VYR_API Integer ScanStreamDecimal(TStream& Stream);

// Scans a real: leading blanks (TAB, CR, LF, space), an optional sign, digits with an optional
// decimal separator on either side of them (".5", "5."), and, when ExpAllowed, an exponent
// "E"/"e" with an optional sign and at least one digit. SepMode picks the separator: 1 ".",
// 2 ",", 3 either, any other value none. A second separator, a sign or separator directly after
// the sign, or an exponent letter without digits fails the scan (0). Exponent digits beyond a
// magnitude of 4200 are ignored; the value is clamped to +-uc_MaxDouble.
VYR_API Double ScanStreamFPNum(TStream& Stream, Boolean ExpAllowed, Integer SepMode);

}  // namespace vyr
