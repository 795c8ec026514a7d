/*
 * Exercises the text_files helpers on files in the fixture's temporary tree: appending with CRLF
 * line ends, filtered copies, CR normalisation, reading the last lines, counting lines,
 * marker-bounded extraction, searching, word reading, byte-order-mark detection and the ASC header
 * reader. Expectations compare a file's raw bytes after each call. Names() checks that failed
 * calls leave no stray files. Where a helper has both a path form and a TextFile or stream form,
 * both run on the same input and must agree.
 */
#include "vyrkestrum/filesys/text_files.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>
#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "file_tree_fixture.h"
#include "vyrkestrum/host/sysutils.h"

namespace vyr::test {
namespace {

class TextFilesTest : public FileTreeTest {};

TEST_F(TextFilesTest, AppendAndClear) {
  AppendToTextFile(P("log.txt"), "first");  // a missing file is created
  EXPECT_EQ("first\r\n", Bytes("log.txt"));
  TStringList more;
  more.Add("second");
  more.Add("");
  AppendToTextFile(P("log.txt"), more);
  EXPECT_EQ("first\r\nsecond\r\n\r\n", Bytes("log.txt"));
  ClearTextFile(P("log.txt"));
  // Clearing leaves one empty CRLF-terminated line, not an empty file.
  EXPECT_EQ("\r\n", Bytes("log.txt"));
  // A missing directory is not created: the append raises EInOutError, and the tree still holds
  // only log.txt.
  EXPECT_THROW(AppendToTextFile(P("no/dir/log.txt"), "x"), EInOutError);
  EXPECT_EQ(std::vector<std::string>{"log.txt"}, Names());
}

// Runs Body(0 .. N-1) at once: in N processes where the system can fork, else in N threads
// (each call opens the file anew either way). False when one of them failed.
bool RunAtOnce(int N, const std::function<void(int)>& Body) {
#ifndef _WIN32
  std::vector<pid_t> children;
  for (int k = 0; k < N; ++k) {
    // Each child runs one Body and leaves through _exit, so it never returns into the test runner.
    // An exception there becomes exit code 1.
    const pid_t pid = fork();
    if (pid == 0) {
      int rc = 0;
      try {
        Body(k);
      } catch (...) {
        rc = 1;
      }
      _exit(rc);
    }
    children.push_back(pid);
  }
  bool ok = true;
  for (const pid_t pid : children) {
    int status = -1;
    // ok is combined last, so every child is still waited for after a failure. A child passes only
    // on a normal exit with code 0.
    ok = waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0 && ok;
  }
  return ok;
#else
  // Atomic because several threads may clear it at the same time.
  std::atomic<bool> ok{true};
  std::vector<std::thread> threads;
  for (int k = 0; k < N; ++k)
    threads.emplace_back([&, k] {
      try {
        Body(k);
      } catch (...) {
        ok = false;
      }
    });
  for (auto& t : threads) t.join();
  return ok;
#endif
}

// Four writers append 500 lines each, some longer than any buffer, some in lists: every line
// arrives whole, and each writer's lines keep their order.
TEST_F(TextFilesTest, AppendsFromSeveralWritersAtOnceLoseNothing) {
  constexpr int kWriters = 4, kLines = 500;
  // A line holds its writer and index, then i % 7 * 300 copies of a letter chosen by the writer.
  // For example, line(2, 13) is "2:13:" followed by 1800 'c's, which is longer than a small
  // buffer.
  auto line = [](int w, int i) { return std::to_string(w) + ":" + std::to_string(i) + ":" + std::string(i % 7 * 300, 'a' + w); };
  ASSERT_TRUE(RunAtOnce(kWriters, [&](int w) {
    for (int i = 0; i < kLines; ++i) {
      // When i % 10 is 8, lines i and i + 1 are appended together as one list, and ++i keeps the
      // loop from writing the second one again.
      if (i % 10 == 8) {
        TStringList pair;
        pair.Add(line(w, i));
        pair.Add(line(w, ++i));
        AppendToTextFile(P("shared.log"), pair);
      } else {
        AppendToTextFile(P("shared.log"), line(w, i));
      }
    }
  }));
  const std::string text = Bytes("shared.log");
  std::vector<int> next(kWriters, 0);
  std::size_t at = 0, count = 0;
  // The text is split on CRLF. next[w] is the index that writer w's next line must carry, so a
  // torn, lost, duplicated or reordered line fails the comparison.
  for (std::size_t end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2, ++count) {
    const std::string got = text.substr(at, end - at);
    // The writer number is the first character, which is one digit because there are only four
    // writers.
    const int w = got.empty() ? -1 : got[0] - '0';
    ASSERT_TRUE(w >= 0 && w < kWriters) << "torn line: " << got.substr(0, 40);
    ASSERT_EQ(got, line(w, next[w])) << "torn or lost line of writer " << w;
    ++next[w];
  }
  // The text must end exactly on a line end, with no fragment left after the last CRLF.
  EXPECT_EQ(at, text.size());
  EXPECT_EQ(count, static_cast<std::size_t>(kWriters * kLines));
}

TEST_F(TextFilesTest, FilterCopyTextFile) {
  // The lines end in LF, CRLF, a lone CR and nothing at all, and each of these counts as a line
  // end.
  File("five.txt", "L1\nL2\r\nL3\rL4\r\nL5");
  // The list names 1-based lines to leave out, and repeats do no harm: {3, 1, 3} drops L1 and L3.
  // Every kept line is written with CRLF.
  EXPECT_EQ(0, FilterCopyTextFile(P("five.txt"), P("out.txt"), {3, 1, 3}));
  EXPECT_EQ("L2\r\nL4\r\nL5\r\n", Bytes("out.txt"));
  // The destination may be the source itself.
  EXPECT_EQ(0, FilterCopyTextFile(P("out.txt"), P("out.txt"), {2}));
  EXPECT_EQ("L2\r\nL5\r\n", Bytes("out.txt"));
  // -1 means the source could not be opened, and -2 means the destination could not be created.
  // Neither failure leaves a file behind.
  EXPECT_EQ(-1, FilterCopyTextFile(P("missing.txt"), P("x.txt"), {}));
  EXPECT_EQ(-2, FilterCopyTextFile(P("five.txt"), P("no/dir/x.txt"), {}));
  EXPECT_EQ((std::vector<std::string>{"five.txt", "out.txt"}), Names());
}

TEST_F(TextFilesTest, EnsureCRLFInFile) {
  // A lone CR gets an LF added, an existing CRLF stays as it is, and a lone LF is left alone, so
  // "\n\r" becomes "\n\r\n".
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"a\rb\r", "a\r\nb\r\n"},   {"a\n", "a\n"},           {"a\r\rb", "a\r\n\r\nb"},
      {"a\r\nb", "a\r\nb"},       {"", ""},                 {"\n\r", "\n\r\n"},
      {"\r\n\r\n", "\r\n\r\n"},   {"x\n\n\ry", "x\n\n\r\ny"},
  };
  for (const auto& [in, out] : cases) {
    File("in.txt", in);
    EnsureCRLFInFile(P("in.txt"), P("out.txt"));
    EXPECT_EQ(out, Bytes("out.txt")) << testing::PrintToString(in);
  }
  // After the loop, in.txt still holds the last case's input, so converting it in place must give
  // that case's output.
  EnsureCRLFInFile(P("in.txt"), P("in.txt"));  // in place
  EXPECT_EQ("x\n\n\r\ny", Bytes("in.txt"));
  EXPECT_THROW(EnsureCRLFInFile(P("missing"), P("out.txt")), EInOutError);
}

