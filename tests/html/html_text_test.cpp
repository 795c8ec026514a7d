/*
 * Checks the HTML text helpers. They count words while skipping tags, carrying an open tag across
 * calls, and convert single code-page characters to and from named or numeric entities. They also
 * resolve entities inside a string, build a default page head and foot, and take the body out of a
 * page or turn it into plain text. Cases are tables checked in loops, and each failure prints its
 * input.
 */
#include <gtest/gtest.h>

#include <string>

#include "vyrkestrum/VYR_htmlsupport.h"

namespace vyr {
namespace {

// Inside is in-out: on entry it tells CountWordsHTML whether the text starts inside a tag, and on
// return whether it ends inside one. A word counts only when a blank follows it, so "one two"
// counts 1. With IgnoreNumbers, a word whose first character is a digit is skipped.
TEST(HtmlText, CountWordsHTML) {
  struct Case {
    std::string Text;
    bool IgnoreNumbers, InsideBefore;
    Integer Count;
    bool InsideAfter;
  };
  const Case cases[] = {
      {"<b>Hello</b> world 42 x ", false, false, 3, false},
      {"<b>Hello</b> world 42 x ", true, false, 2, false},
      {"one two", false, false, 1, false},  // the last word has no separator behind it
      {"ab\tcd ", false, false, 1, false},  // TAB is no separator
      {"4x4 x4 ", true, false, 1, false},   // the first character decides
      {"<a href=\"x y z\">", false, false, 0, false},
      {"ab <i", false, false, 1, true},     // an open tag is carried out ...
      {"gnored> cd ", false, true, 1, false},  // ... and into the next call
      {"word>next ", false, false, 2, false},  // a ">" outside a tag separates
      {"", false, true, 0, true},
  };
  for (const auto& c : cases) {
    Boolean inside = c.InsideBefore;
    EXPECT_EQ(CountWordsHTML(c.Text, c.IgnoreNumbers, inside), c.Count) << c.Text;
    EXPECT_EQ(inside, c.InsideAfter) << c.Text;
  }
}

// Each character is mapped to its entity and, where the entity is longer than one character,
// mapped back. A character with no named entity gets a decimal numeric one.
TEST(HtmlText, CharactersToEntities) {
  struct Case {
    Char C;
    std::string Entity;
  };
  const Case cases[] = {
      {'&', "&amp;"},       {'<', "&lt;"},         {'>', "&gt;"},        {'"', "&quot;"},
      {'\'', "&#39;"},      {'a', "a"},            {'\n', "\n"},         {'\xA0', "&nbsp;"},
      {'\xE9', "&eacute;"}, {'\xFF', "&yuml;"},    {'\x80', "&#8364;"},  {'\x99', "&#8482;"},
      {'\x81', "&#129;"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AnsiToHTMLEntity(c.C), c.Entity);
    if (c.Entity.size() > 1) {
      EXPECT_EQ(HTMLEntityToAnsi(c.Entity), c.C) << c.Entity;  // and back
    }
  }
  EXPECT_EQ(MakeStringHTMLCompatible("a<b & \"c\" \xE9\x80"), "a&lt;b &amp; &quot;c&quot; &eacute;&#8364;");
  // Every character of the code page survives the trip through its entity.
  for (int c = 1; c < 256; ++c) {
    const std::string one(1, static_cast<char>(c));
    EXPECT_EQ(ResolveHTMLEntities(MakeStringHTMLCompatible(one)), one) << c;
  }
}

// The entity is accepted with or without & and ;. Names are case-sensitive, and decimal and hex
// numbers are read. A result of 0 marks an unknown name, empty or malformed digits, a value out of
// range, or a code point the code page cannot hold.
TEST(HtmlText, EntitiesToCharacters) {
  struct Case {
    std::string Entity;
    Char C;
  };
  const Case cases[] = {
      {"&eacute;", '\xE9'}, {"eacute", '\xE9'}, {"&Eacute;", '\xC9'}, {"&EACUTE;", 0},  {"&apos;", '\''},
      {"&#233;", '\xE9'},   {"&#xE9;", '\xE9'}, {"&#XE9;", '\xE9'},   {"&#0065;", 'A'}, {"&#8364;", '\x80'},
      {"&#128;", '\x80'},   {"&#0;", 0},        {"&#x;", 0},          {"&#;", 0},       {"&#12a;", 0},
      {"&#9999999999999;", 0},                  {"&#x110000;", 0},    {"&#937;", 0},    {"", 0},
      {"&;", 0},            {"&unknown;", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(HTMLEntityToAnsi(c.Entity), c.C) << c.Entity;
}

// Only recognised, terminated entities are replaced, and anything else, including a bare & or an
// over-long name, is copied as is. Replacements are not scanned again, so &amp;amp; becomes &amp;.
TEST(HtmlText, ResolveHTMLEntities) {
  const std::pair<std::string, std::string> cases[] = {
      {"a &lt;b&gt; &amp;amp; &eacute;t&#233;", "a <b> &amp; \xE9t\xE9"},
      {"AT&T &copy 2026 &unknown; &#937; &", "AT&T &copy 2026 &unknown; &#937; &"},
      {"&&amp;;", "&&;"},
      {"&#x41;&#66;", "AB"},
      {"&" + std::string(40, 'a') + ";", "&" + std::string(40, 'a') + ";"},
      {"", ""},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(ResolveHTMLEntities(in), out) << in;
}

// The head escapes the title and meta contents, leaves out a meta element when its text is empty,
// and opens the body only when asked. ExtractHTMLBody of head plus content plus foot gives back
// the content with the CRLF that follows the body tag.
TEST(HtmlText, DefaultHeadAndFootMakeAPage) {
  const std::string head = DefaultHTMLHead("R&D <1>", "Ann", "", "", true);
  EXPECT_EQ(head.rfind("<!DOCTYPE HTML PUBLIC", 0), 0u);
  EXPECT_NE(head.find("<title>R&amp;D &lt;1&gt;</title>\r\n"), std::string::npos);
  EXPECT_NE(head.find("<meta name=\"author\" content=\"Ann\">\r\n"), std::string::npos);
  EXPECT_EQ(head.find("keywords"), std::string::npos);  // empty texts give no meta element
  EXPECT_NE(head.find("charset=windows-1252"), std::string::npos);
  EXPECT_TRUE(head.ends_with("</head>\r\n<body>\r\n"));
  EXPECT_TRUE(DefaultHTMLHead("t", "", "k", "d \"q\"", false).ends_with(
      "<meta name=\"keywords\" content=\"k\">\r\n<meta name=\"description\" content=\"d &quot;q&quot;\">\r\n"
      "</head>\r\n"));
  EXPECT_EQ(DefaultHTMLFoot(true), "</body>\r\n</html>\r\n");
  EXPECT_EQ(DefaultHTMLFoot(false), "</html>\r\n");
  EXPECT_EQ(ExtractHTMLBody(head + "<p>x</p>\r\n" + DefaultHTMLFoot(true)), "\r\n<p>x</p>\r\n");
}

// The body tag is found regardless of case, but its name must end there, so bodyguard does not
// match. Without a body tag the whole text comes back, and without a closing tag the body runs to
// the end.
TEST(HtmlText, ExtractHTMLBody) {
  const std::pair<std::string, std::string> cases[] = {
      {"<html><BODY class=\"a\">in</Body></html>", "in"},
      {"<bodyguard>x<body>y</body>", "y"},
      {"<p>fragment</p>", "<p>fragment</p>"},
      {"<body>open end", "open end"},
      {"<body", ""},
      {"", ""},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(ExtractHTMLBody(in), out) << in;
}

// Headings, paragraphs, br and table rows become the separator. Runs of whitespace shrink to one
// blank, and table cells are joined by a blank. Head, comments, script and style are dropped, and
// entities are resolved, with &nbsp; becoming its code-page character.
TEST(HtmlText, ConvertHTMLBodyToText) {
  const std::pair<std::string, std::string> cases[] = {
      {"<head><title>T</title></head><body><h1>Title</h1>\r\n<p>One  <b>bold</b>\tword.<br>Next&nbsp;line</p>"
       "<!-- <p>hidden</p> --><script>if (a<b) x();</script><style>p{}</style><p>&lt;end&gt;</p></body>",
       "Title|One bold word.|Next\xA0line|<end>"},
      {"<table><tr><td>a</td><td>b</td></tr><tr><td>c</td></tr></table>", "a b|c"},
      {"a < b and c <= d", "a < b and c <= d"},  // no tags there
      {"x<b", "x"},                         // an unterminated tag is dropped
      {"<p></p><p> </p>", ""},
      {"", ""},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(ConvertHTMLBodyToText(in, '|'), out) << in;
  // With a separator of 0, a break becomes a blank.
  EXPECT_EQ(ConvertHTMLBodyToText("a<br>b", 0), "a b");
}

}  // namespace
}  // namespace vyr
