// Groups of variant type codes that several readers of variants treat alike.
#pragma once
#include "vyrkestrum/host/variant.h"

namespace vyr::detail {

// The codes of whole numbers of every width, signed or not.
constexpr bool IsIntegerVarType(TVarType T) {
  switch (T) {
    case varSmallint:
    case varInteger:
    case varShortInt:
    case varByte:
    case varWord:
    case varLongWord:
    case varInt64:
      return true;
    default:
      return false;
  }
}

// The codes of binary floating-point numbers.
constexpr bool IsFloatVarType(TVarType T) { return T == varSingle || T == varDouble; }

}  // namespace vyr::detail
