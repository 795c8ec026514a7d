// Variant construction, copying and variant arrays.
#include <limits>
#include <new>

#include "host/variant/variant_array.h"

namespace vyr {

namespace {

const char* const kNotAnArray = "Variant is not an array";
const char* const kBadIndex = "Variant or safe array index out of bounds";
const char* const kCannotCreate = "Unable to create variant array";

// Both overloads throw when the variant holds no array, so every element access below fails the
// same way on a non-array.
detail::VariantArrayData& ArrayOf(std::unique_ptr<detail::VariantArrayData>& A) {
  if (!A) throw EVariantError(kNotAnArray);
  return *A;
}
const detail::VariantArrayData& ArrayOf(const std::unique_ptr<detail::VariantArrayData>& A) {
  if (!A) throw EVariantError(kNotAnArray);
  return *A;
}

// Row-major: the last index varies fastest. With bounds 1..2 and 0..2, indices (2, 1) give 1 × 3 +
// 1 = 4. A wrong number of indices or an index outside its bounds throws; extents are computed in
// Int64 so High - Low + 1 cannot overflow Integer.
std::size_t FlatIndex(const detail::VariantArrayData& A, const Integer* Indices, std::size_t Count) {
  if (Count != A.Bounds.size()) throw EVariantError(kBadIndex);
  std::size_t Flat = 0;
  for (std::size_t D = 0; D < Count; ++D) {
    const auto [Low, High] = A.Bounds[D];
    if (Indices[D] < Low || Indices[D] > High) throw EVariantError(kBadIndex);
    const auto Extent = static_cast<std::size_t>(static_cast<Int64>(High) - Low + 1);
    Flat = Flat * Extent + static_cast<std::size_t>(static_cast<Int64>(Indices[D]) - Low);
  }
  return Flat;
}

// Only these types are accepted as the element type of a new array; VarArrayCreate refuses any
// other.
bool CanBeArrayElement(TVarType T) {
  switch (T) {
    case varSmallint:
    case varInteger:
    case varSingle:
    case varDouble:
    case varCurrency:
    case varDate:
    case varOleStr:
    case varBoolean:
    case varVariant:
    case varShortInt:
    case varByte:
    case varWord:
    case varLongWord:
    case varInt64:
    case varString:
      return true;
    default:
      return false;
  }
}

// The value a new element of a typed array starts with.
Variant ZeroOf(TVarType T) {
  // Elements of varVariant arrays start empty; string types start as a converted empty string, and
  // all others as a converted integer 0.
  if (T == varVariant) return Variant();
  if (T == varString || T == varOleStr) return VarAsType(Variant(""), T);
  return VarAsType(Variant(Integer{0}), T);
}

// What is stored when Value is written into an array of ElementType.
Variant ForElement(const Variant& Value, TVarType ElementType) {
  // varVariant arrays store any value as given; typed arrays convert on every write, through
  // PutElement and ElementRef alike.
  if (ElementType == varVariant) return Value;
  return VarAsType(Value, ElementType);
}

}  // namespace

Variant::Variant() noexcept = default;
// True is stored as 1 and false as 0 in the integer field.
Variant::Variant(bool Value) noexcept : FType(varBoolean), FInt(Value ? 1 : 0) {}
Variant::Variant(char Value) : FType(varString), FStr(1, Value) {}
Variant::Variant(TVarType Type, Int64 Value) noexcept : FType(Type), FInt(Value) {}
Variant::Variant(Single Value) noexcept : FType(varSingle), FFloat(Value) {}
Variant::Variant(Double Value) noexcept : FType(varDouble), FFloat(Value) {}
// Extended is narrowed to Double and tagged varDouble, so any extra precision is lost.
Variant::Variant(Extended Value) noexcept : FType(varDouble), FFloat(static_cast<Double>(Value)) {}
// Currency is held as its scaled integer.
Variant::Variant(Currency Value) noexcept : FType(varCurrency), FInt(Value.Scaled()) {}
// A null pointer gives an empty string.
Variant::Variant(const char* Value) : FType(varString), FStr(Value ? Value : "") {}
Variant::Variant(std::string Value) noexcept : FType(varString), FStr(std::move(Value)) {}

// Unsigned values above the Int64 maximum cannot be held in the integer field and throw.
void Variant::CheckUnsigned64(unsigned long long Value) {
  if (Value > static_cast<unsigned long long>(std::numeric_limits<Int64>::max()))
    throw EVariantError("Variant overflow");
}

Variant::Variant(const Variant& Other) : FType(Other.FType), FInt(Other.FInt), FFloat(Other.FFloat), FStr(Other.FStr) {
  // The array is copied deeply, so the copy's elements are independent of the source's.
  if (Other.FArray) FArray = std::make_unique<detail::VariantArrayData>(*Other.FArray);
}

Variant::Variant(Variant&& Other) noexcept
    : FType(Other.FType),
      FInt(Other.FInt),
      FFloat(Other.FFloat),
      FStr(std::move(Other.FStr)),
      FArray(std::move(Other.FArray)) {
  // The moved-from variant is left empty.
  Other.FType = varEmpty;
  Other.FInt = 0;
}

// Copy first, then swap: the source may be an element of this very variant's array.
Variant& Variant::operator=(const Variant& Other) {
  if (this != &Other) {
    Variant Copy(Other);
    *this = std::move(Copy);
  }
  return *this;
}

Variant& Variant::operator=(Variant&& Other) noexcept {
  if (this != &Other) {
    auto Keep = std::move(FArray);  // Other may live inside the array being replaced
    FType = Other.FType;
    FInt = Other.FInt;
    FFloat = Other.FFloat;
    FStr = std::move(Other.FStr);
    // The old array, held in Keep, is destroyed only when this function returns, after Other's
    // fields have been taken.
    FArray = std::move(Other.FArray);
    Other.FType = varEmpty;
    Other.FInt = 0;
  }
  return *this;
}

Variant::~Variant() = default;

// Only for one-dimensional arrays: FlatIndex throws for any other number of dimensions.
const Variant& Variant::operator[](Integer Index) const {
  const auto& A = ArrayOf(FArray);
  return A.Items[FlatIndex(A, &Index, 1)];
}

// Returns a proxy so that assignment through it converts to the element type, as PutElement does.
Variant::ElementRef Variant::operator[](Integer Index) {
  auto& A = ArrayOf(FArray);
  return ElementRef(&A.Items[FlatIndex(A, &Index, 1)], A.ElementType);
}

const Variant& Variant::GetElement(const std::vector<Integer>& Indices) const {
  const auto& A = ArrayOf(FArray);
  return A.Items[FlatIndex(A, Indices.data(), Indices.size())];
}

void Variant::PutElement(const std::vector<Integer>& Indices, const Variant& Value) {
  auto& A = ArrayOf(FArray);
  Variant& Slot = A.Items[FlatIndex(A, Indices.data(), Indices.size())];
  // The value is converted before the slot is overwritten, so if conversion throws, the old
  // element stays.
  Slot = ForElement(Value, A.ElementType);
}

const Variant::ElementRef& Variant::ElementRef::operator=(const Variant& NewValue) const {
  *FElement = ForElement(NewValue, FElementType);
  return *this;
}

Variant Null() { return VariantAccess::MakeInt(varNull, 0); }
Variant Unassigned() { return Variant(); }

TVarType VarType(const Variant& V) { return V.Type(); }
bool VarIsNull(const Variant& V) { return V.Type() == varNull; }
bool VarIsEmpty(const Variant& V) { return V.Type() == varEmpty; }
// Tests the varArray flag bit, which VarArrayCreate combines with the element type.
bool VarIsArray(const Variant& V) { return (V.Type() & varArray) != 0; }

Variant VarFromDateTime(Double DateTime) { return VariantAccess::MakeFloat(varDate, DateTime); }

Variant VarArrayCreate(const std::vector<Integer>& Bounds, TVarType ElementType) {
  // Bounds holds a low and a high per dimension: {0, 9, 1, 3} makes 10 × 3 = 30 elements.
  if (Bounds.empty() || Bounds.size() % 2 != 0 || !CanBeArrayElement(ElementType)) throw EVariantError(kCannotCreate);
  auto Data = std::make_unique<detail::VariantArrayData>();
  Data->ElementType = ElementType;
  Int64 Count = 1;
  for (std::size_t I = 0; I < Bounds.size(); I += 2) {
    const Int64 Extent = static_cast<Int64>(Bounds[I + 1]) - Bounds[I] + 1;
    // High = Low - 1 gives an extent of 0 and an empty array; a lower high bound is refused.
    if (Extent < 0) throw EVariantError(kCannotCreate);
    Count *= Extent;
    // The element count is capped at Integer's maximum and checked after each dimension.
    if (Count > std::numeric_limits<Integer>::max()) throw EVariantError(kCannotCreate);
    Data->Bounds.emplace_back(Bounds[I], Bounds[I + 1]);
  }
  try {
    // Every element starts as ZeroOf the element type; an allocation failure is reported as
    // EOutOfMemory.
    Data->Items.assign(static_cast<std::size_t>(Count), ZeroOf(ElementType));
  } catch (const std::bad_alloc&) {
    throw EOutOfMemory("Out of memory");
  }
  Variant R = VariantAccess::MakeInt(static_cast<TVarType>(varArray | ElementType), 0);
  VariantAccess::SetArray(R, std::move(Data));
  return R;
}

Variant VarArrayCreate(Integer Low, Integer High, TVarType ElementType) {
  return VarArrayCreate(std::vector<Integer>{Low, High}, ElementType);
}

Variant VarArrayOf(const std::vector<Variant>& Values) {
  // A 0-based varVariant array; an empty vector gives bounds 0..-1 and no elements.
  Variant R = VarArrayCreate(0, static_cast<Integer>(Values.size()) - 1, varVariant);
  // Written through ElementRef; in a varVariant array each value is stored unconverted.
  for (std::size_t I = 0; I < Values.size(); ++I) R[static_cast<Integer>(I)] = Values[I];
  return R;
}

// Gives 0 for a variant that holds no array.
Integer VarArrayDimCount(const Variant& V) {
  const auto* A = VariantAccess::Array(V);
  return A ? static_cast<Integer>(A->Bounds.size()) : 0;
}

namespace {
const std::pair<Integer, Integer>& BoundsOf(const Variant& V, Integer Dim) {
  const auto* A = VariantAccess::Array(V);
  if (!A) throw EVariantError(kNotAnArray);
  // Dim is 1-based: 1 is the first pair given to VarArrayCreate.
  if (Dim < 1 || static_cast<std::size_t>(Dim) > A->Bounds.size()) throw EVariantError(kBadIndex);
  return A->Bounds[static_cast<std::size_t>(Dim) - 1];
}
}  // namespace

Integer VarArrayLowBound(const Variant& V, Integer Dim) { return BoundsOf(V, Dim).first; }
Integer VarArrayHighBound(const Variant& V, Integer Dim) { return BoundsOf(V, Dim).second; }

// Returns a copy of the element, arrays included.
Variant VarArrayGet(const Variant& A, const std::vector<Integer>& Indices) { return A.GetElement(Indices); }
void VarArrayPut(Variant& A, const Variant& Value, const std::vector<Integer>& Indices) {
  A.PutElement(Indices, Value);
}

}  // namespace vyr
