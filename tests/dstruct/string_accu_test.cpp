#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "dstruct/counted_texts.h"
#include "vyrkestrum/VYR_dstruct.h"

namespace vyr {
namespace {

TEST(StringAccu, CountsInOrderOfFirstAddition) {
  TStringAccu a;
  for (const char* t : {"a", "b", "a", "A"}) a.Add(t);
  ASSERT_EQ(a.NumStrings(), 3);
  EXPECT_EQ(a.GetString(1), "a");
  EXPECT_EQ(a.GetCount(1), 2);
  EXPECT_EQ(a.GetString(3), "A");
  EXPECT_EQ(a.GetCount(3), 1);
  EXPECT_EQ(a.GetCount(4), 0);
  EXPECT_EQ(a.GetCount(0), 0);
  EXPECT_EQ(a.GetString(4), "");
  a.Add(std::string("a\0b", 3));  // texts compare byte by byte, NUL included
  a.Add(std::string("a\0c", 3));
  a.Add("");
  a.Add("");
  EXPECT_EQ(a.NumStrings(), 6);
  EXPECT_EQ(a.GetCount(6), 2);
  a.Clear();
  EXPECT_EQ(a.NumStrings(), 0);
  a.Add("b");
  EXPECT_EQ(a.GetString(1), "b");
  EXPECT_EQ(a.GetCount(1), 1);
}

TEST(StringAccu, ManyTextsMatchAPlainCount) {
  // 200,000 additions of 30,011 keys in a scrambled order, against a count by key number; every
  // other key is too long to live inside its string, so both kinds move when the table grows.
  constexpr int Keys = 30011;
  auto text = [](int key) { return (key % 2 ? "k" : "a-key-longer-than-fifteen-bytes-") + std::to_string(key); };
  TStringAccu a;
  std::vector<int> slot(Keys, -1);
  std::vector<std::string> order;
  std::vector<Integer> counts;
  for (int i = 0; i < 200000; ++i) {
    const int key = (i * 7919) % Keys;
    a.Add(text(key));
    if (slot[static_cast<size_t>(key)] < 0) {
      slot[static_cast<size_t>(key)] = static_cast<int>(order.size());
      order.push_back(text(key));
      counts.push_back(0);
    }
    ++counts[static_cast<size_t>(slot[static_cast<size_t>(key)])];
  }
  ASSERT_EQ(a.NumStrings(), static_cast<Integer>(order.size()));
  for (Integer i = 1; i <= a.NumStrings(); ++i) {
    ASSERT_EQ(a.GetString(i), order[static_cast<size_t>(i - 1)]);
    ASSERT_EQ(a.GetCount(i), counts[static_cast<size_t>(i - 1)]);
  }
}

// 2^31 additions of one text: its count stops at the largest Integer instead of wrapping.
TEST(StringAccu, CountsStopAtTheLargestInteger) {
  constexpr Integer kMax = std::numeric_limits<Integer>::max();
  detail::CountedTexts texts;
  texts.Add("a", kMax - 1);
  texts.Add("b");
  texts.Add("a");
  EXPECT_EQ(texts.Count(0), kMax);
  texts.Add("a");
  texts.Add("a", kMax);
  EXPECT_EQ(texts.Count(0), kMax);
  EXPECT_EQ(texts.Count(1), 1);
}

}  // namespace
}  // namespace vyr