TEST_F(TextFilesTest, ReadLastNLines) {
  File("five.txt", "L1\r\nL2\r\nL3\r\nL4\r\nL5\r\n");
  File("two.txt", "L1\nL2");
  Integer n = -1;
  // Lines come back oldest first, and n receives the total number of lines in the file.
  EXPECT_EQ((TStrArray{"L3", "L4", "L5"}), ReadLastNLinesOfTextFile(P("five.txt"), 3, n));
  EXPECT_EQ(5, n);
  // When the file has fewer lines than asked for, empty strings fill the front.
  EXPECT_EQ((TStrArray{"", "L1", "L2"}), ReadLastNLinesOfTextFile(P("two.txt"), 3, n));
  EXPECT_EQ(2, n);
  EXPECT_TRUE(ReadLastNLinesOfTextFile(P("five.txt"), 0, n).empty());
  EXPECT_EQ(5, n);
  TextFile f;
  AssignFile(f, P("five.txt"));
  EXPECT_EQ(TStrArray{"L5"}, ReadLastNLinesOfTextFile(f, 1, n));
  std::string line;
  ReadLn(f, line);  // left reset to its start
  EXPECT_EQ("L1", line);
  CloseFile(f);
}

TEST_F(TextFilesTest, CountLinesBothFormsAgree) {
  // A lone CR ends the first megabyte. With an LF after it, the pair still counts as one line end:
  // boundary + "\n" is 1 line, while boundary + "y" is 2.
  std::string boundary(1 << 20, 'x');  // a CR at the end of the first megabyte
  boundary[(1 << 20) - 1] = '\r';
  // A final line without an end still counts, and an empty file has 0 lines. CR, LF and CRLF each
  // end one line, so "\r\r\n\n" is CR, CRLF, LF, which makes 3.
  const std::vector<std::pair<std::string, Integer>> cases = {
      {"", 0},          {"a", 1},       {"a\n", 1},           {"a\r\nb", 2},       {"a\rb\r", 2},
      {"\r\r\n\n", 3},  {"\n", 1},      {std::string("a\0", 2), 1}, {"12345678\r\n\rabcdef\n\r", 4},
      {"1234567\r\n12345\r\r\n\n", 4},      {boundary + "\n", 1}, {boundary + "y", 2}, {boundary, 1},
  };
  for (const auto& [text, lines] : cases) {
    File("t.txt", text);
    EXPECT_EQ(lines, CountLinesInTextFile(P("t.txt"))) << testing::PrintToString(text.substr(0, 8));
    TextFile f;
    AssignFile(f, P("t.txt"));
    EXPECT_EQ(lines, CountLinesInTextFile(f)) << testing::PrintToString(text.substr(0, 8));
    CloseFile(f);
  }
  // Long texts of line ends in every mix, across the wide scans' steps: both forms agree.
  std::mt19937 random(7);
  for (int round = 0; round < 60; ++round) {
    std::string text(random() % 3000, 'a');
    for (char& c : text) {
      // In odd rounds about two bytes in three are line ends; in even rounds about one in six is.
      const unsigned r = random() % (round % 2 ? 3 : 12);  // dense or sparse line ends
      c = r == 0 ? '\r' : r == 1 ? '\n' : 'a';
    }
    File("r.txt", text);
    TextFile f;
    AssignFile(f, P("r.txt"));
    EXPECT_EQ(CountLinesInTextFile(f), CountLinesInTextFile(P("r.txt"))) << round;
    CloseFile(f);
  }
  std::string many;
  for (int i = 0; i < 2500; ++i) many += "line\r\n";
  File("many.txt", many);
  std::vector<Double> seen;
  // The callback receives a null sender and the running line count; the third argument is not
  // checked here.
  auto feedback = [&](TObject* Sender, Double Lines, Double) {
    EXPECT_EQ(nullptr, Sender);
    seen.push_back(Lines);
  };
  EXPECT_EQ(2500, CountLinesInTextFile(P("many.txt"), feedback));
  // Progress is reported at each full thousand lines, but not for the final 2500.
  EXPECT_EQ((std::vector<Double>{1000, 2000}), seen);
  EXPECT_THROW(CountLinesInTextFile(P("missing")), EInOutError);
}

