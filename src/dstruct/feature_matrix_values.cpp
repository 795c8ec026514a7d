// The feature matrix: typed reads and writes of values, checked against the feature's kind.
#include <initializer_list>

#include "dstruct/number_prefix.h"
#include "vyrkestrum/dstruct/feature_matrix.h"
#include "vyrkestrum/foundation/errors.h"
#include "vyrkestrum/host/charcase.h"
#include "vyrkestrum/host/convert.h"
#include "vyrkestrum/strings/truth_values.h"

namespace vyr {
namespace {

// Non-empty; a digit, "+" or "-" first; digits after it; a lone sign is no integer.
bool IsIntegerText(const std::string& S) {
  if (S.empty()) return false;
  const char first = S[0];
  // A digit may stand first, or a sign followed by at least one more character, so "-" and "+" are
  // refused while "-5" and "007" pass; the loop then demands digits only, so blanks anywhere are
  // refused.
  if (!(first >= '0' && first <= '9') && !((first == '+' || first == '-') && S.size() > 1)) return false;
  for (size_t i = 1; i < S.size(); ++i)
    if (S[i] < '0' || S[i] > '9') return false;
  return true;
}

bool IsTriStateText(const std::string& S) {
  // An empty text counts as a tri-state value, and "TRUE" or "False" pass because the comparison
  // is made on the lower-cased text.
  if (S.empty()) return true;
  const std::string lower = LowerCase(S);
  return lower == "true" || lower == "false";
}

std::string ValueError(const std::string& Value, const char* Ending) {
  return "feature value \"" + Value + "\" " + Ending;
}

}  // namespace

// Raises EVYRDStructError through RaiseComponentError with this matrix as the component; each
// check below ends its method at this call.
void TFeatureMatrix::Fail(const std::string& text) const { RaiseComponentError<EVYRDStructError>(*this, text); }

// ---- Reads ----

Int64 TFeatureMatrix::GetFeatValInt(Integer f, Integer o) const {
  // An index out of range gives 0 and raises nothing, so a returned 0 may also mean a missing
  // cell.
  if (!FeatInRange(f) || !ObjInRange(o)) return 0;
  const std::string& text = Cell(f, o);
  // An empty cell fails here too, since IsIntegerText refuses the empty text.
  if (!IsIntegerText(text)) Fail("feature is not an integer");
  return StrToInt64(text);
}

Double TFeatureMatrix::GetFeatValDouble(Integer f, Integer o) const {
  if (!FeatInRange(f) || !ObjInRange(o)) return 0.0;
  const std::string& text = Cell(f, o);
  // StartsWithNumber looks only at the start of the text; TryStrToFloat then judges the whole
  // text.
  if (!detail::StartsWithNumber(text)) Fail("feature is not a floating point number");
  Double value;
  if (TryStrToFloat(text, value)) return value;
  StrToFloat(text);  // raises the conversion error for a text that is no number as a whole
  throw EConvertError("'" + text + "' is not a valid floating point value");  // beyond Double
}

TTriState TFeatureMatrix::GetFeatValTriState(Integer f, Integer o) const {
  if (!FeatInRange(f) || !ObjInRange(o)) return tsUndefined;
  const std::string& text = Cell(f, o);
  if (!IsTriStateText(text)) Fail("feature is not a tri-state value");
  return StrToTriState(text);
}

std::string TFeatureMatrix::GetFeatValStr(Integer f, Integer o) const {
  if (!FeatInRange(f) || !ObjInRange(o)) return std::string();
  // Only an undefined feature refuses the read; every other kind returns the stored text as it is.
  if (KindOf(f) == fkUndefined) Fail("feature " + IntToStr(f) + " is undefined");
  return Cell(f, o);
}

// ---- Writes ----

namespace {
// One bit per kind, at the kind's value: with fkInteger 1, fkDouble 2 and fkString 3, {fkInteger,
// fkDouble, fkString} gives 2 + 4 + 8 = 14.
constexpr unsigned KindSet(std::initializer_list<TFeatKind> Kinds) {
  unsigned set = 0;
  for (const TFeatKind k : Kinds) set |= 1u << k;
  return set;
}
}  // namespace

void TFeatureMatrix::StoreTyped(Integer f, Integer o, unsigned kinds, const char* refusal, std::string text) {
  if (!FeatInRange(f) || !ObjInRange(o)) return;
  const TFeatKind kind = KindOf(f);  // a kind set through the public field may be any byte
  // The range test stands first so that the shift 1u << kind is evaluated only for a kind up to
  // fkTriState.
  if (kind > fkTriState || !(kinds & (1u << kind))) Fail(refusal);
  Cell(f, o) = std::move(text);
  Changed();
}

void TFeatureMatrix::SetFeatValint(Integer f, Integer o, Int64 value) {
  // An integer is also accepted by double and string features; every kind stores it as its decimal
  // text.
  StoreTyped(f, o, KindSet({fkInteger, fkDouble, fkString}), "feature is not of numeric or string type",
             IntToStr(value));
}

void TFeatureMatrix::SetFeatValDouble(Integer f, Integer o, Double value) {
  StoreTyped(f, o, KindSet({fkDouble, fkString}), "feature is not a floating point or string type", FloatToStr(value));
}

void TFeatureMatrix::SetFeatValTriState(Integer f, Integer o, TTriState value) {
  StoreTyped(f, o, KindSet({fkTriState, fkString}), "feature is not a tri-state or string type",
             TriStateToStr(value, 0));
}

// emptyNumbers decides whether an empty text passes for integer and double features: SetFeatValStr
// passes true so that a single cell can be emptied, Fill passes false so that a whole feature
// cannot be emptied as a number. Tri-state features take the empty text either way.
void TFeatureMatrix::CheckText(Integer f, const std::string& value, bool emptyNumbers) const {
  const bool empty = value.empty();
  switch (KindOf(f)) {
    case fkUndefined:
      Fail("feature " + IntToStr(f) + " is undefined");
    case fkInteger:
      if ((empty && !emptyNumbers) || (!empty && !IsIntegerText(value)))
        Fail(ValueError(value, "is not a valid integer number"));
      break;
    case fkDouble:
      if ((empty && !emptyNumbers) || (!empty && !detail::StartsWithNumber(value)))
        Fail(ValueError(value, "is not a valid floating point number"));
      break;
    case fkTriState:
      if (!IsTriStateText(value)) Fail(ValueError(value, "is not a valid tri-state value"));
      break;
    default:  // fkString takes any text
      break;
  }
}

void TFeatureMatrix::SetFeatValStr(Integer f, Integer o, const std::string& value) {
  if (!FeatInRange(f) || !ObjInRange(o)) return;
  CheckText(f, value, true);
  Cell(f, o) = value;
  Changed();
}

// ---- Fill ----

void TFeatureMatrix::StoreAll(Integer f, const std::string& value) {
  // No range check here: each caller tests FeatInRange(f) before calling.
  for (std::string& cell : FValues[static_cast<size_t>(f - 1)]) cell = value;
  Changed();
}

Boolean TFeatureMatrix::Fill(Integer f, const std::string& value) {
  if (!FeatInRange(f)) return false;
  CheckText(f, value, false);
  StoreAll(f, value);
  return true;
}

Boolean TFeatureMatrix::Fill(Integer f, Int64 value) {
  if (!FeatInRange(f)) return false;
  // Unlike SetFeatValint, which also accepts double and string features, filling with a number
  // demands the exact kind.
  if (KindOf(f) != fkInteger) Fail("feature " + IntToStr(f) + " is not an integer number");
  StoreAll(f, IntToStr(value));
  return true;
}

Boolean TFeatureMatrix::Fill(Integer f, Double value) {
  if (!FeatInRange(f)) return false;
  if (KindOf(f) != fkDouble) Fail("feature " + IntToStr(f) + " is not floating point number");
  StoreAll(f, FloatToStr(value));
  return true;
}

Boolean TFeatureMatrix::Fill(Integer f, TTriState value) {
  if (!FeatInRange(f)) return false;
  if (KindOf(f) != fkTriState) Fail("feature " + IntToStr(f) + " is not a tri-state value");
  StoreAll(f, TriStateToStr(value, 0));
  return true;
}

}  // namespace vyr
