#include <gtest/gtest.h>

#include <random>
#include <string>

#include "dstruct/base64_simd.h"
#include "host/cpu/cpu_paths.h"
#include "vyrkestrum/VYR_dstruct.h"

#ifdef VYR_HAVE_PEERS
#include <openssl/evp.h>
#endif

namespace vyr {
namespace {

std::string RandomBytes(std::size_t n, unsigned seed) {
  std::mt19937 rng(seed);
  std::string s(n, '\0');
  for (auto& c : s) c = static_cast<char>(rng());
  return s;
}

std::string FromHex(const std::string& hex) {
  std::string s;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) s += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  return s;
}

using TEncoder = void (*)(TStream&, TStream&, Boolean);
using TDecoder = Integer (*)(TStream&, TStream&);

std::string Encode(TEncoder Enc, const std::string& Data, bool LineBreaks) {
  TStringStream in(Data), out;
  Enc(in, out, LineBreaks);
  return out.DataString();
}

struct TDecoded {
  std::string Data;
  Integer Result;
};
TDecoded Decode(TDecoder Dec, const std::string& Text) {
  TStringStream in(Text), out;
  const Integer r = Dec(in, out);
  return {out.DataString(), r};
}

std::string WithoutLineEnds(std::string s) {
  std::erase_if(s, [](char c) { return c == '\r' || c == '\n'; });
  return s;
}

// ---- ASCII85 ----

TEST(Ascii85, ShortGroupsCarryOnlyTheirOwnValue) {
  struct Case {
    std::string Data, Text;
  };
  const Case cases[] = {
      {"", "~>"},
      {std::string(4, '\0'), "z~>"},
      {"A", "!b~>"},  // not the "5l" of zero padding
      {"AB", "#;O~>"},
      {std::string(1, '\0'), "!!~>"},
      {std::string(5, '\0'), "z!!~>"},
      {std::string(3, '\xFF'), "<<*!~>"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Encode(EncodeASCII85, c.Data, false), c.Text);
    const TDecoded d = Decode(DecodeASCII85, c.Text);
    EXPECT_EQ(d.Data, c.Data) << c.Text;
    EXPECT_EQ(d.Result, 0) << c.Text;
  }
}

TEST(Ascii85, WholeGroupsEqualTheStandardEncoding) {
  // Made with Python's base64.a85encode.
  struct Case {
    std::string Hex, Text;
  };
  const Case cases[] = {
      {"0000000041424344", R"(z5sdq,)"},
      {"ffffffff00000001", R"(s8W-!!!!!")"},
      {"a54dca182530bb1d6d132cded6237b2ed91e3f72", R"(V+o)L,quqOD%eJWeg#MofcE@u)"},
      {"4d616e2069732064697374696e677569736865642c2062792068697320726561736f6e2c2062792074686973207"
       "3696e",
       R"(9jqo^BlbD-BleB1DJ+*+F(f,q/0JDI+D>J1+ED%%F)PqI+C]U=FD,B0+EM77)"},
  };
  for (const auto& c : cases) EXPECT_EQ(Encode(EncodeASCII85, FromHex(c.Hex), false), c.Text + "~>");
  // Thirteen groups with line breaks: CR LF after the twelfth.
  const std::string hex13 =
      "1fcb1971174494d6493c9d5c3460be31201e69fedaa0eee8b9997f5c7c2999fdafe593253cd654af4dfad71427a0"
      "aeb3fee9232f";
  const std::string text13 = R"(+3POA(IXM=8N`PK1gn$P+<G7rg7[lt\X@qPHmtK^YN:ro4P!K8:&<HU-_RWKrokX\)";
  EXPECT_EQ(Encode(EncodeASCII85, FromHex(hex13), true), text13.substr(0, 60) + "\r\n" + text13.substr(60) + "~>");
}

TEST(Ascii85, LineBreaksCountOnlyFiveCharacterGroups) {
  // 12 zero groups are "z"s and do not count; the twelfth counted group ends a line even
  // when it is the short final one.
  const std::string zeros(48, '\0');
  EXPECT_EQ(Encode(EncodeASCII85, zeros, true), std::string(12, 'z') + "~>");
  std::string expected;
  for (int i = 0; i < 11; ++i) expected += "!<E3%";
  EXPECT_EQ(Encode(EncodeASCII85, std::string(45, '\1'), true), expected + "!\"\r\n~>");
}

TEST(Ascii85, DecoderResultsAndStops) {
  struct Case {
    std::string Text, Data;
    Integer Result;
  };
  const Case cases[] = {
      {"", "", 0},
      {"!b", "A", 0},        // input ends inside a group
      {"!\r\nb~>", "A", 0},  // CR and LF are skipped
      {"!b~>!b", "A", 0},    // nothing after "~" is decoded
      {"!b~", "A", 0},
      {"~>", "", 0},
      {"!", "", 0},  // one character yields nothing
      {"zz", std::string(8, '\0'), 0},
      {"!bv!~>", FromHex("0746b2"), -1},  // "v" is outside "!".."u", decoding goes on
      {"!bz!~>", FromHex("074806"), -2},  // "z" inside a group
      {"!z!v~>", FromHex("09d026"), -1},  // the last bad character decides
      {"!v!z~>", FromHex("095f46"), -2},
      {"s8W-!~>", "\xFF\xFF\xFF\xFF", 0},
      {"uuuuu", FromHex("08780ec4"), 0},   // above 2^32: the low four bytes
      {"!b~c~>", FromHex("07499c"), -1},   // the last "~" of the group ends it
      {" !", std::string(1, '\xAB'), -1},  // a blank is a bad character too
  };
  for (const auto& c : cases) {
    const TDecoded d = Decode(DecodeASCII85, c.Text);
    EXPECT_EQ(d.Data, c.Data) << c.Text;
    EXPECT_EQ(d.Result, c.Result) << c.Text;
  }
}

TEST(Ascii85, DecoderLeavesTheInputAfterTheClosingGroup) {
  TStringStream in("!b~>XYZ"), out;
  EXPECT_EQ(DecodeASCII85(in, out), 0);
  EXPECT_EQ(in.Position(), 5);  // the group "!b~>X" was read whole
}

// ---- Base64 ----

// The byte-wise Base64 code and, where the processor has it, the vector kernels.
class Base64Paths : public ::testing::TestWithParam<detail::TCpuPathLevel> {
 protected:
  void SetUp() override {
    detail::SetCpuPathCeiling(GetParam());
    if (GetParam() != detail::cplPortable && !detail::Base64SimdAllowed())
      GTEST_SKIP() << "processor lacks the vector kernels";
  }
  void TearDown() override { detail::SetCpuPathCeiling(detail::cplAvx512); }
};

std::string PathLevelName(const ::testing::TestParamInfo<detail::TCpuPathLevel>& Info) {
  return Info.param == detail::cplPortable ? "Portable" : "Vector";
}

TEST_P(Base64Paths, LinesOfFortyFiveBytes) {
  const std::string data45(45, 'x'), data46(46, 'x');
  const std::string line = Encode(EncodeBase64, data45, false);
  ASSERT_EQ(line.size(), 60u);
  EXPECT_EQ(line.substr(0, 8), "eHh4eHh4");
  EXPECT_EQ(Encode(EncodeBase64, data45, true), line + "\r\n");
  EXPECT_EQ(Encode(EncodeBase64, data46, true), line + "\r\neA==\r\n");
  EXPECT_EQ(Encode(EncodeBase64, data46, false), line + "eA==");
  EXPECT_EQ(Encode(EncodeBase64, "", true), "");
  EXPECT_EQ(Encode(EncodeBase64, "ab", true), "YWI=\r\n");
}

TEST_P(Base64Paths, DecoderCases) {
  struct Case {
    std::string Text, Data;
    Integer Result;
  };
  const Case cases[] = {
      {"", "", 0},
      {"TWFu", "Man", 0},
      {"TWE=", "Ma", 0},
      {"TQ==", "M", 0},
      {"TQ==TWFu", "MMan", 0},
      {"TW\r\nFu\n", "Man", 0},
      {"TWFuTW", "Man", 0},  // an incomplete final group is ignored
      {"TQ=x", "M", 0},      // "=" third: one byte, whatever follows
      {"-WFu",
       "\xFD"
       "an",
       0},  // "-" lies in "+".."z" but not in the alphabet: 127
      {"=WFu",
       "\xFD"
       "an",
       0},                    // so does "=" in the first place
      {"TWFu TWFu", "", -1},  // a blank is outside "+".."z"
      {"TWFu{AAA", "", -1},
      {"TWFu{", "Man", 0},  // the incomplete group is not looked at
      {"TW\x80u", "", -1},
  };
  for (const auto& c : cases) {
    const TDecoded d = Decode(DecodeBase64, c.Text);
    EXPECT_EQ(d.Data, c.Data) << c.Text;
    EXPECT_EQ(d.Result, c.Result) << c.Text;
  }
}

TEST_P(Base64Paths, ErrorKeepsTheBlocksBeforeIt) {
  // Blocks are 88 characters after line ends are dropped: the bad character in the third block
  // leaves the 2 x 66 bytes of the first two.
  const std::string data = RandomBytes(300, 6);
  std::string text = Encode(EncodeBase64, data, true);
  const std::string plain = WithoutLineEnds(text);
  std::size_t pos = 0, seen = 0;  // raw position of the 180th significant character
  for (;; ++pos)
    if (text[pos] != '\r' && text[pos] != '\n' && ++seen == 180) break;
  text[pos] = '*' - 1;
  const TDecoded d = Decode(DecodeBase64, text);
  EXPECT_EQ(d.Result, -1);
  EXPECT_EQ(d.Data, data.substr(0, 132));
  EXPECT_EQ(plain.size(), 400u);
}

TEST_P(Base64Paths, SingleLineFeedsAndOtherLineLengths) {
  // Text from other tools: LF line ends, 64 or 76 characters a line.
  const std::string data = RandomBytes(5000, 7);
  const std::string plain = Encode(EncodeBase64, data, false);
  for (std::size_t width : {64, 76, 1}) {
    std::string text;
    for (std::size_t i = 0; i < plain.size(); i += width) text += plain.substr(i, width) + "\n";
    const TDecoded d = Decode(DecodeBase64, text);
    EXPECT_EQ(d.Result, 0) << width;
    EXPECT_EQ(d.Data, data) << width;
  }
}

#ifdef VYR_HAVE_PEERS
TEST_P(Base64Paths, EqualToOpenSslWithoutLineEnds) {
  const std::string data = RandomBytes(200000, 8);
  for (std::size_t n : {0, 1, 2, 3, 44, 45, 46, 89, 90, 91, 1000, 65519, 65520, 65521, 200000}) {
    std::string expected(4 * ((n + 2) / 3) + 1, '\0');
    expected.resize(static_cast<std::size_t>(EVP_EncodeBlock(reinterpret_cast<unsigned char*>(expected.data()),
                                                             reinterpret_cast<const unsigned char*>(data.data()),
                                                             static_cast<int>(n))));
    const std::string piece = data.substr(0, n);
    EXPECT_EQ(WithoutLineEnds(Encode(EncodeBase64, piece, true)), expected) << n;
    EXPECT_EQ(Encode(EncodeBase64, piece, false), expected) << n;
  }
}
#endif

TEST_P(Base64Paths, OddCharactersAnywhereInLongText) {
  // One unusual character at every place of a long text: the result must not depend on where
  // the vector kernel's pieces begin and end.
  const std::string text = Encode(EncodeBase64, RandomBytes(300, 11), false);
  for (char odd : {'-', '=', '{', ' ', '\x80', '\r'}) {
    for (std::size_t pos = 0; pos < text.size(); ++pos) {
      std::string t = text;
      t[pos] = odd;
      detail::SetCpuPathCeiling(detail::cplPortable);
      const TDecoded expected = Decode(DecodeBase64, t);
      detail::SetCpuPathCeiling(GetParam());
      const TDecoded d = Decode(DecodeBase64, t);
      ASSERT_EQ(d.Result, expected.Result) << odd << " at " << pos;
      ASSERT_EQ(d.Data, expected.Data) << odd << " at " << pos;
    }
  }
}

// ---- both ----

TEST_P(Base64Paths, RoundTripsOfBothEncodingsAtEveryLength) {
  const std::string data = RandomBytes(5000, 9);
  const std::pair<TEncoder, TDecoder> codecs[] = {{EncodeASCII85, DecodeASCII85}, {EncodeBase64, DecodeBase64}};
  for (const auto& [enc, dec] : codecs) {
    for (std::size_t n = 0; n <= data.size(); ++n) {
      for (bool lineBreaks : {false, true}) {
        const std::string piece = data.substr(0, n);
        const TDecoded d = Decode(dec, Encode(enc, piece, lineBreaks));
        ASSERT_EQ(d.Result, 0) << n;
        ASSERT_EQ(d.Data, piece) << n << (lineBreaks ? " with line breaks" : "");
      }
    }
  }
  // Long runs of zero groups and of 0xFF, over many read chunks.
  for (const std::string& big : {std::string(300001, '\0'), std::string(300001, '\xFF'), RandomBytes(1 << 20, 10)}) {
    for (const auto& [enc, dec] : codecs) {
      const TDecoded d = Decode(dec, Encode(enc, big, true));
      EXPECT_EQ(d.Result, 0);
      EXPECT_TRUE(d.Data == big);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(, Base64Paths, ::testing::Values(detail::cplPortable, detail::cplSse), PathLevelName);

TEST(Encodings, EncodersReadFromThePosition) {
  TStringStream in("skipMan"), out;
  in.SetPosition(4);
  EncodeBase64(in, out, false);
  EXPECT_EQ(out.DataString(), "TWFu");
  TStringStream in85("skipA"), out85;
  in85.SetPosition(4);
  EncodeASCII85(in85, out85, false);
  EXPECT_EQ(out85.DataString(), "!b~>");
}

}  // namespace
}  // namespace vyr
