/*
 * Checks the host stream classes: the raising ReadBuffer/WriteBuffer wrappers over Read/Write,
 * CopyFrom, TMemoryStream's seeking, sizing and loading, TStringStream's in-place writes, and
 * TFileStream's open errors, share modes and buffering. A TMemoryStream subclass that caps each
 * Write is used to provoke short writes. ReadAll drains whatever lies between a stream's position
 * and its end. The buffered file stream is checked step by step against a TMemoryStream given the
 * same random operations. Files are read back from disk only after the TFileStream is destroyed,
 * because its destructor writes out pending bytes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>

#include "support/test_support.h"
#include "vyrkestrum/host/streams.h"

namespace vyr {
namespace {

// A stream that accepts at most Limit bytes per write, to provoke short writes.
class TShortWriteStream : public TMemoryStream {
 public:
  explicit TShortWriteStream(Integer Limit) : FLimit(Limit) {}
  // Passes at most FLimit bytes to the base write and returns that count; with Limit 2,
  // WriteBuffer of 3 bytes sees 2 and must raise EWriteError.
  Integer Write(const void* Buffer, Integer Count) override {
    return TMemoryStream::Write(Buffer, std::min(Count, FLimit));
  }

 private:
  Integer FLimit;
};

std::string ReadAll(TStream& S) {
  // The string is sized to Size - Position and then trimmed to the count Read actually returns.
  std::string out(static_cast<size_t>(S.Size() - S.Position()), '\0');
  out.resize(static_cast<size_t>(S.Read(out.data(), static_cast<Integer>(out.size()))));
  return out;
}

TEST(StreamsTest, ReadBufferAndWriteBufferRaiseOnShortTransfers) {
  TStringStream s("abc");
  char buf[8] = {};
  EXPECT_EQ(s.Read(buf, 8), 3);  // a plain read is partial
  EXPECT_EQ(s.Read(buf, 8), 0);
  s.SetPosition(0);
  try {
    // Asking for 4 bytes when only 3 exist makes ReadBuffer raise instead of returning a short
    // count.
    s.ReadBuffer(buf, 4);
    FAIL() << "no error";
  } catch (const EReadError& e) {
    EXPECT_EQ(e.Message(), "Stream read error");
  }
  TShortWriteStream w(2);
  try {
    w.WriteBuffer("abc", 3);
    FAIL() << "no error";
  } catch (const EWriteError& e) {
    EXPECT_EQ(e.Message(), "Stream write error");
  }
  // Exactly the limit, 2 bytes, is a full transfer, and a zero-count ReadBuffer at the end of s is
  // not an error.
  EXPECT_NO_THROW(w.WriteBuffer("ab", 2));
  EXPECT_NO_THROW(s.ReadBuffer(buf, 0));
}

TEST(StreamsTest, CopyFrom) {
  TStringStream src("0123456789");
  TStringStream dst;
  src.SetPosition(4);
  EXPECT_EQ(dst.CopyFrom(src, 3), 3);  // from the source's position
  EXPECT_EQ(dst.DataString(), "456");
  EXPECT_EQ(dst.CopyFrom(src, 0), 10);  // everything, from the beginning
  EXPECT_EQ(dst.DataString(), "4560123456789");
  src.SetPosition(8);
  // From position 8 only 2 of the 5 requested bytes remain, so a counted copy that comes up short
  // raises EReadError.
  EXPECT_THROW(dst.CopyFrom(src, 5), EReadError);

  // A copy larger than the internal chunk.
  std::string big(200000, '\0');
  // Multiplying by 7 spreads the bytes over all values, so a chunk copied twice, skipped or out of
  // order changes the result.
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7);
  TStringStream bigSrc(big), bigDst;
  EXPECT_EQ(bigDst.CopyFrom(bigSrc, 0), 200000);
  EXPECT_EQ(bigDst.DataString(), big);
}

TEST(StreamsTest, MemoryStreamPositionsAndSize) {
  TMemoryStream m;
  EXPECT_EQ(m.Seek(-5, soCurrent), 0);  // stops at 0
  m.WriteBuffer("abcdef", 6);
  EXPECT_EQ(m.Seek(-2, soEnd), 4);
  // Seeking from the beginning may go past the end: position 10 with size 6, where a read then
  // gives 0 bytes.
  EXPECT_EQ(m.Seek(10, soBeginning), 10);
  char c = 0;
  EXPECT_EQ(m.Read(&c, 1), 0);
  m.WriteBuffer("z", 1);  // the gap is filled with zeros
  EXPECT_EQ(m.Size(), 11);
  EXPECT_EQ(std::string(static_cast<const char*>(m.Memory()), 11), std::string("abcdef\0\0\0\0z", 11));
  // Shrinking below the position pulls the position back to the new size, 3; growing to 5
  // afterwards pads with zeros.
  m.SetSize(3);
  EXPECT_EQ(m.Position(), 3);
  m.SetSize(5);
  EXPECT_EQ(std::string(static_cast<const char*>(m.Memory()), 5), std::string("abc\0\0", 5));
  m.Clear();
  EXPECT_EQ(m.Size(), 0);
  EXPECT_EQ(m.Position(), 0);
  EXPECT_THROW(m.SetSize(INT64_MAX), EOutOfMemory);
  m.SetPosition(INT64_MAX - 1);
  // From INT64_MAX - 1, a 2-byte write would end past the largest position, so nothing is written
  // and 0 is returned.
  EXPECT_EQ(m.Write("ab", 2), 0);
  // Far ends no memory holds are refused before any allocation is tried.
  for (Int64 at : {INT64_MAX - 40, INT64_MAX / 2 - 1, Int64(1) << 62}) {
    m.SetPosition(at);
    EXPECT_EQ(m.Write("abcdefgh", 8), 0) << at;
    EXPECT_EQ(m.Size(), 0);
  }
}

TEST(StreamsTest, StringStreamReadsAndOverwrites) {
  TStringStream s("hello world");
  // ReadString returns at most the bytes left: asking for 100 at position 5 gives the 6 remaining
  // bytes, and the next call gives nothing.
  EXPECT_EQ(s.ReadString(5), "hello");
  EXPECT_EQ(s.ReadString(100), " world");
  EXPECT_EQ(s.ReadString(1), "");
  s.SetPosition(0);
  s.WriteString("J");  // overwrites in place, nothing behind it is lost
  EXPECT_EQ(s.DataString(), "Jello world");
  s.Seek(0, soEnd);
  s.WriteString("!");
  EXPECT_EQ(s.DataString(), "Jello world!");
}

TEST(StreamsTest, MemoryStreamFilesAndStreams) {
  test::TempDir dir;
  TMemoryStream m;
  // The embedded zero byte is one of the 9 bytes; every length is explicit, so nothing stops at
  // it.
  m.WriteBuffer("data\0more", 9);
  m.SaveToFile(dir.Join("m.bin"));
  EXPECT_EQ(test::ReadFileBytes(dir.Join("m.bin")), std::string("data\0more", 9));

  TMemoryStream back;
  back.WriteBuffer("old contents that go", 20);
  back.LoadFromFile(dir.Join("m.bin"));
  EXPECT_EQ(back.Size(), 9);
  EXPECT_EQ(back.Position(), 0);

  TStringStream src("xyz"), target("12345");
  src.SetPosition(2);
  back.LoadFromStream(src);  // the whole source, from its beginning
  EXPECT_EQ(std::string(static_cast<const char*>(back.Memory()), 3), "xyz");
  target.SetPosition(1);
  // SaveToStream writes all of back at target's position 1, overwriting "234" in place; the
  // trailing "5" stays.
  back.SaveToStream(target);
  EXPECT_EQ(target.DataString(), "1xyz5");
  EXPECT_THROW(back.LoadFromFile(dir.Join("missing.bin")), EFOpenError);
}

TEST(FileStreamTest, OpenFailuresNameTheFileAndReason) {
  test::TempDir dir;
  const std::string missing = dir.Join("missing.dat");
  const std::string noDir = dir.Join("no/such/dir/new.dat");
  struct Case {
    std::string Name;
    Word Mode;
    bool Create;
  } cases[] = {{missing, fmOpenRead, false},
               {missing, fmOpenReadWrite | fmShareDenyNone, false},
               {noDir, fmCreate, true},
               {dir.Path(), fmOpenRead, false}};  // a directory is no file
  // Each case must raise EFCreateError when Create is set and EFOpenError otherwise. The message
  // starts with the quoted name followed by a period and a space, and some reason text must
  // follow; its wording is not checked.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string prefix =
        std::string(c.Create ? "Cannot create file \"" : "Cannot open file \"") + c.Name + "\". ";
    try {
      TFileStream f(c.Name, c.Mode);
      FAIL() << "opened";
    } catch (const EFCreateError& e) {
      EXPECT_TRUE(c.Create);
      EXPECT_EQ(e.Message().substr(0, prefix.size()), prefix);
      EXPECT_GT(e.Message().size(), prefix.size());
    } catch (const EFOpenError& e) {
      EXPECT_FALSE(c.Create);
      EXPECT_EQ(e.Message().substr(0, prefix.size()), prefix);
      EXPECT_GT(e.Message().size(), prefix.size());
    }
  }
  EXPECT_THROW(TFileStream(missing, fmOpenRead | 0x0003), EFOpenError);  // no such access mode
}

TEST(FileStreamTest, CreateWriteReopenRead) {
  test::TempDir dir;
  const std::string name = dir.Join("f.bin");
  {
    TFileStream f(name, fmCreate);
    f.WriteBuffer("hello", 5);
    EXPECT_EQ(f.Size(), 5);  // buffered bytes count
  }                          // the destructor writes them
  EXPECT_EQ(test::ReadFileBytes(name), "hello");
  {
    TFileStream f(name, fmOpenRead);
    char c;
    std::string got;
    while (f.Read(&c, 1) == 1) got += c;
    EXPECT_EQ(got, "hello");
    EXPECT_EQ(f.Write("x", 1), 0);  // read-only
  }
  { TFileStream f(name, fmCreate); }  // empties the file
  EXPECT_EQ(test::ReadFileBytes(name), "");
}

TEST(FileStreamTest, ShareModesGuardOpenFiles) {
  test::TempDir dir;
  const std::string name = dir.Join("shared.bin");
  test::WriteFileBytes(name, "keep");
  {
    TFileStream a(name, fmOpenRead | fmShareDenyWrite);
    TFileStream b(name, fmOpenRead | fmShareDenyWrite);  // two readers that deny writers
    // With two readers that deny writing already open, an exclusive read-write open is refused.
    EXPECT_THROW(TFileStream(name, fmOpenReadWrite | fmShareExclusive), EFOpenError);
  }
  {
    TFileStream a(name, fmOpenReadWrite | fmShareExclusive);
    EXPECT_THROW(TFileStream(name, fmOpenRead | fmShareDenyWrite), EFOpenError);
    EXPECT_THROW(TFileStream(name, fmCreate), EFCreateError);
  }
  EXPECT_EQ(test::ReadFileBytes(name), "keep");  // the refused create emptied nothing
}

// Runs the same random mix of writes, reads, seeks and size changes on a file stream and on a
// memory stream: the buffered file must agree with the memory model at every step.
TEST(FileStreamTest, BufferedReadWriteAgreesWithMemoryModel) {
  test::TempDir dir;
  const std::string name = dir.Join("model.bin");
  // A fixed seed makes the 3000 steps the same on every run, so a step number reported by
  // SCOPED_TRACE can be reproduced.
  std::mt19937 rng(12345);
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  TMemoryStream model;
  {
    TFileStream file(name, fmCreate);
    std::string chunk, a, b;
    for (int step = 0; step < 3000; ++step) {
      SCOPED_TRACE(step);
      const int op = pick(10);
      // Mostly small transfers, now and then one larger than the internal buffer.
      const Integer len = pick(20) == 0 ? 70000 + pick(70000) : pick(40);
      if (op < 4) {
        chunk.resize(static_cast<size_t>(len));
        for (char& c : chunk) c = static_cast<char>(rng());
        ASSERT_EQ(file.Write(chunk.data(), len), model.Write(chunk.data(), len));
      } else if (op < 7) {
        a.assign(static_cast<size_t>(len), '\0');
        b.assign(static_cast<size_t>(len), '\0');
        // Both buffers are zero-filled to len, so bytes past a short read also compare equal and
        // any difference lies in what was read.
        ASSERT_EQ(file.Read(a.data(), len), model.Read(b.data(), len));
        ASSERT_TRUE(a == b) << "read differs";
      } else if (op < 9) {
        const auto origin = static_cast<TSeekOrigin>(pick(3));
        // Offsets are -100..99, and from the beginning they are shifted by a point within the
        // model's size: with size 1000, picks of 30 and 500 give 430.
        const Int64 offset = pick(200) - 100 + (origin == soBeginning ? pick(static_cast<int>(model.Size()) + 1) : 0);
        ASSERT_EQ(file.Seek(offset, origin), model.Seek(offset, origin));
      } else {
        // The new size runs from 0 to 49 bytes past the current size, so both shrinking and
        // zero-filled growth are exercised.
        const Int64 size = pick(static_cast<int>(model.Size()) + 50);
        file.SetSize(size);
        model.SetSize(size);
      }
      // Compared after every operation, while bytes may still be held in the file stream's buffer.
      ASSERT_EQ(file.Position(), model.Position());
      ASSERT_EQ(file.Size(), model.Size());
    }
  }  // written out by the destructor
  const std::string onDisk = test::ReadFileBytes(name);
  const std::string expected(static_cast<const char*>(model.Memory()), static_cast<size_t>(model.Size()));
  ASSERT_EQ(onDisk.size(), expected.size());
  // std::mismatch gives the first differing offset; comparing it with the length reports where the
  // bytes diverge instead of printing two large strings.
  EXPECT_EQ(std::mismatch(onDisk.begin(), onDisk.end(), expected.begin()).first - onDisk.begin(),
            static_cast<std::ptrdiff_t>(onDisk.size()));
}

TEST(FileStreamTest, SeekPastEndThenWriteFillsGap) {
  test::TempDir dir;
  const std::string name = dir.Join("gap.bin");
  {
    TFileStream f(name, fmCreate);
    f.WriteBuffer("ab", 2);
    // Seeking 3 past the end of 2 bytes puts the position at 5 without growing the file; the write
    // there fills offsets 2 to 4 with zeros, making the size 6.
    EXPECT_EQ(f.Seek(3, soEnd), 5);
    EXPECT_EQ(f.Size(), 2);
    f.WriteBuffer("z", 1);
    EXPECT_EQ(f.Size(), 6);
    f.SetPosition(0);
    EXPECT_EQ(ReadAll(f), std::string("ab\0\0\0z", 6));
    f.SetPosition(INT64_MAX - 1);
    EXPECT_EQ(f.Write("ab", 2), 0);  // it would end past the largest position
    // The refused write also leaves the position where it was.
    EXPECT_EQ(f.Position(), INT64_MAX - 1);
  }
  EXPECT_EQ(test::ReadFileBytes(name), std::string("ab\0\0\0z", 6));
}

}  // namespace
}  // namespace vyr
