/*
 * Tests ConvertVariant, which renders a variant as text, and CreateParList, which joins an array
 * into a comma list. Scalars get fixed formats, and types without one appear as "(unknown type:
 * N)". Arrays of one, two or three levels get a header with their bounds and are cut after a fixed
 * number of items, rows or layers. The first element fixes the inner bounds. CreateParList is
 * checked for its item limit, brackets and trailing comma over integers, truth values, colours and
 * reals.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "vyrkestrum/VYR_stringl.h"

namespace vyr {
namespace {

// A varVariant array Lo..Lo+Count-1 whose element i is Make(i).
template <class F>
Variant ArrayOf(Integer Lo, Integer Count, F Make) {
  // The bounds are inclusive, so the upper bound is Lo + Count - 1.
  Variant a = VarArrayCreate(Lo, Lo + Count - 1, varVariant);
  for (Integer i = Lo; i < Lo + Count; ++i) a[i] = Variant(Make(i));
  return a;
}

TEST(ConvertVariant, Scalars) {
  const struct {
    Variant V;
    const char* Text;
  } cases[] = {
      {Null(), "NULL"},
      {Unassigned(), "(unknown type: 0)"},
      {Variant(3.5), " 3.50000E+00"},
      {Variant(-0.25f), "-2.50000E-01"},
      {Variant(true), "TRUE"},
      {Variant(false), "FALSE"},
      {Variant(-7), "-7"},
      {Variant(static_cast<Byte>(200)), "200"},
      {Variant(static_cast<std::int16_t>(-300)), "-300"},
      {Variant(static_cast<Int64>(-2147483647 - 1)), "-2147483648"},
      {Variant(static_cast<Cardinal>(2147483647)), "2147483647"},
      {Variant("a,b"), "a,b"},
      {Variant(Currency(1.5)), "(unknown type: 6)"},
      {VarFromDateTime(45000.5), "(unknown type: 7)"},
      {VarAsType(Variant("x"), varOleStr), "(unknown type: 8)"},
  };
  for (const auto& c : cases) EXPECT_EQ(ConvertVariant(c.V), c.Text) << c.V;
  // Integers beyond 32 bits are refused by the variant conversion.
  EXPECT_THROW(ConvertVariant(Variant(static_cast<Int64>(1) << 40)), EVariantError);
  EXPECT_THROW(ConvertVariant(Variant(static_cast<Cardinal>(4000000000u))), EVariantError);
}

TEST(ConvertVariant, OneLevel) {
  // Only the first twelve items are shown, followed by "..."; exactly twelve items fit with no
  // marker.
  EXPECT_EQ(ConvertVariant(ArrayOf(0, 14, [](Integer i) { return i; })),
            "Array[0,13]:\r\n0,1,2,3,4,5,6,7,8,9,10,11...");
  EXPECT_EQ(ConvertVariant(ArrayOf(-1, 12, [](Integer i) { return i; })), "Array[-1,10]:\r\n-1,0,1,2,3,4,5,6,7,8,9,10");
  Variant mixed = VarArrayCreate(1, 3, varVariant);
  mixed[1] = 1.5;
  mixed[2] = "x";
  mixed[3] = Null();
  EXPECT_EQ(ConvertVariant(mixed), "Array[1,3]:\r\n 1.50000E+00,x,NULL");
  // A typed array and one with a single element.
  Variant ints = VarArrayCreate(2, 3, varInteger);
  ints[3] = 9;
  EXPECT_EQ(ConvertVariant(ints), "Array[2,3]:\r\n0,9");
  EXPECT_EQ(ConvertVariant(VarArrayOf({"only"})), "Array[0,0]:\r\nonly");

  // An upper bound below zero gives "undefined array", whatever the lower bound is.
  EXPECT_EQ(ConvertVariant(VarArrayCreate(0, -1, varVariant)), "undefined array");
  EXPECT_EQ(ConvertVariant(VarArrayCreate(-5, -6, varInteger)), "undefined array");
  // An empty array whose upper bound is not negative has no first element to look at.
  EXPECT_THROW(ConvertVariant(VarArrayCreate(5, 4, varVariant)), EVariantError);
}

// Each row is written on its own line. Past 12 columns a row ends in "...", and past 10 rows the
// text ends in " ......".
TEST(ConvertVariant, TwoLevels) {
  // Element [c][r] = 10 c + r: the first index runs along a row.
  const auto table = [](Integer Cols, Integer Rows) {
    return ArrayOf(0, Cols, [Rows](Integer c) { return ArrayOf(0, Rows, [c](Integer r) { return 10 * c + r; }); });
  };
  EXPECT_EQ(ConvertVariant(table(3, 2)), "Array[0,2][0,1]:\r\n0,10,20\r\n1,11,21\r\n");

  std::string cut = "Array[0,12][0,10]:\r\n";
  for (int r = 0; r < 10; ++r) {
    for (int c = 0; c < 12; ++c) cut += std::to_string(10 * c + r) + (c < 11 ? "," : "...\r\n");
  }
  EXPECT_EQ(ConvertVariant(table(13, 11)), cut + " ......");

  // The first element fixes the bounds: a later element that does not fit raises.
  Variant ragged = table(2, 2);
  // Element 1 becomes a scalar, which does not have the shape of element 0.
  ragged[1] = 5;
  EXPECT_THROW(ConvertVariant(ragged), EVariantError);
}

// Layers come from the third level. Only three are written, and then " ... more layers"; rows are
// cut after ten as in two levels. A fourth level is shown under a heading that uses the third
// level's own index, here 1.
TEST(ConvertVariant, ThreeLevels) {
  // Element [c][r][l] = 100 l + 10 c + r.
  const auto cube = [](Integer Cols, Integer Rows, Integer Layers) {
    return ArrayOf(0, Cols, [=](Integer c) {
      return ArrayOf(1, Rows,
                     [=](Integer r) { return ArrayOf(0, Layers, [=](Integer l) { return 100 * l + 10 * c + r; }); });
    });
  };
  EXPECT_EQ(ConvertVariant(cube(2, 2, 4)),
            "Array[0,1][1,2][0,3]:\r\n"
            "layer 0:\r\n1,11\r\n2,12\r\n"
            "layer 1:\r\n101,111\r\n102,112\r\n"
            "layer 2:\r\n201,211\r\n202,212\r\n"
            " ... more layers");
  std::string rowsCut = "Array[0,0][1,11][0,0]:\r\nlayer 0:\r\n";
  for (int r = 1; r <= 10; ++r) rowsCut += std::to_string(r) + "\r\n";
  EXPECT_EQ(ConvertVariant(cube(1, 11, 1)), rowsCut + " ......\r\n");
  // A fourth level is shown as an element of unknown type.
  EXPECT_EQ(ConvertVariant(ArrayOf(0, 1, [&](Integer) { return cube(1, 1, 1); })),
            "Array[0,0][0,0][1,1]:\r\nlayer 1:\r\n(unknown type: 12)\r\n");
}

// CreateParList(values, TrailComma, MaxNum, Brackets): a MaxNum of 0, a negative one, or one not
// below the count lists every item. Otherwise it lists MaxNum items and then "...", inside the
// brackets. The trailing comma follows the closing bracket, even for an empty list.
TEST(CreateParList, Integers) {
  const struct {
    Integer MaxNum;
    bool Brackets, TrailComma;
    const char* Text;
  } cases[] = {
      {0, true, false, "[1,2,3]"}, {0, false, false, "1,2,3"},    {5, true, false, "[1,2,3]"},
      {3, false, true, "1,2,3,"},  {2, true, false, "[1,2,...]"}, {2, false, false, "1,2,..."},
      {1, true, true, "[1,...],"}, {-4, true, false, "[1,2,3]"},
  };
  const TIntArray values = {1, 2, 3};
  for (const auto& c : cases) EXPECT_EQ(CreateParList(values, c.TrailComma, c.MaxNum, c.Brackets), c.Text) << c.MaxNum;
  EXPECT_EQ(CreateParList({-5, 2147483647}, false, 0, false), "-5,2147483647");
  EXPECT_EQ(CreateParList(TIntArray{}, false, 0, true), "[]");
  EXPECT_EQ(CreateParList(TIntArray{}, false, 0, false), "");
  EXPECT_EQ(CreateParList(TIntArray{}, true, 3, true), "[],");
  EXPECT_EQ(CreateParList(TIntArray{}, true, 0, false), ",");
}

TEST(CreateParList, TruthValuesColoursAndReals) {
  EXPECT_EQ(CreateParList({true, false}, true, 0, true), "[TRUE,FALSE],");
  EXPECT_EQ(CreateParList(std::vector<bool>{false, true, true}, false, 2, false), "FALSE,TRUE,...");
  EXPECT_EQ(CreateParList(TBoolArray{true}, false, 0, true), "[TRUE]");

  const std::vector<TColor> colours = {0x0000FF, 0x123456, 0x808080};
  // For colours, the last argument true writes a known colour's name, or otherwise "$" and eight
  // hex digits; false writes only the eight digits.
  EXPECT_EQ(CreateParList(colours, false, 0, true, true), "[Red,$00123456,Gray]");
  EXPECT_EQ(CreateParList(colours, true, 2, false, false), "000000FF,00123456,...,");
  EXPECT_EQ(CreateParList({0x00FF00u}, false, 0, true, true), "[Lime]");

  // For reals, the fourth argument sets how each number is formatted and the fifth adds brackets,
  // as the expected texts show.
  EXPECT_EQ(CreateParList({0.5, 1234.5}, false, 0, 3, true), "[0.50,1.23E+03]");
  EXPECT_EQ(CreateParList(TDoubleArray{-2.0, 0.125, 3.0}, true, 1, 4, false), "-2.000,...,");
}

}  // namespace
}  // namespace vyr
