// Published properties: how a class declares the properties that form streaming stores
// (host/streaming.h) and that host/typinfo.h reads and writes by name. A class lists its own
// published properties once, beside the class, in declaration order; the ancestors' come first.
//
//   class TPalette : public TComponent {
//     VYR_PUBLISHED
//    public:
//     ...
//   };
//   // in the class's .cpp:
//   const TPublishedClass& TPalette::PublishedInfo() {
//     static const TPublishedClass Info = PublishClass<TPalette, TComponent>({
//         Property("Size", &TPalette::Size, &TPalette::SetSize),        // Integer, always stored
//         Property("Smooth", &TPalette::Smooth, &TPalette::SetSmooth).Default(true),
//         Property("Font", &TPalette::Font),                             // held TPersistent: Font.Size
//         Property("OnChange", &TPalette::OnChange),                     // event: a method name
//     });
//     return Info;
//   }
//
// Docs: docs/host-streaming.md
#pragma once
#include <any>
#include <concepts>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "vyrkestrum/host/export.h"
#include "vyrkestrum/host/sysutils.h"
#include "vyrkestrum/host/types.h"

namespace vyr {

class TPersistent;

// ---- Types ---------------------------------------------------------------------------------------

// The platform's type kinds (same order); a published property is one of tkInteger, tkChar,
// tkEnumeration (Boolean included), tkFloat, tkLString, tkSet, tkClass, tkMethod or tkInt64.
enum TTypeKind {
  tkUnknown, tkInteger, tkChar, tkEnumeration, tkFloat, tkString, tkSet, tkClass, tkMethod, tkWChar,
  tkLString, tkWString, tkVariant, tkArray, tkRecord, tkInterface, tkInt64, tkDynArray
};
enum TOrdType { otSByte, otUByte, otSWord, otUWord, otSLong, otULong };
enum TFloatType { ftSingle, ftDouble, ftExtended, ftComp, ftCurr };

// A value of an integer type that may be written as a name (clRed).
struct TIdentMapEntry {
  Int64 Value;
  std::string Name;
};

// What the property machinery knows of a type.
class VYR_API TTypeInfo {
 public:
  TTypeKind Kind = tkUnknown;
  std::string Name;                    // "Integer", "Boolean", "TCrossHMode", "TFontStyles", ...
  TOrdType OrdType = otSLong;          // tkInteger, tkChar, tkEnumeration, tkSet
  TFloatType FloatType = ftDouble;     // tkFloat
  Int64 MinValue = 0;                  // tkInteger, tkChar, tkEnumeration, tkInt64
  Int64 MaxValue = 0;
  std::vector<std::string> EnumNames;  // tkEnumeration: the value names in ordinal order
  const TTypeInfo* CompType = nullptr; // tkSet: the element enumeration
  std::vector<TIdentMapEntry> Idents;  // tkInteger: values that have a name
};

// An enumeration named Name whose values 0, 1, ... are called Names.
VYR_API TTypeInfo EnumTypeInfo(std::string Name, std::vector<std::string> Names);
// A set of the enumeration Element (at most 64 values).
VYR_API TTypeInfo SetTypeInfo(std::string Name, const TTypeInfo& Element);
// A 32-bit integer type named Name whose listed values are written as their names.
VYR_API TTypeInfo IdentTypeInfo(std::string Name, std::vector<TIdentMapEntry> Idents, TOrdType Ord = otSLong);

// The built-in types.
VYR_API const TTypeInfo& BooleanTypeInfo();
VYR_API const TTypeInfo& CharTypeInfo();
VYR_API const TTypeInfo& IntegerTypeInfo(TOrdType Ord);  // ShortInt .. Cardinal
VYR_API const TTypeInfo& Int64TypeInfo();
VYR_API const TTypeInfo& FloatTypeInfo(TFloatType Float);
VYR_API const TTypeInfo& StringTypeInfo();
VYR_API const TTypeInfo& MethodTypeInfo();
// A class type (tkClass) by its name; one record per name.
VYR_API const TTypeInfo& ClassTypeInfo(const std::string& ClassName);

// The class name without namespace ("TColorArray") of a C++ type.
VYR_API std::string ClassNameOf(const std::type_info& Type);

// ---- Events --------------------------------------------------------------------------------------

// A handler found by its name: Code holds a std::function of the event's type (TNotifyEvent, ...).
struct TMethod {
  std::string Name;
  std::any Code;
  bool Assigned() const { return Code.has_value(); }
};

// A handler that remembers the name it was bound under, so that the form writer can store an
// event as that name. The reader binds every event it reads this way; code may do the same:
//   Palette->OnChange = NamedMethod<void(TObject*)>("PaletteChanged", handler);
template <class Sig>
class TNamedHandler;
template <class R, class... A>
class TNamedHandler<R(A...)> {
 public:
  TNamedHandler(std::string Name, std::function<R(A...)> Code) : FName(std::move(Name)), FCode(std::move(Code)) {}
  R operator()(A... Args) const { return FCode(std::forward<A>(Args)...); }
  const std::string& Name() const { return FName; }
  const std::function<R(A...)>& Code() const { return FCode; }

