/*
 * Checks the decimal and hexadecimal readers, which parse from a 1-based position and move it past
 * what they consumed.
 */
#include <gtest/gtest.h>

#include "strings/number_readers.h"

namespace vyr::detail {
namespace {

// EndPos is the 1-based position after the last character read.
struct ReaderCase {
  const char* Text;
  Integer Start, Value, EndPos;
};

TEST(NumberReaders, Decimal) {
  const ReaderCase cases[] = {
      {"", 1, 0, 1},      {"42", 1, 42, 3}, {"  -17x", 1, -17, 6},    {"+8", 1, 8, 3},
      {"ab12", 3, 12, 5}, {"   ", 1, 0, 3}, {"4294967297", 1, 1, 11},  // wraps at 32 bits
      {"-", 1, 0, 2},
  };
  for (const auto& c : cases) {
    Integer pos = c.Start;
    EXPECT_EQ(ReadDecimal(c.Text, pos), c.Value) << c.Text;
    EXPECT_EQ(pos, c.EndPos) << c.Text;
  }
}

TEST(NumberReaders, Hexadecimal) {
  const ReaderCase cases[] = {
      {"$1F", 1, 0x1F, 4}, {"ff00g", 1, 0xFF00, 5},
      {" a", 1, 0xA, 3},   {" $1", 1, 0, 2},  // the dollar only counts as the very first character
      {"", 1, 0, 1},       {"123456789", 1, 0x23456789, 10},
  };
  for (const auto& c : cases) {
    Integer pos = c.Start;
    EXPECT_EQ(ReadHexadecimal(c.Text, pos), c.Value) << c.Text;
    EXPECT_EQ(pos, c.EndPos) << c.Text;
  }
}

}  // namespace
}  // namespace vyr::detail
