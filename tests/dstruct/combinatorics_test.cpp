/*
 * Tests the combinatorics helpers. The combination and permutation arrays store their length k or
 * n in element 0 and the elements from index 1 on. NextCombination is compared with ordered tables
 * from combinations_fixture.inc, and NextPermutation with a small explicit order and with counts
 * of distinct permutations up to n = 7. Both functions are fed malformed arrays and must return
 * false and leave them untouched. IndexOfNearestArrayValue is checked by table for Double and
 * Integer inputs, covering ties, empty input, non-finite values and differences that would
 * overflow.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "vyrkestrum/VYR_dstruct.h"

namespace vyr {
namespace {

// Each fixture row gives n, k and the expected sequence as digit strings separated by spaces; n
// from 1 to 8 with k from 1 to n makes 1 + 2 + … + 8 = 36 rows.
struct CombinationOrder {
  int N, K;
  const char* Order;
};
#include "combinations_fixture.inc"

// Reads the length from element 0 and writes each element as one decimal digit, so it only suits
// elements 0 to 9.
std::string Digits(const TBytes& a) {
  std::string s;
  for (size_t i = 1; i <= a[0]; ++i) s += static_cast<char>('0' + a[i]);
  return s;
}

TEST(NextCombination, FollowsPythonsCombinationsOrderForEveryNUpTo8) {
  ASSERT_EQ(std::size(kCombinationOrders), 36u);
  for (const CombinationOrder& o : kCombinationOrders) {
    // Starts from 1, 2, …, k, the first combination, and appends each successor until
    // NextCombination returns false.
    TBytes combi(static_cast<size_t>(o.K) + 1);
    combi[0] = static_cast<Byte>(o.K);
    for (int i = 1; i <= o.K; ++i) combi[static_cast<size_t>(i)] = static_cast<Byte>(i);
    std::string order = Digits(combi);
    while (NextCombination(combi, o.N)) order += " " + Digits(combi);
    EXPECT_EQ(order, o.Order) << "n " << o.N << ", k " << o.K;
    // The last combination stays where it is.
    const TBytes last = combi;
    EXPECT_FALSE(NextCombination(combi, o.N));
    EXPECT_EQ(combi, last);
  }
}

TEST(NextCombination, RefusesInvalidArraysUnchanged) {
  struct Case {
    const char* What;
    TBytes Combi;
    Integer N;
  } cases[] = {
      {"empty array", {}, 3},
      {"k of 0", {0, 1, 2}, 3},
      {"n of 0", {1, 1}, 0},
      {"n below k", {3, 1, 2, 3}, 2},
      {"shorter than k + 1", {3, 1, 2}, 5},
      {"element 0", {2, 0, 1}, 3},
      {"element above n", {2, 1, 4}, 3},
      {"n above 255", {1, 1}, 256},
      {"negative n", {1, 1}, -1},
  };
  for (const Case& c : cases) {
    TBytes combi = c.Combi;
    EXPECT_FALSE(NextCombination(combi, c.N)) << c.What;
    EXPECT_EQ(combi, c.Combi) << c.What;
  }
  // Elements beyond k are not the function's business.
  TBytes longer = {2, 1, 2, 99};
  // {1, 2} of 3 advances to {1, 3}; the trailing 99 lies beyond k and is not touched.
  EXPECT_TRUE(NextCombination(longer, 3));
  EXPECT_EQ(longer, (TBytes{2, 1, 3, 99}));
  // Large sets work up to the byte limit.
  TBytes wide = {2, 253, 254};
  // n = 255 is the largest that fits in a byte: {253, 254} goes to {253, 255}, then {254, 255},
  // which is the last.
  EXPECT_TRUE(NextCombination(wide, 255));
  EXPECT_EQ(wide, (TBytes{2, 253, 255}));
  EXPECT_TRUE(NextCombination(wide, 255));
  EXPECT_EQ(wide, (TBytes{2, 254, 255}));
  EXPECT_FALSE(NextCombination(wide, 255));
}

// Builds the first permutation of n: the length n in element 0, then 1 to n.
TBytes Identity(int n) {
  TBytes p(static_cast<size_t>(n) + 1);
  p[0] = static_cast<Byte>(n);
  for (int i = 1; i <= n; ++i) p[static_cast<size_t>(i)] = static_cast<Byte>(i);
  return p;
}

TEST(NextPermutation, SmallOrdersAsDocumented) {
  TBytes p = Identity(3);
  std::vector<std::string> order = {Digits(p)};
  while (NextPermutation(p)) order.push_back(Digits(p));
  // The order is not lexicographic, but it still ends at the reversed array 321.
  EXPECT_EQ(order, (std::vector<std::string>{"123", "213", "231", "132", "312", "321"}));
  p = Identity(2);
  EXPECT_TRUE(NextPermutation(p));
  EXPECT_EQ(Digits(p), "21");
  EXPECT_FALSE(NextPermutation(p));
  EXPECT_EQ(Digits(p), "21");
  p = Identity(1);
  EXPECT_FALSE(NextPermutation(p));
  EXPECT_EQ(p, Identity(1));
}

TEST(NextPermutation, ReachesAllFactorialPermutationsAndEndsReversed) {
  // For n up to 7 (7! = 5040 steps), each step must give a new permutation, and the walk must
  // neither run past n! nor stop short of it.
  size_t factorial = 1;
  for (int n = 1; n <= 7; ++n) {
    factorial *= static_cast<size_t>(n);
    TBytes p = Identity(n);
    std::set<TBytes> seen = {p};
    size_t steps = 0;
    while (NextPermutation(p)) {
      ASSERT_TRUE(seen.insert(p).second) << "repeated permutation " << Digits(p);
      ASSERT_LE(++steps, factorial);
    }
    EXPECT_EQ(seen.size(), factorial) << "n " << n;
    TBytes reversed = Identity(n);
    std::reverse(reversed.begin() + 1, reversed.end());
    EXPECT_EQ(p, reversed) << "n " << n;
  }
}

TEST(NextPermutation, RefusesArraysThatAreNoPermutation) {
  // In order: empty, n of 0, shorter than n + 1, a repeated element, an element above n, an
  // element 0 and an all-equal array.
  const TBytes invalid[] = {{}, {0}, {3, 1, 2}, {3, 1, 1, 2}, {3, 1, 2, 4}, {3, 0, 1, 2}, {2, 2, 2}};
  for (const TBytes& bad : invalid) {
    TBytes p = bad;
    EXPECT_FALSE(NextPermutation(p)) << ::testing::PrintToString(bad);
    EXPECT_EQ(p, bad);
  }
  TBytes longer = {2, 1, 2, 7};  // elements beyond n are left alone
  EXPECT_TRUE(NextPermutation(longer));
  EXPECT_EQ(longer, (TBytes{2, 2, 1, 7}));
  // At n = 255, the first step swaps the first two elements, as 12 went to 21 for n = 2.
  TBytes largest = Identity(255);
  EXPECT_TRUE(NextPermutation(largest));
  EXPECT_EQ(largest[1], 2);
  EXPECT_EQ(largest[2], 1);
}

TEST(IndexOfNearestArrayValue, RealsByTable) {
  const Double inf = std::numeric_limits<Double>::infinity(), nan = std::numeric_limits<Double>::quiet_NaN();
  struct Case {
    Double X;
    std::vector<Double> Values;
    Integer Expected;
  } cases[] = {
      {2.5, {1, 2, 3}, 1},          // a tie: the lowest index wins
      {0, {}, -1},                  // empty
      {-7, {5}, 0},                 // a single element is always the nearest
      {-1.1, {3, -1, -1.3, 0}, 1},  // signs
      {1, {nan, 2, 1.5}, 2},        // NaN is never nearest
      {1, {inf, -inf}, -1},         // neither are infinite differences
      {nan, {1, 2}, -1},
      {1e308, {-1e308, -0.8e308}, -1},  // differences of 1.7e308 and more do not count
  };
  for (const Case& c : cases) EXPECT_EQ(IndexOfNearestArrayValue(c.X, c.Values), c.Expected) << c.X;
}

TEST(IndexOfNearestArrayValue, IntegersByTable) {
  constexpr Integer Min = std::numeric_limits<Integer>::min(), Max = std::numeric_limits<Integer>::max();
  struct Case {
    Integer X;
    std::vector<Integer> Values;
    Integer Expected;
  } cases[] = {
      {2, {1, 3}, 0}, {2, {}, -1}, {-4, {9, -2, -6}, 1}, {Min, {Max, 0}, 1}, {Max, {Min, Max}, 1}, {0, {Min, Max}, 1},
  };
  // Distances are compared without overflow: for X = 0, Min lies 2^31 away and Max 2^31 - 1 away,
  // so Max at index 1 wins; a tie such as 2 between 1 and 3 goes to the lower index.
  for (const Case& c : cases) EXPECT_EQ(IndexOfNearestArrayValue(c.X, c.Values), c.Expected) << c.X;
}

}  // namespace
}  // namespace vyr
