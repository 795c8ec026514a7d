/*
 * Checks that ZeroPaddedDecimal pads with zeros to the width and cuts a longer number to its last
 * digits. A minus sign stays outside the width, and width zero leaves the number whole.
 */
#include "host/convert/zero_padded.h"

#include <gtest/gtest.h>

namespace vyr::detail {
namespace {

TEST(ZeroPadded, CutsOrPadsToTheWidth) {
  EXPECT_EQ(ZeroPaddedDecimal(42, 5), "00042");
  EXPECT_EQ(ZeroPaddedDecimal(12345, 3), "345");
  EXPECT_EQ(ZeroPaddedDecimal(-7, 2), "-07");
  EXPECT_EQ(ZeroPaddedDecimal(5, 0), "5");
  EXPECT_EQ(ZeroPaddedDecimal(-2147483647 - 1, 10), "-2147483648");
}

}  // namespace
}  // namespace vyr::detail
