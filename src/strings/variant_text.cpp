// Readable text of variants (scalars and nested arrays) and comma-separated value lists.
#include "vyrkestrum/strings/variant_text.h"

#include <algorithm>

#include "host/variant/variant_kinds.h"
#include "vyrkestrum/colours/color_names.h"
#include "vyrkestrum/host/convert.h"
#include "vyrkestrum/strings/number_format.h"
#include "vyrkestrum/strings/truth_values.h"

namespace vyr {

namespace {

// The most columns, rows and layers that are written out for a nested array.
constexpr Int64 kMaxColumns = 12;
constexpr Int64 kMaxRows = 10;
constexpr Int64 kMaxLayers = 3;
const char* const kLineEnd = "\r\n";

std::string ScalarText(const Variant& v) {
  const TVarType code = VarType(v) & varTypeMask;
  if (detail::IsIntegerVarType(code)) return IntToStr(static_cast<Integer>(v));
  // IsIntegerVarType is tested before IsFloatVarType, and the kinds the switch does not list are
  // written with their numeric code.
  if (detail::IsFloatVarType(code)) return strff(static_cast<Double>(v), 12, -2);
  switch (code) {
    case varNull:
      return "NULL";
    case varBoolean:
      return BoolToStr(static_cast<Boolean>(v), 0);
    case varString:
      return static_cast<std::string>(v);
    default:
      return "(unknown type: " + IntToStr(static_cast<Integer>(code)) + ")";
  }
}

// One level of a nested array: its bounds and how far the table goes along it.
struct Level {
  Integer Lo = 0;
  Integer Hi = -1;
  // With the defaults Lo 0, Hi -1 and Shown -1, the level has no elements to write.
  Int64 Shown = -1;  // last index written
  bool Cut = false;  // more elements than written

  Level() = default;
  // Shown is Lo+Limit-1 capped at Hi. For Lo 0, Hi 20 and Limit 12, Shown is 11 and Cut is true.
  // Int64 keeps Lo+Limit from overflowing.
  Level(const Variant& A, Int64 Limit)
      : Lo(VarArrayLowBound(A, 1)),
        Hi(VarArrayHighBound(A, 1)),
        Shown(std::min<Int64>(Hi, Lo + Limit - 1)),
        Cut(Hi > Lo + Limit - 1) {}

