/*
 * Checks the checksum functions against fixed check values, against simple reference computations
 * and, when VYR_HAVE_PEERS is set, against zlib and OpenSSL. CRC-16 and CRC-32 tests cover
 * clamping of the length argument and the single-step functions. The ChecksumPaths suite runs the
 * CRC-32 and SHA-1 tests once per processor path level, capping path selection through
 * SetCpuPathCeiling in SetUp and restoring it to the top level in TearDown, because the ceiling is
 * process-wide state. The remaining tests cover hex output, hashing streams and files, and how
 * file failures are reported.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "host/cpu/cpu_paths.h"
#include "dstruct/crc32_engine.h"
#include "dstruct/sha1_engine.h"
#include "support/test_support.h"
#include "vyrkestrum/VYR_dstruct.h"

#ifdef VYR_HAVE_PEERS
#include <openssl/sha.h>
#include <zlib.h>
#endif

namespace vyr {
namespace {

TBytes Bytes(const std::string& s) { return TBytes(s.begin(), s.end()); }

// The same seed always gives the same bytes; each byte is the low 8 bits of an mt19937 draw.
std::string RandomBytes(std::size_t n, unsigned seed) {
  std::mt19937 rng(seed);
  std::string s(n, '\0');
  for (auto& c : s) c = static_cast<char>(rng());
  return s;
}

// Lengths around every block and folding boundary of the fast paths, up to a few MB.
std::vector<std::size_t> InterestingLengths() {
  // Every length from 0 to 600, then lengths just around 1 KiB, 4 KiB and 64 KiB, plus 1000003 and
  // 3 MiB (3 << 20).
  std::vector<std::size_t> v;
  for (std::size_t n = 0; n <= 600; ++n) v.push_back(n);
  for (std::size_t n : {1023, 1024, 1025, 4095, 4096, 65535, 65536, 65537, 1000003, 3 << 20}) v.push_back(n);
  return v;
}

TEST(Crc16, PublishedCheckValuesAndStartValues) {
  const TBytes check = Bytes("123456789");
  EXPECT_EQ(CRC16ofBuffer(check, 9, crcZModem), 0x31C3);  // CRC-16/XMODEM
  EXPECT_EQ(CRC16ofBuffer(check, 9, crcCCITT), 0x29B1);   // CRC-16/CCITT-FALSE
  // An empty buffer returns the start value unchanged: 0 for crcZModem and 0xFFFF for crcCCITT.
  EXPECT_EQ(CRC16ofBuffer(check, 0, crcZModem), 0);
  EXPECT_EQ(CRC16ofBuffer(check, 0, crcCCITT), 0xFFFF);
  // Only the first n bytes count; n beyond the array or negative is clamped.
  EXPECT_EQ(CRC16ofBuffer(Bytes("123456789xyz"), 9, crcZModem), 0x31C3);
  // A count of 1000 is clamped to the 9 bytes present, and -5 to 0, which again gives the start
  // value.
  EXPECT_EQ(CRC16ofBuffer(check, 1000, crcCCITT), 0x29B1);
  EXPECT_EQ(CRC16ofBuffer(check, -5, crcCCITT), 0xFFFF);
  // An empty array clamps any count to 0, giving the crcZModem start value 0.
  EXPECT_EQ(CRC16ofBuffer(TBytes{}, 3, crcZModem), 0);
  EXPECT_EQ(CalcNextCRC16(0x31, 0), 0x2672);
}

TEST(Crc32, PublishedCheckValueAndSteps) {
  const TBytes check = Bytes("123456789");
  EXPECT_EQ(static_cast<Cardinal>(CRC32ofBuffer(check, 9)), 0xCBF43926u);
  // With no bytes, the start value and the final inversion cancel to 0; 99 is clamped to 9 and -1
  // to 0.
  EXPECT_EQ(CRC32ofBuffer(check, 0), 0);
  EXPECT_EQ(static_cast<Cardinal>(CRC32ofBuffer(check, 99)), 0xCBF43926u);
  EXPECT_EQ(CRC32ofBuffer(check, -1), 0);
  // The step function is the table step with a logical shift, also for "negative" registers.
  Integer crc = -1;
  for (Byte b : check) crc = CalcNextCRC32(b, crc);
  EXPECT_EQ(static_cast<Cardinal>(~crc), 0xCBF43926u);
}

// Every CRC-32 and SHA-1 path the processor offers, from the portable one up.
class ChecksumPaths : public ::testing::TestWithParam<detail::TCpuPathLevel> {
 protected:
  void SetUp() override {
    using namespace detail;
    // cplSse counts as available if either CLMUL or SHA-NI is present, since each checksum falls
    // back to portable on its own; cplAvx2 is never among the instantiated values.
    const bool available = GetParam() == cplPortable || (GetParam() == cplSse && (CpuHasClmul() || CpuHasShaNi())) ||
                           (GetParam() == cplAvx512 && CpuHasAvx512Clmul());
    if (!available) GTEST_SKIP() << "processor or build lacks this path";
    SetCpuPathCeiling(GetParam());
  }
  // The ceiling is global, so it is reset to the highest level; otherwise later tests would run
  // capped.
  void TearDown() override { detail::SetCpuPathCeiling(detail::cplAvx512); }
};

TEST_P(ChecksumPaths, TakesTheRequestedPath) {
  using namespace detail;
  const std::string crc = Crc32PathName(), sha = Sha1PathName();
  switch (GetParam()) {
    case cplPortable:
      EXPECT_EQ(crc, "portable");
      EXPECT_EQ(sha, "portable");
      break;
    case cplSse:
      EXPECT_EQ(crc, CpuHasClmul() ? "pclmul" : "portable");
      EXPECT_EQ(sha, CpuHasShaNi() ? "sha-ni" : "portable");
      break;
    case cplAvx2:  // no checksum path of its own
      break;
    case cplAvx512:
      // This case only runs when CpuHasAvx512Clmul is true, so the CRC path must be the VPCLMUL
      // one; the SHA-1 path is not checked here.
      EXPECT_EQ(crc, "vpclmul");
      break;
  }
}

TEST_P(ChecksumPaths, Crc32MatchesTheByteTableAtEveryLengthAndAlignment) {
  // The reference works one byte at a time with the first table, starting from 0xFFFFFFFF and
  // without the final inversion, so it is compared with the raw register that Crc32Update returns.
  const std::string data = RandomBytes(3 << 20, 1);
  const auto* p = reinterpret_cast<const unsigned char*>(data.data());
  for (std::size_t n : InterestingLengths()) {
    // Offsets 1 and 7 start the input off word alignment; the 3 MiB length only fits at offset 0.
    for (std::size_t offset : {0, 1, 7}) {
      if (offset + n > data.size()) continue;
      std::uint32_t expected = 0xFFFFFFFFu;
      for (std::size_t i = 0; i < n; ++i)
        expected = detail::Crc32Tables[0][(expected ^ p[offset + i]) & 0xFF] ^ (expected >> 8);
      ASSERT_EQ(detail::Crc32Update(0xFFFFFFFFu, p + offset, n), expected) << "length " << n << " offset " << offset;
    }
  }
}

TEST_P(ChecksumPaths, Sha1FipsExamples) {
  struct Case {
    std::string Text, Hex;
  };
  const Case cases[] = {
      {"abc", "A9993E364706816ABA3E25717850C26C9CD0D89D"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", "84983E441C3BD26EBAAE4AA1F95129E5E54670F1"},
      {std::string(1000000, 'a'), "34AA973CD4C4DAA4F61EEB2BDBAD27316534016F"},
      {"", "DA39A3EE5E6B4B0D3255BFEF95601890AFD80709"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SHA1DigestToHex(SHA1FromString(c.Text)), c.Hex) << c.Text.substr(0, 60);
    // The alternative entry point SHA1FromStringOLd must give the same digest on all four inputs.
    EXPECT_EQ(SHA1FromStringOLd(c.Text), SHA1FromString(c.Text));
  }
}

TEST_P(ChecksumPaths, Sha1PiecewiseEqualsWhole) {
  // Pieces of every size from 1 to 130 cross the 64-byte block boundary in every way.
  const std::string data = RandomBytes(20000, 2);
  const TSHA1Digest whole = SHA1FromString(data);
  for (std::size_t piece = 1; piece <= 130; ++piece) {
    detail::TSha1 sha;
    // The last piece is shortened to whatever bytes remain.
    for (std::size_t i = 0; i < data.size(); i += piece) sha.Update(data.data() + i, std::min(piece, data.size() - i));
    ASSERT_EQ(sha.Final(), whole) << "piece " << piece;
  }
}

#ifdef VYR_HAVE_PEERS
TEST_P(ChecksumPaths, EqualToZlibAndOpenSsl) {
  const std::string data = RandomBytes(3 << 20, 3);
  for (std::size_t n : InterestingLengths()) {
    const TBytes buf(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(n));
    const auto* p = reinterpret_cast<const unsigned char*>(data.data());
    // zlib's crc32 started from 0 returns the finished CRC; both sides are cast to Cardinal
    // because CRC32ofBuffer returns a signed Integer.
    ASSERT_EQ(static_cast<Cardinal>(CRC32ofBuffer(buf, static_cast<Integer>(n))),
              static_cast<Cardinal>(crc32(0, p, static_cast<uInt>(n))))
        << "length " << n;
    TSHA1Digest expected;
    SHA1(p, n, expected.data());
    ASSERT_EQ(SHA1FromString(data.substr(0, n)), expected) << "length " << n;
  }
}
#endif

// The name table is indexed directly by the enum value, so it relies on the levels being 0 to 3 in
// this order.
std::string PathLevelName(const ::testing::TestParamInfo<detail::TCpuPathLevel>& Info) {
  static const char* const Names[] = {"Portable", "Sse", "Avx2", "Avx512"};
  return Names[Info.param];
}

// The prefix is empty and cplAvx2 is left out, so three levels run.
INSTANTIATE_TEST_SUITE_P(, ChecksumPaths, ::testing::Values(detail::cplPortable, detail::cplSse, detail::cplAvx512),
                         PathLevelName);

TEST(Sha1, DigestToHexIsUpperCaseInByteOrder) {
  TSHA1Digest d{};
  // Byte i is i * 13 + 10, for example 10 then 23, which print as 0A and 17 at the start of the
  // expected text.
  for (std::size_t i = 0; i < d.size(); ++i) d[i] = static_cast<Byte>(i * 13 + 10);
  EXPECT_EQ(SHA1DigestToHex(d), "0A1724313E4B5865727F8C99A6B3C0CDDAE7F401");
}

TEST(Sha1, StreamFromItsPositionToItsEnd) {
  TStringStream s("xxxabc");
  // Only the bytes from position 3 onwards ("abc") are hashed, and the stream is left at its end,
  // position 6.
  s.SetPosition(3);
  EXPECT_EQ(SHA1DigestToHex(SHA1FromStream(s)), "A9993E364706816ABA3E25717850C26C9CD0D89D");
  EXPECT_EQ(s.Position(), 6);
  const std::string big = RandomBytes(300000, 4);  // several read pieces
  TStringStream b(big);
  EXPECT_EQ(SHA1FromStream(b), SHA1FromString(big));
}

TEST(ChecksumFiles, WholeFileDigestAndCrc) {
  test::TempDir dir;
  const std::string data = RandomBytes(200000, 5);
  test::WriteFileBytes(dir.Join("data.bin"), data);
  test::WriteFileBytes(dir.Join("empty.bin"), "");
  EXPECT_EQ(SHA1FromFile(dir.Join("data.bin")), SHA1FromString(data));
  EXPECT_EQ(CalcCRC32ofFile(dir.Join("data.bin")), CRC32ofBuffer(Bytes(data), 200000));
  EXPECT_EQ(SHA1DigestToHex(SHA1FromFile(dir.Join("empty.bin"))), "DA39A3EE5E6B4B0D3255BFEF95601890AFD80709");
  // An empty file gives CRC 0, the same as an empty buffer.
  EXPECT_EQ(CalcCRC32ofFile(dir.Join("empty.bin")), 0);
}

TEST(ChecksumFiles, FailuresToOpen) {
  test::TempDir dir;
  // CalcCRC32ofFile reports a missing file or a directory as 0, the same value an empty file
  // gives, while SHA1FromFile throws EFOpenError instead.
  EXPECT_EQ(CalcCRC32ofFile(dir.Join("missing.bin")), 0);
  EXPECT_EQ(CalcCRC32ofFile(dir.Path()), 0);  // a directory is no readable file
  EXPECT_THROW(SHA1FromFile(dir.Join("missing.bin")), EFOpenError);
}

}  // namespace
}  // namespace vyr
