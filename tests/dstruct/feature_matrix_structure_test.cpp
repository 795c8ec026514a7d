#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vyrkestrum/VYR_dstruct.h"

namespace vyr {
namespace {

// A 3 x 3 string matrix whose value (f, o) is "f.o" and whose features are named F1 .. F3.
class FeatureStructure : public ::testing::Test {
 protected:
  FeatureStructure() {
    M.Resize(3, 3);
    M.SetFeatType(0, 0, fkString);
    M.GenerateFeatNames("F<%I%>", 0, 0, 0, 1);
    for (Integer f = 1; f <= 3; ++f)
      for (Integer o = 1; o <= 3; ++o) M.SetFeatValStr(f, o, std::to_string(f) + "." + std::to_string(o));
    M.OnChange = [this](TObject*) { ++Changes; };
  }
  // Rows of values, one text per feature with the objects separated by blanks; an undefined
  // feature shows its name only.
  std::vector<std::string> Rows() {
    std::vector<std::string> rows;
    for (Integer f = 1; f <= M.NFeatures(); ++f) {
      std::string row = M.GetFeatProps(f)->FeatName + ":";
      if (M.GetFeatProps(f)->FeatKind != fkUndefined)
        for (Integer o = 1; o <= M.NObjects(); ++o) row.append(" ").append(M.GetFeatValStr(f, o));
      rows.push_back(row);
    }
    return rows;
  }
  using Rows_ = std::vector<std::string>;