 private:
  std::string FName;
  std::function<R(A...)> FCode;
};

template <class Sig, class F>
std::function<Sig> NamedMethod(std::string Name, F Code) {
  return TNamedHandler<Sig>(std::move(Name), std::function<Sig>(std::move(Code)));
}
// The method Method of Object, named Name.
template <class C, class R, class... A>
std::function<R(A...)> NamedMethod(std::string Name, C* Object, R (C::*Method)(A...)) {
  return TNamedHandler<R(A...)>(std::move(Name),
                                [Object, Method](A... Args) -> R { return (Object->*Method)(std::forward<A>(Args)...); });
}

// ---- Property records ----------------------------------------------------------------------------

// The value of Default() for a property without a stored default ("nodefault").
inline constexpr Int64 NoDefault = std::numeric_limits<Int64>::min();

// Raised for an unknown property name, a value of the wrong kind or a read-only property.
class VYR_API EPropertyError : public Exception {
 public:
  using Exception::Exception;
};

// How a property reads and writes its value; each kind uses its own pair. The base forms raise
// EPropertyError "Invalid property type" (a pair of another kind, or a setter that is missing).
class VYR_API TPropAccessor {
 public:
  virtual ~TPropAccessor();
  virtual bool Writable() const = 0;
  virtual Int64 GetOrd(const TPersistent& Obj) const;  // integers, Char, enumerations (Boolean), sets (bits), Int64
  virtual void SetOrd(TPersistent& Obj, Int64 Value) const;
  virtual Extended GetFloat(const TPersistent& Obj) const;
  virtual void SetFloat(TPersistent& Obj, Extended Value) const;
  virtual std::string GetStr(const TPersistent& Obj) const;
  virtual void SetStr(TPersistent& Obj, const std::string& Value) const;
  // The held object of a tkClass property (null when there is none).
  virtual TPersistent* GetObject(const TPersistent& Obj) const;
  // tkMethod: whether a handler is assigned, and the name it was bound under ("" if none).
  virtual bool MethodAssigned(const TPersistent& Obj) const;
  virtual std::string MethodName(const TPersistent& Obj) const;
  // Binds Method (an unassigned one clears the event); false when its Code is not a handler of
  // the event's type.
  virtual bool SetMethod(TPersistent& Obj, const TMethod& Method) const;
};

class VYR_API TPropInfo {
 public:
  TPropInfo(std::string Name, const TTypeInfo& Type, std::shared_ptr<const TPropAccessor> Access);

  const std::string& Name() const { return FName; }
  const TTypeInfo& PropType() const { return *FType; }
  TTypeKind Kind() const { return FType->Kind; }
  // The stored default of an ordinal property (the writer skips that value), or NoDefault.
  Int64 Default() const { return FDefault; }
  bool HasDefault() const { return FDefault != vyr::NoDefault; }
  // Whether the property has a setter (or, for a held object, is there to be written into).
  bool Writable() const { return FAccess->Writable(); }
  // Whether the stored rule lets the writer store the property of Obj.
  bool IsStored(const TPersistent& Obj) const { return FStoredFn ? FStoredFn(Obj) : FStored; }
  const TPropAccessor& Access() const { return *FAccess; }