TEST_F(TextFilesTest, ReadStringFromTextFile) {
  File("s.txt", "x [START] a\r\nb\r\nc [end] d\r\nafter\r\n");
  // Markers match regardless of case. Text before the start marker and after the end marker on
  // their lines is dropped, and each returned line ends in CRLF. An empty start marker reads from
  // the file's start.
  EXPECT_EQ(" a\r\nb\r\nc \r\n", ReadStringFromTextFile(P("s.txt"), "[start]", "[end]"));
  EXPECT_EQ("x [START] a\r\nb\r\nc \r\n", ReadStringFromTextFile(P("s.txt"), "", "[END]"));
  // A start marker that never appears gives an empty string, and so does a missing file.
  EXPECT_EQ("", ReadStringFromTextFile(P("s.txt"), "[none]", ""));
  EXPECT_EQ("", ReadStringFromTextFile(P("missing"), "", ""));
}

TEST_F(TextFilesTest, SearchingText) {
  File("s.txt", "ab\r\nxcd\r\n\xC4rger\r\n");
  EXPECT_EQ(4, DetectStringInFile(P("s.txt"), "cd", false, 100));
  // The last argument limits how far the search goes: with 3 the match is not reached, and the
  // result is 0.
  EXPECT_EQ(0, DetectStringInFile(P("s.txt"), "cd", false, 3));
  EXPECT_EQ(4, DetectStringInFile(P("s.txt"), "CD", true, 100));
  EXPECT_EQ(0, DetectStringInFile(P("s.txt"), "", false, 100));
  std::string line = "stale";
  // The result is the 1-based number of the first matching line, and Line receives that whole
  // line.
  EXPECT_EQ(1, FindFirstMatchInTextFile(P("s.txt"), "\xE4rg", true, line));  // Windows-1252 folding
  EXPECT_EQ("\xC4rger", line);
  // Without a match the result is 0 and Line is emptied, not left as it was.
  EXPECT_EQ(0, FindFirstMatchInTextFile(P("s.txt"), "\xE4rg", false, line));
  EXPECT_EQ("", line);
  EXPECT_EQ(2, FindFirstMatchInTextFile(P("s.txt"), "cd", false, line));
  EXPECT_EQ("xcd", line);
}

