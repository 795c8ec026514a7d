// Readable text of variants and of value lists, for logs, reports and parameter files.
// See docs/strings-variant-text.md.
#pragma once
#include <concepts>
#include <initializer_list>
#include <string>
#include <vector>

#include "vyrkestrum/foundation/types.h"
#include "vyrkestrum/host/export.h"
#include "vyrkestrum/host/types.h"
#include "vyrkestrum/host/variant.h"

namespace vyr {

// A scalar variant as text ("NULL", decimal integers, 12-character exponential reals, "TRUE"/
// "FALSE", strings, "(unknown type: N)"), or a variant array nested up to three levels deep as a
// table of at most 12 columns, 10 rows and 3 layers under a header naming the bounds
// ("Array[0,4][1,3]:"). Errors of the variant access and of the conversion to a 32-bit integer
// (EVariantError) pass through.
VYR_API std::string ConvertVariant(const Variant& v);

// Comma-separated lists: "[" when brackets is true, the first maxnum values (all when
// maxnum <= 0), "..." when some were left out, then "]" or nothing; trailcomma adds a ",".
// Integers 1, 2, 3 give "[1,2,3]" or "1,2,3"; with maxnum 2 "[1,2,...]"; none give "[]" or "".

// Integers in decimal (TIntArray and any open array of Integer).
VYR_API std::string CreateParList(const TIntArray& values, Boolean trailcomma, Integer maxnum, Boolean brackets);
// Colours by ObtainColorName when colornames is true, else by ColorToHexStr.
VYR_API std::string CreateParList(const std::vector<TColor>& values, Boolean trailcomma, Integer maxnum, Boolean brackets,
                          Boolean colornames);
// Reals by AutoFormatData(x, sigdig) (TDoubleArray and any open array of Double).
VYR_API std::string CreateParList(const TDoubleArray& values, Boolean trailcomma, Integer maxnum, Integer sigdig,
                          Boolean brackets);

// The truth-value lists behind the two CreateParList templates below (exported, as the
// templates expand in the caller's code).
VYR_API std::string BoolParList(const std::vector<bool>& values, Boolean trailcomma, Integer maxnum, Boolean brackets);
VYR_API std::string BoolParList(const TBoolArray& values, Boolean trailcomma, Integer maxnum, Boolean brackets);

// Truth values as "TRUE"/"FALSE": a TBoolArray, a std::vector<bool> or a braced list of bools.
// These two are templates so that a braced list of integers still finds the Integer form.
template <class V>
requires std::same_as<V, TBoolArray> || std::same_as<V, std::vector<bool>> std::string CreateParList(const V& values,
                                                                                                     Boolean trailcomma,
                                                                                                     Integer maxnum,
                                                                                                     Boolean brackets) {
  return BoolParList(values, trailcomma, maxnum, brackets);
}
template <class B>
requires std::same_as<B, bool> std::string CreateParList(std::initializer_list<B> values, Boolean trailcomma,
                                                         Integer maxnum, Boolean brackets) {
  return BoolParList(std::vector<bool>(values), trailcomma, maxnum, brackets);
}

}  // namespace vyr
