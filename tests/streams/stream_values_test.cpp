/*
 * Fixes the byte images that the value writers produce, and tests how the value readers and string
 * writers behave on short, failing and full streams. RecordingStream logs the byte count of every
 * Write and can refuse all of them. FailingStream throws from every Read. The readers report
 * trouble only through their Boolean out-parameter, and the writers let a refused write surface as
 * EWriteError.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "vyrkestrum/VYR_streams.h"

namespace vyr {
namespace {

// Records the size of every write and refuses writes when Full.
class RecordingStream : public TMemoryStream {
 public:
  // The count is logged before any refusal, so refused writes also show up in Writes. When Full,
  // the return of 0 reports that nothing was taken.
  Integer Write(const void* Buffer, Integer Count) override {
    Writes.push_back(Count);
    return Full ? 0 : TMemoryStream::Write(Buffer, Count);
  }
  std::vector<Integer> Writes;
  bool Full = false;
};

// Raises from every read.
class FailingStream : public TMemoryStream {
 public:
  // Every read throws EReadError, so a reader that passes the test must catch it and report it
  // through its flag.
  Integer Read(void*, Integer) override { throw EReadError("broken"); }
};

std::string Bytes(TStringStream& S) { return S.DataString(); }

TEST(StreamValues, ImagesAreLittleEndianWithoutFramingAndReadBack) {
  TStringStream s;
  WriteExtendedToStream(s, 1.0L);
  WriteDoubleToStream(s, -2.5);
  WriteSingleToStream(s, 0.5f);
  WriteLongintToStream(s, -2);
  // Each value goes out as its raw bytes, lowest byte first, with no length or type marker between
  // them: 10 + 8 + 4 + 4 bytes.
  ASSERT_EQ(Bytes(s), std::string("\0\0\0\0\0\0\0\x80\xFF\x3F", 10) + std::string("\0\0\0\0\0\0\x04\xC0", 8) +
                          std::string("\0\0\0\x3F", 4) + "\xFE\xFF\xFF\xFF");
  s.SetPosition(0);
  // The flags start true, so each successful read must clear its own flag.
  Boolean e1 = true, e2 = true, e3 = true, e4 = true;
  EXPECT_EQ(ReadExtendedFromStream(s, e1), 1.0L);
  EXPECT_EQ(ReadDoubleFromStream(s, e2), -2.5);
  EXPECT_EQ(ReadSingleFromStream(s, e3), 0.5f);
  EXPECT_EQ(ReadLongintFromStream(s, e4), -2);
  EXPECT_FALSE(e1 || e2 || e3 || e4);
  // The four images add up to 10 + 8 + 4 + 4 = 26 bytes, so all of them were read back.
  EXPECT_EQ(s.Position(), 26);
}

TEST(StreamValues, ReadersFlagStreamsTooShortAndNeverRaise) {
  struct Reader {
    const char* Name;
    int Size;
    std::function<bool(TStream&)> ReadFails;  // reads, and says whether the flag was set
  };
  const std::vector<Reader> readers = {
      {"Extended", 10,
       [](TStream& S) {
         Boolean e;
         ReadExtendedFromStream(S, e);
         return e;
       }},
      {"Double", 8,
       [](TStream& S) {
         Boolean e;
         ReadDoubleFromStream(S, e);
         return e;
       }},
      {"Single", 4,
       [](TStream& S) {
         Boolean e;
         ReadSingleFromStream(S, e);
         return e;
       }},
      {"Longint", 4,
       [](TStream& S) {
         Boolean e;
         ReadLongintFromStream(S, e);
         return e;
       }},
  };
  for (const auto& r : readers) {
    // Sizes around each image length: only a stream shorter than the image sets the flag, and
    // extra bytes leave it clear.
    for (int size : {0, 1, r.Size - 1, r.Size, r.Size + 1}) {
      TStringStream s(std::string(static_cast<size_t>(size), '\x01'));
      EXPECT_EQ(r.ReadFails(s), size < r.Size) << r.Name << " from " << size << " bytes";
    }
    FailingStream broken;
    // A Read that throws also ends in the flag being set, with no exception leaving the reader.
    EXPECT_TRUE(r.ReadFails(broken)) << r.Name;
  }
}

TEST(StreamValues, NothingReadGivesZero) {
  TStringStream empty;
  Boolean error = false;
  // A read that fails returns zero, not bytes left over from a partial image.
  EXPECT_EQ(ReadDoubleFromStream(empty, error), 0.0);
  EXPECT_TRUE(error);
  EXPECT_EQ(ReadExtendedFromStream(empty, error), 0.0L);
  TStringStream one(std::string("\x01\x00\x00\x00", 4));
  // A successful read clears the flag that an earlier failure left set.
  EXPECT_EQ(ReadLongintFromStream(one, error), 1);
  EXPECT_FALSE(error);
}

TEST(StreamValues, StringsGoOutInPiecesOfAtMost4096) {
  const struct {
    size_t Length;
    std::vector<Integer> Writes;
  } cases[] = {{0, {}}, {10, {10}}, {4096, {4096}}, {10000, {4096, 4096, 1808}}};
  for (const auto& c : cases) {
    RecordingStream s;
    const std::string text(c.Length, 'x');
    WriteStringStream(s, text);
    EXPECT_EQ(s.Writes, c.Writes) << c.Length;
    EXPECT_EQ(s.Size(), static_cast<Int64>(c.Length));
  }
  TStringStream line;
  WriteLnStream(line, "");
  WriteLnStream(line, "ab");
  // WriteLnStream appends CR LF after the text, so an empty string writes just the pair.
  EXPECT_EQ(line.DataString(), "\r\nab\r\n");
}

TEST(StreamValues, WritersPassTheWriteErrorOn) {
  RecordingStream s;
  s.Full = true;
  // Every writer raises EWriteError once the stream refuses its bytes.
  EXPECT_THROW(WriteStringStream(s, "abc"), EWriteError);
  EXPECT_THROW(WriteLnStream(s, ""), EWriteError);
  EXPECT_THROW(WriteDoubleToStream(s, 1.0), EWriteError);
  EXPECT_THROW(WriteExtendedToStream(s, 1.0L), EWriteError);
  EXPECT_THROW(WriteSingleToStream(s, 1.0f), EWriteError);
  EXPECT_THROW(WriteLongintToStream(s, 1), EWriteError);
}

}  // namespace
}  // namespace vyr
