#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "strings/stringl_state.h"
#include "vyrkestrum/VYR_stringl.h"
#include "vyrkestrum/host/random.h"

namespace vyr {
namespace {

TEST(ExpandDiphthongs, WritesOutGermanLetters) {
  const struct {
    const char *In, *Out;
  } cases[] = {
      {"\xC4pfel", "Aepfel"},
      {"\xC4RGER", "AERGER"},
      {"Stra\xDF"
       "e",
       "Strasse"},
      {"\xE4\xF6\xFC", "aeoeue"},
      {"\xB5m", "um"},
      {"\xD6", "OE"},  // at the end: upper-case E
      {"\xDC"
       "ber",
       "Ueber"},
      {"\xDC"
       "4",
       "UE4"},
      {"\xC4\xE4", "AEae"},  // the next character is an umlaut, not a letter a-z
      {"", ""},
      {"plain", "plain"},
  };
  for (const auto& c : cases) EXPECT_EQ(ExpandDiphthongs(c.In), c.Out) << c.In;
}

std::string AllCodes() {
  std::string s;
  for (int c = 0; c < 256; ++c) s += static_cast<char>(c);
  return s;
}

// The tables must map 0 to 0 and be a permutation of 1..255 whose inverse DeScramble applies.
void ExpectPermutation(const std::string& scrambled) {
  ASSERT_EQ(scrambled.size(), 256u);
  EXPECT_EQ(scrambled[0], '\0');
  std::string sorted = scrambled;
  std::sort(sorted.begin(), sorted.end(),
            [](char a, char b) { return static_cast<unsigned char>(a) < static_cast<unsigned char>(b); });
  EXPECT_EQ(sorted, AllCodes());
}

TEST(Scrambler, StartTablesRoundTripAndLeaveTheGeneratorAlone) {
  const Integer savedSeed = RandSeed;
  RandSeed = 777;
  detail::BuildDefaultScrambleTables();  // what the module's start step does
  EXPECT_EQ(RandSeed, 777);
  RandSeed = savedSeed;
  // Texts scrambled by earlier builds must still unscramble: the start tables never change.
  EXPECT_EQ(Scramble("Hello"), "\x11\x1B\xC1\xC1\x1E");

  const std::string all = AllCodes();
  const std::string scrambled = Scramble(all);
  ExpectPermutation(scrambled);
  EXPECT_NE(scrambled, all);
  EXPECT_EQ(DeScramble(scrambled), all);
  for (const std::string& s : {std::string(), std::string("secret text"), std::string("a\0b", 3)}) {
    EXPECT_EQ(Scramble(s).size(), s.size());
    EXPECT_EQ(DeScramble(Scramble(s)), s);
  }
  EXPECT_EQ(Scramble(std::string(3, '\0')), std::string(3, '\0'));
}

TEST(Scrambler, InitScrambleSeedsTheGlobalGeneratorAndIsReproducible) {
  const std::string all = AllCodes();
  const std::string before = Scramble(all);
  const Integer savedSeed = RandSeed;

  InitScramble(12345);
  const std::string first = Scramble(all);
  const Integer seedAfter = RandSeed;
  ExpectPermutation(first);
  EXPECT_EQ(DeScramble(first), all);
  EXPECT_NE(first, before);

  // The table is drawn from the global generator started at the seed: its first draw gives
  // the code of character 1.
  RandSeed = 12345;
  EXPECT_EQ(static_cast<unsigned char>(first[1]), Random(255) + 1);

  RandSeed = 999;
  InitScramble(12345);
  EXPECT_EQ(Scramble(all), first);
  EXPECT_EQ(RandSeed, seedAfter);  // left where building the tables left it

  InitScramble(-7);
  ExpectPermutation(Scramble(all));
  RandSeed = savedSeed;
}

struct UUSample {
  std::string Data, Encoded, EncodedWithBlanks;
};
#include "parsing_uu_fixture.inc"

TEST(UUCode, MatchesReferenceEncoder) {
  for (const auto& c : kUUSamples) {
    EXPECT_EQ(UUEncodeStr(c.Data), c.Encoded) << c.Data.size() << " bytes";
    EXPECT_EQ(UUDecodeStr(c.Encoded), c.Data) << c.Data.size() << " bytes";
    EXPECT_EQ(UUDecodeStr(c.EncodedWithBlanks), c.Data) << c.Data.size() << " bytes";
  }
}

TEST(UUCode, DecodesFileFramesAndOtherLineEnds) {
  EXPECT_EQ(UUDecodeStr("begin 644 cat.txt\n#0V%T\n`\nend\n"), "Cat");
  EXPECT_EQ(UUDecodeStr("#0V%T\r#86)C\r\n\n"), "Catabc");  // lone CR, CR LF, empty line
  EXPECT_EQ(UUDecodeStr("#0V%T\n`\n#86)C\n"), "Cat");      // a zero-length line ends the data
  EXPECT_EQ(UUDecodeStr("#0V%T\nend\n#86)C\n"), "Cat");
  EXPECT_EQ(UUDecodeStr("#0V%T"), "Cat");  // no line end at all
}

TEST(UUCode, MalformedInputNeverOverreads) {
  EXPECT_EQ(UUDecodeStr("#0"), std::string("@\0\0", 3));  // missing characters are zero bits
  EXPECT_EQ(UUDecodeStr("M"), std::string(45, '\0'));     // a length with no data at all
  EXPECT_EQ(UUDecodeStr(""), "");
  EXPECT_EQ(UUDecodeStr("\r\n\r\n"), "");
  // Characters outside the alphabet still decode to some bytes of the stated length.
  EXPECT_EQ(UUDecodeStr("$\xFF\x01zz~~~~\n").size(), 4u);
}

}  // namespace
}  // namespace vyr
