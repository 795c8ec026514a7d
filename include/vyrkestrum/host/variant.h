// The tagged value of the host layer: Variant, its type codes and variant arrays.
//
// A Variant holds one value together with a type code. Scalars keep their own type code
// (varInteger, varDouble, varString, ...); a variant array carries varArray or'ed with the
// type of its elements, has a lower and an upper bound per dimension, and an element of a
// varVariant array may itself be an array, so arrays nest. Variants have value semantics:
// copying a Variant copies its array.
//
// Conversions are explicit (static_cast<Integer>(V), static_cast<std::string>(V), ...) and
// raise EVariantError "Could not convert variant of type (X) into type (Y)" when the value
// has no such form; see docs/host-variant.md for the rules.
#pragma once
#include <concepts>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "vyrkestrum/host/export.h"
#include "vyrkestrum/host/sysutils.h"
#include "vyrkestrum/host/types.h"

namespace vyr {

using TVarType = Word;

constexpr TVarType varEmpty = 0x0000;
constexpr TVarType varNull = 0x0001;
constexpr TVarType varSmallint = 0x0002;
constexpr TVarType varInteger = 0x0003;
constexpr TVarType varSingle = 0x0004;
constexpr TVarType varDouble = 0x0005;
constexpr TVarType varCurrency = 0x0006;
constexpr TVarType varDate = 0x0007;
constexpr TVarType varOleStr = 0x0008;
constexpr TVarType varBoolean = 0x000B;
constexpr TVarType varVariant = 0x000C;
constexpr TVarType varShortInt = 0x0010;
constexpr TVarType varByte = 0x0011;
constexpr TVarType varWord = 0x0012;
constexpr TVarType varLongWord = 0x0013;
constexpr TVarType varInt64 = 0x0014;
constexpr TVarType varString = 0x0100;
constexpr TVarType varTypeMask = 0x0FFF;
constexpr TVarType varArray = 0x2000;

// 64-bit fixed-point money value with four decimals, kept as the amount times 10000.
class VYR_API Currency {
 public:
  constexpr Currency() = default;
  // The amount rounded to four decimals (half to even); EConvertError when it does not fit.
  explicit Currency(Double Amount);
  static constexpr Currency FromScaled(Int64 Scaled) {
    Currency C;
    C.FScaled = Scaled;
    return C;
  }
  constexpr Int64 Scaled() const { return FScaled; }
  Double ToDouble() const { return static_cast<Double>(FScaled) / 10000.0; }
  friend constexpr bool operator==(Currency, Currency) = default;

 private:
  Int64 FScaled = 0;
};

namespace detail {
struct VariantArrayData;
}

class VYR_API Variant {
 public:
  class ElementRef;

  Variant() noexcept;
  Variant(bool Value) noexcept;
  // A single character becomes a one-character string, as with character constants.
  Variant(char Value);
  // Every integer type maps to the type code of its size and signedness: signed 8/16/32/64
  // bits give varShortInt, varSmallint, varInteger, varInt64; unsigned 8/16/32 bits give
  // varByte, varWord, varLongWord. An unsigned 64-bit value becomes varInt64 and raises
  // EVariantError when it exceeds the Int64 range. So `long` is varInteger on Windows
  // (32-bit there) and varInt64 on Linux.
  template <std::integral T>
  requires(!std::same_as<T, bool> && !std::same_as<T, char>) Variant(T Value)
      : Variant(IntegerCode<T>(), static_cast<Int64>(Value)) {
    if constexpr (std::is_unsigned_v<T> && sizeof(T) == 8) CheckUnsigned64(Value);
  }
  Variant(Single Value) noexcept;
  Variant(Double Value) noexcept;
  Variant(Extended Value) noexcept;  // stored as varDouble
  Variant(Currency Value) noexcept;
  Variant(const char* Value);  // a null pointer gives the empty string
  Variant(std::string Value) noexcept;
  // Any other pointer would silently become a Boolean.
  template <class T>
  Variant(const T*) = delete;

  Variant(const Variant& Other);
  Variant(Variant&& Other) noexcept;
  Variant& operator=(const Variant& Other);
  Variant& operator=(Variant&& Other) noexcept;
  ~Variant();

  // The type code, varArray or'ed with the element type for arrays.
  TVarType Type() const noexcept { return FType; }

  // Element of a one-dimensional array. EVariantError "Variant is not an array" for a scalar,
  // "Variant or safe array index out of bounds" outside the bounds or for more dimensions.
  // The writable form converts what is assigned to the array's element type.
  const Variant& operator[](Integer Index) const;
  ElementRef operator[](Integer Index);
  // Element of an array with any number of dimensions, one index per dimension.
  const Variant& GetElement(const std::vector<Integer>& Indices) const;
  void PutElement(const std::vector<Integer>& Indices, const Variant& Value);