TEST_F(TextFilesTest, ReadNextWord) {
  // Spaces, tabs and line ends, including empty lines, all separate words. After the last word an
  // empty string comes back.
  File("w.txt", "  one\ttwo\r\n\r\n three");
  TextFile f;
  AssignFile(f, P("w.txt"));
  Reset(f);
  EXPECT_EQ("one", ReadNextWordInTextFile(f));
  EXPECT_EQ("two", ReadNextWordInTextFile(f));
  EXPECT_EQ("three", ReadNextWordInTextFile(f));
  EXPECT_EQ("", ReadNextWordInTextFile(f));
  CloseFile(f);
}

TEST_F(TextFilesTest, CheckTextFileType) {
  // Only byte-order marks are recognised, so UTF-8 without its mark counts as tftUnknown, like
  // plain text. FF FE followed by two zero bytes is taken as the four-byte form before the
  // two-byte one.
  const std::vector<std::pair<std::string, TTextfileType>> cases = {
      {"\xEF\xBB\xBFhi", tftUTF8},
      {std::string("\xFF\xFE\0\0", 4), tftUnicode4_le},
      {"\xFF\xFE", tftUnicode4_le},  // the missing bytes count as 0
      {std::string("\xFF\xFEh\0", 4), tftUnicode_le},
      {std::string("\0\0\xFE\xFF", 4), tftUnicode4_be},
      {"\xFE\xFF\0h", tftUnicode_be},
      {"{\\rtf1", tftRTF},
      {"plain", tftUnknown},
      {"", tftUnknown},
      {"\xC3\xA4 utf-8 without mark", tftUnknown},
  };
  for (const auto& [bytes, type] : cases) {
    File("t", bytes);
    EXPECT_EQ(type, CheckTextFileType(P("t"))) << testing::PrintToString(bytes);
  }
  EXPECT_THROW(CheckTextFileType(P("missing")), EInOutError);
}

// The expected outcome of one header read. Code is the return value, Count1 and Count2 are the two
// counts, and Flags are the four booleans. An output the reader never sets keeps the caller's
// start value.
struct AscCase {
  std::string Text;
  Integer Code;
  Integer Count1, Count2;
  bool Flags[4];
};

