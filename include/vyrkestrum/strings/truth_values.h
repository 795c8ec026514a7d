// Looking a string up in a list, and truth values (two- and three-valued) as text.
// Docs: docs/strings-parsing.md
#pragma once
#include <string>
#include <vector>

#include "vyrkestrum/foundation/types.h"
#include "vyrkestrum/host/export.h"
#include "vyrkestrum/host/types.h"

namespace vyr {

// 1-based index of the first element of list equal to s, 0 when there is none. The second form
// compares after ASCII lower-casing both sides when casesensitive is false.
VYR_API Integer StringIx(const std::string& s, const std::vector<std::string>& list);
VYR_API Integer StringIx(const std::string& s, Boolean casesensitive, const std::vector<std::string>& list);

// b as text in one of eight styles: 0 "TRUE"/"FALSE", 1 "T"/"F", 2 ".T."/".F.", 3 "1"/"0",
// 4 "-1"/"0", 5 "FF"/"00", 6 "YES"/"NO", 7 "GOOD"/"BAD"; any other style is style 0.
VYR_API std::string BoolToStr(Boolean b, Integer style);

// "true", "1", "+1", "yes" give tsTrue; "false", "-1", "no" give tsFalse; anything else gives
// tsUndefined. ASCII case and leading and trailing blanks do not matter.
VYR_API TTriState StrToTriState(const std::string& s);

// Style 1: "1"/"-1"/"0"; style 2: "yes"/"no"/"unknown"; any other style: "true"/"false"/"".
// StrToTriState reads every one of them back.
VYR_API std::string TriStateToStr(TTriState ts, Integer style);

}  // namespace vyr
