// Private parts of Variant shared by its source files: the array storage and access to the
// private fields.
#pragma once
#include <utility>
#include <vector>

#include "vyrkestrum/host/variant.h"

namespace vyr {

namespace detail {

// Elements in row-major order (the last index runs fastest); one (Low, High) pair per dimension.
struct VariantArrayData {
  TVarType ElementType = varVariant;
  std::vector<std::pair<Integer, Integer>> Bounds;
  std::vector<Variant> Items;
};

}  // namespace detail

struct VariantAccess {
  static Int64 Int(const Variant& V) { return V.FInt; }
  static Double Float(const Variant& V) { return V.FFloat; }
  static const std::string& Str(const Variant& V) { return V.FStr; }
  static const detail::VariantArrayData* Array(const Variant& V) { return V.FArray.get(); }
  static Variant MakeInt(TVarType Type, Int64 Value) { return Variant(Type, Value); }
  static Variant MakeFloat(TVarType Type, Double Value) {
    Variant R(Value);
    R.FType = Type;
    return R;
  }
  static void SetArray(Variant& V, std::unique_ptr<detail::VariantArrayData> A) { V.FArray = std::move(A); }
  static Variant MakeString(TVarType Type, std::string Value) {
    Variant R(std::move(Value));
    R.FType = Type;
    return R;
  }
};

}  // namespace vyr