  std::string Header() const { return '[' + IntToStr(Lo) + ',' + IntToStr(Hi) + ']'; }
};

// Removes the ',' after the last value of a row.
void DropFinalComma(std::string& Out) {
  if (!Out.empty() && Out.back() == ',') Out.pop_back();
}

// Rows Rows.Lo.. of the columns, each element fetched by Element(c, r).
template <class ElementOf>
void AppendRows(std::string& Out, const Level& Cols, const Level& Rows, ElementOf Element) {
  // Writes one text line per row, holding that row's value in each shown column separated by
  // commas, with "..." when columns were cut.
  for (Int64 r = Rows.Lo; r <= Rows.Shown; ++r) {
    for (Int64 c = Cols.Lo; c <= Cols.Shown; ++c)
      Out.append(ScalarText(Element(static_cast<Integer>(c), static_cast<Integer>(r)))).push_back(',');
    DropFinalComma(Out);
    if (Cols.Cut) Out += "...";
    Out += kLineEnd;
  }
}

std::string ArrayText(const Variant& v) {
  const Level cols(v, kMaxColumns);
  // A high bound below 0 gives "undefined array".
  if (cols.Hi < 0) return "undefined array";
  // The first element of each level decides the depth and the bounds of the whole level.
  const Variant& first = v[cols.Lo];
  Level rows, layers;
  int depth = 1;
  if (VarIsArray(first)) {
    depth = 2;
    rows = Level(first, kMaxRows);
    // The third level is detected from the first row element of the first column.
    if (VarIsArray(first[rows.Lo])) {
      depth = 3;
      layers = Level(first[rows.Lo], kMaxLayers);
    }
  }

  // For a 3 by 2 array this gives "Array[0,2][0,1]:".
  std::string out = "Array" + cols.Header();
  if (depth >= 2) out += rows.Header();
  if (depth == 3) out += layers.Header();
  out.append(":").append(kLineEnd);

  if (depth == 1) {
    for (Int64 c = cols.Lo; c <= cols.Shown; ++c) {
      const Variant& e = v[static_cast<Integer>(c)];
      // An element whose type is exactly varVariant writes neither text nor a comma.
      if (VarType(e) != varVariant) out.append(ScalarText(e)).push_back(',');
    }
    DropFinalComma(out);
    if (cols.Cut) out += "...";
  } else if (depth == 2) {
    // The outer index is the column, so row r of column c is v[c][r].
    AppendRows(out, cols, rows, [&v](Integer c, Integer r) -> const Variant& { return v[c][r]; });
    if (rows.Cut) out += " ......";
  } else {
    // Each layer is a block under its own "layer n:" heading.
    for (Int64 l = layers.Lo; l <= layers.Shown; ++l) {
      const auto layer = static_cast<Integer>(l);
      out.append("layer ").append(IntToStr(layer)).append(":").append(kLineEnd);
      AppendRows(out, cols, rows, [&v, layer](Integer c, Integer r) -> const Variant& { return v[c][r][layer]; });
      if (rows.Cut) out.append(" ......").append(kLineEnd);
    }
    if (layers.Cut) out += " ... more layers";
  }
  return out;
}

// "[" or "", the first maxnum texts (all for maxnum <= 0) each followed by ",", "...," when
// values were left out, the final "," turned into "]" or dropped, and a trailing "," on demand.
template <class TextOf>
std::string ParList(size_t Count, Boolean trailcomma, Integer maxnum, Boolean brackets, TextOf Text) {
  // maxnum of 0 or less writes all values.
  const size_t n = maxnum > 0 ? std::min(Count, static_cast<size_t>(maxnum)) : Count;
  std::string out = brackets ? "[" : "";
  // The comma gives the next step a character to replace, so an empty list yields "[]" with
  // brackets and "" without.
  if (n == 0) out += ',';
  for (size_t i = 0; i < n; ++i) out.append(Text(i)).push_back(',');
  if (n < Count) out += "...,";
  // The last character is always ',' at this point. For values 1,2,3 with maxnum 2 and brackets,
  // the result is "[1,2,...]".
  if (brackets)
    out.back() = ']';
  else
    out.pop_back();
  if (trailcomma) out += ',';
  return out;
}

template <class Bools>
std::string TruthList(const Bools& values, Boolean trailcomma, Integer maxnum, Boolean brackets) {
  // Each value is written in BoolToStr style 0, "TRUE" or "FALSE".
  return ParList(values.size(), trailcomma, maxnum, brackets, [&values](size_t i) { return BoolToStr(values[i], 0); });
}

}  // namespace

// The varArray bit of the type decides between the table text and a single value.
std::string ConvertVariant(const Variant& v) { return (VarType(v) & varArray) != 0 ? ArrayText(v) : ScalarText(v); }

std::string CreateParList(const TIntArray& values, Boolean trailcomma, Integer maxnum, Boolean brackets) {
  return ParList(values.size(), trailcomma, maxnum, brackets, [&values](size_t i) { return IntToStr(values[i]); });
}

std::string CreateParList(const std::vector<TColor>& values, Boolean trailcomma, Integer maxnum, Boolean brackets,
                          Boolean colornames) {
  return ParList(values.size(), trailcomma, maxnum, brackets, [&values, colornames](size_t i) {
    // colornames picks the colour's name over its hex text.
    return colornames ? ObtainColorName(values[i]) : ColorToHexStr(values[i]);
  });
}

std::string CreateParList(const TDoubleArray& values, Boolean trailcomma, Integer maxnum, Integer sigdig,
                          Boolean brackets) {
  return ParList(values.size(), trailcomma, maxnum, brackets,
                 [&values, sigdig](size_t i) { return AutoFormatData(values[i], sigdig); });
}

std::string BoolParList(const std::vector<bool>& values, Boolean trailcomma, Integer maxnum, Boolean brackets) {
  return TruthList(values, trailcomma, maxnum, brackets);
}

std::string BoolParList(const TBoolArray& values, Boolean trailcomma, Integer maxnum, Boolean brackets) {
  return TruthList(values, trailcomma, maxnum, brackets);
}

}  // namespace vyr
