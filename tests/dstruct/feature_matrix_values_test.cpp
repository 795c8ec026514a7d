/*
 * Exercises how TFeatureMatrix stores, reads, fills and clears cell values according to each
 * feature's kind. The fixture builds one feature per kind over two objects, names the matrix so
 * error messages carry "Component \"FM\"", and counts OnChange calls. Writes are checked against
 * the kind of their feature, and reads parse the stored text. Failures raise EVYRDStructError with
 * a fixed message, except conversions of text that only starts with a number, which raise
 * EConvertError. Cells outside the matrix are ignored silently. Most tests compare the change
 * count before and after, so each write that succeeds must fire exactly once and each one that
 * fails must fire nothing.
 */
#include <gtest/gtest.h>

#include <string>

#include "dstruct/number_prefix.h"
#include "vyrkestrum/VYR_dstruct.h"

namespace vyr {
namespace {

// A named matrix with one feature of each kind (1 undefined, 2 integer, 3 double, 4 string,
// 5 tri-state) and two objects.
class FeatureValues : public ::testing::Test {
 protected:
  FeatureValues() {
    M.SetName("FM");
    M.Resize(5, 2);
    // The cast assumes the enumeration order undefined, integer, double, string, tri-state, so
    // feature f gets kind f - 1.
    for (Integer f = 1; f <= 5; ++f) M.GetFeatProps(f)->FeatKind = static_cast<TFeatKind>(f - 1);
    // Every notification must name the matrix itself as the sender.
    M.OnChange = [this](TObject* sender) {
      EXPECT_EQ(sender, &M);
      ++Changes;
    };
  }
  // The message of the EVYRDStructError that Action raises, "" when it raises nothing.
  template <class F>
  static std::string ErrorOf(F&& Action) {
    // Only EVYRDStructError is caught, so an EConvertError or any other exception still fails the
    // test.
    try {
      Action();
    } catch (const EVYRDStructError& e) {
      return e.Message();
    }
    return "";
  }
  // Builds the message a failure must carry: the component name set by SetName, then the text of
  // the error.
  static std::string Msg(const std::string& text) { return "Component \"FM\": " + text; }