  // Conversions; each raises EVariantError when the value has no such form.
  explicit operator Integer() const;
  explicit operator Int64() const;
  explicit operator Single() const;
  explicit operator Double() const;
  explicit operator Boolean() const;
  explicit operator Currency() const;
  explicit operator std::string() const;

  // Equal type family and value: numbers compare by value across their types, a string
  // equals a number when it converts to that number, Null equals only Null and Empty only
  // Empty, arrays compare bounds and elements.
  friend VYR_API bool operator==(const Variant& A, const Variant& B);

 private:
  friend struct VariantAccess;
  Variant(TVarType Type, Int64 Value) noexcept;

  template <class T>
  static constexpr TVarType IntegerCode() {
    if constexpr (std::is_signed_v<T>) {
      return sizeof(T) == 1 ? varShortInt : sizeof(T) == 2 ? varSmallint : sizeof(T) == 4 ? varInteger : varInt64;
    } else {
      return sizeof(T) == 1 ? varByte : sizeof(T) == 2 ? varWord : sizeof(T) == 4 ? varLongWord : varInt64;
    }
  }
  static void CheckUnsigned64(unsigned long long Value);

  TVarType FType = varEmpty;
  Int64 FInt = 0;                                    // every integer type, Boolean (0 or 1) and the scaled Currency
  Double FFloat = 0;                                 // Single, Double and Date
  std::string FStr;                                  // varString and varOleStr
  std::unique_ptr<detail::VariantArrayData> FArray;  // arrays
};

// A writable element of a variant array, as handed out by Variant::operator[]. It reads as
// the element itself and converts what is assigned to the array's element type. It refers
// into the array, so it is valid only as long as the array is not changed in shape or freed.
class VYR_API Variant::ElementRef {
 public:
  operator const Variant&() const noexcept { return *FElement; }
  const Variant& Value() const noexcept { return *FElement; }
  ElementRef(const ElementRef&) = default;
  const ElementRef& operator=(const Variant& NewValue) const;
  const ElementRef& operator=(const ElementRef& Other) const { return *this = Other.Value(); }
  ElementRef operator[](Integer Index) const { return (*FElement)[Index]; }
  template <class T>
  explicit operator T() const {
    return static_cast<T>(*FElement);
  }

 private:
  friend class Variant;
  ElementRef(Variant* Element, TVarType ElementType) noexcept : FElement(Element), FElementType(ElementType) {}
  Variant* FElement;
  TVarType FElementType;
};

VYR_API Variant Null();
VYR_API Variant Unassigned();

VYR_API TVarType VarType(const Variant& V);
VYR_API bool VarIsNull(const Variant& V);
VYR_API bool VarIsEmpty(const Variant& V);
VYR_API bool VarIsArray(const Variant& V);
// "Integer", "String", "Array Variant", ...: the names used in conversion messages.
VYR_API std::string VarTypeAsText(TVarType VType);
// The string form of V; Null gives the empty string.
VYR_API std::string VarToStr(const Variant& V);
// V converted to the scalar type VType (varOleStr, varDate and varCurrency included).
VYR_API Variant VarAsType(const Variant& V, TVarType VType);
// A varDate variant (TDateTime is a Double: the plain constructor would give varDouble).
VYR_API Variant VarFromDateTime(Double DateTime);

// Creates an array with one (Low, High) pair of bounds per dimension, e.g. {0, 13} or
// {1, 3, 0, 4}; High may be Low - 1 for an empty dimension. The elements start as Empty in a
// varVariant array and as zero, "" or False otherwise. EVariantError "Unable to create
// variant array" for an odd or empty bounds list, High < Low - 1, too many elements, or an
// element type that cannot make an array.
VYR_API Variant VarArrayCreate(const std::vector<Integer>& Bounds, TVarType ElementType);
VYR_API Variant VarArrayCreate(Integer Low, Integer High, TVarType ElementType);
// A one-dimensional varVariant array with bounds 0 .. size - 1 holding copies of Values.
VYR_API Variant VarArrayOf(const std::vector<Variant>& Values);
// 0 for a scalar.
VYR_API Integer VarArrayDimCount(const Variant& V);
// Bounds of dimension Dim (1-based); EVariantError for a scalar or a dimension out of range.
VYR_API Integer VarArrayLowBound(const Variant& V, Integer Dim);
VYR_API Integer VarArrayHighBound(const Variant& V, Integer Dim);
VYR_API Variant VarArrayGet(const Variant& A, const std::vector<Integer>& Indices);
VYR_API void VarArrayPut(Variant& A, const Variant& Value, const std::vector<Integer>& Indices);

// Type and value, for diagnostics ("Integer 5", "String \"x\"", "Array Variant[0,2]").
VYR_API std::ostream& operator<<(std::ostream& Out, const Variant& V);

}  // namespace vyr