  // Declaration modifiers, chained after Property(...).
  template <class T>
  TPropInfo& Default(T Value) {
    FDefault = OrdinalOf(Value);
    return *this;
  }
  TPropInfo& NoDefault() {
    FDefault = vyr::NoDefault;
    return *this;
  }
  TPropInfo& Stored(bool Value) {
    FStored = Value;
    FStoredFn = nullptr;
    return *this;
  }
  // Stored when the class's own test says so: .Stored(&TPalette::IsSizeStored).
  template <class C>
  TPropInfo& Stored(bool (C::*Test)() const) {
    FStoredFn = [Test](const TPersistent& Obj) { return (static_cast<const C&>(Obj).*Test)(); };
    return *this;
  }
  // Another type record of the same kind, e.g. the colour type for a TColor property.
  TPropInfo& Type(const TTypeInfo& T) {
    FType = &T;
    return *this;
  }

 private:
  template <class T>
  static Int64 OrdinalOf(T Value);

  std::string FName;
  const TTypeInfo* FType;
  std::shared_ptr<const TPropAccessor> FAccess;
  Int64 FDefault = vyr::NoDefault;
  bool FStored = true;
  std::function<bool(const TPersistent&)> FStoredFn;
};

// A published method of a class (a form's handlers), which a reader binds to an event by name.
class VYR_API TMethodEntry {
 public:
  using TBinder = std::function<std::any(TPersistent& Root)>;
  TMethodEntry(std::string Name, TBinder Bind) : FName(std::move(Name)), FBind(std::move(Bind)) {}
  const std::string& Name() const { return FName; }
  // The handler bound to Root, a std::function of the method's signature.
  std::any Bind(TPersistent& Root) const { return FBind(Root); }

 private:
  std::string FName;
  TBinder FBind;
};

// The published properties and methods of one class, linked to its ancestor's.
class VYR_API TPublishedClass {
 public:
  TPublishedClass(std::string ClassName, const TPublishedClass* Parent, std::vector<TPropInfo> Properties,
                  std::vector<TMethodEntry> Methods = {});
  TPublishedClass(const TPublishedClass&) = delete;
  TPublishedClass& operator=(const TPublishedClass&) = delete;

  const std::string& ClassName() const { return FClassName; }
  const TPublishedClass* Parent() const { return FParent; }
  // Every published property, the ancestors' first, each class's in declaration order; a
  // property declared again by a descendant takes the ancestor's place.
  const std::vector<const TPropInfo*>& Properties() const { return FAll; }
  // The property of that name (ASCII case ignored), or null.
  const TPropInfo* FindProperty(const std::string& Name) const;
  // The published method of that name in this class or an ancestor (ASCII case ignored), or null.
  const TMethodEntry* FindMethod(const std::string& Name) const;
  // Whether this class is Other or descends from it.
  bool InheritsFrom(const TPublishedClass& Other) const;

