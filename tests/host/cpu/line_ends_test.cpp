#include "host/cpu/line_ends.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "host/cpu/cpu_paths.h"

namespace vyr::detail {
namespace {

// The rule byte by byte: a CR ends a line; an LF ends one unless a CR came just before it.
std::size_t Reference(const std::string& Text, bool AfterCR) {
  std::size_t count = 0;
  bool afterCR = AfterCR;
  for (const char c : Text) {
    count += c == '\r' || (c == '\n' && !afterCR);
    afterCR = c == '\r';
  }
  return count;
}

std::size_t Count(const std::string& Text, bool AfterCR) {
  return CountLineEnds(reinterpret_cast<const unsigned char*>(Text.data()), Text.size(), AfterCR);
}

// Every path the processor offers: plain bytes, SSE2, AVX2.
class LineEndPaths : public ::testing::TestWithParam<TCpuPathLevel> {
 protected:
  void SetUp() override {
    if (GetParam() == cplAvx2 && !CpuHasAvx2()) GTEST_SKIP() << "processor or build lacks AVX2";
    SetCpuPathCeiling(GetParam());
  }
  void TearDown() override { SetCpuPathCeiling(cplAvx512); }
};

TEST_P(LineEndPaths, EdgeCases) {
  const std::vector<std::pair<std::string, std::size_t>> cases = {
      {"", 0},         {"a", 0},          {"\r", 1},          {"\n", 1},        {"\r\n", 1},
      {"\n\r", 2},     {"\r\r\r", 3},     {"a\r\nb\rc\nd", 3}, {"\r\n\r\n", 2}, {std::string(100, '\r'), 100},
      {std::string(100, '\n'), 100},  {std::string(64, 'x') + "\r", 1},
  };
  for (const auto& [text, ends] : cases) {
    EXPECT_EQ(ends, Count(text, false)) << testing::PrintToString(text);
    EXPECT_EQ(Reference(text, true), Count(text, true)) << testing::PrintToString(text);
  }
  // A block that starts with the LF of the previous block's CR.
  EXPECT_EQ(1u, Count("\nab\n", true));
  EXPECT_EQ(2u, Count("\nab\n", false));
}

// A CR, an LF and a CR LF at every lane of the wide steps, including the pair that straddles two
// steps and the last byte of each length.
TEST_P(LineEndPaths, EveryLaneAndLength) {
  for (std::size_t size = 1; size <= 80; ++size)
    for (std::size_t at = 0; at < size; ++at)
      for (const char* mark : {"\r", "\n", "\r\n", "\r\r", "\n\r"}) {
        std::string text(size, 'x');
        text.replace(at, std::string(mark).size(), mark);
        text.resize(size);
        for (const bool afterCR : {false, true})
          ASSERT_EQ(Reference(text, afterCR), Count(text, afterCR))
              << "size " << size << " at " << at << " mark " << testing::PrintToString(std::string(mark));
      }
}

// Long random texts (past the 255-step sums of the wide paths), cut into blocks at random, as a
// file is read: the blocks' counts add up to the whole text's.
TEST_P(LineEndPaths, RandomTextsInBlocks) {
  std::mt19937 random(11);
  for (int round = 0; round < 40; ++round) {
    std::string text(random() % 20000, 'a');
    const unsigned spread = round % 2 ? 3 : 40;  // dense or sparse line ends
    for (char& c : text) {
      const unsigned r = random() % spread;
      c = r == 0 ? '\r' : r == 1 ? '\n' : 'a';
    }
    std::size_t total = 0;
    bool afterCR = false;
    for (std::size_t from = 0; from < text.size();) {
      const std::size_t n = std::min<std::size_t>(text.size() - from, 1 + random() % 9000);
      total += Count(text.substr(from, n), afterCR);
      from += n;
      afterCR = text[from - 1] == '\r';
    }
    ASSERT_EQ(Reference(text, false), total) << round;
  }
}

INSTANTIATE_TEST_SUITE_P(, LineEndPaths, ::testing::Values(cplPortable, cplSse, cplAvx2),
                         [](const auto& Info) {
                           return std::string(Info.param == cplPortable ? "Portable"
                                              : Info.param == cplSse    ? "Sse"
                                                                        : "Avx2");
                         });

}  // namespace
}  // namespace vyr::detail
