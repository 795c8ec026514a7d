// Counts the library returns as a 32-bit Integer over inputs holding more than 2^31 - 1 of what
// they count: the count stays at 2,147,483,647 instead of wrapping. The inputs take 2 GiB of
// memory and of disk, so only the long form (VYR_LONG_FAULTS=1) runs them. (The word counts take
// the same path; 2^31 words would need 6 GiB.)
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

#include "support/test_support.h"
#include "vyrkestrum/filesys/text_files.h"
#include "vyrkestrum/strings/search_count.h"

namespace vyr::test {
namespace {

constexpr Integer kMaxInt = std::numeric_limits<Integer>::max();
constexpr size_t kBeyond = size_t(kMaxInt) + 2;

bool LongForm() {
  const char* wanted = std::getenv("VYR_LONG_FAULTS");
  return wanted && *wanted && *wanted != '0';
}

TEST(IntegerCounts, TextsWithMoreThanMaxIntOfAThingCountMaxInt) {
  if (!LongForm()) GTEST_SKIP() << "needs 2 GiB of memory: run with VYR_LONG_FAULTS=1";
  const std::string controls(kBeyond, '\x01');
  EXPECT_EQ(CountCharInString('\x01', controls, true), kMaxInt);
  EXPECT_EQ(CountControlChars(controls), kMaxInt);
  EXPECT_EQ(CountStringInString("\x01", controls, true), kMaxInt);
}

TEST(IntegerCounts, AFileOfMoreThanMaxIntLinesCountsMaxInt) {
  if (!LongForm()) GTEST_SKIP() << "needs 2 GiB of disk: run with VYR_LONG_FAULTS=1";
  TempDir dir;
  const std::string name = dir.Join("lines.txt");
  {
    std::FILE* f = std::fopen(name.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    const std::string block(1 << 20, '\n');
    for (size_t written = 0; written < kBeyond; written += block.size())
      ASSERT_EQ(std::fwrite(block.data(), 1, std::min(block.size(), kBeyond - written), f),
                std::min(block.size(), kBeyond - written));
    ASSERT_EQ(std::fclose(f), 0);
  }
  EXPECT_EQ(CountLinesInTextFile(name), kMaxInt);
}

}  // namespace
}  // namespace vyr::test