class AscHeaderTest : public TextFilesTest {
 protected:
  // Both forms, on the text as given and with LF line ends only.
  void Check(const AscCase& c) {
    std::string lf = c.Text;
    // Erasing the CR of each CRLF gives the same header with LF-only line ends.
    for (size_t at; (at = lf.find("\r\n")) != std::string::npos;) lf.erase(at, 1);
    for (const std::string& text : {c.Text, lf}) {
      File("h.asc", text);
      for (int form = 0; form < 2; ++form) {
        // The -7 counts and all-true flags are sentinels that show which outputs the reader left
        // untouched.
        std::string title = "old";
        Integer n1 = -7, n2 = -7;
        Boolean f[4] = {true, true, true, true};
        Integer code;
        if (form == 0) {
          code = ReadHeaderOfASC(P("h.asc"), title, n1, n2, f[0], f[1], f[2], f[3]);
        } else {
          TStringStream s(text);
          code = ReadHeaderOfASC(s, title, n1, n2, f[0], f[1], f[2], f[3]);
        }
        const std::string where = (form ? "stream: " : "file: ") + testing::PrintToString(text);
        EXPECT_EQ(c.Code, code) << where;
        EXPECT_EQ("Test data", title) << where;
        EXPECT_EQ(c.Count1, n1) << where;
        EXPECT_EQ(c.Count2, n2) << where;
        for (int i = 0; i < 4; ++i) EXPECT_EQ(c.Flags[i], f[i]) << where << " flag " << i + 1;
      }
    }
  }
};

TEST_F(AscHeaderTest, BothFormsReadTheHeader) {
  // 0 means the whole header was read. -1 means the first count is zero or unreadable; a zero is
  // stored, an unreadable one is not. -2 means the second count is missing or not positive. A
  // negative count is stored, but one out of range is not. -3 means a flag word is neither true
  // nor false, which clears all four flags. Trailing words after a count and the letter case of
  // flags do not matter.
  const AscCase cases[] = {
      {"Test data\r\n10\r\n3\r\ntrue false TRUE\r\n1 2 3\r\n", 0, 10, 3, {true, false, true, false}},
      {"Test data\r\n10 points\r\n3 rows\r\n  FALSE  TRUE false true\r\n", 0, 10, 3, {false, true, false, true}},
      {"Test data\r\n10\r\n3\r\nyes false TRUE\r\n", -3, 10, 3, {false, false, false, false}},
      {"Test data\r\n0\r\n3\r\ntrue true true\r\n", -1, 0, -7, {true, true, true, true}},
      {"Test data\r\n5\r\n-2\r\ntrue true true\r\n", -2, 5, -2, {true, true, true, true}},
      {"Test data\r\n5\r\n", -2, 5, 0, {true, true, true, true}},
      // Counts beyond Integer are refused as unreadable, never wrapped into range.
      {"Test data\r\n99999999999999999999\r\n3\r\ntrue true true\r\n", -1, -7, -7, {true, true, true, true}},
      {"Test data\r\n2147483648\r\n3\r\ntrue true true\r\n", -1, -7, -7, {true, true, true, true}},
      {"Test data\r\n2147483647\r\n4294967299\r\ntrue true true\r\n", -2, 2147483647, -7, {true, true, true, true}},
  };
  for (const AscCase& c : cases) Check(c);
}

TEST_F(AscHeaderTest, TabsSeparateFlagsOnlyInTheFileForm) {
  // The flags here are separated by tabs only.
  File("h.asc", "Test data\n1\n2\nTRUE\tTRUE\tFALSE\tTRUE\n");
  std::string title;
  Integer n1 = 0, n2 = 0;
  Boolean f1, f2, f3, f4;
  EXPECT_EQ(0, ReadHeaderOfASC(P("h.asc"), title, n1, n2, f1, f2, f3, f4));
  EXPECT_TRUE(f1 && f2 && !f3 && f4);
  TStringStream s(Bytes("h.asc"));
  // The stream form reads the same bytes but does not take tabs as separators, so the flag line
  // fails with -3.
  EXPECT_EQ(-3, ReadHeaderOfASC(s, title, n1, n2, f1, f2, f3, f4));
  EXPECT_THROW(ReadHeaderOfASC(P("missing"), title, n1, n2, f1, f2, f3, f4), EInOutError);
}

}  // namespace
}  // namespace vyr::test
