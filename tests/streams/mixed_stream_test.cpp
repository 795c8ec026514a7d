/*
 * Checks TMixedFStream, which puts line-based text and fixed-size binary values in one file. The
 * first test writes a text line, raw bytes and binary numbers, checks the file length, then reads
 * everything back in the same order and checks the error flags at the end. The second test covers
 * ReadLn in each control-character mode. The third checks which exception each kind of open
 * failure raises.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/test_support.h"
#include "vyrkestrum/VYR_streams.h"

namespace vyr {
namespace {

TEST(MixedFStream, TextHeaderThenBinaryRecords) {
  test::TempDir dir;
  const std::string name = dir.Join("mixed.dat");
  {
    TMixedFStream out(name, fmCreate);
    EXPECT_TRUE(out.Eos());
    // WriteLn adds CR LF, so these 17 characters become the 19 bytes counted below.
    out.WriteLn("header 12 -3.5e2;");
    out.Write("tail");
    out.WriteDouble(2.5);
    out.WriteInteger(-7);
    out.WriteByte(200);
    WriteExtendedToStream(out, -1.25L);
  }
  // The sizes are 19 for the line, 4 for "tail", 8 for the double, 4 for the integer, 1 for the
  // byte and 10 for the extended: 46 bytes.
  EXPECT_EQ(test::ReadFileBytes(name).size(), 19u + 4 + 8 + 4 + 1 + 10);

  TMixedFStream in(name, fmOpenRead);
  EXPECT_FALSE(in.Eos());
  char word[6];
  // "header" fills all six bytes. ReadDecimal then skips the blank and reads 12, and ReadFPNum
  // takes the ";" that ends -3.5e2.
  in.ReadBuffer(word, 6);
  EXPECT_EQ(in.ReadDecimal(), 12);
  EXPECT_EQ(in.ReadFPNum(true, 1), -350.0);
  EXPECT_EQ(in.ReadLn(0), "");  // the rest of the line is the CR LF
  in.ReadBuffer(word, 4);
  // The flags start true, so the check below proves that each successful read cleared its own
  // flag.
  Boolean e1 = true, e2 = true, e3 = true, e4 = true;
  EXPECT_EQ(in.ReadDouble(e1), 2.5);
  EXPECT_EQ(in.ReadInteger(e2), -7);
  EXPECT_EQ(in.ReadByte(e3), 200);
  EXPECT_EQ(in.ReadExtended(e4), -1.25L);
  EXPECT_FALSE(e1 || e2 || e3 || e4);
  EXPECT_TRUE(in.Eos());
  // Past the end, a byte read returns 0 and sets the flag, and an integer read sets it too.
  Boolean error = false;
  EXPECT_EQ(in.ReadByte(error), 0);
  EXPECT_TRUE(error);
  in.ReadInteger(error);
  EXPECT_TRUE(error);
}

TEST(MixedFStream, ReadLnKeepsNoControlCharacters) {
  const struct {
    std::string Input;
    Integer Mode;
    std::string Line;
    bool AtEnd;
  } cases[] = {
      {"a\tb\r\nc", 0, "a\tb", false},
      {"a\tb\r\n", 3, "a\tb", true},  // no LF CR pair: to the end, with both line-end bytes dropped
      {"a\x01\x1B"
       "b\x7F\xE9\rc",
       1, "ab\x7F\xE9", false},
      {"a\r\nb", 2, "a", false},
      {"a\r\nb\r\n", 4, "a", false},
      {"abc", 0, "abc", true},
      {"", 0, "", true},
  };
  test::TempDir dir;
  for (const auto& c : cases) {
    test::WriteFileBytes(dir.Join("lines.txt"), c.Input);
    TMixedFStream in(dir.Join("lines.txt"), fmOpenRead);
    EXPECT_EQ(in.ReadLn(c.Mode), c.Line) << testing::PrintToString(c.Input);
    EXPECT_EQ(in.Eos(), c.AtEnd) << testing::PrintToString(c.Input);
  }
}

TEST(MixedFStream, OpenFailuresRaise) {
  test::TempDir dir;
  EXPECT_THROW(TMixedFStream(dir.Join("missing.dat"), fmOpenRead), EFOpenError);
  EXPECT_THROW(TMixedFStream(dir.Join("no/such/dir/x.dat"), fmCreate), EFCreateError);
}

}  // namespace
}  // namespace vyr
