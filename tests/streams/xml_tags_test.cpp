/*
 * Covers the XML helpers: attribute lookup in a tag text, reading the next listed tag from a
 * stream or a TextFile, scanning for one tag name, reading up to a listed tag, and splitting text
 * from markup. TagCases serves both the stream and the text-file reader, so the two must agree on
 * index, attributes, contents and what is left behind. FarOutStream puts positions near the top of
 * Int64 to test the progress arithmetic.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "streams/stream_kinds.h"
#include "support/test_support.h"
#include "vyrkestrum/VYR_streams.h"

namespace vyr {
namespace {

using test::AllKinds;
using test::KindName;
using test::Rest;
using test::StreamOver;

// Names match regardless of case. A missing name, or a malformed stretch before it, gives an empty
// value.
TEST(ScanForXMLAttrib, Cases) {
  const std::string abc = "a=\"1\" b = \"x y\" c=3";
  const struct {
    std::string Text, Name, Value;
  } cases[] = {
      {abc, "B", "x y"},
      {abc, "c", "3"},
      {abc, "A", "1"},
      {abc, "d", ""},
      {"a\"b=1", "a", ""},  // a quote inside a name ends the search
      {"a\"b=1", "b", ""},
      {"a==1", "a", ""},       // "==" too
      {"a=1=2 b=3", "b", ""},  // and a "=" inside a plain value
      {"a=\"unterminated", "a", "unterminated"},
      {"a='x y'", "a", "'x"},  // only the double quote delimits
      {"a=\"x\"b=\"y\"", "b", "y"},
      {"a=b\"c d=1", "c d", "1"},  // a quote ends a plain value; names are trimmed, not split
      {"  a =  5 ", "a", "5"},
      {"x=1 A=2", "a", "2"},
      {"a=", "a", ""},
      {"", "a", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ScanForXMLAttrib(c.Text, c.Name), c.Value) << c.Text << " / " << c.Name;
}

// One ReadNextTag call: Index is the expected return, and Rest is what the input must still hold
// afterwards.
struct TagCase {
  std::string Input;
  std::vector<std::string> List;
  Integer Index;
  std::string Attributes, Contents;
  std::string Rest;
};

// The last index, 1, also goes to any tag that is not in the list.
const std::vector<std::string> RowCell = {"row", "cell"};

const std::vector<TagCase>& TagCases() {
  // A repeated tag name is not nested: contents end at the first closing tag of that name, so
  // "<a><a>x</a></a>" leaves "</a>" behind. "</rowx>" does not close "row", because the name must
  // be followed by ">".
  static const std::vector<TagCase> cases = {
      {"<!-- note --><row id=5>text</ROW>tail", RowCell, 0, "id=5", "text", "tail"},
      {"<cell/>x", RowCell, 1, "", "", "x"},
      {"<cell a=1 />x", RowCell, 1, "a=1", "", "x"},
      {"</row>x", {"row", "cell", "/row"}, 2, "", "", "x"},
      {"</row>x", RowCell, 1, "", "", "x"},  // not listed: the last index
      {"<unknown>a</unknown>b", RowCell, 1, "", "a", "b"},
      {"<a><a>x</a></a>", {"a"}, 0, "", "<a>x", "</a>"},
      {"<ROW   id=5  >x</row>", RowCell, 0, "id=5", "x", ""},
      {"<row title=\"a>b\">x</row>y", RowCell, 0, "title=\"a", "b\">x", "y"},  // ">" in a value ends the tag
      {"<row>a</rowx>b</row>c", RowCell, 0, "", "a</rowx>b", "c"},
      {"text <!DOCTYPE x><![CDATA[<row>]]>z<cell>", RowCell, 1, "", "", ""},  // "<!" markup is skipped to its ">"
      {"", RowCell, 1, "", "", ""},
      {"", {}, -1, "", "", ""},
      {"no tags", {"", "x"}, 0, "", "", ""},  // at the end the name is ""
      {"<!-- unterminated", RowCell, 1, "", "", ""},
      {"<row", {"ro", "row"}, 0, "", "", ""},  // cut short: the last character read is dropped as if it were ">"
  };
  return cases;
}

TEST(ReadNextTagInStream, Cases) {
  for (const auto kind : AllKinds)
    for (const auto& c : TagCases()) {
      StreamOver s(kind, c.Input);
      // The "old" values make the checks prove that every call writes both outputs, even when they
      // become empty.
      std::string attributes = "old", contents = "old";
      EXPECT_EQ(ReadNextTagInStream(*s, c.List, attributes, contents), c.Index) << KindName(kind) << " " << c.Input;
      EXPECT_EQ(attributes, c.Attributes) << KindName(kind) << " " << c.Input;
      EXPECT_EQ(contents, c.Contents) << KindName(kind) << " " << c.Input;
      EXPECT_EQ(Rest(*s), c.Rest) << KindName(kind) << " " << c.Input;
    }
}

// The same table read through a TextFile. What is left is collected character by character up to
// Eof.
TEST(ReadNextTagInTextFile, Cases) {
  test::TempDir dir;
  const std::string name = dir.Join("tags.xml");
  for (const auto& c : TagCases()) {
    test::WriteFileBytes(name, c.Input);
    TextFile f;
    AssignFile(f, name);
    Reset(f);
    std::string attributes = "old", contents = "old";
    EXPECT_EQ(ReadNextTagInTextFile(f, c.List, attributes, contents), c.Index) << c.Input;
    EXPECT_EQ(attributes, c.Attributes) << c.Input;
    EXPECT_EQ(contents, c.Contents) << c.Input;
    std::string rest;
    while (!Eof(f)) {
      Char ch;
      Read(f, ch);
      rest.push_back(ch);
    }
    EXPECT_EQ(rest, c.Rest) << c.Input;
    CloseFile(f);
  }
  TextFile closed;
  std::string a, b;
  // A TextFile that was never assigned or opened raises EInOutError.
  EXPECT_THROW(ReadNextTagInTextFile(closed, RowCell, a, b), EInOutError);
}

TEST(ReadNextTagInTextFile, WithoutClosingTagContentsEndAtTheLastGt) {
  // The stream reader keeps all it read; the text-file reader only what came up to the last ">".
  const struct {
    std::string Input, StreamContents, FileContents;
  } cases[] = {{"<?xml version=1.0?><a>b", "<a>b", "<a>"}, {"<row>abc", "abc", ""}};
  test::TempDir dir;
  for (const auto& c : cases) {
    TStringStream s(c.Input);
    std::string attributes, contents;
    ReadNextTagInStream(s, RowCell, attributes, contents);
    EXPECT_EQ(contents, c.StreamContents);
    test::WriteFileBytes(dir.Join("t.xml"), c.Input);
    TextFile f;
    AssignFile(f, dir.Join("t.xml"));
    Reset(f);
    ReadNextTagInTextFile(f, RowCell, attributes, contents);
    EXPECT_EQ(contents, c.FileContents);
    // Both the complete and the cut-short case leave the file at its end.
    EXPECT_TRUE(Eof(f));
  }
}

TEST(ReadNextTagInStream, WalksTagByTag) {
  // Each call goes on from where the previous call stopped, and the space and CR LF between tags
  // are passed over.
  TStringStream s("<a>1</a> <b x=\"2\"/>\r\n<c>3</c>");
  const std::vector<std::string> list = {"a", "b", "c"};
  std::string attributes, contents;
  EXPECT_EQ(ReadNextTagInStream(s, list, attributes, contents), 0);
  EXPECT_EQ(contents, "1");
  EXPECT_EQ(ReadNextTagInStream(s, list, attributes, contents), 1);
  EXPECT_EQ(ScanForXMLAttrib(attributes, "x"), "2");
  EXPECT_EQ(ReadNextTagInStream(s, list, attributes, contents), 2);
  EXPECT_EQ(contents, "3");
}

TEST(ReadNextTagInStream, LongContentsWithManyTags) {
  std::string inner;
  // The 100000 inner tags are not in the list, so contents keep them word for word up to
  // "</DATA>", which is matched regardless of case.
  for (int i = 0; i < 100000; ++i) inner += "<b>" + std::to_string(i) + "</b>";
  TStringStream s("<data>" + inner + "</DATA>after");
  std::string attributes, contents;
  EXPECT_EQ(ReadNextTagInStream(s, {"data"}, attributes, contents), 0);
  EXPECT_EQ(contents, inner);
  EXPECT_EQ(Rest(s), "after");
}

TEST(ScanStreamForXMLTag, FindsNestedTagsAndReportsProgress) {
  for (const auto kind : AllKinds) {
    StreamOver s(kind, "<doc><row id=1><cell>5</cell></row>" + std::string(500, ' ') + "<Cell a=2/><x/>");
    std::vector<Integer> progress;
    TOnPercentDoneEvent onProgress;
    if (kind != test::skForwardOnly)  // progress needs the size, which such a stream cannot tell
      onProgress = [&](TObject* Sender, Integer Percent) {
        EXPECT_EQ(Sender, nullptr);
        progress.push_back(Percent);
      };
    std::string attributes, contents;
    // The name is matched regardless of case, and found even though it sits inside "doc" and
    // "row".
    EXPECT_TRUE(ScanStreamForXMLTag(*s, "CELL", attributes, contents, onProgress));
    EXPECT_EQ(attributes, "");
    EXPECT_EQ(contents, "5");
    EXPECT_TRUE(ScanStreamForXMLTag(*s, "cell", attributes, contents, onProgress));
    EXPECT_EQ(attributes, "a=2");
    EXPECT_EQ(contents, "");
    // On a miss the attributes are reset to empty.
    EXPECT_FALSE(ScanStreamForXMLTag(*s, "cell", attributes, contents, onProgress));
    EXPECT_EQ(attributes, "");
    if (onProgress) {
      ASSERT_FALSE(progress.empty());
      // Progress ends at 100, and no value falls outside 0 to 100.
      EXPECT_EQ(progress.back(), 100) << KindName(kind);
      for (Integer p : progress) EXPECT_TRUE(p >= 0 && p <= 100);
    }
  }
  TStringStream s("<a>x</a>");
  std::string attributes, contents;
  // An empty name finds nothing. A name starting with '/' finds a closing tag, which leaves the
  // stream at its end here.
  EXPECT_FALSE(ScanStreamForXMLTag(s, "", attributes, contents, nullptr));
  s.SetPosition(0);
  EXPECT_TRUE(ScanStreamForXMLTag(s, "/a", attributes, contents, nullptr));
  EXPECT_EQ(Rest(s), "");
}

// A stream whose positions start far out (a window on a huge device): progress once overflowed
// computing position times 100.
class FarOutStream : public TStream {
 public:
  // Reported positions are Base plus the offset into FText. Seek maps them back to an offset and
  // clamps anything below Base to offset 0.
  explicit FarOutStream(std::string Text) : FText(std::move(Text)) {}
  // Half of INT64_MAX, so any position here multiplied by 100 would not fit in Int64.
  static constexpr Int64 Base = INT64_MAX / 2;
  Integer Read(void* Buffer, Integer Count) override {
    const Int64 left = static_cast<Int64>(FText.size()) - FPos;
    const Integer n = static_cast<Integer>(std::clamp<Int64>(left, 0, std::max(Count, 0)));
    if (n > 0) std::memcpy(Buffer, FText.data() + FPos, static_cast<size_t>(n));
    FPos += n;
    return n;
  }
  Integer Write(const void*, Integer) override { return 0; }
  Int64 Seek(Int64 Offset, TSeekOrigin Origin) override {
    // soEnd starts from Size, which already includes Base.
    const Int64 from = Origin == soBeginning ? 0 : Origin == soCurrent ? Base + FPos : Size();
    FPos = std::max<Int64>(from + Offset - Base, 0);
    return Base + FPos;
  }
  Int64 Size() override { return Base + static_cast<Int64>(FText.size()); }

 private:
  std::string FText;
  Int64 FPos = 0;
};

TEST(ScanStreamForXMLTag, ProgressFarIntoAHugeStream) {
  FarOutStream s("<a>" + std::string(1000, ' ') + "<b>x</b>");
  // Seeking to Base puts the stream at the first byte of FText.
  s.Seek(FarOutStream::Base, soBeginning);
  std::vector<Integer> progress;
  std::string attributes, contents;
  EXPECT_TRUE(ScanStreamForXMLTag(s, "b", attributes, contents,
                                  [&](TObject*, Integer Percent) { progress.push_back(Percent); }));
  EXPECT_EQ(contents, "x");
  ASSERT_FALSE(progress.empty());
  // The tag ends about 1014 bytes past Base, out of a size of Base + 1014, so the ratio of
  // position to size is almost exactly 1.
  for (Integer p : progress) EXPECT_TRUE(p >= 99 && p <= 100) << p;  // near the end of so much
}

TEST(ReadStreamUntilTagList, StopsBeforeAListedTag) {
  // The "<row>" inside the comment is skipped. The text before the listed tag is returned, and the
  // stream is left at its "<".
  TStringStream s("hello <b>bold</b> <!-- <row> --> <ROW id=1>x</row>tail<cell");
  Integer index = 99;
  EXPECT_EQ(ReadStreamUntilTagList(s, RowCell, index), "hello <b>bold</b> <!-- <row> --> ");
  EXPECT_EQ(index, 0);
  std::string attributes, contents;
  EXPECT_EQ(ReadNextTagInStream(s, RowCell, attributes, contents), 0);
  EXPECT_EQ(attributes, "id=1");
  EXPECT_EQ(contents, "x");
  // With no finished listed tag left, the index is -1 and the whole rest is returned and consumed.
  EXPECT_EQ(ReadStreamUntilTagList(s, RowCell, index), "tail<cell");  // an unfinished tag does not count
  EXPECT_EQ(index, -1);
  EXPECT_EQ(Rest(s), "");

  TStringStream t("a</cell>");
  // A listed name that starts with '/' matches the closing tag, and the stream stops before it.
  EXPECT_EQ(ReadStreamUntilTagList(t, {"/cell"}, index), "a");
  EXPECT_EQ(index, 0);
  EXPECT_EQ(Rest(t), "</cell>");
}

TEST(ExtractFromStream, SplitsTextFromMarkup) {
  TStringStream s("a<b x=1>c</b><!--z-->d>e<f");
  TMemoryStream text;
  TStringList tags;
  // Four tags: "b x=1", "/b", "!--z--" and the unterminated "f". A '>' outside a tag stays in the
  // text.
  EXPECT_EQ(ExtractFromStream(s, text, tags), 4);
  EXPECT_EQ(std::string(static_cast<const char*>(text.Memory()), static_cast<size_t>(text.Size())), "acd>e");
  EXPECT_EQ(tags.Text(), "b x=1\r\n/b\r\n!--z--\r\nf\r\n");

  TStringStream same("x<y>z");  // reading and writing one stream: the text goes behind it
  TStringList more;
  EXPECT_EQ(ExtractFromStream(same, same, more), 1);
  // The stream text "x<y>z" is followed by the extracted text "xz".
  EXPECT_EQ(same.DataString(), "x<y>zxz");
}

}  // namespace
}  // namespace vyr
