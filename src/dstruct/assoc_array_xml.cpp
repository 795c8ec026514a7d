// The XML form of TAssocArray: one <assocarray> element holding one <entry> per entry with its
// key, its variant type and its value; arrays hold their elements as <v1>, nested ones as <v2>...
// (one name per depth, since the tag reader ends an element at the first closing tag of its
// name). Texts are escaped, so that any key or string reads back byte for byte.
#include <charconv>
#include <cmath>
#include <limits>

#include "dstruct/xml_text.h"
#include "streams/attribute_scanner.h"
#include "vyrkestrum/dstruct/assoc_array.h"
#include "vyrkestrum/host/charcase.h"
#include "vyrkestrum/host/convert.h"
#include "vyrkestrum/streams/xml_tags.h"

namespace vyr {
namespace {

using detail::XmlEscaped;
using detail::XmlUnescaped;

// Depth 0 is an entry, so the deepest element tag that can be read is v32.
constexpr int MaxDepth = 32;  // arrays nested deeper are refused when read

struct TypeName {
  TVarType Code;
  const char* Name;
};
// One row per supported variant type; the same names serve writing through NameOfType and reading
// through TypeOfName.
constexpr TypeName TypeNames[] = {
    {varEmpty, "empty"},   {varNull, "null"},       {varSmallint, "smallint"}, {varInteger, "integer"},
    {varSingle, "single"}, {varDouble, "double"},   {varCurrency, "currency"}, {varDate, "date"},
    {varOleStr, "olestr"}, {varBoolean, "boolean"}, {varVariant, "variant"},   {varShortInt, "shortint"},
    {varByte, "byte"},     {varWord, "word"},       {varLongWord, "longword"}, {varInt64, "int64"},
    {varString, "string"},
};

// Types not in the table are written as "unknown", which TypeOfName does not match, so such an
// entry is refused when read back.
const char* NameOfType(TVarType Code) {
  for (const TypeName& t : TypeNames)
    if (t.Code == Code) return t.Name;
  return "unknown";
}

// Names match without regard to case, so "Integer" reads as varInteger.
bool TypeOfName(const std::string& Name, TVarType& Code) {
  for (const TypeName& t : TypeNames)
    if (SameText(Name, t.Name)) {
      Code = t.Code;
      return true;
    }
  return false;
}

// ---- Scalars ----

template <class T>
std::string ShortestText(T X) {
  // std::to_chars without a precision writes the shortest text that parses back to the same T; NaN
  // and the infinities get the spellings that ReadReal accepts.
  if (std::isnan(X)) return "NAN";
  if (std::isinf(X)) return X < 0 ? "-INF" : "INF";
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, X);
  return std::string(buf, r.ptr);
}

bool ReadReal(const std::string& S, Double& X) {
  // A decimal number is tried first; only after that are NAN, INF and -INF accepted, in any case.
  if (TryDecimalTextToFloat(S, X)) return true;
  const std::string upper = UpperCase(S);
  if (upper == "NAN")
    X = std::numeric_limits<Double>::quiet_NaN();
  else if (upper == "INF")
    X = std::numeric_limits<Double>::infinity();
  else if (upper == "-INF")
    X = -std::numeric_limits<Double>::infinity();
  else
    return false;
  return true;
}

std::string CurrencyText(Currency C) {
  // Scaled holds the value times 10000. Example: -12345 gives magnitude 12345, whole part 1,
  // fraction "2345", text "-1.2345"; 50 gives "0.0050". The negation is done unsigned so that the
  // most negative value does not overflow.
  const Int64 scaled = C.Scaled();
  const std::uint64_t magnitude =
      scaled < 0 ? 0 - static_cast<std::uint64_t>(scaled) : static_cast<std::uint64_t>(scaled);
  std::string fraction = std::to_string(magnitude % 10000);
  fraction.insert(0, 4 - fraction.size(), '0');
  std::string text = scaled < 0 ? "-" : "";
  return text.append(std::to_string(magnitude / 10000)).append(1, '.').append(fraction);
}

// "[-]digits[.d[d[d[d]]]]", exactly.
bool ReadCurrency(const std::string& S, Currency& C) {
  // The fraction is right-padded to four digits and joined to the whole part, so the whole text
  // parses as the scaled integer. Example: "12.5" becomes "125000"; "1.23456" is refused for its
  // five fraction digits.
  const size_t point = S.find('.');
  std::string digits = S.substr(0, point);
  if (point != std::string::npos) {
    const std::string fraction = S.substr(point + 1);
    if (fraction.empty() || fraction.size() > 4 || fraction.find_first_not_of("0123456789") != std::string::npos)
      return false;
    digits += fraction + std::string(4 - fraction.size(), '0');
  } else {
    digits += "0000";
  }
  const size_t first = digits[0] == '-' ? 1 : 0;
  // A lone sign or any non-digit after it is refused; values outside Int64 fail in TryStrToInt64.
  if (digits.size() == first || digits.find_first_not_of("0123456789", first) != std::string::npos) return false;
  Int64 scaled;
  if (!TryStrToInt64(digits, scaled)) return false;
  C = Currency::FromScaled(scaled);
  return true;
}

std::string ScalarText(const Variant& V) {
  switch (V.Type()) {
    // Empty and Null have no text, and ReadScalar requires the text to be empty for them.
    case varEmpty:
    case varNull:
      return std::string();
    case varSingle:
      return ShortestText(static_cast<Single>(V));
    case varDouble:
    // A date is written as its Double value.
    case varDate:
      return ShortestText(static_cast<Double>(V));
    case varCurrency:
      return CurrencyText(static_cast<Currency>(V));
    case varBoolean:
      return static_cast<Boolean>(V) ? "true" : "false";
    case varString:
    case varOleStr:
      return static_cast<std::string>(V);
    default:
      return IntToStr(static_cast<Int64>(V));  // the integer types
  }
}

// Parses through Int64 and refuses values outside T's range, so "300" is rejected as a byte and
// "-1" as a word.
template <class T>
bool IntegerOf(const std::string& S, Variant& V) {
  Int64 x;
  if (!TryStrToInt64(S, x) || x < std::numeric_limits<T>::min() || x > std::numeric_limits<T>::max()) return false;
  V = Variant(static_cast<T>(x));
  return true;
}

// Returns false when the text does not fit Type; varVariant and unlisted types also give false.
// Booleans accept true or false in any case.
bool ReadScalar(TVarType Type, const std::string& S, Variant& V) {
  Double x;
  switch (Type) {
    case varEmpty:
      V = Unassigned();
      return S.empty();
    case varNull:
      V = Null();
      return S.empty();
    case varSmallint:
      return IntegerOf<std::int16_t>(S, V);
    case varInteger:
      return IntegerOf<std::int32_t>(S, V);
    case varShortInt:
      return IntegerOf<std::int8_t>(S, V);
    case varByte:
      return IntegerOf<std::uint8_t>(S, V);
    case varWord:
      return IntegerOf<std::uint16_t>(S, V);
    case varLongWord:
      return IntegerOf<std::uint32_t>(S, V);
    case varInt64:
      return IntegerOf<std::int64_t>(S, V);
    case varSingle:
      if (!ReadReal(S, x)) return false;
      V = Variant(static_cast<Single>(x));
      return true;
    case varDouble:
    case varDate:
      if (!ReadReal(S, x)) return false;
      V = Type == varDate ? VarFromDateTime(x) : Variant(x);
      return true;
    case varCurrency: {
      Currency c;
      if (!ReadCurrency(S, c)) return false;
      V = Variant(c);
      return true;
    }
    case varBoolean:
      if (!SameText(S, "true") && !SameText(S, "false")) return false;
      V = Variant(SameText(S, "true"));
      return true;
    case varString:
      V = Variant(S);
      return true;
    case varOleStr:
      // An OleStr is read as a string and then converted.
      V = VarAsType(Variant(S), varOleStr);
      return true;
    default:
      return false;
  }
}

// ---- Arrays ----

// Calls Visit(indices) for every element, the last index running fastest.
template <class F>
bool ForEachIndex(const std::vector<Integer>& Bounds, F&& Visit) {
  // Bounds holds a low and a high per dimension. Example: {0, 1, 5, 6} visits (0, 5), (0, 6), (1,
  // 5), (1, 6). Returns false only when Visit returns false; it returns true after the last
  // element, or at once for an empty dimension.
  const size_t dims = Bounds.size() / 2;
  std::vector<Integer> index(dims);
  for (size_t d = 0; d < dims; ++d) {
    if (Bounds[2 * d + 1] < Bounds[2 * d]) return true;  // an empty dimension: no elements
    index[d] = Bounds[2 * d];
  }
  for (;;) {
    if (!Visit(index)) return false;
    size_t d = dims;
    // A dimension that reached its high bound wraps to its low bound and carries into the one
    // before; when the carry passes the first dimension, every element has been visited.
    while (d > 0 && index[d - 1] == Bounds[2 * d - 1]) {
      index[d - 1] = Bounds[2 * d - 2];
      --d;
    }
    if (d == 0) return true;
    ++index[d - 1];
  }
}

std::vector<Integer> BoundsOf(const Variant& A) {
  std::vector<Integer> bounds;
  // Dimension numbers are 1-based; the result is low and high for dimension 1, then for dimension
  // 2, and so on.
  for (Integer d = 1; d <= VarArrayDimCount(A); ++d) {
    bounds.push_back(VarArrayLowBound(A, d));
    bounds.push_back(VarArrayHighBound(A, d));
  }
  return bounds;
}

// Depth 0 is the entry itself, so its elements are v1 and their elements v2.
std::string ElementTag(int Depth) { return std::string("v").append(std::to_string(Depth)); }

void AppendValue(std::string& Out, const std::string& Tag, const std::string& Attributes, const Variant& V, int Depth) {
  Out += '<' + Tag + Attributes;
  if (!VarIsArray(V)) {
    Out += " type=\"" + std::string(NameOfType(V.Type())) + "\">" + XmlEscaped(ScalarText(V));
  } else {
    const std::vector<Integer> bounds = BoundsOf(V);
    // The array flag is masked off V's type to name the element type, and the bounds go out as
    // space-separated low high pairs. Example: a one-dimension integer array 0..1 holding 5 and 7
    // writes type="array" elemtype="integer" bounds="0 1" then <v1 type="integer">5</v1><v1
    // type="integer">7</v1>.
    Out += " type=\"array\" elemtype=\"" + std::string(NameOfType(V.Type() & varTypeMask)) + "\" bounds=\"";
    for (size_t i = 0; i < bounds.size(); ++i) Out.append(i ? " " : "").append(IntToStr(bounds[i]));
    Out += "\">";
    const std::string element = ElementTag(Depth + 1);
    ForEachIndex(bounds, [&](const std::vector<Integer>& index) {
      AppendValue(Out, element, "", V.GetElement(index), Depth + 1);
      return true;
    });
  }
  Out += "</" + Tag + '>';
}

// Splits on spaces, skipping empty pieces, and needs an even count for 1 to 64 dimensions. Count
// becomes the number of elements: "0 1 5 6" gives 2 × 2 = 4, and a dimension whose high is one
// below its low gives 0.
bool ReadBounds(const std::string& Text, std::vector<Integer>& Bounds, Int64& Count) {
  size_t cursor = 0;
  Count = 1;
  while (cursor < Text.size()) {
    const size_t end = std::min(Text.find(' ', cursor), Text.size());
    Integer b;
    if (end > cursor) {
      if (!TryStrToInt(Text.substr(cursor, end - cursor), b)) return false;
      Bounds.push_back(b);
    }
    cursor = end + 1;
  }
  if (Bounds.empty() || Bounds.size() % 2 != 0 || Bounds.size() > 2 * 64) return false;
  for (size_t d = 0; d < Bounds.size(); d += 2) {
    const Int64 length = Int64(Bounds[d + 1]) - Bounds[d] + 1;
    constexpr Int64 Cap = Int64(1) << 40;  // far beyond any text: the caller refuses it
    // A high more than one below its low is refused.
    if (length < 0) return false;
    // Count saturates at Cap instead of overflowing; a zero length makes it 0 whatever came
    // before.
    Count = length != 0 && Count > Cap / length ? Cap : Count * length;
  }
  return true;
}

bool ReadValue(const std::string& Attributes, const std::string& Body, int Depth, Variant& V) {
  const std::string type = ScanForXMLAttrib(Attributes, "type");
  if (!SameText(type, "array")) {
    TVarType code;
    // A scalar may not be declared "variant"; its body is unescaped before it is parsed.
    return TypeOfName(type, code) && code != varVariant && ReadScalar(code, XmlUnescaped(Body), V);
  }
  TVarType elementType;
  std::vector<Integer> bounds;
  Int64 count;
  // The depth limit, the element type and the bounds are all checked before anything is allocated.
  if (Depth >= MaxDepth || !TypeOfName(ScanForXMLAttrib(Attributes, "elemtype"), elementType) ||
      !ReadBounds(ScanForXMLAttrib(Attributes, "bounds"), bounds, count))
    return false;
  // Every element takes at least "<v1></v1>": a count beyond that is not in the text.
  if (count > static_cast<Int64>(Body.size() / 9)) return false;
  // ReadFromXMLStream counts an EVariantError or EConvertError raised while the array is built as
  // a failed entry.
  Variant array = VarArrayCreate(bounds, elementType);
  TStringStream in(Body);
  const std::vector<std::string> tags = {ElementTag(Depth + 1), "", " "};
  std::string attributes, contents;
  const bool complete = ForEachIndex(bounds, [&](const std::vector<Integer>& index) {
    Integer found;
    // Other markup between elements is skipped until the next element tag; if the body runs out
    // first, the element fails.
    do found = ReadNextTagInStream(in, tags, attributes, contents);
    while (found != 0 && in.Position() < in.Size());
    Variant element;
    if (found != 0 || !ReadValue(attributes, contents, Depth + 1, element)) return false;
    array.PutElement(index, element);
    return true;
  });
  // V is replaced only when every element was read, so a failed array leaves it unchanged.
  if (complete) V = std::move(array);
  return complete;
}

}  // namespace