  TFeatureMatrix M{nullptr};
  int Changes = 0;
};

// Blanks may come before the number but a tab may not. A trailing rest such as "abc" is allowed. A
// bare dot or a bare exponent mark still passes, while an exponent of 4201 fails, even when
// written with leading zeros.
TEST(FeatureNumberPrefix, AcceptsTextsThatStartWithANumber) {
  for (const char* s :
       {"12", "  -3", "12abc", "5.", ".", ".5", "1E", "1e+", "1E-7x", "+.5", "1.5E4200", "7 8", "1E5.", "3-4"})
    EXPECT_TRUE(detail::StartsWithNumber(s)) << s;
  for (const char* s : {"", "abc", "-", "+ 1", "1.2.3", "1E 5", "1E4201", "1E+00004201", "..", "\t1", "E5", "1EE"})
    EXPECT_FALSE(detail::StartsWithNumber(s)) << s;
}

TEST_F(FeatureValues, WritesCheckTheKind) {
  struct Case {
    Integer Feature;
    std::string Value;
    std::string Error;  // "" when the value is stored
  };
  const std::string undefined = "feature 1 is undefined";
  const Case cases[] = {
      {1, "x", undefined},
      {1, "", undefined},
      {2, "-12", ""},
      {2, "+5", ""},
      {2, "", ""},
      {2, "1.5", "feature value \"1.5\" is not a valid integer number"},
      {2, " 5", "feature value \" 5\" is not a valid integer number"},
      {2, "-", "feature value \"-\" is not a valid integer number"},
      {3, "12abc", ""},
      {3, "", ""},
      {3, "abc", "feature value \"abc\" is not a valid floating point number"},
      {4, "anything at all ", ""},
      {5, "TRUE", ""},
      {5, "", ""},
      {5, "yes", "feature value \"yes\" is not a valid tri-state value"},
  };
  for (const Case& c : cases) {
    // Feature 1 is skipped because reading an undefined feature raises an error.
    const std::string before = c.Feature == 1 ? "" : M.GetFeatValStr(c.Feature, 1);
    const int changesBefore = Changes;
    EXPECT_EQ(ErrorOf([&] { M.SetFeatValStr(c.Feature, 1, c.Value); }), c.Error.empty() ? "" : Msg(c.Error))
        << c.Feature << " " << c.Value;
    if (c.Error.empty()) {
      EXPECT_EQ(M.GetFeatValStr(c.Feature, 1), c.Value);  // stored unchanged, not trimmed
      // A stored value fires exactly one change, and a refused one fires none and leaves the old
      // text in place.
      EXPECT_EQ(Changes, changesBefore + 1);
    } else {
      EXPECT_EQ(Changes, changesBefore);
      if (c.Feature != 1) {
        EXPECT_EQ(M.GetFeatValStr(c.Feature, 1), before);
      }
    }
  }
}

TEST_F(FeatureValues, TypedWritesAcceptTheirKinds) {
  // Which kinds each writer takes: undefined, integer, double, string, tri-state.
  const std::string refusals[4] = {"feature is not of numeric or string type",
                                   "feature is not a floating point or string type",
                                   "feature is not a tri-state or string type", ""};
  // Rows are the integer, double and tri-state writers, and columns are the five kinds. Every
  // writer also takes a string feature, and only the integer writer takes a double one.
  const bool accepts[3][5] = {
      {false, true, true, true, false}, {false, false, true, true, false}, {false, false, false, true, true}};
  for (Integer f = 1; f <= 5; ++f) {
    const auto idx = static_cast<size_t>(f - 1);
    // 5000000000 does not fit in 32 bits, and it reads back unchanged, so integer cells hold
    // 64-bit values.
    EXPECT_EQ(ErrorOf([&] { M.SetFeatValint(f, 2, 5000000000LL); }), accepts[0][idx] ? "" : Msg(refusals[0]));
    EXPECT_EQ(ErrorOf([&] { M.SetFeatValDouble(f, 2, 0.1); }), accepts[1][idx] ? "" : Msg(refusals[1]));
    EXPECT_EQ(ErrorOf([&] { M.SetFeatValTriState(f, 2, tsFalse); }), accepts[2][idx] ? "" : Msg(refusals[2]));
  }
  EXPECT_EQ(M.GetFeatValInt(2, 2), 5000000000LL);  // beyond 32 bits
  EXPECT_EQ(M.GetFeatValStr(3, 2), "0.1");
  // A tri-state written into a string feature is stored as the text "false".
  EXPECT_EQ(M.GetFeatValStr(4, 2), "false");
  EXPECT_EQ(M.GetFeatValTriState(5, 2), tsFalse);
  M.SetFeatValTriState(5, 2, tsUndefined);
  // The undefined tri-state is stored as empty text.
  EXPECT_EQ(M.GetFeatValStr(5, 2), "");
  M.SetFeatValint(3, 2, 5);  // an integer into a double feature reads back as a double
  EXPECT_EQ(M.GetFeatValDouble(3, 2), 5.0);
  M.SetFeatValDouble(3, 1, 1.0 / 3);
  // A double is written with 15 significant digits, so one third becomes "0.333333333333333".
  EXPECT_EQ(M.GetFeatValStr(3, 1), "0.333333333333333");
}

// Reads from a string feature parse its text: "+5" is an integer, while " 5" is refused as an
// integer but still read as a double.
TEST_F(FeatureValues, ReadsCheckTheStoredText) {
  M.SetFeatValStr(4, 1, "+5");
  EXPECT_EQ(M.GetFeatValInt(4, 1), 5);
  EXPECT_EQ(M.GetFeatValDouble(4, 1), 5.0);
  M.SetFeatValStr(4, 1, " 5");
  EXPECT_EQ(ErrorOf([&] { M.GetFeatValInt(4, 1); }), Msg("feature is not an integer"));
  EXPECT_EQ(M.GetFeatValDouble(4, 1), 5.0);
  M.SetFeatValStr(4, 1, "abc");
  EXPECT_EQ(ErrorOf([&] { M.GetFeatValDouble(4, 1); }), Msg("feature is not a floating point number"));
  EXPECT_EQ(ErrorOf([&] { M.GetFeatValTriState(4, 1); }), Msg("feature is not a tri-state value"));
  M.SetFeatValStr(4, 1, "TRUE");
  EXPECT_EQ(M.GetFeatValTriState(4, 1), tsTrue);
  M.SetFeatValStr(4, 1, "");
  EXPECT_EQ(M.GetFeatValTriState(4, 1), tsUndefined);
  EXPECT_EQ(ErrorOf([&] { M.GetFeatValStr(1, 1); }), Msg("feature 1 is undefined"));
  // Texts that start with a number but are none as a whole fail in the conversion instead.
  for (const char* s : {"12abc", "1E", "1e400", "99999999999999999999"}) {
    M.SetFeatValStr(4, 1, s);
    if (std::string(s) == "99999999999999999999") {
      EXPECT_THROW(M.GetFeatValInt(4, 1), EConvertError);
    } else {
      EXPECT_THROW(M.GetFeatValDouble(4, 1), EConvertError) << s;
    }
  }
}

TEST_F(FeatureValues, OutsideTheMatrixIsSilent) {
  // Feature 0, feature 6, object 0, object 3 and negative indices all lie outside the 5 x 2
  // matrix. There, reads return zero or empty and writes do nothing.
  for (auto [f, o] : {std::pair{0, 1}, {6, 1}, {1, 0}, {2, 3}, {-1, -1}}) {
    EXPECT_EQ(M.GetFeatValInt(f, o), 0);
    EXPECT_EQ(M.GetFeatValDouble(f, o), 0.0);
    EXPECT_EQ(M.GetFeatValTriState(f, o), tsUndefined);
    EXPECT_EQ(M.GetFeatValStr(f, o), "");
    M.SetFeatValStr(f, o, "x");
    M.SetFeatValint(f, o, 1);
    M.SetFeatValDouble(f, o, 1);
    M.SetFeatValTriState(f, o, tsTrue);
  }
  // Fill on a feature outside the matrix returns false and fires no change.
  EXPECT_FALSE(M.Fill(0, "1"));
  EXPECT_FALSE(M.Fill(6, Int64(1)));
  EXPECT_EQ(Changes, 0);
}

TEST_F(FeatureValues, FillNeedsTheMatchingKind) {
  EXPECT_EQ(ErrorOf([&] { M.Fill(2, ""); }), Msg("feature value \"\" is not a valid integer number"));
  EXPECT_EQ(ErrorOf([&] { M.Fill(3, ""); }), Msg("feature value \"\" is not a valid floating point number"));
  EXPECT_EQ(ErrorOf([&] { M.Fill(1, "1"); }), Msg("feature 1 is undefined"));
  EXPECT_EQ(ErrorOf([&] { M.Fill(4, Int64(1)); }), Msg("feature 4 is not an integer number"));
  EXPECT_EQ(ErrorOf([&] { M.Fill(4, 1.5); }), Msg("feature 4 is not floating point number"));
  EXPECT_EQ(ErrorOf([&] { M.Fill(4, tsTrue); }), Msg("feature 4 is not a tri-state value"));
  EXPECT_EQ(Changes, 0);

  EXPECT_TRUE(M.Fill(2, 7));
  EXPECT_TRUE(M.Fill(3, 2.5));
  EXPECT_TRUE(M.Fill(4, ""));
  EXPECT_TRUE(M.Fill(5, tsTrue));
  // A fill fires once for the whole column, not once per object.
  EXPECT_EQ(Changes, 4);  // once per fill
  for (Integer o = 1; o <= 2; ++o) {
    EXPECT_EQ(M.GetFeatValStr(2, o), "7");
    EXPECT_EQ(M.GetFeatValStr(3, o), "2.5");
    EXPECT_EQ(M.GetFeatValStr(4, o), "");
    EXPECT_EQ(M.GetFeatValStr(5, o), "true");
  }
  // The text "False" is taken as a tri-state regardless of case.
  EXPECT_TRUE(M.Fill(5, "False"));
  EXPECT_EQ(M.GetFeatValTriState(5, 2), tsFalse);
}

// ClearObject resets one object's cells to the default of each kind: "0" for numbers and empty
// text for strings and tri-states.
TEST_F(FeatureValues, ClearingUsesTheKindDefaults) {
  for (Integer f = 2; f <= 5; ++f) M.SetFeatValStr(f, 1, f == 5 ? "true" : "1");
  M.SetFeatValStr(4, 2, "keep");
  M.ClearObject(1);
  EXPECT_EQ(M.GetFeatValStr(2, 1), "0");
  EXPECT_EQ(M.GetFeatValStr(3, 1), "0");
  EXPECT_EQ(M.GetFeatValStr(4, 1), "");
  EXPECT_EQ(M.GetFeatValStr(5, 1), "");
  EXPECT_EQ(M.GetFeatValStr(4, 2), "keep");
  // ClearFeature clears feature 4 across all objects, so the "keep" of object 2 is gone.
  M.ClearFeature(4);
  EXPECT_EQ(M.GetFeatValStr(4, 2), "");
  Changes = 0;
  M.ResetToDefault();
  // ResetToDefault clears every object and fires once per object, giving 2 for this fixture.
  EXPECT_EQ(Changes, 2);  // once per object
  EXPECT_EQ(M.GetFeatValStr(2, 2), "0");
}

}  // namespace
}  // namespace vyr
