// One-call registry helpers and the program associated with a file extension.
// Docs: docs/filesys-registry.md.
//
// Every call makes its own TRegistry, works and frees it; nothing is kept between calls. Root is
// one of the HKEY_... roots of host/registry.h; 0 keeps the registry's default, HKEY_CURRENT_USER.
// Key is a path of subkeys ("Software\Maker\App"); the empty value name is the key's default
// value. The reading calls report missing keys and values by empty or zero results; a damaged
// store file (POSIX) raises ERegistryException from any call.
#pragma once
#include <string>

#include "vyrkestrum/host/export.h"
#include "vyrkestrum/host/registry.h"
#include "vyrkestrum/host/stringlist.h"
#include "vyrkestrum/host/types.h"

namespace vyr {

// ---- Reading ----------------------------------------------------------------------------------
// The value as text: texts and expandable texts as stored (not expanded), integers in decimal,
// binary and other kinds "ERROR (unknown type)"; "" when the key or the value is missing.
VYR_API std::string GetRegValue(Cardinal Root, const std::string& Key, const std::string& ValueName);
// The decimal integer at the start of GetRegValue's text (blanks, a sign, digits; none give 0).
VYR_API Integer GetRegValueAsInt(Cardinal Root, const std::string& Key, const std::string& ValueName);
// The number at the start of GetRegValue's text, point or comma as decimal separator, exponent
// allowed ("3,75" is 3.75); 0 when it is no number.
VYR_API Double GetRegValueAsDouble(Cardinal Root, const std::string& Key, const std::string& ValueName);
// True exactly when GetRegValue's text is "true" in any case; an integer 1 is false.
VYR_API Boolean GetRegValueAsBoolean(Cardinal Root, const std::string& Key, const std::string& ValueName);

// ---- Writing ----------------------------------------------------------------------------------
// Writes Value as a text value, creating the key and its parents. A key that cannot be opened
// or a value that cannot be written raises ERegistryException.
VYR_API void SetRegValue(Cardinal Root, const std::string& Key, const std::string& ValueName,
                         const std::string& Value);

// ---- Keys and values --------------------------------------------------------------------------
VYR_API Boolean RegKeyExists(Cardinal Root, const std::string& Key);
// False also when the key cannot be opened.
VYR_API Boolean RegValueExists(Cardinal Root, const std::string& Key, const std::string& ValueName);
// Clear List, then fill it with the names of the key's subkeys / values in the registry's order;
// the list's count afterwards (0 when the key cannot be opened).
VYR_API Integer GetAllRegSubkeys(Cardinal Root, const std::string& Key, TStringList& List);
VYR_API Integer GetAllRegValueNames(Cardinal Root, const std::string& Key, TStringList& List);
// Deletes the key with everything below it; false when it cannot.
VYR_API Boolean DeleteRegKey(Cardinal Root, const std::string& Key);
// False when the key does not exist or the value cannot be deleted.
VYR_API Boolean DeleteRegValue(Cardinal Root, const std::string& Key, const std::string& ValueName);

// ---- Program associations ---------------------------------------------------------------------
// Under HKEY_CLASSES_ROOT, for FileExt without the dot: the default value of
// ".ext\shell\open\command"; else, when ".ext" names a file type, the default value of
// "<type>\shell\open\command", or the type's name when that key does not exist; "" when ".ext"
// does not exist. A default value that is not text counts as empty.
VYR_API std::string GetProgAssoc(const std::string& FileExt);

}  // namespace vyr