void TAssocArray::WriteToXMLStream(TStream& Stream, Boolean WithHeader, const std::string& DataID) {
  std::string out;
  // Output uses CRLF line ends, and the document is built whole in memory before any write.
  if (WithHeader) out += "<?xml version=\"1.0\"?>\r\n";
  // The id is the DataID argument and entries is the current count; each entry takes one line.
  out += "<assocarray id=\"" + XmlEscaped(DataID) + "\" entries=\"" + IntToStr(FNumEntries) + "\">\r\n";
  for (Integer i = 0; i < FNumEntries; ++i) {
    const auto at = static_cast<size_t>(i);
    AppendValue(out, "entry", " key=\"" + XmlEscaped(FKeys[at]) + '"', FValues[at], 0);
    out += "\r\n";
  }
  out += "</assocarray>\r\n";
  for (size_t done = 0; done < out.size();) {  // WriteBuffer takes an Integer count
    // Example: 2.5 GiB of text goes out as two writes of 2^30 bytes and one of the rest.
    const auto piece = static_cast<Integer>(std::min<size_t>(out.size() - done, 1 << 30));
    Stream.WriteBuffer(out.data() + done, piece);
    done += static_cast<size_t>(piece);
  }
}

Boolean TAssocArray::ReadFromXMLStream(TStream& Stream, const std::string& DataID) {
  const std::vector<std::string> arrayTag = {"assocarray"};
  std::string attributes, contents;
  for (;;) {
    Integer found;
    // Scans forward through <assocarray> elements until one's unescaped id matches DataID without
    // regard to case; an empty DataID takes the first. If none matches, false is returned and the
    // array is left as it was.
    ReadStreamUntilTagList(Stream, arrayTag, found);
    if (found < 0) return false;
    ReadNextTagInStream(Stream, arrayTag, attributes, contents);
    if (DataID.empty() || SameText(XmlUnescaped(ScanForXMLAttrib(attributes, "id")), DataID)) break;
  }
  std::vector<std::pair<std::string, Variant>> entries;
  // Entries are parsed into a local list first, so the array changes only after the whole element
  // has been read.
  bool complete = true;
  TStringStream in(contents);
  const std::vector<std::string> entryTags = {"entry", "", " "};
  std::string body;
  for (;;) {
    const Integer found = ReadNextTagInStream(in, entryTags, attributes, body);
    if (found == 1 && in.Position() >= in.Size()) break;  // the end of the element
    if (found != 0) continue;                             // other markup is passed over
    Variant value;
    bool ok;
    try {
      ok = ReadValue(attributes, body, 0, value);
    } catch (const EVariantError&) {
      ok = false;
    } catch (const EConvertError&) {
      ok = false;
    }
    if (ok) {
      entries.emplace_back(XmlUnescaped(ScanForXMLAttrib(attributes, "key")), std::move(value));
    } else {
      complete = false;
    }
  }
  Clear();
  // Clear then Append keeps file order, but skips the duplicate check and the lowercasing that Add
  // performs; the result is false if any entry was dropped.
  for (auto& [key, value] : entries) Append(std::move(key), std::move(value));
  return complete;
}

void TAssocArray::AddXMLAttributes(const std::string& Attributes) {
  size_t cursor = 0;
  std::string name, value;
  // Each name=value pair found by NextAttribute goes through Add as a string value, so a repeated
  // name overwrites the earlier value; empty names are skipped, and the loop ends at the first
  // result other than acFound.
  while (detail::NextAttribute(Attributes, cursor, name, value) == detail::acFound)
    if (!name.empty()) Add(name, value);
}

}  // namespace vyr