 private:
  std::string FClassName;
  const TPublishedClass* FParent;
  std::vector<TPropInfo> FOwn;
  std::vector<TMethodEntry> FMethods;
  std::vector<const TPropInfo*> FAll;
};

// The record of class C (derived from Base) with its own properties and methods.
template <class C, class Base>
TPublishedClass PublishClass(std::vector<TPropInfo> Properties, std::vector<TMethodEntry> Methods = {}) {
  static_assert(std::is_base_of_v<Base, C>, "PublishClass<C, Base>: Base must be an ancestor of C");
  return TPublishedClass(ClassNameOf(typeid(C)), &Base::PublishedInfo(), std::move(Properties), std::move(Methods));
}

// Inside a class derived from TPersistent: declares its record (PublishedInfo, defined with
// PublishClass in the class's source) and hands it out through the virtual Published().
#define VYR_PUBLISHED                                                               \
 public:                                                                            \
  static const ::vyr::TPublishedClass& PublishedInfo();                             \
  const ::vyr::TPublishedClass& Published() const override { return PublishedInfo(); }

// ---- Declaring a property ------------------------------------------------------------------------

namespace detail {

template <class T>
struct IsStdFunction : std::false_type {};
template <class Sig>
struct IsStdFunction<std::function<Sig>> : std::true_type {
  using Signature = Sig;
};

template <class T>
struct PersistentPointee {
  using type = void;
};
template <class T>
struct PersistentPointee<T*> {
  using type = T;
};
template <class T>
struct PersistentPointee<std::unique_ptr<T>> {
  using type = T;
};

// The element type of a set class with Contains(E) const and Include(E).
template <class S, class E>
std::type_identity<E> SetElementProbe(bool (S::*)(E) const);
template <class S>
concept SetLike = std::is_class_v<S> && requires { SetElementProbe(&S::Contains); };
template <class S>
using SetElement = typename decltype(SetElementProbe(&S::Contains))::type;

template <class V>
constexpr bool IsHeldObject() {
  using P = typename PersistentPointee<V>::type;
  if constexpr (!std::is_void_v<P>) return std::is_base_of_v<TPersistent, P>;
  else return std::is_base_of_v<TPersistent, V>;
}

template <class V>
const TTypeInfo& TypeInfoOfValue() {
  if constexpr (std::is_same_v<V, bool>) return BooleanTypeInfo();
  else if constexpr (std::is_same_v<V, char>) return CharTypeInfo();
  else if constexpr (std::is_integral_v<V> && sizeof(V) == 8) return Int64TypeInfo();
  else if constexpr (std::is_integral_v<V>)
    return IntegerTypeInfo(sizeof(V) == 1   ? (std::is_signed_v<V> ? otSByte : otUByte)
                           : sizeof(V) == 2 ? (std::is_signed_v<V> ? otSWord : otUWord)
                                            : (std::is_signed_v<V> ? otSLong : otULong));
  else if constexpr (std::is_same_v<V, float>) return FloatTypeInfo(ftSingle);
  else if constexpr (std::is_same_v<V, double>) return FloatTypeInfo(ftDouble);
  else if constexpr (std::is_same_v<V, long double>) return FloatTypeInfo(ftExtended);
  else if constexpr (std::is_same_v<V, std::string>) return StringTypeInfo();
  else if constexpr (IsStdFunction<V>::value) return MethodTypeInfo();
  else return TypeInfo(V{});  // enumerations and sets: declared beside the type
}

// The number of values of a set's element enumeration (at most 64).
template <class S>
int SetElementCount() {
  const TTypeInfo* element = TypeInfoOfValue<S>().CompType;
  const Int64 count = element ? element->MaxValue + 1 : 0;
  return count < 0 ? 0 : count > 64 ? 64 : static_cast<int>(count);
}
template <class S>
Int64 SetToBits(const S& Set) {
  Int64 bits = 0;
  for (int i = 0; i < SetElementCount<S>(); ++i)
    if (Set.Contains(static_cast<SetElement<S>>(i))) bits |= Int64(1) << i;
  return bits;
}
template <class S>
S SetFromBits(Int64 Bits) {
  S set{};
  for (int i = 0; i < SetElementCount<S>(); ++i)
    if (Bits & (Int64(1) << i)) set.Include(static_cast<SetElement<S>>(i));
  return set;
}

// Value in the floating type T; beyond T's range it becomes an infinity of its sign.
template <class T>
T NarrowFloat(Extended Value) {
  if (Value > static_cast<Extended>(std::numeric_limits<T>::max())) return std::numeric_limits<T>::infinity();
  if (Value < -static_cast<Extended>(std::numeric_limits<T>::max())) return -std::numeric_limits<T>::infinity();
  return static_cast<T>(Value);
}

template <class C, class G, class S>
class MemberAccessor final : public TPropAccessor {
 public:
  MemberAccessor(G Getter, S Setter) : FGet(std::move(Getter)), FSet(std::move(Setter)) {}
  using Raw = std::invoke_result_t<const G&, C&>;
  using V = std::remove_cvref_t<Raw>;

