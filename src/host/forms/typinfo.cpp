// Property access by name.
#include "vyrkestrum/host/charcase.h"
#include "vyrkestrum/host/typinfo.h"

#include "host/forms/form_values.h"
#include "vyrkestrum/host/convert.h"

namespace vyr {
namespace {

[[noreturn]] void UnknownProperty(const std::string& Name) {
  throw EPropertyError("Unknown property: " + Name);
}
[[noreturn]] void InvalidValue(const std::string& Name) { throw EPropertyError("Invalid property value: " + Name); }

// The object holding the last part of a dotted path, and that part's property; null when a part
// is unknown or does not lead to a held object.
const TPropInfo* Resolve(const TPersistent& Obj, const std::string& Path, const TPersistent*& Holder) {
  // The loop peels one dotted part per pass. For "Font.Size", "Font" must be a class property, so
  // its held object becomes current and "Size" is looked up there. Holder then becomes that held
  // object.
  const TPersistent* current = &Obj;
  size_t start = 0;
  for (;;) {
    const size_t dot = Path.find('.', start);
    // When dot is npos, the length dot - start overflows, so substr takes the rest of the path. An
    // empty part, as in "a..b", is looked up under the empty name.
    const TPropInfo* prop = current->Published().FindProperty(Path.substr(start, dot - start));
    // Holder is set on the last part and also where a part is unknown. When a middle part is not a
    // class, or holds no object, Holder is left unchanged.
    if (dot == std::string::npos || !prop) {
      Holder = current;
      return prop;
    }
    // A middle part must hold an object. In "Width.X", "Width" is an ordinal, so the path resolves
    // to nothing.
    if (prop->Kind() != tkClass) return nullptr;
    current = prop->Access().GetObject(*current);
    if (!current) return nullptr;
    start = dot + 1;
  }
}

// Holder is always set when this returns. On an unknown path it throws, naming the whole path and
// not the failing part.
const TPropInfo& Need(const TPersistent& Obj, const std::string& Path, const TPersistent*& Holder) {
  const TPropInfo* prop = Resolve(Obj, Path, Holder);
  if (!prop) UnknownProperty(Path);
  return *prop;
}

// Resolve walks from a const object, so every setter strips const from the holder it found.
TPersistent& Mutable(const TPersistent* P) { return const_cast<TPersistent&>(*P); }

// Passes when the property's kind is any listed kind. The error names the property's type, not the
// property.
void NeedKind(const TPropInfo& Prop, std::initializer_list<TTypeKind> Kinds) {
  for (TTypeKind k : Kinds)
    if (Prop.Kind() == k) return;
  throw EPropertyError("Invalid property type: " + Prop.PropType().Name);
}

void NeedWritable(const TPropInfo& Prop) {
  if (!Prop.Writable()) throw EPropertyError("Property " + Prop.Name() + " is read-only");
}

// Writability is checked before range, so a read-only property reports read-only even for an
// out-of-range value. FitOrdinal compares the value with the property's own type before the
// accessor runs.
void SetCheckedOrd(TPersistent& Holder, const TPropInfo& Prop, Int64 Value) {
  NeedWritable(Prop);
  if (!detail::FitOrdinal(Prop.PropType(), Value)) InvalidValue(Prop.Name());
  Prop.Access().SetOrd(Holder, Value);
}

// Every byte up to the space character counts as blank, control characters included. The cast to
// unsigned char keeps bytes from 128 up. Example: " \t12\n" gives "12", and an all-blank string
// gives "".
std::string Trimmed(const std::string& S) {
  size_t b = 0, e = S.size();
  while (b < e && static_cast<unsigned char>(S[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(S[e - 1]) <= ' ') --e;
  return S.substr(b, e - b);
}

// The root of the ownership chain of Obj, whose published methods events bind to.
TPersistent* MethodRoot(TPersistent& Obj) {
  // Objects that are not components have no root, so binding a named handler to them fails with
  // "not found".
  auto* c = dynamic_cast<TComponent*>(&Obj);
  if (!c) return nullptr;
  while (c->Owner()) c = c->Owner();
  return c;
}

}  // namespace

// Lists only Obj's own properties; nested ones are reachable only through dotted paths.
TPropList GetPropList(const TPersistent& Obj) { return Obj.Published().Properties(); }

// Takes dotted paths and returns null for an unknown one instead of throwing.
const TPropInfo* GetPropInfo(const TPersistent& Obj, const std::string& PropName) {
  const TPersistent* holder = nullptr;
  return Resolve(Obj, PropName, holder);
}

bool IsPublishedProp(const TPersistent& Obj, const std::string& PropName) {
  return GetPropInfo(Obj, PropName) != nullptr;
}

bool IsStoredProp(const TPersistent& Obj, const std::string& PropName) {
  const TPersistent* holder = nullptr;
  // The stored test is asked of the object at the end of the path, not of Obj.
  return Need(Obj, PropName, holder).IsStored(*holder);
}

TTypeKind PropType(const TPersistent& Obj, const std::string& PropName) {
  const TPersistent* holder = nullptr;
  return Need(Obj, PropName, holder).Kind();
}

Variant GetPropValue(const TPersistent& Obj, const std::string& PropName, bool PreferStrings) {
  const TPersistent* holder = nullptr;
  const TPropInfo& prop = Need(Obj, PropName, holder);
  const TTypeInfo& type = prop.PropType();
  const TPropAccessor& access = prop.Access();
  switch (prop.Kind()) {
    case tkInteger: {
      const Int64 v = access.GetOrd(*holder);
      // The ordinal is narrowed to the Variant type matching OrdType; every other OrdType becomes
      // a 32-bit signed value. Example: a stored -1 on an otULong property reads as 4294967295.
      switch (type.OrdType) {
        case otSByte: return Variant(static_cast<std::int8_t>(v));
        case otUByte: return Variant(static_cast<std::uint8_t>(v));
        case otSWord: return Variant(static_cast<std::int16_t>(v));
        case otUWord: return Variant(static_cast<std::uint16_t>(v));
        case otULong: return Variant(static_cast<std::uint32_t>(v));
        default: return Variant(static_cast<std::int32_t>(v));
      }
    }
    case tkInt64: return Variant(access.GetOrd(*holder));
    // Only the low byte of the ordinal becomes the one-character string.
    case tkChar: return Variant(std::string(1, static_cast<char>(access.GetOrd(*holder))));
    case tkEnumeration: {
      const Int64 v = access.GetOrd(*holder);
      // Boolean is recognised by identity with BooleanTypeInfo(), so it comes back as a bool
      // whatever PreferStrings says.
      if (&type == &BooleanTypeInfo()) return Variant(v != 0);
      // GetEnumName gives an empty string for an ordinal outside the names.
      if (PreferStrings) return Variant(GetEnumName(type, static_cast<Integer>(v)));
      return Variant(static_cast<Integer>(v));
    }
    case tkSet: {
      const Int64 v = access.GetOrd(*holder);
      // The text form has no brackets, e.g. "a,c".
      if (PreferStrings) return Variant(SetToString(type, v, false));
      return Variant(static_cast<Integer>(v));
    }
    case tkFloat: {
      const Extended v = access.GetFloat(*holder);
      // Both branches narrow the Extended value, to Single when the type says ftSingle and to
      // Double otherwise.
      if (type.FloatType == ftSingle) return Variant(detail::NarrowFloat<Single>(v));
      return Variant(detail::NarrowFloat<Double>(v));
    }
    case tkLString: return Variant(access.GetStr(*holder));
    case tkMethod:
      // An unassigned handler reads as Null; an assigned one reads as its name.
      if (!access.MethodAssigned(*holder)) return Null();
      return Variant(access.MethodName(*holder));
    default: throw EPropertyError("Invalid property type: " + type.Name);
  }
}

void SetPropValue(TPersistent& Obj, const std::string& PropName, const Variant& Value) {
  const TPersistent* holderPtr = nullptr;
  const TPropInfo& prop = Need(Obj, PropName, holderPtr);
  TPersistent& holder = Mutable(holderPtr);
  const TTypeInfo& type = prop.PropType();
  // Only string variants are parsed as text; every other variant goes through the Variant
  // conversion casts.
  const bool isText = VarType(Value) == varString || VarType(Value) == varOleStr;
  // Conversion failures from any cast below surface as EVariantError and are reported as an
  // invalid value for this property. Other exceptions pass through unchanged.
  try {
    switch (prop.Kind()) {
      case tkInteger:
      case tkInt64: {
        Int64 v = 0;
        if (isText) {
          const std::string text = Trimmed(static_cast<std::string>(Value));
          // The type's identifier map is tried before numbers, so a named constant wins over
          // numeric parsing. Example: " 42 " is trimmed to "42", then parsed as 42.
          if (!IdentToInt(type, text, v) && !TryStrToInt64(text, v)) InvalidValue(prop.Name());
        } else {
          v = static_cast<Int64>(Value);
        }
        SetCheckedOrd(holder, prop, v);
        return;
      }
      case tkChar: {
        if (isText) {
          const std::string text = static_cast<std::string>(Value);
          // Char text is not trimmed and must be exactly one byte: " " sets a space, while "" and
          // "ab" are rejected.
          if (text.size() != 1) InvalidValue(prop.Name());
          // Casting through unsigned char makes bytes from 128 up give 128..255 rather than
          // negative ordinals.
          SetCheckedOrd(holder, prop, static_cast<unsigned char>(text[0]));
        } else {
          SetCheckedOrd(holder, prop, static_cast<Int64>(Value));
        }
        return;
      }
      case tkEnumeration: {
        Int64 v;
        if (isText) {
          // Names match without regard to case; -1 means no name matched.
          v = GetEnumValue(type, Trimmed(static_cast<std::string>(Value)));
          if (v < 0) InvalidValue(prop.Name());
        } else if (VarType(Value) == varBoolean) {
          // Booleans map to ordinals 0 and 1.
          v = static_cast<Boolean>(Value) ? 1 : 0;
        } else {
          v = static_cast<Int64>(Value);
        }
        SetCheckedOrd(holder, prop, v);
        return;
      }
      case tkSet:
        // Text goes through StringToSet, whose own EPropertyError messages about sets and names
        // are raised instead of InvalidValue.
        SetCheckedOrd(holder, prop, isText ? StringToSet(type, static_cast<std::string>(Value)) : static_cast<Int64>(Value));
        return;
      case tkFloat:
        NeedWritable(prop);
        // Floats are only checked for writability, with no range check.
        prop.Access().SetFloat(holder, static_cast<Double>(Value));
        return;
      case tkLString:
        NeedWritable(prop);
        prop.Access().SetStr(holder, VarToStr(Value));
        return;
      case tkMethod: {
        NeedWritable(prop);
        // Null or Empty clears the handler: the name stays empty and Code keeps its default.
        const std::string name = VarIsNull(Value) || VarIsEmpty(Value) ? std::string() : VarToStr(Value);
        TMethod method{name, {}};
        if (!name.empty()) {
          // The handler is looked up on the root of Obj's ownership chain, not on the holder. For
          // example, a button owned by a form binds to the form's published methods.
          TPersistent* root = MethodRoot(Obj);
          const TMethodEntry* entry = root ? root->Published().FindMethod(name) : nullptr;
          if (!entry) throw EPropertyError("Method " + name + " not found");
          method.Code = entry->Bind(*root);
        }
        // SetMethodProp resolves the name again on the holder, so it repeats the kind and
        // writability checks. It throws when the bound method does not fit the event.
        SetMethodProp(holder, prop.Name(), method);
        return;
      }
      default: throw EPropertyError("Invalid property type: " + type.Name);
    }
  } catch (const EVariantError&) {
    // InvalidValue never returns, so no conversion failure is silently ignored.
    InvalidValue(prop.Name());
  }
}

Int64 GetOrdProp(const TPersistent& Obj, const std::string& PropName) {
  const TPersistent* holder = nullptr;
  const TPropInfo& prop = Need(Obj, PropName, holder);
  // Returns the raw 64-bit ordinal, without the narrowing GetPropValue applies.
  NeedKind(prop, {tkInteger, tkChar, tkEnumeration, tkSet, tkInt64});
  return prop.Access().GetOrd(*holder);
}

void SetOrdProp(TPersistent& Obj, const std::string& PropName, Int64 Value) {
  const TPersistent* holder = nullptr;
  const TPropInfo& prop = Need(Obj, PropName, holder);
  NeedKind(prop, {tkInteger, tkChar, tkEnumeration, tkSet, tkInt64});
  SetCheckedOrd(Mutable(holder), prop, Value);
}

std::string GetEnumProp(const TPersistent& Obj, const std::string& PropName) {
  const TPersistent* holder = nullptr;
  const TPropInfo& prop = Need(Obj, PropName, holder);
  NeedKind(prop, {tkEnumeration});
  return GetEnumName(prop.PropType(), static_cast<Integer>(prop.Access().GetOrd(*holder)));
}

void SetEnumProp(TPersistent& Obj, const std::string& PropName, const std::string& Value) {
  const TPersistent* holder = nullptr;
  const TPropInfo& prop = Need(Obj, PropName, holder);
  NeedKind(prop, {tkEnumeration});
  // Case-insensitive match, but unlike SetPropValue the name is not trimmed.
  const Integer v = GetEnumValue(prop.PropType(), Value);
  if (v < 0) throw EPropertyError("Invalid enumeration name: " + Value);
  SetCheckedOrd(Mutable(holder), prop, v);
}

std::string GetSetProp(const TPersistent& Obj, const std::string& PropName, bool Brackets) {
  const TPersistent* holder = nullptr;
  const TPropInfo& prop = Need(Obj, PropName, holder);
  NeedKind(prop, {tkSet});
  // Brackets picks between "[a,b]" and "a,b".
  return SetToString(prop.PropType(), prop.Access().GetOrd(*holder), Brackets);
}

void SetSetProp(TPersistent& Obj, const std::string& PropName, const std::string& Value) {
  const TPersistent* holder = nullptr;
  const TPropInfo& prop = Need(Obj, PropName, holder);
  NeedKind(prop, {tkSet});
  SetCheckedOrd(Mutable(holder), prop, StringToSet(prop.PropType(), Value));
}

Extended GetFloatProp(const TPersistent& Obj, const std::string& PropName) {
  const TPersistent* holder = nullptr;
  const TPropInfo& prop = Need(Obj, PropName, holder);
  NeedKind(prop, {tkFloat});
  // Returned at Extended precision, not narrowed by FloatType.
  return prop.Access().GetFloat(*holder);
}

void SetFloatProp(TPersistent& Obj, const std::string& PropName, Extended Value) {
  const TPersistent* holder = nullptr;
  const TPropInfo& prop = Need(Obj, PropName, holder);
  NeedKind(prop, {tkFloat});
  NeedWritable(prop);
  prop.Access().SetFloat(Mutable(holder), Value);
}

std::string GetStrProp(const TPersistent& Obj, const std::string& PropName) {
  const TPersistent* holder = nullptr;
  const TPropInfo& prop = Need(Obj, PropName, holder);
  NeedKind(prop, {tkLString});
  return prop.Access().GetStr(*holder);
}

void SetStrProp(TPersistent& Obj, const std::string& PropName, const std::string& Value) {
  const TPersistent* holder = nullptr;
  const TPropInfo& prop = Need(Obj, PropName, holder);
  NeedKind(prop, {tkLString});
  NeedWritable(prop);
  prop.Access().SetStr(Mutable(holder), Value);
}

TPersistent* GetObjectProp(const TPersistent& Obj, const std::string& PropName) {
  const TPersistent* holder = nullptr;
  const TPropInfo& prop = Need(Obj, PropName, holder);
  NeedKind(prop, {tkClass});
  // The held object may be null.
  return prop.Access().GetObject(*holder);
}

TMethod GetMethodProp(const TPersistent& Obj, const std::string& PropName) {
  const TPersistent* holder = nullptr;
  const TPropInfo& prop = Need(Obj, PropName, holder);
  NeedKind(prop, {tkMethod});
  TMethod m;
  // Only Name is filled in; an unassigned handler gives a default TMethod.
  if (prop.Access().MethodAssigned(*holder)) m.Name = prop.Access().MethodName(*holder);
  return m;
}

void SetMethodProp(TPersistent& Obj, const std::string& PropName, const TMethod& Method) {
  const TPersistent* holder = nullptr;
  const TPropInfo& prop = Need(Obj, PropName, holder);
  NeedKind(prop, {tkMethod});
  NeedWritable(prop);
  if (!prop.Access().SetMethod(Mutable(holder), Method))
    throw EPropertyError("Method " + Method.Name + " does not fit the event " + prop.Name());
}

// ---- Value names ---------------------------------------------------------------------------------

std::string GetEnumName(const TTypeInfo& Type, Integer Value) {
  // Negative ordinals and those at or past the name count give an empty string. Example: with 3
  // names, value 3 gives "".
  if (Value < 0 || static_cast<size_t>(Value) >= Type.EnumNames.size()) return {};
  return Type.EnumNames[static_cast<size_t>(Value)];
}

// This is a linear, case-insensitive search, and the first match wins among duplicate names.
Integer GetEnumValue(const TTypeInfo& Type, const std::string& Name) {
  for (size_t i = 0; i < Type.EnumNames.size(); ++i)
    if (SameText(Type.EnumNames[i], Name)) return static_cast<Integer>(i);
  return -1;
}

// Bit i selects name i, joined by commas in name order. Only the first 64 names can be selected
// because Int64 has 64 bits. Example: names a,b,c with value 5 give "a,c", or "[a,c]" with
// Brackets. Without CompType the result is "" or "[]".
std::string SetToString(const TTypeInfo& SetType, Int64 Value, bool Brackets) {
  std::string out;
  if (SetType.CompType)
    for (size_t i = 0; i < SetType.CompType->EnumNames.size() && i < 64; ++i)
      if (Value & (Int64(1) << i)) {
        if (!out.empty()) out += ',';
        out += SetType.CompType->EnumNames[i];
      }
  return Brackets ? "[" + out + "]" : out;
}

Int64 StringToSet(const TTypeInfo& SetType, const std::string& Value) {
  std::string text = Trimmed(Value);
  // Brackets are optional, but an opening one needs a closing one. "[]" gives 0.
  if (!text.empty() && text.front() == '[') {
    if (text.back() != ']') throw EPropertyError("Invalid set value: " + Value);
    text = text.substr(1, text.size() - 2);
  }
  Int64 bits = 0;
  size_t start = 0;
  // The <= visits the part after the last comma once, even in empty text; start then passes the
  // end and the loop stops.
  while (start <= text.size()) {
    size_t comma = text.find(',', start);
    if (comma == std::string::npos) comma = text.size();
    const std::string name = Trimmed(text.substr(start, comma - start));
    // An empty part is an error only before a comma. So "a," and "" are accepted, while ",a" and
    // "a,,b" are rejected. Example: " [a , c] " with names a,b,c gives 5.
    if (!name.empty()) {
      const Integer v = SetType.CompType ? GetEnumValue(*SetType.CompType, name) : -1;
      // Ordinals of 64 or more would shift past the 64 bits of the result.
      if (v < 0 || v >= 64) throw EPropertyError("Invalid enumeration name: " + name);
      bits |= Int64(1) << v;
    } else if (comma < text.size()) {
      throw EPropertyError("Invalid set value: " + Value);
    }
    start = comma + 1;
  }
  return bits;
}

bool IntToIdent(const TTypeInfo& Type, Int64 Value, std::string& Ident) {
  // The first map entry with an equal value wins.
  for (const TIdentMapEntry& e : Type.Idents)
    if (e.Value == Value) {
      Ident = e.Name;
      return true;
    }
  return false;
}

bool IdentToInt(const TTypeInfo& Type, const std::string& Ident, Int64& Value) {
  for (const TIdentMapEntry& e : Type.Idents)
    if (SameText(e.Name, Ident)) {
      Value = e.Value;
      return true;
    }
  return false;
}

}  // namespace vyr
