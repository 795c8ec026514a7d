#include "vyrkestrum/host/random.h"

#include <gtest/gtest.h>

#include <array>

namespace vyr {
namespace {

// Expected values computed independently: seed = (seed * 134775813 + 1) mod 2^32, then
// (seed * N) >> 32, or seed / 2^32.
TEST(Random, ASeedReproducesTheSequence) {
  RandSeed = 12345;
  const std::array<std::pair<Integer, Integer>, 6> Draws = {
      {{100, 38}, {100, 28}, {100, 7}, {1000, 553}, {7, 4}, {1, 0}}};
  for (const auto& [Range, Expected] : Draws) EXPECT_EQ(Random(Range), Expected) << Range;
  EXPECT_EQ(RandSeed, 1467157059);

  RandSeed = 0;
  EXPECT_EQ(Random(), 1.0L / 4294967296.0L);
  EXPECT_EQ(Random(), 134775814.0L / 4294967296.0L);
  EXPECT_EQ(Random(), 3698175007.0L / 4294967296.0L);  // the seed is taken unsigned
  EXPECT_EQ(RandSeed, static_cast<Integer>(3698175007u));
}

TEST(Random, RangeAtItsLimits) {
  RandSeed = -1;
  EXPECT_EQ(Random(0), 0);  // no value to pick; the seed still moves on
  EXPECT_EQ(RandSeed, -134775812);
  EXPECT_EQ(Random(2147483647), 433171958);
  EXPECT_EQ(Random(-5), 0);
}

TEST(Random, RandomizeGivesValuesInRange) {
  Randomize();
  std::array<int, 10> Seen{};
  for (int I = 0; I < 10000; ++I) {
    const Integer R = Random(10);
    ASSERT_GE(R, 0);
    ASSERT_LT(R, 10);
    ++Seen[static_cast<std::size_t>(R)];
    const Extended X = Random();
    ASSERT_GE(X, 0.0L);
    ASSERT_LT(X, 1.0L);
  }
  for (int Count : Seen) EXPECT_GT(Count, 800);
}

}  // namespace
}  // namespace vyr
