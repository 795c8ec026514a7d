// Property access by name: the published properties of an object (declared with
// host/published.h) listed, read and written by their names, enumerations and sets by their
// value names. A name may be a dotted path into a held object ("CrossHair.PosX").
// Docs: docs/host-streaming.md
#pragma once
#include <string>
#include <vector>

#include "vyrkestrum/host/classes.h"
#include "vyrkestrum/host/export.h"
#include "vyrkestrum/host/published.h"
#include "vyrkestrum/host/variant.h"

namespace vyr {

using TPropList = std::vector<const TPropInfo*>;

// The published properties of Obj's class, in order (the ancestors' first).
VYR_API TPropList GetPropList(const TPersistent& Obj);
// The property of that name, or null. A dotted path follows held objects.
VYR_API const TPropInfo* GetPropInfo(const TPersistent& Obj, const std::string& PropName);
VYR_API bool IsPublishedProp(const TPersistent& Obj, const std::string& PropName);
// Whether the stored rule of the property lets the form writer store it (a value equal to the
// default is skipped all the same). An unknown name raises EPropertyError.
VYR_API bool IsStoredProp(const TPersistent& Obj, const std::string& PropName);
VYR_API TTypeKind PropType(const TPersistent& Obj, const std::string& PropName);

// The value as a Variant: integers as their type (Cardinal and TColor as varLongWord), Int64,
// Char as a one-character string, Boolean as varBoolean, other enumerations by their value name
// and sets as "fsBold,fsItalic" (as numbers when PreferStrings is false), floats as varDouble
// (varSingle for Single), strings, an event as the name its handler was bound under (Null when
// none is assigned). A held object raises EPropertyError "Invalid property type: <class>".
VYR_API Variant GetPropValue(const TPersistent& Obj, const std::string& PropName, bool PreferStrings = true);
// Sets the property through its setter. Numbers and texts are both accepted where they make
// sense: an enumeration by name or ordinal, a set as "[fsBold, fsItalic]" (brackets optional)
// or its bits, a Boolean as True/False, a colour as clRed or a number, an event by the name of
// a published method of the object's root (Null or "" clears it). A value outside the type's
// range, an unknown value name or a read-only property raises EPropertyError.
VYR_API void SetPropValue(TPersistent& Obj, const std::string& PropName, const Variant& Value);

// Typed access (no conversion between kinds; EPropertyError "Invalid property type" otherwise).
VYR_API Int64 GetOrdProp(const TPersistent& Obj, const std::string& PropName);
VYR_API void SetOrdProp(TPersistent& Obj, const std::string& PropName, Int64 Value);
VYR_API std::string GetEnumProp(const TPersistent& Obj, const std::string& PropName);
VYR_API void SetEnumProp(TPersistent& Obj, const std::string& PropName, const std::string& Value);
VYR_API std::string GetSetProp(const TPersistent& Obj, const std::string& PropName, bool Brackets = false);
VYR_API void SetSetProp(TPersistent& Obj, const std::string& PropName, const std::string& Value);
VYR_API Extended GetFloatProp(const TPersistent& Obj, const std::string& PropName);
VYR_API void SetFloatProp(TPersistent& Obj, const std::string& PropName, Extended Value);
VYR_API std::string GetStrProp(const TPersistent& Obj, const std::string& PropName);
VYR_API void SetStrProp(TPersistent& Obj, const std::string& PropName, const std::string& Value);
VYR_API TPersistent* GetObjectProp(const TPersistent& Obj, const std::string& PropName);
// The handler's bound name and the handler itself (Code empty when none is assigned).
VYR_API TMethod GetMethodProp(const TPersistent& Obj, const std::string& PropName);
VYR_API void SetMethodProp(TPersistent& Obj, const std::string& PropName, const TMethod& Method);

// ---- Value names ---------------------------------------------------------------------------------

// The name of an enumeration value ("" outside the type), and the value of a name (ASCII case
// ignored; -1 when unknown).
VYR_API std::string GetEnumName(const TTypeInfo& Type, Integer Value);
VYR_API Integer GetEnumValue(const TTypeInfo& Type, const std::string& Name);
// "fsBold,fsItalic", or "[fsBold,fsItalic]" with brackets.
VYR_API std::string SetToString(const TTypeInfo& SetType, Int64 Value, bool Brackets = false);
// Reads "fsBold, fsItalic" or "[fsBold,fsItalic]"; an unknown name raises EPropertyError
// "Invalid enumeration name: <name>".
VYR_API Int64 StringToSet(const TTypeInfo& SetType, const std::string& Value);
// The name of a value of an integer type with names (clRed), or false.
VYR_API bool IntToIdent(const TTypeInfo& Type, Int64 Value, std::string& Ident);
VYR_API bool IdentToInt(const TTypeInfo& Type, const std::string& Ident, Int64& Value);

}  // namespace vyr
