// The text readers scan memory streams and the buffer of file streams in bulk, and any other
// stream byte by byte. Here the bulk paths must give exactly what the byte-wise path gives: the
// same results and the same positions, for every line-end mode and every file buffer size from
// 1 to 64 bytes, so that CR LF and LF CR pairs fall across buffer boundaries in every way.
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>

#include "host/streams/file_stream_buffer.h"
#include "support/test_support.h"
#include "vyrkestrum/VYR_streams.h"

namespace vyr {
namespace {

// A class the readers do not know, so they read it one byte per Read call.
class ByteWiseMixedStream : public TMixedFStream {
 public:
  using TMixedFStream::TMixedFStream;
};

std::string RandomText(std::mt19937& Random) {
  static const std::string alphabet = "\r\n\r\n\r\n\r\rab AB\t\x01\xE9";
  std::string s(Random() % 300, ' ');
  for (auto& c : s) c = alphabet[Random() % alphabet.size()];
  return s;
}

// Every mode read to the end of the stream, from a fresh start each.
std::string LinesInEveryMode(TStream& S) {
  std::ostringstream log;
  for (const Integer mode : {0, 1, 2, 3, 4, 5, -1}) {
    S.SetPosition(0);
    for (Boolean eos = false; !eos;) log << '[' << ReadLnStream(S, eos, mode) << ']' << S.Position();
    log << '|';
  }
  return log.str();
}

// A random walk of every bulk reader, mixed with plain reads and seeks that move the stream's
// position inside and outside its buffer.
std::string Walk(TStream& S, TMixedFStream* Mixed, unsigned Seed) {
  std::mt19937 choice(Seed);
  std::ostringstream log;
  static const char* const delimiters[] = {"\r\n", "b\r", "Ab", "\n\r\n", "a b\t"};
  for (int step = 0; step < 40; ++step) {
    Boolean eos = false;
    Integer status = 0;
    char bytes[3];
    switch (choice() % 8) {
      case 0:
      case 1:
        log << ReadLnStream(S, eos, static_cast<Integer>(choice() % 6)) << eos;
        break;
      case 2:
        if (Mixed) log << Mixed->ReadLn(static_cast<Integer>(choice() % 6));
        break;
      case 3:
        log << FindInStream(S, static_cast<Byte>("\r\nb\x01"[choice() % 4]));
        break;
      case 4:
        log << ReadStreamUntil(S, delimiters[choice() % 5], status) << status;
        break;
      case 5:
        log << S.Read(bytes, 3);
        break;
      case 6:
        S.Seek(-static_cast<Int64>(choice() % 70), soCurrent);
        break;
      default:
        if (choice() % 4 == 0) log << CountLinesInStream(S);
        break;
    }
    log << '@' << S.Position() << ';';
  }
  return log.str();
}

TEST(StreamTextBulk, SameAsByteWiseAtEveryBufferSize) {
  test::TempDir dir;
  const std::string path = dir.Join("text.bin");
  std::mt19937 random(16);
  for (int round = 0; round < 12; ++round) {
    const std::string text = RandomText(random);
    test::WriteFileBytes(path, text);
    const unsigned seed = random();
    ByteWiseMixedStream reference(path, fmOpenRead | fmShareDenyNone);
    const std::string lines = LinesInEveryMode(reference);
    reference.SetPosition(0);
    const std::string walk = Walk(reference, &reference, seed);

    reference.SetPosition(0);
    const std::string walkWithoutReadLn = Walk(reference, nullptr, seed);

    TStringStream memory(text);
    EXPECT_EQ(LinesInEveryMode(memory), lines) << "memory stream";
    memory.SetPosition(0);
    EXPECT_EQ(Walk(memory, nullptr, seed), walkWithoutReadLn) << "memory stream";

    for (Integer size = 1; size <= 64; ++size) {
      TMixedFStream file(path, fmOpenRead | fmShareDenyNone);
      detail::SetFileStreamBufferSize(file, size);
      ASSERT_EQ(LinesInEveryMode(file), lines) << "buffer of " << size << " bytes";
      file.SetPosition(0);
      ASSERT_EQ(Walk(file, &file, seed), walk) << "buffer of " << size << " bytes";
    }
  }
}

}  // namespace
}  // namespace vyr
