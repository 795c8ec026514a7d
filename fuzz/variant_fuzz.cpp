// Variant conversions of texts (and of what those conversions give) into every type code, and
// variant arrays with arbitrary bounds, element types and indexes.
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "vyrkestrum/host/convert.h"
#include "vyrkestrum/host/variant.h"

using namespace vyr;
using vyr::fuzz::Quoted;

namespace {

constexpr TVarType kTypes[] = {varEmpty,    varNull, varSmallint, varInteger, varSingle,  varDouble,
                               varCurrency, varDate, varOleStr,   varBoolean, varVariant, varShortInt,
                               varByte,     varWord, varLongWord, varInt64,   varString};

TVarType SomeType(FuzzedDataProvider& in) {
  return in.ConsumeBool() ? in.PickValueInArray(kTypes) : in.ConsumeIntegral<TVarType>();
}

// Everything a caller can do with a scalar variant: none of it may fail other than by a
// conversion error.
void UseScalar(const Variant& V) {
  std::ostringstream printed;
  printed << V;
  try {
    (void)VarToStr(V);
  } catch (const EVariantError&) {
  }
  try {
    (void)static_cast<Integer>(V);
  } catch (const EVariantError&) {
  }
  try {
    (void)static_cast<Int64>(V);
  } catch (const EVariantError&) {
  }
  try {
    (void)static_cast<Single>(V);
  } catch (const EVariantError&) {
  }
  try {
    (void)static_cast<Double>(V);
  } catch (const EVariantError&) {
  }
  try {
    (void)static_cast<Boolean>(V);
  } catch (const EVariantError&) {
  }
  try {
    (void)static_cast<Currency>(V);
  } catch (const EVariantError&) {
  }
  (void)(V == V);
}

void TextConversions(FuzzedDataProvider& in) {
  const Char separator = in.ConsumeIntegral<char>();
  try {
    SetDecimalSeparator(separator);
  } catch (const EConvertError&) {
  }
  const TVarType extra = SomeType(in);
  const std::string text = in.ConsumeRemainingBytesAsString();
  const Variant v(text);
  UseScalar(v);
  // An integer text converts to exactly that integer (and a decimal one equals it: a hexadecimal
  // text has no Double form, which the comparison of a text with a number goes through).
  Int64 expected = 0;
  if (TryStrToInt64(text, expected)) {
    FUZZ_CHECK(static_cast<Int64>(v) == expected, Quoted(text));
    if (text.find_first_of("$xX") == std::string::npos) FUZZ_CHECK(v == Variant(expected), Quoted(text));
  }
  std::vector<TVarType> targets(std::begin(kTypes), std::end(kTypes));
  targets.push_back(extra);
  for (const TVarType t : targets) {
    try {
      const Variant converted = VarAsType(v, t);
      FUZZ_CHECK(t == varVariant || converted.Type() == t, Quoted(text) + " as " + VarTypeAsText(t));
      UseScalar(converted);
      // The converted value converts back to a text and again to its own type.
      if (t != varEmpty && t != varNull) {
        const Variant again = VarAsType(Variant(VarToStr(converted)), t);
        UseScalar(again);
      }
    } catch (const EVariantError&) {
    } catch (const EConvertError&) {
    }
  }
  SetDecimalSeparator('.');
}

void Arrays(FuzzedDataProvider& in) {
  std::vector<Integer> bounds(in.ConsumeIntegralInRange<size_t>(0, 7));
  for (auto& b : bounds) b = in.ConsumeBool() ? in.ConsumeIntegralInRange(-5, 5) : in.ConsumeIntegral<Integer>();
  const TVarType type = SomeType(in);
  // The element count, and whether some dimension is reversed or the count passes the Integer
  // range on the way (documented errors).
  bool bad = bounds.empty() || bounds.size() % 2 != 0;
  long double count = 1;
  for (size_t i = 0; i + 1 < bounds.size(); i += 2) {
    const long double extent = static_cast<long double>(bounds[i + 1]) - bounds[i] + 1;
    if (extent < 0) bad = true;
    count *= extent;
  }
  if (!bad && count > 4096) {
    if (count <= INT32_MAX) return;  // a legitimately large array: nothing to learn from it
    bad = true;
  }
  Variant a;
  try {
    a = VarArrayCreate(bounds, type);
  } catch (const EVariantError&) {
    return;  // also right for a valid shape with an element type that cannot make an array
  }
  FUZZ_CHECK(!bad, "an array was created from bad bounds");
  const Integer dims = VarArrayDimCount(a);
  FUZZ_CHECK(static_cast<size_t>(dims) * 2 == bounds.size(), "dimension count");
  for (Integer d = 1; d <= dims; ++d)
    FUZZ_CHECK(VarArrayLowBound(a, d) == bounds[2 * d - 2] && VarArrayHighBound(a, d) == bounds[2 * d - 1], "bounds");
  try {
    (void)VarArrayLowBound(a, fuzz::SmallOrAnyInteger(in, 10));
  } catch (const EVariantError&) {
  }
  // Reads and writes at arbitrary indexes: out-of-range ones must raise, in-range ones work.
  // A copy of the array itself goes in at most twice: each one doubles what the array holds.
  int nested = 0;
  while (in.remaining_bytes() > 0) {
    std::vector<Integer> index(in.ConsumeIntegralInRange<size_t>(0, 4));
    bool inside = index.size() == static_cast<size_t>(dims);
    for (size_t d = 0; d < index.size(); ++d) {
      index[d] = in.ConsumeBool() ? in.ConsumeIntegralInRange(-6, 6) : in.ConsumeIntegral<Integer>();
      if (d < static_cast<size_t>(dims) && (index[d] < bounds[2 * d] || index[d] > bounds[2 * d + 1])) inside = false;
    }
    const std::string text = fuzz::Text(in, 16);
    try {
      const bool nest = in.ConsumeBool() && nested < 2;
      nested += nest;
      VarArrayPut(a, nest ? Variant(a) : Variant(text), index);
      FUZZ_CHECK(inside, "write outside the bounds");
      UseScalar(VarArrayGet(a, index).Type() & varArray ? Variant() : VarArrayGet(a, index));
    } catch (const EVariantError&) {
    } catch (const EConvertError&) {
    }
    try {
      (void)a[index.empty() ? 0 : index[0]];
      FUZZ_CHECK(dims == 1, "one index into an array of several dimensions");
    } catch (const EVariantError&) {
    }
  }
  const Variant copy(a);
  (void)(copy == a);  // not always true: a not-a-number element equals nothing
  std::ostringstream printed;
  printed << a;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  FuzzedDataProvider in(Data, Size);
  if (in.ConsumeBool())
    TextConversions(in);
  else
    Arrays(in);
  return 0;
}