  bool Writable() const override {
    if constexpr (IsHeldObject<V>()) return true;
    else return !std::is_same_v<S, std::nullptr_t>;
  }
  Int64 GetOrd(const TPersistent& Obj) const override {
    if constexpr (std::is_same_v<V, bool>) return Get(Obj) ? 1 : 0;
    else if constexpr (std::is_same_v<V, char>) return static_cast<unsigned char>(Get(Obj));
    else if constexpr (std::is_integral_v<V> || std::is_enum_v<V>) return static_cast<Int64>(Get(Obj));
    else if constexpr (SetLike<V>) return SetToBits(Get(Obj));
    else return TPropAccessor::GetOrd(Obj);
  }
  void SetOrd(TPersistent& Obj, Int64 Value) const override {
    if constexpr (std::is_same_v<V, bool>) Set(Obj, Value != 0);
    else if constexpr (std::is_integral_v<V> || std::is_enum_v<V>) Set(Obj, static_cast<V>(Value));
    else if constexpr (SetLike<V>) Set(Obj, SetFromBits<V>(Value));
    else TPropAccessor::SetOrd(Obj, Value);
  }
  Extended GetFloat(const TPersistent& Obj) const override {
    if constexpr (std::is_floating_point_v<V>) return static_cast<Extended>(Get(Obj));
    else return TPropAccessor::GetFloat(Obj);
  }
  void SetFloat(TPersistent& Obj, Extended Value) const override {
    if constexpr (std::is_floating_point_v<V>) Set(Obj, NarrowFloat<V>(Value));
    else TPropAccessor::SetFloat(Obj, Value);
  }
  std::string GetStr(const TPersistent& Obj) const override {
    if constexpr (std::is_same_v<V, std::string>) return Get(Obj);
    else return TPropAccessor::GetStr(Obj);
  }
  void SetStr(TPersistent& Obj, const std::string& Value) const override {
    if constexpr (std::is_same_v<V, std::string>) Set(Obj, Value);
    else TPropAccessor::SetStr(Obj, Value);
  }
  TPersistent* GetObject(const TPersistent& Obj) const override {
    if constexpr (IsHeldObject<V>()) {
      decltype(auto) held = std::invoke(FGet, Self(Obj));
      if constexpr (std::is_pointer_v<V>) return const_cast<TPersistent*>(static_cast<const TPersistent*>(held));
      else if constexpr (!std::is_void_v<typename PersistentPointee<V>::type>)
        return const_cast<TPersistent*>(static_cast<const TPersistent*>(held.get()));
      else return const_cast<TPersistent*>(static_cast<const TPersistent*>(&held));
    } else {
      return TPropAccessor::GetObject(Obj);
    }
  }
  bool MethodAssigned(const TPersistent& Obj) const override {
    if constexpr (IsStdFunction<V>::value) return static_cast<bool>(Get(Obj));
    else return TPropAccessor::MethodAssigned(Obj);
  }
  std::string MethodName(const TPersistent& Obj) const override {
    if constexpr (IsStdFunction<V>::value) {
      using Named = TNamedHandler<typename IsStdFunction<V>::Signature>;
      const V& handler = Get(Obj);
      if (const Named* named = handler.template target<Named>()) return named->Name();
      return {};
    } else {
      return TPropAccessor::MethodName(Obj);
    }
  }
  bool SetMethod(TPersistent& Obj, const TMethod& Method) const override {
    if constexpr (IsStdFunction<V>::value) {
      using Sig = typename IsStdFunction<V>::Signature;
      if (!Method.Code.has_value()) {
        Set(Obj, V());
      } else if (const V* code = std::any_cast<V>(&Method.Code)) {
        if (code->template target<TNamedHandler<Sig>>()) Set(Obj, *code);
        else Set(Obj, V(TNamedHandler<Sig>(Method.Name, *code)));
      } else if (const auto* named = std::any_cast<TNamedHandler<Sig>>(&Method.Code)) {
        Set(Obj, V(*named));
      } else {
        return false;
      }
      return true;
    } else {
      return TPropAccessor::SetMethod(Obj, Method);
    }
  }

