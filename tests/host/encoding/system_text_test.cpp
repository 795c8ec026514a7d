// The conversion between the library's Windows-1252 text and the system's UTF-8 bytes.
#include "host/encoding/system_text.h"

#include <gtest/gtest.h>

#include <string>

namespace vyr::detail {
namespace {

TEST(SystemTextTest, ConvertsWindows1252BothWays) {
  const struct {
    std::string Ansi, Utf8;
  } cases[] = {
      {"plain.txt", "plain.txt"},
      {"caf\xE9.txt", "caf\xC3\xA9.txt"},
      {"\x80 \x9F \xFF", "\xE2\x82\xAC \xC5\xB8 \xC3\xBF"},  // euro sign, Y diaeresis, y diaeresis
      {"\x8D\x8F\x90\x9D", "\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D"},  // undefined bytes keep their value
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.Utf8, ToSystemText(c.Ansi)) << c.Ansi;
    EXPECT_EQ(c.Utf8, AnsiToUtf8(c.Ansi)) << c.Ansi;
    EXPECT_EQ(c.Ansi, FromSystemText(c.Utf8)) << c.Ansi;
  }
}

TEST(SystemTextTest, KeepsWhatWindows1252CannotSayAsRawBytes) {
  const std::string m(1, kRawByteMark);
  const struct {
    const char* Case;
    std::string Bytes, Library;
  } cases[] = {
      {"Latin-1 byte, not UTF-8", "caf\xE9", "caf" + m + "\xE9"},
      {"character outside the set", "\xE6\x97\xA5.txt", m + "\xE6" + m + "\x97" + m + "\xA5.txt"},
      {"U+0081, the mark's own character", "\xC2\x81", m + "\xC2" + m + "\x81"},
      {"C1 control of a defined byte", "\xC2\x80", m + "\xC2" + m + "\x80"},
      {"overlong slash", "\xC0\xAF", m + "\xC0" + m + "\xAF"},
      {"surrogate", "\xED\xA0\x80", m + "\xED" + m + "\xA0" + m + "\x80"},
      {"cut sequence at the end", "a\xC3", "a" + m + "\xC3"},
      {"lead byte before ASCII", "\xC3" "A", m + "\xC3" "A"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.Library, FromSystemText(c.Bytes)) << c.Case;
    EXPECT_EQ(c.Bytes, ToSystemText(FromSystemText(c.Bytes))) << c.Case;
  }
  // Every byte string survives the way through the library, also with marks next to each other.
  std::string all;
  for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(all, ToSystemText(FromSystemText(all)));
  EXPECT_EQ(all + all, ToSystemText(FromSystemText(all + all)));
  // A lone mark is the character U+0081; shown text is always valid UTF-8.
  EXPECT_EQ("\xC2\x81x", ToSystemText(m + "x"));
  EXPECT_EQ("\xC2\x81\xC3\xA9", AnsiToUtf8(m + "\xE9"));
}

}  // namespace
}  // namespace vyr::detail
