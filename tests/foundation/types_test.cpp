/*
 * Checks the shared container aliases and event types: bool arrays hold one real byte per element,
 * and vector-based arrays fill new slots with zero, empty strings or empty variants. Event
 * callables hand their results back through reference parameters.
 */
#include <gtest/gtest.h>
#include <vyrkestrum/VYR_vyrbase.h>

#include <string>

namespace vyr {
namespace {

TEST(SharedTypes, BoolArrayHoldsOneAddressableBytePerElement) {
  TBoolArray flags(3);
  EXPECT_FALSE(flags[0] || flags[1] || flags[2]);
  flags[1] = true;
  TByteBool& second = flags[1];  // a real reference, not a bit proxy
  EXPECT_TRUE(second);
  second = false;
  EXPECT_FALSE(flags[1]);
  flags.resize(5);
  EXPECT_FALSE(flags[4]);
  // Element 4 sits exactly 4 bytes after element 0, so elements are contiguous single bytes.
  EXPECT_EQ(reinterpret_cast<const char*>(&flags[4]) - reinterpret_cast<const char*>(&flags[0]), 4);

  TBool2DArray grid = {{true}, {false, true}};  // rows may differ in length
  EXPECT_TRUE(grid[1][1]);
  EXPECT_EQ(grid[1].size(), 2u);
}

TEST(SharedTypes, ArraysGrowWithZeroElements) {
  TDouble3DArray cube(2, TDouble2DArray(2, TDoubleArray(2)));
  EXPECT_EQ(cube[1][1][1], 0.0);
  TPDblArray points(2);
  EXPECT_EQ(points[1], (TDblPoint{0, 0}));
  points[0] = {1.5, -2};
  EXPECT_EQ(points[0].y, -2.0);
  TPIntArray ipoints = {{3, 4}};
  EXPECT_EQ(ipoints[0].x, 3);
  TStr2DArray words(1, TStrArray(2));
  EXPECT_EQ(words[0][1], "");
  TVariantArray values(2);
  // New variant slots are empty, not zero.
  EXPECT_TRUE(VarIsEmpty(values[1]));
}

TEST(SharedTypes, EventsPassResultsBackThroughTheirReferenceParameters) {
  TObject sender;
  // The handler sets Abort through its reference, and the caller reads it back afterwards.
  TOnCheckAbortEvent onCheckAbort = [](TObject*, Boolean& Abort) { Abort = true; };
  Boolean abort = false;
  onCheckAbort(&sender, abort);
  EXPECT_TRUE(abort);

  TExportTextEvent onExport = [](TObject*, Integer mode, Integer index, std::string& OutText) {
    OutText = std::to_string(mode) + ":" + std::to_string(index);
  };
  std::string text;
  onExport(&sender, 2, 7, text);
  EXPECT_EQ(text, "2:7");

  TObject* seen = nullptr;
  TPoint where;
  TOnRubberBandActionEvent onRubberBand = [&](TObject* Sender, TPoint APoint) {
    seen = Sender;
    where = APoint;
  };
  onRubberBand(&sender, TPoint{10, -3});
  EXPECT_EQ(seen, &sender);
  EXPECT_EQ(where, (TPoint{10, -3}));
}

}  // namespace
}  // namespace vyr