 private:
  static C& Self(const TPersistent& Obj) { return const_cast<C&>(static_cast<const C&>(Obj)); }
  decltype(auto) Get(const TPersistent& Obj) const { return std::invoke(FGet, Self(Obj)); }
  template <class T>
  void Set(TPersistent& Obj, T&& Value) const {
    if constexpr (std::is_same_v<S, std::nullptr_t>) {
      TPropAccessor::SetOrd(Obj, 0);  // read-only: raises
    } else if constexpr (std::is_member_object_pointer_v<S>) {
      static_cast<C&>(Obj).*FSet = std::forward<T>(Value);
    } else {
      std::invoke(FSet, static_cast<C&>(Obj), std::forward<T>(Value));
    }
  }

  G FGet;
  S FSet;
};

template <class M>
struct MemberClass;
template <class C, class T>
struct MemberClass<T C::*> {
  using type = C;
};

}  // namespace detail

// A published property of class C read by Getter and written by Setter: a member function, a
// data member or a callable taking the object. The type comes from what the getter returns:
// bool, char, integers, floating types, std::string, enumerations and sets with a TypeInfo
// beside them, a std::function event, or a TPersistent held by reference, pointer or
// unique_ptr (written as dotted names). Setter may be nullptr for a read-only property.
template <class C, class G, class S>
TPropInfo Property(std::string Name, G Getter, S Setter) {
  using Access = detail::MemberAccessor<C, G, S>;
  using V = typename Access::V;
  const TTypeInfo* type;
  if constexpr (detail::IsHeldObject<V>()) {
    using P = typename detail::PersistentPointee<V>::type;
    type = &ClassTypeInfo(ClassNameOf(typeid(std::conditional_t<std::is_void_v<P>, V, P>)));
  } else {
    type = &detail::TypeInfoOfValue<V>();
  }
  return TPropInfo(std::move(Name), *type, std::make_shared<const Access>(std::move(Getter), std::move(Setter)));
}
// The usual form: C deduced from a member getter.
template <class G, class S>
requires std::is_member_pointer_v<G> TPropInfo Property(std::string Name, G Getter, S Setter) {
  return Property<typename detail::MemberClass<G>::type, G, S>(std::move(Name), Getter, Setter);
}
// A property read and written directly through a data member (events, held objects, plain
// fields), or read by a getter alone (held objects, read-only values).
template <class M>
requires std::is_member_pointer_v<M> TPropInfo Property(std::string Name, M Member) {
  if constexpr (std::is_member_object_pointer_v<M>)
    return Property<typename detail::MemberClass<M>::type, M, M>(std::move(Name), Member, Member);
  else
    return Property<typename detail::MemberClass<M>::type, M, std::nullptr_t>(std::move(Name), Member, nullptr);
}

template <class T>
Int64 TPropInfo::OrdinalOf(T Value) {
  if constexpr (std::is_same_v<T, bool>) return Value ? 1 : 0;
  else if constexpr (std::is_same_v<T, char>) return static_cast<unsigned char>(Value);
  else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) return static_cast<Int64>(Value);
  else return detail::SetToBits(Value);
}

// A published method Name of class C (a form), bound to the root object by the reader.
template <class C, class R, class... A>
TMethodEntry Method(std::string Name, R (C::*Member)(A...)) {
  return TMethodEntry(std::move(Name), [Member](TPersistent& Root) -> std::any {
    C* object = &static_cast<C&>(Root);
    return std::function<R(A...)>([object, Member](A... Args) -> R { return (object->*Member)(std::forward<A>(Args)...); });
  });
}

}  // namespace vyr
