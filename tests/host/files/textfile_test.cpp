#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "support/test_support.h"
#include "vyrkestrum/host/textfile.h"

namespace vyr {
namespace {

// The lines as ReadLn reads them, or (Views) as detail::ReadLnView gives them.
std::vector<std::string> ReadLines(const std::string& Name, bool Views = false) {
  TextFile f;
  AssignFile(f, Name);
  Reset(f);
  std::vector<std::string> lines;
  std::string line;
  while (!Eof(f)) {
    if (Views) {
      lines.emplace_back(detail::ReadLnView(f, line));
    } else {
      ReadLn(f, line);
      lines.push_back(line);
    }
  }
  CloseFile(f);
  return lines;
}

template <class Fn>
void ExpectInOutError(Integer Code, const std::string& Message, Fn&& Call) {
  try {
    Call();
    ADD_FAILURE() << "no error, expected " << Code;
  } catch (const EInOutError& e) {
    EXPECT_EQ(e.ErrorCode, Code);
    EXPECT_EQ(e.Message(), Message);
  }
}

TEST(TextFileTest, LineEnds) {
  test::TempDir dir;
  const std::string name = dir.Join("t.txt");
  struct Case {
    std::string Bytes;
    std::vector<std::string> Lines;
  } cases[] = {
      {"", {}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\nb", {"a", "b"}},  // a last line without line end counts
      {"a\rb\r", {"a", "b"}},
      {"a\r\r\nb", {"a", "", "b"}},
      {"\r\n", {""}},
      {"\n\n", {"", ""}},
      {"a\n\rb", {"a", "", "b"}},  // LF CR is two line ends
      {std::string("x\0y\tz", 5), {std::string("x\0y\tz", 5)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.Bytes));
    test::WriteFileBytes(name, c.Bytes);
    EXPECT_EQ(ReadLines(name), c.Lines);
    EXPECT_EQ(ReadLines(name, true), c.Lines);
  }
}

TEST(TextFileTest, CrLfAcrossTheReadBuffer) {
  // The CR lands on the last byte of one block and the LF on the first of the next, for any
  // block size near the first line's length.
  test::TempDir dir;
  const std::string name = dir.Join("long.txt");
  for (size_t first = 65530; first <= 65540; ++first) {
    SCOPED_TRACE(first);
    test::WriteFileBytes(name, std::string(first, 'a') + "\r\nsecond\r" + std::string(70000, 'b') + "\r");
    for (const bool views : {false, true}) {
      const auto lines = ReadLines(name, views);
      ASSERT_EQ(lines.size(), 3u);
      EXPECT_EQ(lines[0].size(), first);
      EXPECT_EQ(lines[1], "second");
      EXPECT_EQ(lines[2], std::string(70000, 'b'));
    }
  }
}

// Short lines of every length around the 16-byte steps of the line-end search, with all three
// line ends, over several read buffers: the views are the lines ReadLn reads, and reading goes
// on at the right byte after a view.
TEST(TextFileTest, LineViewsAreTheLinesReadLnReads) {
  test::TempDir dir;
  const std::string name = dir.Join("views.txt");
  std::mt19937 rng(7);
  const char* const ends[] = {"\r\n", "\n", "\r"};
  std::string text;
  while (text.size() < 300000) {
    const size_t length = rng() % 5 == 0 ? rng() % 200 : 12 + rng() % 8;
    for (size_t i = 0; i < length; ++i) text += static_cast<char>('0' + rng() % 40);
    text += ends[rng() % 3];
  }
  text += "last";
  test::WriteFileBytes(name, text);
  const auto lines = ReadLines(name);
  EXPECT_EQ(ReadLines(name, true), lines);

  TextFile f;
  AssignFile(f, name);
  Reset(f);
  std::string scratch;
  EXPECT_EQ(detail::ReadLnView(f, scratch), lines[0]);
  const size_t end = lines[0].size();
  Char c;
  Read(f, c);
  EXPECT_EQ(c, text[end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1)]);
  CloseFile(f);
  ExpectInOutError(103, "File not open", [&] { detail::ReadLnView(f, scratch); });
}

TEST(TextFileTest, CharactersComeRawAndMixWithLines) {
  test::TempDir dir;
  const std::string name = dir.Join("c.txt");
  test::WriteFileBytes(name, "ab\r\ncd\nef");
  TextFile f;
  AssignFile(f, name);
  Reset(f);
  std::string line;
  ReadLn(f, line);
  EXPECT_EQ(line, "ab");
  std::string chars;
  Char c;
  for (int i = 0; i < 3; ++i) {
    Read(f, c);
    chars += c;
  }
  EXPECT_EQ(chars, "cd\n");
  ReadLn(f);  // skips the rest: "ef"
  EXPECT_TRUE(Eof(f));
  Read(f, c);
  EXPECT_EQ(c, TextFileEofChar);
  ReadLn(f, line);
  EXPECT_EQ(line, "");
  Reset(f);  // an open file restarts from the beginning
  Read(f, c);
  EXPECT_EQ(c, 'a');
  CloseFile(f);
}

TEST(TextFileTest, ReadInteger) {
  test::TempDir dir;
  const std::string name = dir.Join("n.txt");
  test::WriteFileBytes(name, "  12\r\n\t-7 $1F +0x10 -2147483648 2147483647 5 rest of line\r\nnext");
  TextFile f;
  AssignFile(f, name);
  Reset(f);
  std::vector<Integer> got(7);
  for (Integer& v : got) Read(f, v);
  EXPECT_EQ(got, (std::vector<Integer>{12, -7, 31, 16, INT32_MIN, INT32_MAX, 5}));
  std::string rest;
  ReadLn(f, rest);
  EXPECT_EQ(rest, " rest of line");  // the blank behind the number stays unread
  ReadLn(f, rest);
  Integer atEnd = 99;
  Read(f, atEnd);
  EXPECT_EQ(atEnd, 0);
  CloseFile(f);

  for (const char* bad : {"12a", "-", "2147483648", "-2147483649", "$", "0x", "1.5", "$1FFFFFFFF",
                          "123456789012345678901234567890123456789012345678901234567890123456789"}) {
    SCOPED_TRACE(bad);
    test::WriteFileBytes(name, std::string(bad) + " 4");
    Reset(f);
    Integer v = 0;
    ExpectInOutError(106, "Invalid numeric format", [&] { Read(f, v); });
    Read(f, v);  // reading goes on behind the bad text
    EXPECT_EQ(v, 4);
    CloseFile(f);
  }
}

TEST(TextFileTest, WriteThenReread) {
  test::TempDir dir;
  const std::string name = dir.Join("w.txt");
  TextFile f;
  AssignFile(f, name);
  Rewrite(f);
  Write(f, "ab");
  Write(f, 'c');
  WriteLn(f, "d");
  WriteLn(f);
  const std::string big(200000, 'x');  // larger than the write buffer
  WriteLn(f, big);
  CloseFile(f);
  EXPECT_EQ(test::ReadFileBytes(name), "abcd\r\n\r\n" + big + "\r\n");

  Append(f);
  WriteLn(f, "more");
  Flush(f);  // reaches the file before the close
  EXPECT_EQ(test::ReadFileBytes(name).substr(200010), "more\r\n");
  CloseFile(f);
  EXPECT_EQ(ReadLines(name), (std::vector<std::string>{"abcd", "", big, "more"}));

  Rewrite(f);  // empties the file
  CloseFile(f);
  EXPECT_EQ(test::ReadFileBytes(name), "");
}

TEST(TextFileTest, DestructionKeepsWrittenData) {
  test::TempDir dir;
  const std::string name = dir.Join("d.txt");
  {
    TextFile f;
    AssignFile(f, name);
    Rewrite(f);
    WriteLn(f, "kept");
  }
  EXPECT_EQ(test::ReadFileBytes(name), "kept\r\n");
  {
    TextFile f;  // reassigning an open file closes it with its data
    AssignFile(f, name);
    Append(f);
    WriteLn(f, "too");
    AssignFile(f, dir.Join("other.txt"));
  }
  EXPECT_EQ(test::ReadFileBytes(name), "kept\r\ntoo\r\n");
}

TEST(TextFileTest, Errors) {
  test::TempDir dir;
  const std::string name = dir.Join("e.txt");
  test::WriteFileBytes(name, "x\r\n");
  TextFile f;
  std::string line;
  Integer i = 0;
  ExpectInOutError(102, "File not assigned", [&] { Reset(f); });
  ExpectInOutError(103, "File not open", [&] { ReadLn(f, line); });
  AssignFile(f, dir.Join("missing.txt"));
  ExpectInOutError(2, "File not found", [&] { Reset(f); });
  ExpectInOutError(2, "File not found", [&] { Append(f); });
  ExpectInOutError(2, "File not found", [&] { Erase(f); });
  AssignFile(f, dir.Join("no/dir/x.txt"));
  ExpectInOutError(3, "Path not found", [&] { Reset(f); });
  ExpectInOutError(3, "Path not found", [&] { Rewrite(f); });
  AssignFile(f, dir.Path());
  ExpectInOutError(5, "Access denied", [&] { Rewrite(f); });
  AssignFile(f, name);
  ExpectInOutError(103, "File not open", [&] { CloseFile(f); });
  ExpectInOutError(103, "File not open", [&] { Eof(f); });
  ExpectInOutError(103, "File not open", [&] { WriteLn(f, "x"); });
  Reset(f);
  ExpectInOutError(105, "File not open for output", [&] { WriteLn(f, "x"); });
  ExpectInOutError(105, "File not open for output", [&] { Flush(f); });
  Rewrite(f);
  ExpectInOutError(104, "File not open for input", [&] { ReadLn(f, line); });
  ExpectInOutError(104, "File not open for input", [&] { Read(f, i); });
  ExpectInOutError(104, "File not open for input", [&] { Eof(f); });
  Erase(f);  // closes first
  AssignFile(f, name);
  ExpectInOutError(2, "File not found", [&] { Reset(f); });
}

}  // namespace
}  // namespace vyr
