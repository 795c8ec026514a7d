/*
 * Runs the text readers against expected results and end positions, mostly over every stream kind
 * in AllKinds through StreamOver, and uses Rest to check what the stream still holds afterwards.
 * Each case table pairs an input with the calls to make and what each must return. The calls of
 * one case share one stream, so each call starts where the one before it stopped, and the tests
 * pin down both what is returned and where the stream is left.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "streams/stream_kinds.h"
#include "vyrkestrum/VYR_streams.h"

namespace vyr {
namespace {

using test::AllKinds;
using test::KindName;
using test::Rest;
using test::StreamOver;

// One ReadLnStream call: the mode it gets, the line it must return and the end-of-stream flag it
// must leave.
struct Line {
  Integer Mode;
  std::string Text;
  bool Eos;
};

TEST(ReadLnStream, EveryLineEndMode) {
  const struct {
    std::string Input;
    std::vector<Line> Calls;
  } cases[] = {
      {"abc\r\ndef", {{0, "abc", false}, {0, "def", true}}},
      {"a\nb\r\n", {{4, "a\nb", false}, {4, "", true}}},              // a lone LF stays inside the line
      {"x\n\n\r", {{1, "x\n", false}, {1, "", true}}},                // at most two line-end characters go
      {"a\r\nb", {{2, "a", false}, {2, "", false}, {2, "b", true}}},  // CR LF is two ends in mode 2
      {"a\n\rb\r", {{3, "a", false}, {3, "b\r", true}}},              // no trimming at the end of the stream
      {"ab\r\r\n", {{0, "ab\r", false}}},
      {"a\nb\r\n", {{5, "a\nb\r\n", true}}},
      {"a\nb\r\n", {{-1, "a\nb\r\n", true}}},
      {"", {{0, "", true}, {4, "", true}}},
      {"\r\n", {{0, "", false}, {0, "", true}}},
      {std::string("a\0b\x01\x1A\n", 6), {{0, std::string("a\0b\x01\x1A", 5), false}}},
      // The byte before the first one of a call is 0: the LF that ended the previous line does
      // not pair with the CR that starts this one.
      {"x\n\ry\n\r", {{0, "x", false}, {3, "\ry", false}}},
      {"x\r\ny\r\n", {{1, "x", false}, {4, "\ny", false}}},
  };
  // Every case runs on a fresh stream of each kind, so the bulk and byte-wise read paths are both
  // held to the same table.
  for (const auto kind : AllKinds)
    for (const auto& c : cases) {
      StreamOver s(kind, c.Input);
      for (size_t i = 0; i < c.Calls.size(); ++i) {
        // The flag starts as the opposite of the expected value, so a pass shows that the call
        // wrote it and did not just leave it alone.
        Boolean eos = !c.Calls[i].Eos;
        const std::string line = ReadLnStream(*s, eos, c.Calls[i].Mode);
        EXPECT_EQ(line, c.Calls[i].Text) << KindName(kind) << " call " << i << " on "
                                         << testing::PrintToString(c.Input);
        EXPECT_EQ(eos, c.Calls[i].Eos) << KindName(kind) << " call " << i << " on " << testing::PrintToString(c.Input);
      }
    }
}

TEST(ReadLnStream, LinesOfEveryLengthEndExactlyAtTheirLineEnd) {
  // Lines of 0..599 characters put the line ends at every offset of the read-ahead blocks.
  for (const Integer mode : {0, 1, 2, 3, 4}) {
    // Modes 0 and 2 are given a lone LF here and mode 1 a lone CR. Modes 3 and 4 get a two-byte
    // pair, so each of their lines moves the position two bytes past its text.
    const std::string end = mode == 0 ? "\n" : mode == 1 ? "\r" : mode == 2 ? "\n" : mode == 3 ? "\n\r" : "\r\n";
    std::string input;
    for (int n = 0; n < 600; ++n) input += std::string(static_cast<size_t>(n), static_cast<char>('a' + n % 26)) + end;
    for (const auto kind : AllKinds) {
      StreamOver s(kind, input);
      Int64 pos = 0;
      for (int n = 0; n < 600; ++n) {
        // Starting at true makes the ASSERT_FALSE below prove that the call clears the flag.
        Boolean eos = true;
        const std::string line = ReadLnStream(*s, eos, mode);
        pos += n + static_cast<Int64>(end.size());
        ASSERT_EQ(line, std::string(static_cast<size_t>(n), static_cast<char>('a' + n % 26)))
            << "mode " << mode << " " << KindName(kind);
        ASSERT_FALSE(eos);
        ASSERT_EQ(s->Position(), pos) << "mode " << mode << " " << KindName(kind) << " line " << n;
      }
      // After the last line end nothing is left, so the next call returns an empty line and sets
      // the flag.
      Boolean eos = false;
      EXPECT_EQ(ReadLnStream(*s, eos, mode), "");
      EXPECT_TRUE(eos);
    }
  }
}

// A found byte leaves the position just past it: the first ';' is at offset 3, so the position
// becomes 4.
TEST(StreamText, FindInStream) {
  for (const auto kind : AllKinds) {
    StreamOver s(kind, "abc;def;");
    EXPECT_TRUE(FindInStream(*s, ';'));
    EXPECT_EQ(s->Position(), 4);
    EXPECT_TRUE(FindInStream(*s, ';'));
    EXPECT_FALSE(FindInStream(*s, ';'));
    // On a miss the search returns false and consumes the whole stream, here 3000 bytes.
    StreamOver t(kind, std::string(3000, 'x'));
    EXPECT_FALSE(FindInStream(*t, 0));
    EXPECT_EQ(Rest(*t), "") << KindName(kind);
  }
}

TEST(StreamText, WholeRestOfTheStream) {
  for (const auto kind : AllKinds) {
    StreamOver s(kind, std::string("\x41\x00\x42\x01\x43", 5));
    // The first call reads to the end of the stream, so a second call returns an empty string.
    EXPECT_EQ(StreamAsString(*s), "AB");
    EXPECT_EQ(StreamAsString(*s), "");
    StreamOver t(kind, "skip" + std::string(70000, 'z'));
    char skipped[4];
    t->Read(skipped, 4);
    // StreamAsByteString returns every byte from the current position on, here the 70000 after the
    // four that were read, and leaves nothing behind.
    EXPECT_EQ(StreamAsByteString(*t), std::string(70000, 'z')) << KindName(kind);
    EXPECT_EQ(Rest(*t), "");
  }
}

// Only LF bytes count, and the stream is read to its end. A lone CR ends no line, and a last line
// without LF is not counted, so "a\r\nb" gives 1.
TEST(StreamText, CountLinesInStream) {
  const struct {
    std::string Input;
    Integer Lines;
  } cases[] = {{"a\r\nb", 1}, {"", 0}, {"\r\r", 0}, {"\n\n\n", 3}, {std::string(40000, '\n') + "x", 40000}};
  for (const auto kind : AllKinds)
    for (const auto& c : cases) {
      StreamOver s(kind, c.Input);
      EXPECT_EQ(CountLinesInStream(*s), c.Lines) << KindName(kind);
      EXPECT_EQ(Rest(*s), "");
    }
}

// The delimiter matches regardless of case. The result includes it, and the stream stops just past
// it. On a miss, and also for an empty delimiter, the status is -1 and the whole rest is returned
// and consumed.
TEST(ReadStreamUntil, FindsTheDelimiterInAnyCase) {
  const std::string far = std::string(1000, '.') + "MaRk" + "tail";
  const struct {
    std::string Input, Delimiter;
    Integer Status;
    std::string Result, Rest;
  } cases[] = {
      {"abc end xyz", "END", 0, "abc end", " xyz"},
      {far, "mark", 0, far.substr(0, 1004), "tail"},
      {std::string(255, '-') + "ab" + "cd", "abcd", 0, std::string(255, '-') + "abcd", ""},  // across blocks
      {"abc", "x", -1, "abc", ""},
      {"abc", "", -1, "abc", ""},
      {"", "a", -1, "", ""},
      {"one END two END", "end", 0, "one END", " two END"},
  };
  for (const auto& c : cases) {
    TStringStream s(c.Input);
    // A status of 99 is neither outcome, so the check proves that 0 and -1 are actually written.
    Integer status = 99;
    EXPECT_EQ(ReadStreamUntil(s, c.Delimiter, status), c.Result) << c.Input;
    EXPECT_EQ(status, c.Status) << c.Input;
    EXPECT_EQ(Rest(s), c.Rest) << c.Input;
  }
}

// Long delimiters with near misses, which a naive search pays for with delimiter x text steps,
// found in any case and across the blocks of every stream kind.
TEST(ReadStreamUntil, LongDelimiterWithNearMisses) {
  const std::string delimiter = std::string(200000, 'a') + "b";
  // Each near miss holds 199999 of the 200000 'a' that the delimiter needs before its 'b', so a
  // match attempt runs almost the full delimiter before it fails.
  const std::string nearMiss = std::string(199999, 'A') + "b";  // one 'a' short
  const std::string text = nearMiss + nearMiss + std::string(250000, 'a') + "B" + "tail";
  // The match is the last 200000 'a' of the 250000 run plus "B", matched regardless of case, so
  // the result is everything except "tail".
  const std::size_t end = text.size() - 4;
  for (const auto kind : AllKinds) {
    StreamOver s(kind, text);
    Integer status = 99;
    EXPECT_EQ(ReadStreamUntil(*s, delimiter, status), text.substr(0, end)) << KindName(kind);
    EXPECT_EQ(status, 0) << KindName(kind);
    EXPECT_EQ(Rest(*s), "tail") << KindName(kind);
    StreamOver t(kind, nearMiss + nearMiss);
    EXPECT_EQ(ReadStreamUntil(*t, delimiter, status), nearMiss + nearMiss) << KindName(kind);
    EXPECT_EQ(status, -1) << KindName(kind);
  }
}

}  // namespace
}  // namespace vyr
