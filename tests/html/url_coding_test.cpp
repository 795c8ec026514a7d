#include <gtest/gtest.h>

#include <string>

#include "vyrkestrum/VYR_htmlsupport.h"

namespace vyr {
namespace {

struct TextCase {
  std::string In, Out;
};

TEST(UrlCoding, ExtractHTTPPath) {
  const TextCase cases[] = {
      {"HTTP://host/dir/page.html", "host/dir/"},
      {"http://host", "host"},
      {"ftp://a/b", "ftp://a/"},
      {"see http://x/y/z", "x/y/"},
      {"http://a/http://b/c", "a/http://b/"},  // only the first scheme is dropped
      {"http://", ""},
      {"", ""},
      {"page.html", "page.html"},
      {"/", "/"},
  };
  for (const auto& c : cases) EXPECT_EQ(ExtractHTTPPath(c.In), c.Out) << c.In;
}

TEST(UrlCoding, URLEncode) {
  const TextCase cases[] = {
      {"a b/c", "a%20b%2Fc"},
      {"!*'();:@&=+$,/?%#[] ", "%21%2A%27%28%29%3B%3A%40%26%3D%2B%24%2C%2F%3F%25%23%5B%5D%20"},
      {"\xE9~-_.\t\x7F\"<>", "\xE9~-_.\t\x7F\"<>"},  // copied unchanged
      {std::string("a\0b", 3), std::string("a\0b", 3)},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(URLEncode(c.In), c.Out) << c.In;
}

TEST(UrlCoding, URLDecodeDecodesTwice) {
  const TextCase cases[] = {
      {"%41%2", "A%2"},
      {"%2541", "A"},
      {"%252e%252E", ".."},  // why a decoded path must not be vetted with this function
      {"%25252e", "%2e"},    // but not three times
      {"a+b%20c", "a+b c"},
      {"%4a%4A", "JJ"},
      {"%", "%"},
      {"%%41", "%A"},
      {"%G1%1G", "%G1%1G"},
      {"%00", std::string(1, '\0')},
      {"%E9", "\xE9"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(URLDecode(c.In), c.Out) << c.In;
}

// With no percent sign in the input, every escape comes from the encoder, so one decoding pass
// restores the text and the second pass finds nothing more to decode.
TEST(UrlCoding, DecodeUndoesEncodeForTextWithoutPercent) {
  std::string all;
  for (int c = 0; c < 256; ++c)
    if (c != '%') all += static_cast<char>(c);
  EXPECT_EQ(URLDecode(URLEncode(all)), all);
}

}  // namespace
}  // namespace vyr
