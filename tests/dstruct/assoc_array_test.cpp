/*
 * Exercises TAssocArray, a key-to-Variant table addressed by 1-based positions and looked up by
 * key, against the rules a plain list would follow. When case is ignored, keys fold to lower case
 * on Add, an equal key replaces the first match, removal moves the last entry into the gap, and
 * storage grows by the granularity. Conversions of stored values are pinned case by case, a seeded
 * random run checks lookups against a linear-search model, and the XML tests round-trip every
 * Variant type and show which malformed entries are dropped.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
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
  // Only ASCII letters fold, so the lower-case 0xE4 form does not find the stored 0xC4 key.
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
  // Remove also looks up without regard to case, so "A" removes "a" at position 1, and "c", the
  // last entry, moves there, leaving c, b.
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
  // SetKeys stores the text unchanged, but lookups still fold, so "Beta" at position 1 and "beta"
  // at position 2 both match and the first wins.
  a.SetKeys(1, "Beta");
  EXPECT_EQ(a.GetKeys(1), "Beta");
  EXPECT_EQ(static_cast<Integer>(a.Resolve("beta")), 1);
  EXPECT_TRUE(VarIsNull(a.Resolve("x")));
  a.Add("BETA", 9);  // replaces the first of the two
  EXPECT_EQ(static_cast<Integer>(a.GetValues(1)), 9);
  EXPECT_EQ(static_cast<Integer>(a.GetValues(2)), 2);
  EXPECT_TRUE(a.Remove("beta"));  // removes entry 1; the other takes its place
  EXPECT_EQ(static_cast<Integer>(a.Resolve("beta")), 2);
  // Positions 0 and 2 lie outside the one remaining entry and are ignored, so no key "z" appears.
  a.SetKeys(0, "z");
  a.SetKeys(2, "z");
  EXPECT_TRUE(VarIsNull(a.Resolve("z")));
}

TEST(AssocArray, PositionsOutsideTheEntries) {
  TAssocArray a(nullptr);
  a.Add("k", 1);
  // Positions 0, 2 and -1 lie outside the single entry: reads give an empty key and an empty
  // string value, and writes are ignored.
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
  // A missing key and a Null value convert alike: empty text, 0.0 and 0.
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
  // Text parses from its start: leading spaces are skipped but a tab is not; a lone comma serves
  // as the decimal point ('1,5' is 1.5), but a comma and a point together give 0; trailing text
  // and an incomplete exponent are dropped ('1e+' is 1); an overflowing exponent clamps to the
  // largest Double and an underflowing one gives 0. Numeric Variants convert by value, while
  // Booleans, dates, Unassigned and arrays give 0.
  const Case cases[] = {
      {"1,5", 1.5},
      {"1,234.5", 0},
      {"-2e3xyz", -2000},
      {"  12 m", 12},
      {"5.", 5},
      {".5", 0.5},
      {"1E", 1},
      {"1e+", 1},
      {"abc", 0},
      {"+", 0},
      {"1E 5", 0},
      {"\t7", 0},
      {"1E5000", static_cast<Double>(uc_MaxDouble)},
      {"-1E5000", -static_cast<Double>(uc_MaxDouble)},
      {"1e-5000", 0},
      {"2.5E-3;", 0.0025},
      {Currency(12.5), 12.5},
      {Integer(-7), -7},
      {Int64(1) << 40, 1099511627776.0},
      {Single(0.25f), 0.25},
      {Byte(200), 200},
      {true, 0},
      {VarFromDateTime(2.0), 0},
      {Unassigned(), 0},
      {VarArrayOf({1, 2}), 0},
  };
  TAssocArray a(nullptr);
  for (const Case& c : cases) {
    // Each case re-adds under the same key, so it replaces the previous value instead of adding an
    // entry.
    a.Add("v", c.Value);
    EXPECT_EQ(a.ResolveAsNumber("v"), c.Expected) << c.Value;
  }
}

TEST(AssocArray, ResolveAsInt) {
  struct Case {
    Variant Value;
    Integer Expected;
  };
  // Reals round half to even (2.5 to 2, 3.5 to 4, -2.5 to -2), text yields its leading signed
  // integer after spaces ('3.9' is 3, 'x1' is 0), integer types convert by value, and Currency,
  // Boolean and date values give 0.
  const Case cases[] = {
      {2.5, 2},
      {3.5, 4},
      {-2.5, -2},
      {Single(1.5f), 2},
      {"42abc", 42},
      {"3.9", 3},
      {"  -7x", -7},
      {"+8", 8},
      {"x1", 0},
      {"", 0},
      {Currency(7.0), 0},
      {Integer(-9), -9},
      {Word(65535), 65535},
      {Int64(12), 12},
      {true, 0},
      {VarFromDateTime(3.0), 0},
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
  // Growth makes room for the needed count plus one granularity step: the 1025th entry finds all
  // 1024 slots full, so capacity becomes 1025 + 1024 = 2049.
  EXPECT_EQ(a.Capacity(), 2049);
  a.SetGranularity(10);
  a.Clear();
  EXPECT_EQ(a.NumEntries(), 0);
  // Clear drops every entry and resets capacity to the granularity, here 10.
  EXPECT_EQ(a.Capacity(), 10);
  EXPECT_TRUE(VarIsNull(a.Resolve("k1")));

  for (Integer g : {0, -5}) {  // a step below 1 still makes room for the new entry
    a.SetGranularity(g);
    a.Clear();
    // With the step clamped to nothing, Clear leaves no room, and each Add grows by exactly the
    // one entry it needs.
    EXPECT_EQ(a.Capacity(), 0);
    a.Add("a", 1);
    a.Add("b", 2);
    EXPECT_EQ(a.Capacity(), 2);
    EXPECT_EQ(static_cast<Integer>(a.Resolve("b")), 2);
  }
}

// A growth step too large to be had fails as the library's own out-of-memory error, and the
// entries stay usable.
TEST(AssocArray, StorageThatCannotBeHadRaisesOutOfMemory) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer stops the program on a request this large instead of failing it";
#endif
  TAssocArray a(nullptr);
  a.SetGranularity(1);
  a.Clear();
  a.Add("a", 1);
  // A step of the largest Integer makes the next growth request impossible to satisfy.
  a.SetGranularity(std::numeric_limits<Integer>::max());
  EXPECT_THROW(a.Add("b", 2), EOutOfMemory);
  // The failed growth leaves the existing entry in place and findable.
  EXPECT_EQ(a.NumEntries(), 1);
  EXPECT_EQ(static_cast<Integer>(a.Resolve("a")), 1);
  // Clear also asks for room for one step and fails, yet the entries are gone afterwards.
  EXPECT_THROW(a.Clear(), EOutOfMemory);
  EXPECT_EQ(a.NumEntries(), 0);
  a.SetGranularity(4);
  a.Add("c", 3);
  EXPECT_EQ(static_cast<Integer>(a.Resolve("c")), 3);
  // With no room left, adding c needs 1 slot plus the step of 4, so capacity is 5.
  EXPECT_EQ(a.Capacity(), 5);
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
  // Assign replaces the old entries, copies the case rule, granularity and DataID, and reserves
  // room for exactly the 2 copied entries.
  dst.Assign(&src);
  EXPECT_EQ(dst.NumEntries(), 2);
  EXPECT_EQ(dst.Capacity(), 2);
  EXPECT_FALSE(dst.IgnoreCase());
  EXPECT_EQ(dst.Granularity(), 7);
  EXPECT_EQ(dst.DataID(), "id");
  EXPECT_TRUE(VarIsNull(dst.Resolve("old")));
  EXPECT_EQ(dst.ResolveAsInt("One"), 1);
  dst.Add("three", 3);  // grows from the exact size by the copied step
  // 3 entries needed plus the copied step of 7 gives 10.
  EXPECT_EQ(dst.Capacity(), 10);

  TAssocArray third(nullptr);
  src.AssignTo(&third);
  EXPECT_EQ(third.ResolveAsString("two"), "2");

  TComponent other(nullptr);
  // A source or target that is not a TAssocArray raises EConvertError in either direction.
  EXPECT_THROW(dst.Assign(&other), EConvertError);
  EXPECT_THROW(dst.AssignTo(&other), EConvertError);
}

// The index must give exactly what a linear search from the first entry gives, through any mix
// of adds, removals, key changes and case-rule switches.
TEST(AssocArray, CaseVariantsAndDuplicatesKeepListSemantics) {
  // Keys differing only in case, with case significant: each its own entry.
  TAssocArray a(nullptr);
  a.SetIgnoreCase(false);
  const std::vector<std::string> variants = {"key", "Key", "kEy", "KEY", "keY"};
  for (size_t i = 0; i < variants.size(); ++i) a.Add(variants[i], static_cast<Integer>(i));
  ASSERT_EQ(a.NumEntries(), 5);
  for (size_t i = 0; i < variants.size(); ++i)
    EXPECT_EQ(static_cast<Integer>(a.Resolve(variants[i])), static_cast<Integer>(i));
  // Switching the rule re-indexes: the first of the now-equal keys wins.
  a.SetIgnoreCase(true);
  EXPECT_EQ(static_cast<Integer>(a.Resolve("KEY")), 0);
  // Exact duplicates (SetKeys keeps them): the lowest position wins, and removing it uncovers
  // the next one.
  a.SetKeys(2, "key");
  // Positions 1, 2 and 4 now all hold "key", with values 0, 1 and 3.
  a.SetKeys(4, "key");
  a.SetIgnoreCase(false);
  EXPECT_EQ(static_cast<Integer>(a.Resolve("key")), 0);
  EXPECT_TRUE(a.Remove("key"));  // entry 1 goes; the last entry moves into its place
  EXPECT_EQ(a.Keys(1), "keY");
  // The order is now keY(4), key(1), kEy(2), key(3), so the first "key" is at position 2 with
  // value 1.
  EXPECT_EQ(static_cast<Integer>(a.Resolve("key")), 1);
  EXPECT_TRUE(a.Remove("key"));
  // Removing position 2 moved key(3) into it, leaving keY, key, kEy.
  EXPECT_EQ(static_cast<Integer>(a.Resolve("key")), 3);
  // This removal takes that key, and kEy moves into its place, so no "key" remains.
  EXPECT_TRUE(a.Remove("key"));
  EXPECT_FALSE(a.Remove("key"));
  EXPECT_EQ(a.NumEntries(), 2);
}

TEST(AssocArray, LookupsMatchALinearSearch) {
  // The model holds the expected list: Lower folds only A..Z, as the array does, and Find returns
  // the first match, the rule every lookup must follow.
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
  // A small step makes the array grow often during the run, and the fixed seed makes every run
  // identical.
  a.SetGranularity(3);
  std::mt19937 rng(12345);
  const std::vector<std::string> pool = {"a",
                                         "A",
                                         "b",
                                         "B",
                                         "ab",
                                         "Ab",
                                         "aB",
                                         "abc",
                                         "ABC",
                                         "key1",
                                         "KEY1",
                                         "key2",
                                         "",
                                         " ",
                                         "longer key text",
                                         "LONGER KEY TEXT"};
  auto pick = [&] { return pool[rng() % pool.size()]; };
  for (int step = 0; step < 20000; ++step) {
    const bool ic = a.IgnoreCase();
    const std::string key = pick();
    // Of every eight draws, three add, two remove, one rekeys, one may switch the case rule and
    // one looks up.
    switch (rng() % 8) {
      case 0:
      case 1:
      case 2: {
        a.Add(key, step);
        // Mirrors Add: under the ignore-case rule the key is stored lower-cased, and a match
        // replaces the first equal entry's value.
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
      case 3:
      case 4: {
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
          // SetKeys stores the text as given, even when another entry already holds an equal key.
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
  // At the end every position must hold the model's key and value in the same order.
  for (size_t i = 0; i < model.Keys.size(); ++i) {
    EXPECT_EQ(a.GetKeys(static_cast<Integer>(i + 1)), model.Keys[i]);
    EXPECT_EQ(static_cast<int>(a.GetValues(static_cast<Integer>(i + 1))), model.Values[i]);
  }
}

}  // namespace
}  // namespace vyr

namespace vyr {
namespace {

// Same type and value (arrays: bounds and elements; reals: bit patterns, so NaN equals NaN).
bool SameVariant(const Variant& A, const Variant& B) {
  // Types must match before values are compared, so Integer 1 and Double 1.0 differ.
  if (A.Type() != B.Type()) return false;
  if (VarIsArray(A)) {
    if (VarArrayDimCount(A) != VarArrayDimCount(B)) return false;
    for (Integer d = 1; d <= VarArrayDimCount(A); ++d)
      if (VarArrayLowBound(A, d) != VarArrayLowBound(B, d) || VarArrayHighBound(A, d) != VarArrayHighBound(B, d))
        return false;
    // One-dimensional arrays compare element by element, recursing into nested arrays; otherwise
    // the first two dimensions are walked.
    if (VarArrayDimCount(A) == 1) {
      for (Integer i = VarArrayLowBound(A, 1); i <= VarArrayHighBound(A, 1); ++i)
        if (!SameVariant(A[i], B[i])) return false;
      return true;
    }
    for (Integer i = VarArrayLowBound(A, 1); i <= VarArrayHighBound(A, 1); ++i)
      for (Integer j = VarArrayLowBound(A, 2); j <= VarArrayHighBound(A, 2); ++j)
        if (!SameVariant(A.GetElement({i, j}), B.GetElement({i, j}))) return false;
    return true;
  }
  if (A.Type() == varDouble || A.Type() == varDate) {
    // Comparing bytes makes NaN equal NaN and keeps -0.0 apart from 0.0, where == would do
    // neither.
    const Double a = static_cast<Double>(A), b = static_cast<Double>(B);
    return std::memcmp(&a, &b, sizeof a) == 0;
  }
  if (A.Type() == varSingle) return static_cast<Single>(A) == static_cast<Single>(B);
  return A == B;
}

std::vector<std::pair<std::string, Variant>> Entries(const TAssocArray& A) {
  std::vector<std::pair<std::string, Variant>> entries;
  for (Integer i = 1; i <= A.NumEntries(); ++i) entries.emplace_back(A.GetKeys(i), A.GetValues(i));
  return entries;
}

void ExpectSameEntries(const TAssocArray& A, const TAssocArray& B) {
  const auto a = Entries(A), b = Entries(B);
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].first, b[i].first) << i;
    EXPECT_TRUE(SameVariant(a[i].second, b[i].second)) << i << ": " << a[i].second << " / " << b[i].second;
  }
}

TEST(AssocArrayXML, EveryTypeAndTextRoundTrips) {
  TAssocArray a(nullptr);
  a.SetIgnoreCase(false);
  // Bounds come as a low-high pair per dimension, here 1..2 by 0..1.
  Variant grid = VarArrayCreate({1, 2, 0, 1}, varInteger);
  grid.PutElement({1, 0}, 10);
  grid.PutElement({2, 1}, -21);
  Variant nested = VarArrayOf({1, "two", VarArrayOf({3.5, Null(), VarArrayOf({})}), true});
  std::string allBytes;
  // Every byte value, NUL included, is used as both a key and a value.
  for (int c = 0; c < 256; ++c) allBytes += static_cast<char>(c);
  const std::vector<std::pair<std::string, Variant>> values = {
      {"Empty", Unassigned()},
      {"null", Null()},
      {"small", std::int16_t(-32768)},
      {"int", Integer(2147483647)},
      {"short", std::int8_t(-5)},
      {"byte", Byte(255)},
      {"word", Word(65535)},
      {"long", std::uint32_t(4294967295u)},
      {"int64", Int64(-9223372036854775807LL - 1)},
      {"single", Single(0.1f)},
      {"double", 0.1},
      {"tiny", 4.9e-324},
      {"neg zero", -0.0},
      {"inf", std::numeric_limits<Double>::infinity()},
      {"nan", std::numeric_limits<Double>::quiet_NaN()},
      {"date", VarFromDateTime(45000.75)},
      {"money", Currency::FromScaled(-123456789)},
      {"bool", true},
      {"ole", VarAsType(Variant("wide"), varOleStr)},
      {"text", " <a href=\"x\">&amp; 'quoted' </a>\r\n\t"},
      {allBytes, allBytes},
      {"", ""},
      {"grid", grid},
      {"nested", nested},
  };
  for (const auto& [key, value] : values) a.Add(key, value);
  a.SetKeys(2, "Empty");  // a duplicate key is kept as it stands

  TStringStream stream;
  stream.WriteString("prefix ");
  // Two elements share one stream between unrelated text, so reading must skip the text around
  // them and stop at each element's end.
  a.WriteToXMLStream(stream, true, "first");
  TAssocArray other(nullptr);
  other.Add("x", 1);
  other.WriteToXMLStream(stream, false, "Second & last");
  stream.WriteString("tail");

  TAssocArray b(nullptr);
  stream.SetPosition(0);
  ASSERT_TRUE(b.ReadFromXMLStream(stream, "FIRST"));
  ExpectSameEntries(a, b);
  EXPECT_TRUE(b.IgnoreCase());                                           // settings are not part of the element
  EXPECT_EQ(static_cast<Integer>(b.Resolve("Empty").Type()), varEmpty);  // the first of the two

  // An empty id takes the next element after the stream's current position.
  ASSERT_TRUE(b.ReadFromXMLStream(stream, ""));  // the next element, from where the last ended
  ExpectSameEntries(other, b);
  // The CR LF comes from the writer, after the closing tag.
  EXPECT_EQ(stream.ReadString(6), "\r\ntail");  // just behind the closing tag

  stream.SetPosition(0);
  // The id is compared after unescaping, so the ampersand in "Second & last" matches, and case
  // again does not matter.
  ASSERT_TRUE(b.ReadFromXMLStream(stream, "second & LAST"));
  ExpectSameEntries(other, b);
  stream.SetPosition(0);
  // A missing id returns false and leaves the target's entries as they were.
  EXPECT_FALSE(b.ReadFromXMLStream(stream, "third"));
  ExpectSameEntries(other, b);  // unchanged
}

TEST(AssocArrayXML, MalformedEntriesAreLeftOut) {
  const std::string text =
      "<assocarray id=\"\">\r\n"
      "<entry key=\"a\" type=\"integer\">1</entry>\r\n"
      "<entry key=\"b\" type=\"integer\">99999999999</entry>\r\n"  // beyond an Integer
      "<entry key=\"c\" type=\"complex\">1</entry>\r\n"            // no such type
      "<entry key=\"d\" type=\"boolean\">maybe</entry>\r\n"
      "<entry key=\"e\" type=\"array\" elemtype=\"integer\" bounds=\"0 2000000000\"></entry>\r\n"
      "<entry key=\"f\" type=\"array\" elemtype=\"integer\" bounds=\"0 1\"><v1 type=\"integer\">1</v1></entry>\r\n"
      "<entry key=\"g\" type=\"array\" elemtype=\"integer\" bounds=\"0\"><v1 type=\"integer\">1</v1></entry>\r\n"
      "<entry key=\"h\" type=\"currency\">1.23456</entry>\r\n"
      "<note/><entry key=\"i\" type=\"string\">x&unknown;&#300;&#x41;</entry>\r\n"
      "<entry key=\"j\" type=\"array\" elemtype=\"empty\" bounds=\"0 0\"><v1 type=\"empty\"></v1></entry>\r\n"
      "</assocarray>";
  TStringStream stream(text);
  TAssocArray a(nullptr);
  // A false result still keeps the well-formed entries: of a..j only a and i survive, the others
  // being out of range, of unknown type, unparsable, with wrong array bounds or element counts,
  // too precise for Currency, or of an empty element type.
  EXPECT_FALSE(a.ReadFromXMLStream(stream, ""));
  ASSERT_EQ(a.NumEntries(), 2);
  EXPECT_EQ(a.ResolveAsInt("a"), 1);
  // An unknown entity and a character reference above 255 stay as literal text, while &#x41;
  // decodes to A.
  EXPECT_EQ(a.ResolveAsString("i"), "x&unknown;&#300;A");

  // Arrays nested beyond any sensible depth are refused, not followed down the stack.
  std::string deep = "<assocarray><entry key=\"d\" type=\"array\" elemtype=\"variant\" bounds=\"0 0\">";
  for (int d = 1; d <= 40; ++d)
    deep += "<v" + std::to_string(d) + " type=\"array\" elemtype=\"variant\" bounds=\"0 0\">";
  deep += "</assocarray>";
  TStringStream deepStream(deep);
  // Once an element is found the previous entries are dropped, so the refused deep array leaves
  // nothing.
  EXPECT_FALSE(a.ReadFromXMLStream(deepStream, ""));
  EXPECT_EQ(a.NumEntries(), 0);

  TStringStream none("no markup at all");
  a.Add("kept", 1);
  // Text without an element returns false and keeps the existing entries.
  EXPECT_FALSE(a.ReadFromXMLStream(none, ""));
  EXPECT_EQ(a.NumEntries(), 1);
}

TEST(AssocArrayXML, AddXMLAttributesAddsStrings) {
  TAssocArray a(nullptr);
  a.Add("keep", 1);
  // Values may be quoted or bare, and spaces around = are allowed; the empty name is skipped, so
  // "keep" plus three attributes make four entries.
  a.AddXMLAttributes("Name=\"Save as\" filter = \"*.txt\" count=3 =\"no name\" x\"y=1 after=2");
  ASSERT_EQ(a.NumEntries(), 4);
  EXPECT_EQ(a.Resolve("name").Type(), varString);
  EXPECT_EQ(a.ResolveAsString("name"), "Save as");
  EXPECT_EQ(a.ResolveAsString("filter"), "*.txt");
  EXPECT_EQ(a.ResolveAsInt("count"), 3);
  EXPECT_TRUE(VarIsNull(a.Resolve("after")));  // the quote in a name ended the scan
}

}  // namespace
}  // namespace vyr
