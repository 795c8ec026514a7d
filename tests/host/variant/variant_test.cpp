/*
 * Checks the Variant type through what it does: which type code each constructor picks, how values
 * convert between scalars and text, which conversions raise EVariantError and with what message,
 * how Null and Empty differ, how equality works across number types, and how arrays of one or more
 * dimensions keep their bounds, element types and copies. Most tests are tables of cases run in a
 * loop, so a new case is a new row. MessageOf turns a raised error into its message text, so the
 * tables can compare messages as plain strings. One test changes the process-wide decimal
 * separator and resets it on exit.
 */
#include "vyrkestrum/host/variant.h"

#include "vyrkestrum/host/convert.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <utility>

namespace vyr {
namespace {

// Runs Action and returns the Message() of an E it raises. If nothing is raised, it returns a
// fixed marker text, so a missing error shows up as a string mismatch instead of a pass. Errors of
// other types are not caught here and reach the test framework.
template <class E, class F>
std::string MessageOf(F&& Action) {
  try {
    Action();
  } catch (const E& Error) {
    return Error.Message();
  }
  return "(nothing raised)";
}

TEST(Variant, EachConstructorPicksItsTypeCode) {
  // Each row pairs a constructed value with the type code VarType must report for it. The long row
  // depends on the platform: a 4-byte long gives varInteger, any other width gives varInt64.
  const struct {
    Variant V;
    TVarType Type;
  } Cases[] = {
      {Variant(), varEmpty},
      {Null(), varNull},
      {Variant(5), varInteger},
      {Variant(Integer{-7}), varInteger},
      {Variant(Int64{1} << 40), varInt64},
      {Variant(5LL), varInt64},
      {Variant(5L), sizeof(long) == 4 ? varInteger : varInt64},
      {Variant(static_cast<signed char>(-3)), varShortInt},
      {Variant(static_cast<short>(-3)), varSmallint},
      {Variant(Byte{200}), varByte},
      {Variant(Word{60000}), varWord},
      {Variant(Cardinal{4000000000u}), varLongWord},
      {Variant(5.0f), varSingle},
      {Variant(5.0), varDouble},
      {Variant(Extended{5.0L}), varDouble},
      {Variant(true), varBoolean},
      {Variant(false), varBoolean},
      {Variant("x"), varString},
      {Variant(std::string("x")), varString},
      {Variant('x'), varString},
      {Variant(Currency(1.5)), varCurrency},
      {VarFromDateTime(45000.5), varDate},
      {VarAsType(Variant("x"), varOleStr), varOleStr},
  };
  // Streaming C.V into the failure message shows which row failed.
  for (const auto& C : Cases) EXPECT_EQ(VarType(C.V), C.Type) << C.V;
  // Values survive.
  EXPECT_EQ(static_cast<Int64>(Variant(Cardinal{4000000000u})), 4000000000LL);
  // A single char becomes one-character text, not a number.
  EXPECT_EQ(static_cast<std::string>(Variant('x')), "x");
  // A null C string converts to empty text instead of failing.
  EXPECT_EQ(static_cast<std::string>(Variant(static_cast<const char*>(nullptr))), "");
  // ~0ull is the largest unsigned 64-bit value, and the test expects the constructor itself to
  // raise for it.
  EXPECT_EQ(MessageOf<EVariantError>([] { Variant(~0ull); }), "Variant overflow");
}

// Ties go to the even neighbour: -2.5 gives -2, Currency -3.5 gives -4, and the text "3.5" gives
// 4. True converts to -1, and text is trimmed of blanks before parsing.
TEST(Variant, ConvertsBetweenScalars) {
  // Integer conversion rounds reals half to even, like currency amounts.
  const struct {
    Variant V;
    Integer AsInt;
  } ToInt[] = {
      {Variant(), 0},
      {Variant(2.5), 2},
      {Variant(3.5), 4},
      {Variant(-2.5), -2},
      {Variant(2.6f), 3},
      {Variant(true), -1},
      {Variant(false), 0},
      {Variant(" 42 "), 42},
      {Variant("-17"), -17},
      {Variant("3.5"), 4},
      {Variant(Currency(2.5)), 2},
      {Variant(Currency(-3.5)), -4},
      {Variant(Word{65535}), 65535},
  };
  for (const auto& C : ToInt) EXPECT_EQ(static_cast<Integer>(C.V), C.AsInt) << C.V;

  // Currency prints without trailing zeros, so 7.0 gives "7" and 12.5 gives "12.5". The smallest
  // Currency step prints as -0.0001, and Booleans print capitalised.
  const struct {
    Variant V;
    std::string Text;
  } ToText[] = {
      {Variant(), ""},
      {Variant(-12), "-12"},
      {Variant(Int64{-9223372036854775807LL - 1}), "-9223372036854775808"},
      {Variant(3.5), "3.5"},
      {Variant(true), "True"},
      {Variant(false), "False"},
      {Variant(Currency(12.5)), "12.5"},
      {Variant(Currency::FromScaled(-1)), "-0.0001"},
      {Variant(Currency(7.0)), "7"},
      {Variant("abc"), "abc"},
      {Variant(0.5f), "0.5"},
      {VarFromDateTime(45356.5), "3/5/2024 12:00:00 PM"},
  };
  for (const auto& C : ToText) EXPECT_EQ(static_cast<std::string>(C.V), C.Text) << C.V;

  EXPECT_DOUBLE_EQ(static_cast<Double>(Variant(" 2.5e1 ")), 25.0);
  // FromScaled takes a raw count of ten-thousandths, so 12345 is 1.2345.
  EXPECT_DOUBLE_EQ(static_cast<Double>(Variant(Currency::FromScaled(12345))), 1.2345);
  // True is -1 as a Double as well as an Integer.
  EXPECT_DOUBLE_EQ(static_cast<Double>(Variant(true)), -1.0);
  // Parsing reaches the most negative Int64, whose magnitude has no positive Int64 counterpart.
  EXPECT_EQ(static_cast<Int64>(Variant("-9223372036854775808")), std::numeric_limits<Int64>::min());
  // Boolean text is matched without regard to case.
  EXPECT_TRUE(static_cast<Boolean>(Variant("TRUE")));
  EXPECT_FALSE(static_cast<Boolean>(Variant("false")));
  // Any nonzero real counts as true, even one below 1.
  EXPECT_TRUE(static_cast<Boolean>(Variant(0.5)));
  // The integer 3 becomes 30000 ten-thousandths.
  EXPECT_EQ(static_cast<Currency>(Variant(3)), Currency::FromScaled(30000));
  // Text with a fifth decimal is rounded to four places: 1.23456 becomes 12346 ten-thousandths.
  EXPECT_EQ(static_cast<Currency>(Variant("1.23456")), Currency::FromScaled(12346));
}

// Sets the decimal separator to a comma. The destructor of the Restore guard sets it back to a
// point on every exit from the test, including an exception, so later tests still parse "2.5".
TEST(Variant, NumberTextFollowsTheDecimalSeparator) {
  struct Restore {
    ~Restore() { SetDecimalSeparator('.'); }
  } Guard;
  SetDecimalSeparator(',');
  EXPECT_EQ(static_cast<Double>(Variant("2,5")), 2.5);
  EXPECT_EQ(static_cast<Double>(Variant("2.5")), 2.5);  // the point is always understood
  // "3,5" parses as 3.5, which rounds half to even to 4.
  EXPECT_EQ(static_cast<Integer>(Variant("3,5")), 4);
  EXPECT_EQ(static_cast<std::string>(Variant(2.5)), "2,5");
  EXPECT_EQ(static_cast<std::string>(Variant(Currency(1.25))), "1,25");
  // Comparing text with a number parses the text with the current separator.
  EXPECT_EQ(Variant("2,5"), Variant(2.5));
}

// Each row runs an action that must raise EVariantError with exactly the given message, which
// names the source type and then the target type in parentheses. Failing cases include malformed
// or empty text, Null, an array, integers past the Integer range (2^31 and 4000000000), 3e9, NaN,
// a Double too large for Single or Currency, and 300 into Byte.
TEST(Variant, ConversionsThatCannotWorkRaise) {
  // Built once and captured by reference by the two array rows.
  const Variant Arr = VarArrayOf({1, 2});
  const struct {
    std::string Message;
    std::function<void()> Action;
  } Cases[] = {
      {"Could not convert variant of type (String) into type (Double)",
       [] { (void)static_cast<Double>(Variant("1.5x")); }},
      {"Could not convert variant of type (String) into type (Integer)",
       [] { (void)static_cast<Integer>(Variant("")); }},
      {"Could not convert variant of type (String) into type (Boolean)",
       [] { (void)static_cast<Boolean>(Variant("yes")); }},
      {"Could not convert variant of type (Null) into type (Integer)", [] { (void)static_cast<Integer>(Null()); }},
      {"Could not convert variant of type (Null) into type (String)", [] { (void)static_cast<std::string>(Null()); }},
      {"Could not convert variant of type (Array Variant) into type (Integer)",
       [&] { (void)static_cast<Integer>(Arr); }},
      {"Could not convert variant of type (Array Variant) into type (String)", [&] { (void)VarToStr(Arr); }},
      {"Could not convert variant of type (Int64) into type (Integer)",
       [] { (void)static_cast<Integer>(Variant(Int64{1} << 31)); }},
      {"Could not convert variant of type (LongWord) into type (Integer)",
       [] { (void)static_cast<Integer>(Variant(Cardinal{4000000000u})); }},
      {"Could not convert variant of type (Double) into type (Integer)",
       [] { (void)static_cast<Integer>(Variant(3e9)); }},
      {"Could not convert variant of type (Double) into type (Int64)",
       [] { (void)static_cast<Int64>(Variant(std::nan(""))); }},
      {"Could not convert variant of type (Double) into type (Single)",
       [] { (void)static_cast<Single>(Variant(1e300)); }},
      {"Could not convert variant of type (Integer) into type (Byte)", [] { (void)VarAsType(Variant(300), varByte); }},
      {"Could not convert variant of type (Double) into type (Currency)",
       [] { (void)static_cast<Currency>(Variant(1e300)); }},
  };
  for (const auto& C : Cases) EXPECT_EQ(MessageOf<EVariantError>(C.Action), C.Message);
}

// Null and Empty are distinct kinds of value. Empty text is not Empty, and no array query treats
// Null as an array.
TEST(Variant, NullAndEmpty) {
  EXPECT_TRUE(VarIsNull(Null()));
  EXPECT_FALSE(VarIsNull(Variant()));
  EXPECT_TRUE(VarIsEmpty(Unassigned()));
  EXPECT_FALSE(VarIsEmpty(Variant("")));
  // VarToStr turns Null into empty text, while a plain cast of Null to std::string raises, as the
  // previous test expects.
  EXPECT_EQ(VarToStr(Null()), "");
  EXPECT_EQ(VarToStr(Variant(7)), "7");
  EXPECT_EQ(Null(), Null());
  EXPECT_NE(Null(), Variant());
  // Empty equals neither Null nor 0, even though Empty converts to the integer 0.
  EXPECT_NE(Variant(), Variant(0));
  EXPECT_FALSE(VarIsArray(Null()));
}

// Equality compares by value across kinds. Numbers of any width match, numeric text matches its
// number, and text compares case-sensitively. Arrays compare element by element and must have
// equal length, and an array differs from a scalar equal to its only element.
TEST(Variant, EqualityComparesValuesAcrossNumberTypes) {
  EXPECT_EQ(Variant(5), Variant(5.0));
  EXPECT_EQ(Variant(Byte{5}), Variant(Int64{5}));
  EXPECT_EQ(Variant("5"), Variant(5));
  EXPECT_EQ(Variant(Currency(2.5)), Variant(2.5));
  EXPECT_NE(Variant("x"), Variant(5));
  EXPECT_NE(Variant("a"), Variant("A"));
  EXPECT_EQ(VarArrayOf({1, "b"}), VarArrayOf({1.0, "b"}));
  EXPECT_NE(VarArrayOf({1, 2}), VarArrayOf({1}));
  EXPECT_NE(VarArrayOf({1}), Variant(1));
}

// VarArrayCreate takes low and high bound pairs, so {0, 13} makes 14 elements, each starting Empty
// for varVariant. Bound queries number dimensions from 1.
TEST(VariantArray, OneDimensionHasBoundsAndWritableElements) {
  Variant A = VarArrayCreate({0, 13}, varVariant);
  EXPECT_EQ(VarType(A), varArray | varVariant);
  EXPECT_TRUE(VarIsArray(A));
  EXPECT_EQ(VarArrayDimCount(A), 1);
  EXPECT_EQ(VarArrayLowBound(A, 1), 0);
  EXPECT_EQ(VarArrayHighBound(A, 1), 13);
  EXPECT_TRUE(VarIsEmpty(A[5]));
  // Each element of a varVariant array takes the type of the value assigned to it.
  for (Integer I = 0; I <= 13; ++I) A[I] = I;
  A[13] = "last";
  EXPECT_EQ(VarType(A[3]), varInteger);
  EXPECT_EQ(static_cast<Integer>(A[3]), 3);
  EXPECT_EQ(A[13], Variant("last"));

  // One message covers three cases: a write past the high bound, a read below the low bound
  // through the const operator, and a dimension number beyond the count.
  const char* const BadIndex = "Variant or safe array index out of bounds";
  EXPECT_EQ(MessageOf<EVariantError>([&] { A[14] = 1; }), BadIndex);
  EXPECT_EQ(MessageOf<EVariantError>([&] { (void)std::as_const(A)[-1]; }), BadIndex);
  EXPECT_EQ(MessageOf<EVariantError>([&] { (void)VarArrayLowBound(A, 2); }), BadIndex);
  // Indexing or bounding a scalar raises a different message, while VarArrayDimCount just reports
  // 0 for a scalar.
  EXPECT_EQ(MessageOf<EVariantError>([] {
              Variant S(1);
              S[0] = 2;
            }),
            "Variant is not an array");
  EXPECT_EQ(MessageOf<EVariantError>([] { (void)VarArrayHighBound(Variant(1), 1); }), "Variant is not an array");
  EXPECT_EQ(VarArrayDimCount(Variant(1)), 0);
}

TEST(VariantArray, ArraysNestAndCopyDeeply) {
  // Three arrays of two integers each, as an array of arrays.
  Variant Outer = VarArrayCreate(0, 2, varVariant);
  // C * 10 and C * 10 + 1 give the rows {0,1}, {10,11} and {20,21}.
  for (Integer C = 0; C <= 2; ++C) Outer[C] = VarArrayOf({C * 10, C * 10 + 1});
  EXPECT_TRUE(VarIsArray(Outer[1]));
  EXPECT_EQ(VarArrayHighBound(Outer[2], 1), 1);
  // Chained indexing reaches into the nested array: element 1 of {20,21}.
  EXPECT_EQ(static_cast<Integer>(Outer[2][1]), 21);

  Outer[1][0] = "changed";
  // The copy is expected to be deep: the checks below find Outer unchanged after writes through
  // Copy, both at the nested level and at the top level.
  Variant Copy = Outer;
  Copy[1][0] = 99;
  Copy[0] = 5;
  EXPECT_EQ(Outer[1][0], Variant("changed"));
  EXPECT_TRUE(VarIsArray(Outer[0]));

  // An element may take its own array, and an array its own element.
  Outer[0] = Outer;
  // Element 0 now holds the three-element array as it was just before the assignment, so its high
  // bound is 2 and its row 1 still reads "changed".
  EXPECT_EQ(VarArrayHighBound(Outer[0], 1), 2);
  EXPECT_EQ(Outer[0][1][0], Variant("changed"));
  // Assigning one of its own elements to Outer replaces the whole array with the {20,21} row.
  Outer = Outer[2];
  EXPECT_EQ(Outer, VarArrayOf({20, 21}));
}

// A typed array converts each assigned value to its element type. 2.5 rounds half to even to 2,
// "7" parses to 7, and values that cannot convert, such as "x" or an array, raise. Fresh elements
// hold the type's zero value: 0, empty text, or false.
TEST(VariantArray, TypedElementsTakeTheElementType) {
  Variant A = VarArrayCreate(1, 3, varInteger);
  EXPECT_EQ(VarType(A), varArray | varInteger);
  EXPECT_EQ(VarType(A[1]), varInteger);
  EXPECT_EQ(static_cast<Integer>(A[1]), 0);
  A[2] = 2.5;
  A[3] = "7";
  EXPECT_EQ(VarType(A[2]), varInteger);
  EXPECT_EQ(static_cast<Integer>(A[2]), 2);
  EXPECT_EQ(static_cast<Integer>(A[3]), 7);
  EXPECT_THROW(A[1] = "x", EVariantError);
  EXPECT_THROW(A[1] = VarArrayOf({1}), EVariantError);
  EXPECT_EQ(static_cast<std::string>(VarArrayCreate(0, 0, varString)[0]), "");
  EXPECT_FALSE(static_cast<Boolean>(VarArrayCreate(0, 0, varBoolean)[0]));
}

// {5, 4} is empty as well, so index 5 is out of range. VarArrayOf of an empty list gives bounds 0
// and -1.
TEST(VariantArray, BoundsAtTheEdges) {
  // An empty dimension has High = Low - 1; its first element does not exist.
  const Variant Empty = VarArrayCreate({0, -1}, varVariant);
  EXPECT_EQ(VarArrayHighBound(Empty, 1), -1);
  const Variant Shifted = VarArrayCreate({5, 4}, varVariant);
  EXPECT_EQ(VarArrayLowBound(Shifted, 1), 5);
  EXPECT_THROW((void)Shifted[5], EVariantError);
  EXPECT_EQ(VarArrayHighBound(VarArrayOf({}), 1), -1);
  EXPECT_EQ(VarArrayLowBound(VarArrayCreate(-3, 3, varDouble), 1), -3);

  const char* const CannotCreate = "Unable to create variant array";
  // Creation fails for an empty bounds list and for an odd-length one. It also fails for a high
  // bound two or more below the low bound, for a span from the Integer minimum to its maximum, and
  // for two dimensions of 65536 elements each.
  for (const auto& Bounds :
       {std::vector<Integer>{}, std::vector<Integer>{0}, std::vector<Integer>{0, -2},
        std::vector<Integer>{std::numeric_limits<Integer>::min(), std::numeric_limits<Integer>::max()},
        std::vector<Integer>{0, 65535, 0, 65535}})
    EXPECT_EQ(MessageOf<EVariantError>([&] { VarArrayCreate(Bounds, varVariant); }), CannotCreate);
  // Element types that cannot be stored also fail: Empty, Null, an array type, and the raw code
  // 0x0E.
  for (TVarType T : {varEmpty, varNull, TVarType(varArray | varInteger), TVarType(0x0E)})
    EXPECT_EQ(MessageOf<EVariantError>([&] { VarArrayCreate(0, 1, T); }), CannotCreate) << T;
}

// Bounds {1, 2, 0, 2} make rows 1 to 2 by columns 0 to 2. VarArrayPut and VarArrayGet take one
// index per dimension, and stored values become Double. A single index, or the wrong count of
// indices, raises.
TEST(VariantArray, SeveralDimensions) {
  Variant M = VarArrayCreate({1, 2, 0, 2}, varDouble);
  EXPECT_EQ(VarArrayDimCount(M), 2);
  EXPECT_EQ(VarArrayLowBound(M, 2), 0);
  EXPECT_EQ(VarArrayHighBound(M, 2), 2);
  for (Integer R = 1; R <= 2; ++R)
    for (Integer C = 0; C <= 2; ++C) VarArrayPut(M, R * 10 + C, {R, C});
  EXPECT_EQ(VarArrayGet(M, {2, 1}), Variant(21.0));
  EXPECT_EQ(VarType(M.GetElement({1, 2})), varDouble);
  EXPECT_THROW((void)M[1], EVariantError);
  // Row 3 lies past the high bound 2 of dimension 1.
  EXPECT_THROW(VarArrayGet(M, {3, 0}), EVariantError);
  EXPECT_THROW(VarArrayGet(M, {1, 0, 0}), EVariantError);
}

}  // namespace
}  // namespace vyr
