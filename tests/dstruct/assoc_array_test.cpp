#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "vyrkestrum/VYR_dstruct.h"
#include "vyrkestrum/VYR_univconst.h"

namespace vyr {
namespace {

TEST(AssocArray, StartsEmptyWithDefaults) {
  TAssocArray a(nullptr);
  EXPECT_EQ(a.NumEntries(), 0);
  EXPECT_EQ(a.Granularity(), 1024);
  EXPECT_EQ(a.Capacity(), 1024);
  EXPECT_TRUE(a.IgnoreCase());
  EXPECT_EQ(a.DataID(), "");
}

TEST(AssocArray, IgnoreCaseStoresLowerCaseAndFindsAnyCase) {
  TAssocArray a(nullptr);
  a.Add("Alpha", 1);
  a.Add("\xC4rger", 2);  // only A..Z fold: the Windows-1252 capital stays
  EXPECT_EQ(a.GetKeys(1), "alpha");
  EXPECT_EQ(a.GetKeys(2), "\xC4rger");
  EXPECT_EQ(static_cast<Integer>(a.Resolve("ALPHA")), 1);
  EXPECT_TRUE(VarIsNull(a.Resolve("\xE4rger")));

  a.Add("ALPHA", 3);  // the same key: replaced, not added
  EXPECT_EQ(a.NumEntries(), 2);
  EXPECT_EQ(static_cast<Integer>(a.GetValues(1)), 3);
}

TEST(AssocArray, CaseSensitiveKeysAreDistinct) {
  TAssocArray a(nullptr);
  a.SetIgnoreCase(false);
  a.Add("Key", 1);
  a.Add("key", 2);
  EXPECT_EQ(a.NumEntries(), 2);
  EXPECT_EQ(a.GetKeys(1), "Key");
  EXPECT_EQ(static_cast<Integer>(a.Resolve("key")), 2);
  EXPECT_TRUE(VarIsNull(a.Resolve("KEY")));
  // Switching the rule later changes the comparison, not the stored keys: the first wins.
  a.SetIgnoreCase(true);
  EXPECT_EQ(static_cast<Integer>(a.Resolve("KEY")), 1);
  EXPECT_EQ(a.GetKeys(1), "Key");
}

TEST(AssocArray, RemoveMovesTheLastEntryIntoTheGap) {
  TAssocArray a(nullptr);
  a.Add("a", 1);
  a.Add("b", 2);
  a.Add("c", 3);
  EXPECT_FALSE(a.Remove("x"));
  EXPECT_TRUE(a.Remove("A"));
  ASSERT_EQ(a.NumEntries(), 2);
  EXPECT_EQ(a.GetKeys(1), "c");
  EXPECT_EQ(a.GetKeys(2), "b");
  EXPECT_EQ(static_cast<Integer>(a.Resolve("c")), 3);
  EXPECT_TRUE(a.Remove("b"));  // the last one: nothing moves
  EXPECT_EQ(a.GetKeys(1), "c");
  EXPECT_EQ(a.GetKeys(2), "");
  EXPECT_EQ(a.Capacity(), 1024);  // never shrinks
}

TEST(AssocArray, SetKeysKeepsTheTextAndTheFirstEqualKeyWins) {
  TAssocArray a(nullptr);
  a.Add("x", 1);
  a.Add("beta", 2);
  a.SetKeys(1, "Beta");
  EXPECT_EQ(a.GetKeys(1), "Beta");
  EXPECT_EQ(static_cast<Integer>(a.Resolve("beta")), 1);
  EXPECT_TRUE(VarIsNull(a.Resolve("x")));
  a.Add("BETA", 9);  // replaces the first of the two
  EXPECT_EQ(static_cast<Integer>(a.GetValues(1)), 9);
  EXPECT_EQ(static_cast<Integer>(a.GetValues(2)), 2);
  EXPECT_TRUE(a.Remove("beta"));  // removes entry 1; the other takes its place
  EXPECT_EQ(static_cast<Integer>(a.Resolve("beta")), 2);
  a.SetKeys(0, "z");
  a.SetKeys(2, "z");
  EXPECT_TRUE(VarIsNull(a.Resolve("z")));
}

TEST(AssocArray, PositionsOutsideTheEntries) {
  TAssocArray a(nullptr);
  a.Add("k", 1);
  for (Integer i : {0, 2, -1}) {
    EXPECT_EQ(a.GetKeys(i), "");
    const Variant v = a.GetValues(i);
    EXPECT_EQ(VarType(v), varString);
    EXPECT_EQ(static_cast<std::string>(v), "");
    a.SetValues(i, 5);
  }
  EXPECT_EQ(static_cast<Integer>(a.GetValues(1)), 1);
  a.SetValues(1, "text");
  EXPECT_EQ(a.ResolveAsString("k"), "text");
}

TEST(AssocArray, MissingKeysAndNullValues) {
  TAssocArray a(nullptr);
  a.Add("null", Null());
  for (const char* key : {"missing", "null"}) {
    EXPECT_EQ(a.ResolveAsString(key), "") << key;
    EXPECT_EQ(a.ResolveAsNumber(key), 0.0) << key;
    EXPECT_EQ(a.ResolveAsInt(key), 0) << key;
  }
  EXPECT_TRUE(VarIsNull(a.Resolve("missing")));
}

TEST(AssocArray, ResolveAsNumber) {
  struct Case {
    Variant Value;
    Double Expected;
  };
  const Case cases[] = {
      {"1,5", 1.5},          {"1,234.5", 0},        {"-2e3xyz", -2000},   {"  12 m", 12},
      {"5.", 5},             {".5", 0.5},           {"1E", 1},            {"1e+", 1},
      {"abc", 0},            {"+", 0},              {"1E 5", 0},          {"\t7", 0},
      {"1E5000", static_cast<Double>(uc_MaxDouble)}, {"-1E5000", -static_cast<Double>(uc_MaxDouble)},
      {"1e-5000", 0},        {"2.5E-3;", 0.0025},   {Currency(12.5), 12.5}, {Integer(-7), -7},
      {Int64(1) << 40, 1099511627776.0},            {Single(0.25f), 0.25}, {Byte(200), 200},
      {true, 0},             {VarFromDateTime(2.0), 0}, {Unassigned(), 0}, {VarArrayOf({1, 2}), 0},
  };
  TAssocArray a(nullptr);
  for (const Case& c : cases) {
    a.Add("v", c.Value);
    EXPECT_EQ(a.ResolveAsNumber("v"), c.Expected) << c.Value;
  }
}

TEST(AssocArray, ResolveAsInt) {
  struct Case {
    Variant Value;
    Integer Expected;
  };
  const Case cases[] = {
      {2.5, 2},        {3.5, 4},      {-2.5, -2},       {Single(1.5f), 2},   {"42abc", 42},
      {"3.9", 3},      {"  -7x", -7}, {"+8", 8},        {"x1", 0},           {"", 0},
      {Currency(7.0), 0}, {Integer(-9), -9}, {Word(65535), 65535}, {Int64(12), 12},
      {true, 0},       {VarFromDateTime(3.0), 0},
  };
  TAssocArray a(nullptr);
  for (const Case& c : cases) {
    a.Add("v", c.Value);
    EXPECT_EQ(a.ResolveAsInt("v"), c.Expected) << c.Value;
  }
}

TEST(AssocArray, StorageGrowsByGranularity) {
  TAssocArray a(nullptr);
  for (int i = 0; i < 1025; ++i) a.Add(std::string("k").append(std::to_string(i)), i);
  EXPECT_EQ(a.Capacity(), 2049);
  a.SetGranularity(10);
  a.Clear();
  EXPECT_EQ(a.NumEntries(), 0);
  EXPECT_EQ(a.Capacity(), 10);
  EXPECT_TRUE(VarIsNull(a.Resolve("k1")));

  for (Integer g : {0, -5}) {  // a step below 1 still makes room for the new entry
    a.SetGranularity(g);
    a.Clear();
    EXPECT_EQ(a.Capacity(), 0);
    a.Add("a", 1);
    a.Add("b", 2);
    EXPECT_EQ(a.Capacity(), 2);
    EXPECT_EQ(static_cast<Integer>(a.Resolve("b")), 2);
  }
}

TEST(AssocArray, AssignCopiesEntriesAndSettings) {
  TAssocArray src(nullptr);
  src.SetIgnoreCase(false);
  src.SetGranularity(7);
  src.SetDataID("id");
  src.Add("One", 1);
  src.Add("two", "2");
  TAssocArray dst(nullptr);
  dst.Add("old", 0);
  dst.Assign(&src);
  EXPECT_EQ(dst.NumEntries(), 2);
  EXPECT_EQ(dst.Capacity(), 2);
  EXPECT_FALSE(dst.IgnoreCase());
  EXPECT_EQ(dst.Granularity(), 7);
  EXPECT_EQ(dst.DataID(), "id");
  EXPECT_TRUE(VarIsNull(dst.Resolve("old")));
  EXPECT_EQ(dst.ResolveAsInt("One"), 1);
  dst.Add("three", 3);  // grows from the exact size by the copied step
  EXPECT_EQ(dst.Capacity(), 10);

  TAssocArray third(nullptr);
  src.AssignTo(&third);
  EXPECT_EQ(third.ResolveAsString("two"), "2");

  TComponent other(nullptr);
  EXPECT_THROW(dst.Assign(&other), EConvertError);
  EXPECT_THROW(dst.AssignTo(&other), EConvertError);
}

// The index must give exactly what a linear search from the first entry gives, through any mix
// of adds, removals, key changes and case-rule switches.
TEST(AssocArray, LookupsMatchALinearSearch) {
  struct Model {
    std::vector<std::string> Keys;
    std::vector<int> Values;
    static std::string Lower(std::string s) {
      for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
      return s;
    }
    int Find(const std::string& key, bool ignoreCase) const {
      for (size_t i = 0; i < Keys.size(); ++i)
        if (ignoreCase ? Lower(Keys[i]) == Lower(key) : Keys[i] == key) return static_cast<int>(i);
      return -1;
    }
  } model;
  TAssocArray a(nullptr);
  a.SetGranularity(3);
  std::mt19937 rng(12345);
  const std::vector<std::string> pool = {"a", "A", "b", "B", "ab", "Ab", "aB", "abc", "ABC", "key1", "KEY1",
                                         "key2", "",  " ", "longer key text", "LONGER KEY TEXT"};
  auto pick = [&] { return pool[rng() % pool.size()]; };
  for (int step = 0; step < 20000; ++step) {
    const bool ic = a.IgnoreCase();
    const std::string key = pick();
    switch (rng() % 8) {
      case 0: case 1: case 2: {
        a.Add(key, step);
        const std::string stored = ic ? Model::Lower(key) : key;
        const int at = model.Find(stored, ic);
        if (at >= 0) {
          model.Values[static_cast<size_t>(at)] = step;
        } else {
          model.Keys.push_back(stored);
          model.Values.push_back(step);
        }
        break;
      }
      case 3: case 4: {
        const int at = model.Find(key, ic);
        ASSERT_EQ(a.Remove(key), at >= 0);
        if (at >= 0) {
          model.Keys[static_cast<size_t>(at)] = model.Keys.back();
          model.Values[static_cast<size_t>(at)] = model.Values.back();
          model.Keys.pop_back();
          model.Values.pop_back();
        }
        break;
      }
      case 5:
        if (!model.Keys.empty()) {
          const size_t at = rng() % model.Keys.size();
          a.SetKeys(static_cast<Integer>(at + 1), key);
          model.Keys[at] = key;
        }
        break;
      case 6:
        if (rng() % 16 == 0) a.SetIgnoreCase(!ic);
        break;
      default: {
        const int at = model.Find(key, ic);
        const Variant v = a.Resolve(key);
        if (at < 0) {
          ASSERT_TRUE(VarIsNull(v)) << step;
        } else {
          ASSERT_EQ(static_cast<int>(v), model.Values[static_cast<size_t>(at)]) << step;
        }
      }
    }
    ASSERT_EQ(a.NumEntries(), static_cast<Integer>(model.Keys.size()));
  }
  for (size_t i = 0; i < model.Keys.size(); ++i) {
    EXPECT_EQ(a.GetKeys(static_cast<Integer>(i + 1)), model.Keys[i]);
    EXPECT_EQ(static_cast<int>(a.GetValues(static_cast<Integer>(i + 1))), model.Values[i]);
  }
}

}  // namespace
}  // namespace vyr