  TFeatureMatrix M{nullptr};
  int Changes = 0;
};

TEST_F(FeatureStructure, SizingKeepsValuesInside) {
  M.SetNObjs(2);
  M.SetNFeats(4);
  M.GetFeatProps(4)->FeatKind = fkString;
  EXPECT_EQ(Rows(), (Rows_{"F1: 1.1 1.2", "F2: 2.1 2.2", "F3: 3.1 3.2", "undefined:  "}));
  EXPECT_EQ(Changes, 2);
  M.SetNFeats(-1);
  M.SetNObjs(-3);
  EXPECT_FALSE(M.Resize(-1, 2));
  EXPECT_EQ(M.NFeatures(), 4);
  EXPECT_EQ(M.NObjects(), 2);
  EXPECT_EQ(Changes, 2);
  EXPECT_TRUE(M.Resize(2, 3));
  EXPECT_EQ(Rows(), (Rows_{"F1: 1.1 1.2 ", "F2: 2.1 2.2 "}));
  EXPECT_EQ(M.GetNFeats(), 2);
  EXPECT_EQ(M.GetNObjs(), 3);
  M.Clear();
  EXPECT_EQ(M.NFeatures(), 0);
  EXPECT_EQ(M.NObjects(), 0);
}

TEST_F(FeatureStructure, ObjectMoves) {
  M.GetFeatProps(2)->FeatKind = fkInteger;
  M.InsertObject(2);
  EXPECT_EQ(Rows(), (Rows_{"F1: 1.1  1.2 1.3", "F2: 2.1 0 2.2 2.3", "F3: 3.1  3.2 3.3"}));
  M.InsertObject(5);  // appending goes through NObjects
  M.RemoveObject(1);
  EXPECT_EQ(Rows(), (Rows_{"F1:  1.2 1.3", "F2: 0 2.2 2.3", "F3:  3.2 3.3"}));
  M.CopyObject(3, 1);
  M.CopyObject(3, 4);
  EXPECT_EQ(Rows(), (Rows_{"F1: 1.3 1.2 1.3", "F2: 2.3 2.2 2.3", "F3: 3.3 3.2 3.3"}));
  EXPECT_EQ(Changes, 3);
  for (Integer o = 1; o <= 3; ++o) M.RemoveObject(1);
  EXPECT_EQ(M.NObjects(), 0);
  M.RemoveObject(1);
  M.InsertObject(1);
  EXPECT_EQ(Changes, 6);
}

TEST_F(FeatureStructure, FeatureMovesShiftPropertiesByCopying) {
  TFeatMatProps* second = M.GetFeatProps(2);
  M.InsertFeature(2);
  EXPECT_EQ(Rows(), (Rows_{"F1: 1.1 1.2 1.3", "undefined:", "F2: 2.1 2.2 2.3", "F3: 3.1 3.2 3.3"}));
  EXPECT_EQ(second, M.GetFeatProps(2));  // the objects stay in their slots
  EXPECT_EQ(second->FeatKind, fkUndefined);
  M.InsertFeature(5);
  EXPECT_EQ(M.NFeatures(), 5);
  EXPECT_EQ(M.GetFeatProps(5)->FeatKind, fkUndefined);
  M.InsertFeature(7);
  M.InsertFeature(0);
  M.RemoveFeature(2);
  M.RemoveFeature(4);
  EXPECT_EQ(Rows(), (Rows_{"F1: 1.1 1.2 1.3", "F2: 2.1 2.2 2.3", "F3: 3.1 3.2 3.3"}));
  EXPECT_EQ(second->FeatName, "F2");
  M.RemoveFeature(4);
  EXPECT_EQ(Changes, 4);
}

TEST_F(FeatureStructure, PropertyObjectsBelongToOneOwner) {
  // Outside the range: a default object of the caller's, deletable or left to the matrix.
  TFeatMatProps* loose = M.GetFeatProps(9);
  EXPECT_EQ(loose->FeatName, "undefined");
  EXPECT_NE(loose, M.GetFeatProps(9));
  delete loose;
  M.GetFeatProps(0)->FeatName = "left behind";  // freed with the temporary handle

  auto* own = new TFeatMatProps(&M);  // the owner is ignored
  EXPECT_EQ(own->Owner(), nullptr);
  own->FeatName = "own";
  M.SetFeatProps(1, own);
  EXPECT_EQ(M.GetFeatProps(1), own);
  own->Comment = "acts on the matrix";
  EXPECT_EQ(M.GetFeatProps(1)->Comment, "acts on the matrix");
  M.SetFeatProps(1, own);  // the same object again is kept
  EXPECT_EQ(M.GetFeatProps(1)->FeatName, "own");

  M.SetFeatProps(2, M.GetFeatProps(3));  // held elsewhere: copied
  EXPECT_NE(M.GetFeatProps(2), M.GetFeatProps(3));
  EXPECT_EQ(M.GetFeatProps(2)->FeatName, "F3");
  M.SetFeatProps(3, M.GetFeatProps(7));  // a handed-out default object is taken over
  EXPECT_EQ(M.GetFeatProps(3)->FeatName, "undefined");
  M.SetFeatProps(4, own);
  M.SetFeatProps(1, nullptr);
  EXPECT_EQ(M.GetFeatProps(1), own);
  EXPECT_EQ(Changes, 4);

  TFeatureMatrix other(nullptr);
  other.SetNFeats(1);
  other.SetFeatProps(1, M.GetFeatProps(1));  // belongs to M: copied
  EXPECT_EQ(other.GetFeatProps(1)->FeatName, "own");
  EXPECT_NE(other.GetFeatProps(1), own);
  TFeatMatProps* fromOther = other.GetFeatProps(5);
  M.SetFeatProps(2, fromOther);  // handed out by the other matrix: taken over
  EXPECT_EQ(M.GetFeatProps(2), fromOther);
}

TEST_F(FeatureStructure, CountsStopAtMaxCount) {
  TFeatureMatrix m(nullptr);
  int changes = 0;
  m.OnChange = [&](TObject*) { ++changes; };
  m.SetNObjs(INT32_MAX);  // refused: loops over the objects could not end
  m.SetNFeats(TFeatureMatrix::MaxCount + 1);
  EXPECT_FALSE(m.Resize(1, INT32_MAX));
  EXPECT_EQ(m.NObjects(), 0);
  EXPECT_EQ(m.NFeatures(), 0);
  EXPECT_EQ(changes, 0);
  m.SetNObjs(TFeatureMatrix::MaxCount);  // no features: no cells
  EXPECT_EQ(m.NObjects(), TFeatureMatrix::MaxCount);
  m.InsertObject(1);  // the count cannot grow past the maximum
  EXPECT_EQ(m.NObjects(), TFeatureMatrix::MaxCount);
  EXPECT_EQ(changes, 1);
}

TEST_F(FeatureStructure, ResizeFiresTwice) {
  TFeatureMatrix m(nullptr);
  int changes = 0;
  m.OnChange = [&](TObject*) { ++changes; };
  EXPECT_TRUE(m.Resize(2, 3));
  EXPECT_EQ(changes, 2);
}

TEST_F(FeatureStructure, KindsOutsideTheEnumerationAreRefused) {
  M.GetFeatProps(1)->FeatKind = static_cast<TFeatKind>(200);  // the field is public
  // The typed writes refuse a kind they do not know (its bit once lay outside the kind set).
  EXPECT_THROW(M.SetFeatValint(1, 1, 5), EVYRDStructError);
  EXPECT_THROW(M.SetFeatValDouble(1, 1, 5), EVYRDStructError);
  EXPECT_THROW(M.SetFeatValTriState(1, 1, tsTrue), EVYRDStructError);
}

TEST_F(FeatureStructure, HandedOutPropertiesAsUniquePointers) {
  std::unique_ptr<TFeatMatProps> loose = M.GetFeatProps(99);  // a new object: the caller owns it
  ASSERT_TRUE(loose);
  EXPECT_EQ(loose->FeatName, "undefined");
  std::unique_ptr<TFeatMatProps> copy = M.GetFeatProps(1);  // the matrix's own: a copy
  EXPECT_NE(copy.get(), M.GetFeatProps(1).get());
  EXPECT_EQ(copy->FeatName, M.GetFeatProps(1)->FeatName);
  auto handle = M.GetFeatProps(0);
  EXPECT_TRUE(handle.OwnsObject());
  EXPECT_FALSE(M.GetFeatProps(1).OwnsObject());
}

TEST(FeatureProps, ClearAssignAndDefaults) {
  TFeatMatProps a(nullptr), b(nullptr);
  EXPECT_EQ(a.FeatNum, 0);
  EXPECT_EQ(a.FeatName, "undefined");
  EXPECT_EQ(a.FeatKind, fkUndefined);
  EXPECT_FALSE(a.Sorted);
  a.FeatNum = 4;
  a.FeatName = "n";
  a.FeatKind = fkTriState;
  a.Comment = "c";
  a.Presets = "p";
  a.Sorted = true;
  a.GUIElem = 9;
  a.AssignTo(&b);
  EXPECT_EQ(b.FeatNum, 4);
  EXPECT_EQ(b.FeatName, "n");
  EXPECT_EQ(b.FeatKind, fkTriState);
  EXPECT_EQ(b.Comment, "c");
  EXPECT_EQ(b.Presets, "p");
  EXPECT_TRUE(b.Sorted);
  EXPECT_EQ(b.GUIElem, 9);
  b.Clear();
  EXPECT_EQ(b.FeatName, "undefined");
  EXPECT_EQ(b.GUIElem, 0);
  TFeatureMatrix m(nullptr);
  EXPECT_THROW(a.Assign(&m), EConvertError);
}

TEST_F(FeatureStructure, AssignCopiesEverythingIncludingTheHandler) {
  TFeatureMatrix copy(nullptr);
  int copyChanges = 0;
  copy.OnChange = [&](TObject*) { ++copyChanges; };
  copy.Assign(&M);
  EXPECT_EQ(copyChanges, 1);
  EXPECT_EQ(copy.NFeatures(), 3);
  EXPECT_EQ(copy.NObjects(), 3);
  EXPECT_NE(copy.GetFeatProps(1), M.GetFeatProps(1));
  EXPECT_EQ(copy.GetFeatProps(3)->FeatName, "F3");
  EXPECT_EQ(copy.GetFeatValStr(3, 2), "3.2");
  copy.ClearObject(1);  // fires M's handler now
  EXPECT_EQ(Changes, 1);
  EXPECT_EQ(M.GetFeatValStr(1, 1), "1.1");
  TFeatureMatrix third(nullptr);
  M.AssignTo(&third);
  EXPECT_EQ(third.GetFeatValStr(2, 3), "2.3");
  TAssocArray notAMatrix(nullptr);
  EXPECT_THROW(M.Assign(&notAMatrix), EConvertError);
}

}  // namespace
}  // namespace vyr
