// Variant conversions, type names, equality and printing.
#include <cmath>
#include <limits>
#include <ostream>

#include "host/variant/variant_array.h"
#include "host/variant/variant_kinds.h"
#include "vyrkestrum/host/charcase.h"
#include "vyrkestrum/host/convert.h"
#include "vyrkestrum/host/datetime.h"

namespace vyr {

namespace {

// The coarse groups that conversions and equality switch on: every integer width shares Int,
// Single, Double and Date share Float, and both string codes share Str.
enum class Kind { Empty, Null, Int, Bool, Float, Curr, Str, Array, Other };

// The array flag is tested first, so an array of any element type is Kind::Array; codes not listed
// fall to Other.
Kind KindOf(TVarType T) {
  if (T & varArray) return Kind::Array;
  if (detail::IsIntegerVarType(T)) return Kind::Int;
  switch (T) {
    case varEmpty:
      return Kind::Empty;
    case varNull:
      return Kind::Null;
    case varBoolean:
      return Kind::Bool;
    case varSingle:
    case varDouble:
    case varDate:
      return Kind::Float;
    case varCurrency:
      return Kind::Curr;
    case varString:
    case varOleStr:
      return Kind::Str;
    default:
      return Kind::Other;
  }
}

// Every failed conversion in this file ends here, and the message names both types through
// VarTypeAsText.
[[noreturn]] void CannotConvert(const Variant& V, TVarType Target) {
  throw EVariantError("Could not convert variant of type (" + VarTypeAsText(V.Type()) + ") into type (" +
                      VarTypeAsText(Target) + ")");
}

// Nearest integer, a half going to the even neighbour.
Double RoundHalfEven(Double X) {
  // Example: X = 2.5 gives Low 2 and Diff exactly 0.5, and 2 is even, so 2 comes back; X = -1.5
  // gives Low -2 and Diff 0.5, so -2. The fmod of an even Low, positive or negative, is 0.
  const Double Low = std::floor(X);
  const Double Diff = X - Low;
  if (Diff > 0.5) return Low + 1;
  if (Diff < 0.5) return Low;
  return std::fmod(Low, 2.0) == 0 ? Low : Low + 1;
}

// Returns false without touching Out for NaN, infinities and results outside Int64, so callers
// raise an error instead of making an out-of-range cast.
bool FloatToInt64(Double X, Int64& Out) {
  if (!std::isfinite(X)) return false;
  const Double R = RoundHalfEven(X);
  // 2^63 is exactly representable as a double, so the upper test uses >= to reject it, while -2^63
  // itself is still accepted.
  if (R < -9223372036854775808.0 || R >= 9223372036854775808.0) return false;
  Out = static_cast<Int64>(R);
  return true;
}

// The decimal conversion with the point, then the text form with the current separator.
bool TextToDouble(const std::string& S, Double& Out) { return TryDecimalTextToFloat(S, Out) || TryStrToFloat(S, Out); }

// Booleans read as -1 for true and 0 for false. Currency keeps its value scaled by 10000 in the
// integer field, so 12345 becomes 1.2345. Null, arrays and Other fail.
bool TryToDouble(const Variant& V, Double& Out) {
  switch (KindOf(V.Type())) {
    case Kind::Empty:
      Out = 0;
      return true;
    case Kind::Int:
      Out = static_cast<Double>(VariantAccess::Int(V));
      return true;
    case Kind::Bool:
      Out = VariantAccess::Int(V) ? -1 : 0;
      return true;
    case Kind::Float:
      Out = VariantAccess::Float(V);
      return true;
    case Kind::Curr:
      Out = static_cast<Double>(VariantAccess::Int(V)) / 10000.0;
      return true;
    case Kind::Str:
      return TextToDouble(VariantAccess::Str(V), Out);
    default:
      return false;
  }
}

// Same cases as TryToDouble, but integers and currency stay exact instead of passing through a
// double.
bool TryToInt64(const Variant& V, Int64& Out) {
  switch (KindOf(V.Type())) {
    case Kind::Empty:
      Out = 0;
      return true;
    case Kind::Int:
      Out = VariantAccess::Int(V);
      return true;
    case Kind::Bool:
      Out = VariantAccess::Int(V) ? -1 : 0;
      return true;
    case Kind::Float:
      return FloatToInt64(VariantAccess::Float(V), Out);
    case Kind::Curr: {
      // Exact half-even rounding of the scaled value.
      const Int64 S = VariantAccess::Int(V);
      // Division truncates toward zero, so a negative remainder is moved into 0..9999 and Q
      // lowered by one, which makes Q the floor. Example: S = -25000 gives Q -2 and R -5000, then
      // Q -3 and R 5000; Q is odd, so it becomes -2, the even neighbour of -2.5.
      Int64 Q = S / 10000, R = S % 10000;
      if (R < 0) {
        Q -= 1;
        R += 10000;
      }
      if (R > 5000 || (R == 5000 && (Q & 1))) Q += 1;
      Out = Q;
      return true;
    }
    case Kind::Str: {
      // Whole-number text is parsed exactly first. Only when that fails is the text read as a
      // float and rounded, so "2.5" gives 2 while long integer strings keep full precision.
      if (TryStrToInt64(VariantAccess::Str(V), Out)) return true;
      Double D = 0;
      return TryToDouble(V, D) && FloatToInt64(D, Out);
    }
    default:
      return false;
  }
}

// "true" and "false" in any letter case are accepted before the numeric path. Any other text must
// parse as a number, and any nonzero number gives true.
bool TryToBoolean(const Variant& V, Boolean& Out) {
  if (KindOf(V.Type()) == Kind::Bool) {
    Out = VariantAccess::Int(V) != 0;
    return true;
  }
  if (KindOf(V.Type()) == Kind::Str) {
    const std::string& Text = VariantAccess::Str(V);
    if (SameText(Text, "true") || SameText(Text, "false")) {
      Out = SameText(Text, "true");
      return true;
    }
  }
  Double D = 0;
  if (!TryToDouble(V, D)) return false;
  Out = D != 0;
  return true;
}

// Built with integer arithmetic only, so no float rounding enters. The unsigned negation also
// covers the most negative Int64, whose magnitude has no signed form.
std::string CurrencyText(Int64 Scaled) {
  const bool Neg = Scaled < 0;
  const unsigned long long Abs =
      Neg ? 0 - static_cast<unsigned long long>(Scaled) : static_cast<unsigned long long>(Scaled);
  std::string Out(Neg ? "-" : "");
  Out += std::to_string(Abs / 10000);
  unsigned Frac = static_cast<unsigned>(Abs % 10000);
  if (Frac != 0) {
    // Adding 10000 and dropping the leading 1 gives exactly four digits. Example: -12500 gives
    // "-1", then 2500 becomes "2500", trimmed to "25", so "-1.25" with the current separator.
    std::string Digits = std::to_string(Frac + 10000).substr(1);
    while (Digits.back() == '0') Digits.pop_back();
    Out += DecimalSeparator();
    Out += Digits;
  }
  return Out;
}

// Date is formatted as a date-time and other floats as plain numbers. Null, arrays and Other fail,
// which is why VarToStr tests Null first.
bool TryToString(const Variant& V, std::string& Out) {
  switch (KindOf(V.Type())) {
    case Kind::Empty:
      Out.clear();
      return true;
    case Kind::Int:
      Out = IntToStr(VariantAccess::Int(V));
      return true;
    case Kind::Bool:
      Out = VariantAccess::Int(V) ? "True" : "False";
      return true;
    case Kind::Float:
      Out = V.Type() == varDate ? DateTimeToStr(VariantAccess::Float(V)) : FloatToStr(VariantAccess::Float(V));
      return true;
    case Kind::Curr:
      Out = CurrencyText(VariantAccess::Int(V));
      return true;
    case Kind::Str:
      Out = VariantAccess::Str(V);
      return true;
    default:
      return false;
  }
}

bool InRange(Int64 V, Int64 Low, Int64 High) { return V >= Low && V <= High; }

}  // namespace

// The amount is scaled to units of 1/10000 and rounded half-even. NaN, infinity or a scaled value
// beyond Int64 raises EConvertError.
Currency::Currency(Double Amount) {
  if (!FloatToInt64(Amount * 10000.0, FScaled)) throw EConvertError("Currency value out of range");
}

Variant::operator Int64() const {
  Int64 R = 0;
  if (!TryToInt64(*this, R)) CannotConvert(*this, varInt64);
  return R;
}

// The Int64 result is range-checked, so a value like 3000000000 fails instead of wrapping.
Variant::operator Integer() const {
  Int64 R = 0;
  if (!TryToInt64(*this, R) || !InRange(R, std::numeric_limits<Integer>::min(), std::numeric_limits<Integer>::max()))
    CannotConvert(*this, varInteger);
  return static_cast<Integer>(R);
}

Variant::operator Double() const {
  Double R = 0;
  if (!TryToDouble(*this, R)) CannotConvert(*this, varDouble);
  return R;
}

// Only finite values beyond Single's largest magnitude are rejected; infinities and NaN pass
// through the cast.
Variant::operator Single() const {
  Double R = 0;
  if (!TryToDouble(*this, R) || (std::isfinite(R) && std::fabs(R) > std::numeric_limits<Single>::max()))
    CannotConvert(*this, varSingle);
  return static_cast<Single>(R);
}

Variant::operator Boolean() const {
  Boolean R = false;
  if (!TryToBoolean(*this, R)) CannotConvert(*this, varBoolean);
  return R;
}

// Integers and booleans are scaled exactly, and 922337203685477 is the largest whole amount whose
// value times 10000 still fits in Int64. Other kinds go through a double and Currency's rounding,
// and a range failure there is reported as a conversion error.
Variant::operator Currency() const {
  if (FType == varCurrency) return Currency::FromScaled(FInt);
  if (KindOf(FType) == Kind::Int || KindOf(FType) == Kind::Bool) {
    const Int64 V = static_cast<Int64>(*this);
    if (!InRange(V, -922337203685477, 922337203685477)) CannotConvert(*this, varCurrency);
    return Currency::FromScaled(V * 10000);
  }
  Double D = 0;
  if (!TryToDouble(*this, D)) CannotConvert(*this, varCurrency);
  try {
    return Currency(D);
  } catch (const EConvertError&) {
    CannotConvert(*this, varCurrency);
  }
}

Variant::operator std::string() const {
  std::string R;
  if (!TryToString(*this, R)) CannotConvert(*this, varString);
  return R;
}

// Null reads as an empty string here, while the string operator throws for it.
std::string VarToStr(const Variant& V) { return V.Type() == varNull ? std::string() : static_cast<std::string>(V); }

// Asking for the variant's own type or for varVariant returns it unchanged, and arrays convert to
// nothing else. The small integer codes share Ranged. It converts through Int64, checks the bounds
// and keeps the requested code: 300 to varByte throws, while 200 gives a varByte holding 200.
Variant VarAsType(const Variant& V, TVarType VType) {
  if (VType == V.Type() || VType == varVariant) return V;
  const auto Ranged = [&](Int64 Low, Int64 High) {
    const Int64 I = static_cast<Int64>(V);
    if (!InRange(I, Low, High)) CannotConvert(V, VType);
    return VariantAccess::MakeInt(VType, I);
  };
  if (KindOf(V.Type()) == Kind::Array) CannotConvert(V, VType);
  switch (VType) {
    case varEmpty:
      return Variant();
    case varNull:
      return Null();
    case varShortInt:
      return Ranged(-128, 127);
    case varByte:
      return Ranged(0, 255);
    case varSmallint:
      return Ranged(-32768, 32767);
    case varWord:
      return Ranged(0, 65535);
    case varInteger:
      return Variant(static_cast<Integer>(V));
    case varLongWord:
      return Ranged(0, 4294967295LL);
    case varInt64:
      return Variant(static_cast<Int64>(V));
    case varSingle:
      return Variant(static_cast<Single>(V));
    case varDouble:
      return Variant(static_cast<Double>(V));
    case varDate:
      return VarFromDateTime(static_cast<Double>(V));
    case varCurrency:
      return Variant(static_cast<Currency>(V));
    case varBoolean:
      return Variant(static_cast<Boolean>(V));
    case varString:
    case varOleStr:
      // Both string codes keep the same std::string; only the type code differs.
      return VariantAccess::MakeString(VType, static_cast<std::string>(V));
    default:
      CannotConvert(V, VType);
  }
}

// Base codes below the table size index the table; the string code lies outside it and gets its
// own name; any other code prints as '$' and its decimal number. The array flag adds an "Array "
// prefix.
std::string VarTypeAsText(TVarType VType) {
  static const char* const Names[] = {"Empty",   "Null",   "Smallint", "Integer", "Single",  "Double",   "Currency",
                                      "Date",    "OleStr", "Dispatch", "Error",   "Boolean", "Variant",  "Unknown",
                                      "Decimal", "$0F",    "ShortInt", "Byte",    "Word",    "LongWord", "Int64"};
  const TVarType Base = VType & varTypeMask;
  std::string Name((VType & varArray) ? "Array " : "");
  if (Base < std::size(Names))
    Name += Names[Base];
  else if (Base == varString)
    Name += "String";
  else
    Name += '$' + std::to_string(Base);
  return Name;
}

// Arrays are equal only to arrays with the same bounds and equal items in order; the element type
// is not compared. Empty, Null and Other kinds are equal only to a variant with the same type
// code. Integers and booleans compare as Int64, so True equals -1. The remaining mixes compare as
// doubles, so Integer 1 equals Double 1.0 and the string "1".
bool operator==(const Variant& A, const Variant& B) {
  const Kind KA = KindOf(A.Type()), KB = KindOf(B.Type());
  if (KA == Kind::Array || KB == Kind::Array) {
    if (KA != KB) return false;
    const auto* DA = VariantAccess::Array(A);
    const auto* DB = VariantAccess::Array(B);
    return DA->Bounds == DB->Bounds && DA->Items == DB->Items;
  }
  if (KA == Kind::Empty || KA == Kind::Null || KB == Kind::Empty || KB == Kind::Null || KA == Kind::Other ||
      KB == Kind::Other)
    return A.Type() == B.Type();
  // Two strings compare byte for byte, with no case folding.
  if (KA == Kind::Str && KB == Kind::Str) return VariantAccess::Str(A) == VariantAccess::Str(B);
  if (KA == Kind::Bool && KB == Kind::Bool) return VariantAccess::Int(A) == VariantAccess::Int(B);
  if ((KA == Kind::Int || KA == Kind::Bool) && (KB == Kind::Int || KB == Kind::Bool))
    return static_cast<Int64>(A) == static_cast<Int64>(B);
  if (KA == Kind::Curr && KB == Kind::Curr) return VariantAccess::Int(A) == VariantAccess::Int(B);
  Double DA = 0, DB = 0;
  return TryToDouble(A, DA) && TryToDouble(B, DB) && DA == DB;
}

// Prints the type name, then the value: strings in quotes, and arrays as their bound pairs
// followed by their items in braces, printed recursively. Empty, Null and Other print the name
// alone.
std::ostream& operator<<(std::ostream& Out, const Variant& V) {
  Out << VarTypeAsText(V.Type());
  if (const auto* A = VariantAccess::Array(V)) {
    for (const auto& [Low, High] : A->Bounds) Out << '[' << Low << ',' << High << ']';
    Out << " {";
    for (std::size_t I = 0; I < A->Items.size(); ++I) Out << (I ? ", " : "") << A->Items[I];
    return Out << '}';
  }
  std::string Text;
  if (KindOf(V.Type()) == Kind::Str) return Out << " \"" << VariantAccess::Str(V) << '"';
  if (KindOf(V.Type()) != Kind::Empty && TryToString(V, Text)) Out << ' ' << Text;
  return Out;
}

}  // namespace vyr
