/*
 * Tests the library's tag readers over XML-like text, with 1-based positions. ReadNextTagInString
 * walks from tag to tag and returns the tag's index in a name list: -1 for an unlisted tag, -2
 * once no tag is left. DetectNextTagInString reports the positions of a tag's '<' and '>', its
 * attributes and whether it is self-closed. ScanStringForXMLTag finds an element by name and
 * returns where it starts. Every short string over a tag-heavy alphabet is run through all three
 * to show they move forward and end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vyrkestrum/VYR_stringl.h"

namespace vyr {
namespace {

// One result of ReadNextTagInString: the name index and the two strings it hands back.
struct TagRead {
  Integer Index;
  std::string Attrs, Contents;
};

// Calls ReadNextTagInString from position 1 until it returns -2. At that point pos must be one
// past the end and both outputs cleared; they start as "stale", so an output left untouched shows
// up. If pos does not advance, the loop stops, so a stuck reader fails the test instead of
// hanging.
std::vector<TagRead> ReadTags(const std::string& s, const std::vector<std::string>& names) {
  std::vector<TagRead> tags;
  Integer pos = 1;
  for (;;) {
    std::string attrs = "stale", contents = "stale";
    const Integer before = pos;
    const Integer index = ReadNextTagInString(s, pos, names, attrs, contents);
    if (index == -2) {
      EXPECT_EQ(pos, static_cast<Integer>(s.size()) + 1);
      EXPECT_EQ(attrs + contents, "");
      return tags;
    }
    tags.push_back({index, attrs, contents});
    EXPECT_GT(pos, before) << s;
    if (pos <= before) return tags;
  }
}

// With this equality and PrintTo, EXPECT_EQ can compare vectors of TagRead and print them
// readably.
bool operator==(const TagRead& a, const TagRead& b) {
  return a.Index == b.Index && a.Attrs == b.Attrs && a.Contents == b.Contents;
}
void PrintTo(const TagRead& t, std::ostream* os) { *os << t.Index << " [" << t.Attrs << "] [" << t.Contents << "]"; }

TEST(ReadNextTagInString, WalksFromTagToTag) {
  const std::vector<std::string> names = {"row", "cell", "/row"};
  const struct {
    const char* Text;
    std::vector<TagRead> Tags;
  } cases[] = {
      {"<!-- note --><row id=5>text</ROW>", {{0, "id=5", "text"}}},
      {"<cell/><cell a=1 /><CELL\n\tb=\"2\"\n/>", {{1, "", ""}, {1, "a=1", ""}, {1, "b=\"2\"", ""}}},
      {"</row>", {{2, "", ""}}},
      {"<other>x</other>tail", {{-1, "", "x"}}},
      {"<a><a>x</a></a>", {{-1, "", "<a>x"}, {-1, "", ""}}},  // nesting is not tracked
      {"<row>never closed <cell/>", {{0, "", "never closed <cell/>"}}},
      {"<!-- <row> --><cell/>", {{1, "", ""}}},  // a tag inside a comment is no tag
      {"<!DOCTYPE x><cell/>", {{1, "", ""}}},
      {"1 < 2 <cell/> 3 > 2", {{1, "", ""}}},  // a lone "<" is text
      {"<row", {}},                            // no ">": no tag
      {"<!-- open comment <cell/>", {}},
      {"plain text", {}},
      {"", {}},
      {"<>", {{-1, "", ""}}},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadTags(c.Text, names), c.Tags) << c.Text;
}

TEST(ReadNextTagInString, StartsAtPos) {
  const std::string s = "<row>a</row><cell/>";
  Integer pos = 2;  // inside the first tag: the next tag is the end tag
  std::string attrs, contents;
  EXPECT_EQ(ReadNextTagInString(s, pos, {"/row"}, attrs, contents), 0);
  // "</row>" takes positions 7 to 12, so pos ends just past its '>'.
  EXPECT_EQ(pos, 13);
  // A position below 1 is read from the start of the text.
  pos = -4;
  EXPECT_EQ(ReadNextTagInString(s, pos, {"row"}, attrs, contents), 0);
  EXPECT_EQ(contents, "a");
  pos = 100;
  EXPECT_EQ(ReadNextTagInString(s, pos, {"row"}, attrs, contents), -2);
}

TEST(DetectNextTagInString, FindsListedTagsOnly) {
  const std::string s = "x <b>bold</b> <I src=1/> <b >";
  const std::vector<std::string> names = {"i", "b"};
  const struct {
    Integer From, Index, A, B;
    const char* Attrs;
    bool Empty;
  } cases[] = {
      {1, 1, 3, 5, "", false},    {0, 1, 3, 5, "", false},   {4, 0, 15, 24, "src=1", true},
      {16, 1, 26, 29, "", false}, {27, -1, 0, 0, "", false}, {100, -1, 0, 0, "", false},
  };
  for (const auto& c : cases) {
    Integer a = c.From, b = -1;
    std::string attrs = "stale";
    // The flag starts as the opposite of the expected value, so a result that was never written
    // fails.
    Boolean empty = !c.Empty;
    EXPECT_EQ(DetectNextTagInString(s, a, b, names, attrs, empty), c.Index) << c.From;
    EXPECT_EQ(a, c.A) << c.From;
    EXPECT_EQ(b, c.B) << c.From;
    EXPECT_EQ(attrs, c.Attrs) << c.From;
    EXPECT_EQ(empty, c.Empty) << c.From;
  }
}

TEST(ScanStringForXMLTag, FindsAnElementByName) {
  const std::string s = "<a><b k='1'>in</B><b/></a>";
  std::string attrs, contents;
  // The result is the 1-based position of the element's '<'. The name matches "b" regardless of
  // case, and the end tag "</B>" closes it.
  EXPECT_EQ(ScanStringForXMLTag(s, 1, "B", attrs, contents), 4);
  EXPECT_EQ(attrs, "k='1'");
  EXPECT_EQ(contents, "in");
  // Starting at 5 passes the first element and finds "<b/>" at 19. A self-closed element gives
  // empty attributes and contents.
  EXPECT_EQ(ScanStringForXMLTag(s, 5, "b", attrs, contents), 19);
  EXPECT_EQ(attrs + contents, "");
  EXPECT_EQ(ScanStringForXMLTag(s, 1, "a", attrs, contents), 1);
  EXPECT_EQ(contents, "<b k='1'>in</B><b/>");
  // A name that is absent, or a start past the end, gives 0.
  EXPECT_EQ(ScanStringForXMLTag(s, 1, "c", attrs, contents), 0);
  EXPECT_EQ(ScanStringForXMLTag(s, 99, "a", attrs, contents), 0);
}

// Every string of up to five characters from an alphabet rich in tag syntax: the readers
// always move forward, end, and report places that hold "<" and ">".
TEST(TagScanning, AnyTextIsSafe) {
  const std::string alphabet = "<>/!-a ";
  std::vector<std::string> texts = {""};
  // Builds the strings breadth-first: each round extends every string of the previous round by
  // each character, giving 1 + 7 + 49 + 343 + 2401 + 16807 strings.
  for (std::size_t first = 0, len = 1; len <= 5; ++len) {
    const std::size_t last = texts.size();
    for (std::size_t i = first; i < last; ++i)
      for (char c : alphabet) texts.push_back(texts[i] + c);
    first = last;
  }
  // The empty name makes "<>" a listed tag.
  const std::vector<std::string> names = {"a", "/a", ""};
  for (const auto& s : texts) {
    ReadTags(s, names);
    Integer a = 1, b = 0;
    std::string attrs, contents;
    Boolean empty = false;
    // Five characters hold at most two tags, so the guard only ends a loop whose reader does not
    // advance.
    for (int guard = 0; guard <= 6 && DetectNextTagInString(s, a, b, names, attrs, empty) >= 0; ++guard) {
      ASSERT_TRUE(a >= 1 && a < b && b <= static_cast<Integer>(s.size())) << s;
      EXPECT_EQ(s[static_cast<std::size_t>(a - 1)], '<') << s;
      EXPECT_EQ(s[static_cast<std::size_t>(b - 1)], '>') << s;
      // The next search starts just past the '>' just reported.
      a = b + 1;
    }
    const Integer at = ScanStringForXMLTag(s, 1, "a", attrs, contents);
    if (at != 0) {
      EXPECT_EQ(s[static_cast<std::size_t>(at - 1)], '<') << s;
    }
  }
}

}  // namespace
}  // namespace vyr
