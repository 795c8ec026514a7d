// Sorting a string list by a key that follows a trigger text in each line.
// Docs: docs/strings-parsing.md
#pragma once
#include <string>

#include "vyrkestrum/host/export.h"
#include "vyrkestrum/host/stringlist.h"
#include "vyrkestrum/host/types.h"

namespace vyr {

// Sorts list in place by the key of each line: the trigger's nth occurrence is found (searching
// backward from the end of the line for a negative nth; ASCII case ignored with ignorecase), and
// the key is the rest of the line from offset characters after the trigger's last character
// (offset 1: right after the trigger). With numeric, a key that begins with a digit has that
// number compared by value (up to nine digits). Keys compare by character code.
// The result is 0, or -1 when the trigger is empty or missing from a line, -2 when a key
// position lies outside a line (the order is then unspecified but the lines are all kept), or
// -3 when nth is 0 (the list is not touched).
// The sort parameters are module-wide state: do not run two sorts at the same time.
VYR_API Integer SortStringList(TStringList& list, const std::string& trigger, Integer nth, Integer offset, Boolean ignorecase,
                       Boolean numeric);

}  // namespace vyr
