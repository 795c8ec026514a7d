/*
 * Exercises the feature-name and feature-number tools of TFeatureMatrix: GenerateFeatNames fills
 * names from a template whose placeholders print a running counter or the feature index,
 * RenumberFeatures writes arithmetic sequences of numbers, and SetFeatType, FindFeatName and
 * FindFeatNum work on ranges and lookups. The Names and Numbers helpers read every feature's
 * properties in order so each result is checked as a whole. The tests also pin the return codes: 0
 * for success, -1 for a bad range and -2 for a bad template, with names left untouched on failure.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vyrkestrum/VYR_dstruct.h"
#include "vyrkestrum/host/datetime.h"

namespace vyr {
namespace {

// Reads FeatName of features 1 .. NFeatures in order, so a whole generation result compares
// against one vector.
std::vector<std::string> Names(TFeatureMatrix& M) {
  std::vector<std::string> names;
  for (Integer f = 1; f <= M.NFeatures(); ++f) names.push_back(M.GetFeatProps(f)->FeatName);
  return names;
}

// Reads FeatNum of features 1 .. NFeatures in order.
std::vector<Integer> Numbers(TFeatureMatrix& M) {
  std::vector<Integer> numbers;
  for (Integer f = 1; f <= M.NFeatures(); ++f) numbers.push_back(M.GetFeatProps(f)->FeatNum);
  return numbers;
}

TEST(FeatureNames, PlaceholdersShapeTheCounterAndFeatureNumber) {
  struct Case {
    std::string Template;
    Integer Start, Step;
    std::vector<std::string> Expected;  // names of features 1 .. 3
  };
  const Case cases[] = {
      {"F<%D-3%>", 1, 1, {"F001", "F002", "F003"}},
      {"<%I2%>", 7, 1, {" 1", " 2", " 3"}},
      {"<%d 3%>|<%i%>", -1, 1, {" -1|1", "  0|2", "  1|3"}},
      {"<%D2%>", 98, 1, {"98", "99", "00"}},      // only the last w characters
      {"<%D-2%>", -5, 100, {"-05", "95", "95"}},  // the lowest digits of the magnitude
      {"<%H4%>", 255, 1, {"00FF", "0100", "0101"}},
      {"<%h%><%H0%>", 10, 1, {"AA", "BB", "CC"}},  // widths below 1 count as 1
      {"<%H10%>", -1, 1, {"00FFFFFFFF", "0000000000", "0000000001"}},
      {"<%H2%>", 0x1234, 0x100, {"34", "34", "34"}},
      {"x<%D%>y<%D+1x%>", 5, 5, {"x5y5", "x10y0", "x15y5"}},
      {"plain", 0, 0, {"plain", "plain", "plain"}},
  };
  // The same three-feature matrix serves every case, and each call with range 0, 0 rewrites all
  // three names.
  TFeatureMatrix m(nullptr);
  m.SetNFeats(3);
  for (const Case& c : cases) {
    EXPECT_EQ(m.GenerateFeatNames(c.Template, 0, 0, c.Start, c.Step), 0) << c.Template;
    EXPECT_EQ(Names(m), c.Expected) << c.Template;
  }
}

// Bad ranges return -1, bad templates return -2, and no call fires OnChange, not even the
// successful one.
TEST(FeatureNames, RangesAndFailures) {
  TFeatureMatrix m(nullptr);
  m.SetNFeats(3);
  Integer changes = 0;
  m.OnChange = [&](TObject*) { ++changes; };
  // First 3 and last 2 are swapped to 2 .. 3, so feature 1 keeps its default name.
  EXPECT_EQ(m.GenerateFeatNames("a<%D%>", 3, 2, 10, 1), 0);  // reversed: features 2 .. 3
  EXPECT_EQ(Names(m), (std::vector<std::string>{"undefined", "a10", "a11"}));
  // Both bounds 0 mean the whole range, but 0 with a nonzero last is refused, as are a bound above
  // the count and a negative one.
  for (auto [first, last] : {std::pair{5, 1}, {0, 2}, {1, 4}, {-1, 1}})
    EXPECT_EQ(m.GenerateFeatNames("z", first, last, 0, 1), -1);
  // An unknown letter, an unclosed or stray delimiter and an empty placeholder are refused before
  // any name is written.
  for (const char* bad : {"<%X%>", "<%D", "%><%D%>", "<%%>", "<%>"}) {
    EXPECT_EQ(m.GenerateFeatNames(bad, 0, 0, 0, 1), -2) << bad;
    EXPECT_EQ(Names(m), (std::vector<std::string>{"undefined", "a10", "a11"})) << bad;
  }
  EXPECT_EQ(changes, 0);
  TFeatureMatrix empty(nullptr);
  // With no features, even a template that is refused on a filled matrix returns 0.
  EXPECT_EQ(empty.GenerateFeatNames("<%X%>", 0, 0, 0, 1), 0);
}

TEST(FeatureNames, DateAndTimeComeFromOneMoment) {
  TFeatureMatrix m(nullptr);
  m.SetNFeats(2);
  const TDateTime before = Now();
  ASSERT_EQ(m.GenerateFeatNames("<%Tyyyy%>-<%T%>", 0, 0, 0, 1), 0);
  const std::string year = FormatDateTime("yyyy", before);
  EXPECT_EQ(m.GetFeatProps(1)->FeatName.substr(0, 5), year + "-");
  // Both features get the same text, so the moment is read once per call rather than once per
  // feature.
  EXPECT_EQ(m.GetFeatProps(1)->FeatName, m.GetFeatProps(2)->FeatName);
  // A month name that is a placeholder itself cannot make the replacement run forever.
  const auto saved = LongMonthNames;
  // Every month name becomes the placeholder itself, so each replacement would bring the
  // placeholder back. The call returns -2 instead of looping, and the global names are restored
  // afterwards.
  LongMonthNames.fill("<%Tmmmm%>");
  EXPECT_EQ(m.GenerateFeatNames("<%Tmmmm%>", 0, 0, 0, 1), -2);
  LongMonthNames = saved;
}

TEST(FeatureNames, RenumberSetTypeAndFind) {
  TFeatureMatrix m(nullptr);
  m.SetNFeats(4);
  m.RenumberFeatures(0, 0, 10, 5);
  EXPECT_EQ(Numbers(m), (std::vector<Integer>{10, 15, 20, 25}));
  // The range 3, 1 is swapped to 1 .. 3, and feature 4 keeps 25.
  m.RenumberFeatures(3, 1, 0, 1);
  EXPECT_EQ(Numbers(m), (std::vector<Integer>{0, 1, 2, 25}));
  m.RenumberFeatures(-7, 99, 100, -1);  // clamped to 1 .. 4
  EXPECT_EQ(Numbers(m), (std::vector<Integer>{100, 99, 98, 97}));
  // Feature 1 gets 2147483647 and feature 2 wraps to -2147483648, so the numbers run on to
  // -2147483646 for feature 4.
  m.RenumberFeatures(0, 0, 2147483647, 1);  // wraps like 32-bit arithmetic
  EXPECT_EQ(m.GetFeatProps(2)->FeatNum, -2147483647 - 1);

  m.SetFeatType(2, 3, fkDouble);
  EXPECT_EQ(m.GetFeatProps(1)->FeatKind, fkUndefined);
  EXPECT_EQ(m.GetFeatProps(2)->FeatKind, fkDouble);
  EXPECT_EQ(m.GetFeatProps(3)->FeatKind, fkDouble);

  m.GenerateFeatNames("Name<%I%>", 0, 0, 0, 1);
  m.GetFeatProps(4)->FeatName = "name2";
  // The lookup ignores case and returns the first match: feature 2 "Name2" comes before feature 4
  // "name2".
  EXPECT_EQ(m.FindFeatName("NAME2"), 2);
  EXPECT_EQ(m.FindFeatName("none"), -1);
  EXPECT_EQ(m.FindFeatNum(97 - 100 + 2147483647 + 2), -1);
  // Step 0 gives every feature 5, and FindFeatNum returns the first, feature 1.
  m.RenumberFeatures(0, 0, 5, 0);
  EXPECT_EQ(m.FindFeatNum(5), 1);
  EXPECT_EQ(m.FindFeatNum(6), -1);

  TFeatureMatrix empty(nullptr);
  empty.RenumberFeatures(0, 0, 1, 1);
  empty.SetFeatType(1, 1, fkString);
  EXPECT_EQ(empty.FindFeatName("undefined"), -1);
}

}  // namespace
}  // namespace vyr
