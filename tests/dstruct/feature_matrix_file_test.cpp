#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <utility>

#include "support/safe_save_check.h"
#include "support/test_support.h"
#include "vyrkestrum/VYR_dstruct.h"

namespace vyr {
namespace {

// A value as it reads back: without the blanks at its ends.
std::string TrimBlanks(const std::string& S) {
  const size_t first = S.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : S.substr(first, S.find_last_not_of(' ') + 1 - first);
}

class FeatureFile : public ::testing::Test {
 protected:
  std::string Saved(TFeatureMatrix& M) {
    M.Save(Path);
    return test::ReadFileBytes(Path);
  }
  Integer LoadText(TFeatureMatrix& M, const std::string& text) {
    test::WriteFileBytes(Path, text);
    return M.Load(Path);
  }

  test::TempDir Dir;
  std::string Path = Dir.Join("matrix.ftm");
};

TEST_F(FeatureFile, WritesTheDocumentedLines) {
  TFeatureMatrix m(nullptr);
  m.Resize(1, 2);
  TFeatMatProps* p = m.GetFeatProps(1);
  p->FeatKind = fkInteger;
  p->FeatName = "Weight";
  p->FeatNum = 7;
  p->GUIElem = 3;
  m.SetFeatValint(1, 1, 12);
  EXPECT_EQ(Saved(m),
            "#featdef 1 1\r\n1 fplFeatNum 7\r\n1 fplFeatName Weight\r\n1 fplFeatKind fkInteger\r\n"
            "1 fplComment \r\n1 fplPresets \r\n1 fplSorted FALSE\r\n#featvals 1 2\r\n1 1 12\r\n#featend\r\n");

  TFeatureMatrix empty(nullptr);
  EXPECT_EQ(Saved(empty), "#featdef 0 1\r\n#featvals 0 0\r\n#featend\r\n");
  m.SetNFeats(3);
  EXPECT_EQ(m.Load(Path), 0);
  EXPECT_EQ(m.NFeatures(), 0);
  EXPECT_EQ(m.NObjects(), 0);
}

TEST_F(FeatureFile, SaveThenLoadKeepsTheMatrix) {
  TFeatureMatrix m(nullptr);
  m.Resize(5, 3);
  const TFeatKind kinds[] = {fkUndefined, fkInteger, fkDouble, fkString, fkTriState};
  for (Integer f = 1; f <= 5; ++f) {
    TFeatMatProps* p = m.GetFeatProps(f);
    p->FeatKind = kinds[f - 1];
    p->FeatNum = 100 - f;
    p->FeatName = "name " + std::to_string(f);
    p->Comment = f == 2 ? "" : "a comment, with blanks";
    p->Presets = f == 3 ? "1;2;3" : "";
    p->Sorted = f % 2 == 0;
    p->GUIElem = 5;
  }
  m.GetFeatProps(4)->FeatName = "";
  m.SetFeatValint(2, 1, -5000000000LL);
  m.SetFeatValDouble(3, 2, -1.25e-300);
  m.SetFeatValStr(4, 1, "#not a section");
  m.SetFeatValStr(4, 2, "  padded  ");
  m.SetFeatValStr(4, 3, "two\r\nlines");
  m.SetFeatValTriState(5, 3, tsTrue);
  m.Save(Path);

  TFeatureMatrix back(nullptr);
  Integer changes = 0;
  back.OnChange = [&](TObject*) { ++changes; };
  back.Resize(2, 2);
  changes = 0;
  ASSERT_EQ(back.Load(Path), 0);
  EXPECT_EQ(changes, 1);
  ASSERT_EQ(back.NFeatures(), 5);
  ASSERT_EQ(back.NObjects(), 3);
  for (Integer f = 1; f <= 5; ++f) {
    const TFeatMatProps& a = *m.GetFeatProps(f);
    const TFeatMatProps& b = *back.GetFeatProps(f);
    EXPECT_EQ(b.FeatKind, a.FeatKind) << f;
    EXPECT_EQ(b.FeatNum, a.FeatNum) << f;
    EXPECT_EQ(b.FeatName, f == 4 ? "undefined" : a.FeatName) << f;  // an empty name is not kept
    EXPECT_EQ(b.Comment, a.Comment) << f;
    EXPECT_EQ(b.Presets, a.Presets) << f;
    EXPECT_EQ(b.Sorted, a.Sorted) << f;
    EXPECT_EQ(b.GUIElem, 0) << f;
  }
  EXPECT_EQ(back.GetFeatValInt(2, 1), -5000000000LL);
  EXPECT_EQ(back.GetFeatValDouble(3, 2), -1.25e-300);
  EXPECT_EQ(back.GetFeatValStr(4, 1), "#not a section");
  EXPECT_EQ(back.GetFeatValStr(4, 2), "padded");      // blanks at the ends are not kept
  EXPECT_EQ(back.GetFeatValStr(4, 3), "two  lines");  // line ends are written as blanks
  EXPECT_EQ(back.GetFeatValTriState(5, 3), tsTrue);
  EXPECT_EQ(back.GetFeatValStr(2, 2), "");
}

TEST_F(FeatureFile, LoadResultCodes) {
  const std::string def =
      "#featdef 1 1\r\n1 fplFeatNum 1\r\n1 fplFeatName a\r\n1 fplFeatKind fkString\r\n"
      "1 fplComment \r\n1 fplPresets \r\n1 fplSorted TRUE\r\n";
  struct Case {
    const char* Name;
    std::string Text;
    Integer Result;
    Integer Features, Objects;  // the matrix afterwards
  };
  const Case cases[] = {
      {"no section line", "featdef 1 1\r\n\r\nhello\r\n", -2, 0, 0},
      {"empty file", "", -2, 0, 0},
      {"unknown sections only", "#other 1\r\n#featend\r\n#featdef\r\n", -2, 0, 0},
      {"keywords in any case, LF line ends", "#FEATDEF 0 1\n#FeatVals 0 4\n", 0, 0, 4},
      {"other version: properties skipped", "#featdef 2 7\n1 fplFeatNum 1\n", 0, 0, 0},
      {"complete", def + "#featvals 1 2\r\n1 2 x y \r\n\r\n1 1 after\r\n", 0, 1, 2},
      {"values end at a # line", def + "#featvals 1 1\r\n#featdef 3 1\r\n", 0, 1, 1},
      {"a non-number in featvals", def + "#featvals 1 x\r\n", -3, 1, 0},
      {"featvals without featdef", "#featvals 1 1\r\n1 1 v\r\n", -3, 0, 0},
      {"featvals count differs", def + "#featvals 2 1\r\n", -3, 1, 0},
      {"featvals count missing", def + "#featvals 1\r\n", -3, 1, 0},
      {"value outside the objects", def + "#featvals 1 1\r\n1 2 v\r\n", -3, 1, 1},
      {"value outside the features", def + "#featvals 1 1\r\n0 1 v\r\n", -3, 1, 1},
      {"value line without numbers", def + "#featvals 1 1\r\n   \r\n", -3, 1, 1},
      {"negative object count", def + "#featvals 1 -1\r\n", -3, 1, 0},
      {"table too large", def + "#featvals 1 2000000000\r\n", -3, 1, 0},
      {"truncated properties", "#featdef 2 1\r\n1 fplFeatNum 1\r\n", -3, 0, 0},
      {"huge feature count", "#featdef 2000000000 1\r\n1 fplFeatNum 1\r\n", -3, 0, 0},
      {"negative feature count", "#featdef -1 1\r\n", -3, 0, 0},
      {"property of an unknown feature", "#featdef 1 1\r\n2 fplFeatNum 1\r\n1 a\r\n1 b\r\n1 c\r\n1 d\r\n1 e\r\n", -3, 0,
       0},
      {"property line without number", "#featdef 1 1\r\nfplFeatNum 1\r\n", -3, 0, 0},
      {"unknown kind", "#featdef 1 1\r\n1 fplFeatKind fkComplex\r\n1 a\r\n1 b\r\n1 c\r\n1 d\r\n1 e\r\n", -3, 1, 0},
      {"bad feature number", "#featdef 1 1\r\n1 fplFeatNum seven\r\n1 a\r\n1 b\r\n1 c\r\n1 d\r\n1 e\r\n", -3, 1, 0},
  };
  for (const Case& c : cases) {
    TFeatureMatrix m(nullptr);
    m.Resize(2, 2);
    EXPECT_EQ(LoadText(m, c.Text), c.Result) << c.Name;
    EXPECT_EQ(m.NFeatures(), c.Features) << c.Name;
    EXPECT_EQ(m.NObjects(), c.Objects) << c.Name;
  }
  TFeatureMatrix m(nullptr);
  ASSERT_EQ(LoadText(m, def + "#featvals 1 2\r\n1 2 x y \r\n"), 0);
  EXPECT_EQ(m.GetFeatProps(1)->FeatName, "a");
  EXPECT_TRUE(m.GetFeatProps(1)->Sorted);
  EXPECT_EQ(m.GetFeatValStr(1, 2), "x y");

  m.Resize(1, 1);
  EXPECT_EQ(m.Load(Dir.Join("missing.ftm")), -1);
  EXPECT_EQ(m.Load(Dir.Join("no/such/dir.ftm")), -1);
  EXPECT_EQ(m.NObjects(), 1);  // untouched
}

TEST_F(FeatureFile, OpenFileFormsLeaveTheFileOpen) {
  TFeatureMatrix m(nullptr);
  m.Resize(1, 1);
  m.GetFeatProps(1)->FeatKind = fkString;
  m.SetFeatValStr(1, 1, "v");
  TextFile f;
  AssignFile(f, Path);
  Rewrite(f);
  WriteLn(f, "header line");
  m.SaveToOpenFile(f);
  WriteLn(f, "trailer");
  CloseFile(f);
  Reset(f);
  TFeatureMatrix back(nullptr);
  EXPECT_EQ(back.LoadFromOpenFile(f), 0);
  EXPECT_EQ(back.GetFeatValStr(1, 1), "v");
  std::string line;
  ReadLn(f, line);  // the values section ended at "#featend", which was consumed
  EXPECT_EQ(line, "trailer");
  CloseFile(f);

  test::WriteFileBytes(Path, "nothing\r\n");
  Reset(f);
  EXPECT_EQ(back.LoadFromOpenFile(f), -1);
  CloseFile(f);
  EXPECT_THROW(m.Save(Dir.Join("no/such/dir.ftm")), EInOutError);
}

// Damaged copies of a valid file (cut short, bytes overwritten, lines dropped) load with a result
// code and a consistent matrix, never a crash or an access outside the tables.
// Small hostile files: what they make Load allocate is bounded by what they hold, counts beyond
// MaxCount are refused, and numbers beyond the Integer range do not wrap to valid cells.
TEST_F(FeatureFile, HostileHeadersAreRefused) {
  const std::string oneFeature =
      "#featdef 1 1\r\n1 fplFeatNum 1\r\n1 fplFeatName a\r\n1 fplFeatKind fkString\r\n"
      "1 fplComment \r\n1 fplPresets \r\n1 fplSorted FALSE\r\n";
  struct Case {
    const char* Name;
    std::string Text;
  };
  const Case cases[] = {
      {"64 M empty cells from 150 bytes", oneFeature + "#featvals 1 67108864\r\n#featend\r\n"},
      {"2 G objects of no feature", "#featdef 0 1\r\n#featvals 0 2147483647\r\n"},
      {"objects beyond MaxCount", "#featdef 0 1\r\n#featvals 0 1073741824\r\n"},
      {"features beyond MaxCount", "#featdef 1073741824 1\r\n"},
  };
  for (const Case& c : cases) {
    TFeatureMatrix m(nullptr);
    EXPECT_EQ(LoadText(m, c.Text), -3) << c.Name;
    EXPECT_EQ(m.NObjects(), 0) << c.Name;
  }
  // Numbers beyond the Integer range do not wrap to a valid cell; a negative one is no cell.
  for (const char* line : {"4294967297 4294967297 x", "1 -1 x", "-4294967295 1 x"}) {
    TFeatureMatrix m(nullptr);
    EXPECT_EQ(LoadText(m, oneFeature + "#featvals 1 1\r\n" + line + "\r\n"), -3) << line;
    EXPECT_EQ(m.GetFeatValStr(1, 1), "") << line;
  }
  // Within the budget for empty cells a sparse matrix still loads.
  TFeatureMatrix m(nullptr);
  EXPECT_EQ(LoadText(m, oneFeature + "#featvals 1 1000000\r\n1 999999 x\r\n#featend\r\n"), 0);
  EXPECT_EQ(m.NObjects(), 1000000);
  EXPECT_EQ(m.GetFeatValStr(1, 999999), "x");
}

// The table is made only once the value lines read justify it (64 cells a line beyond 2^21 empty
// cells); around that point a file loads exactly as if all lines had been read first: one line
// short is refused with no objects, a refused line after enough lines keeps what came before it,
// and a cell written before and after the table is made keeps the later value.
TEST_F(FeatureFile, TheTableIsMadeWhenTheLinesJustifyIt) {
  const std::string header =
      "#featdef 1 1\r\n1 fplFeatNum 1\r\n1 fplFeatName a\r\n1 fplFeatKind fkString\r\n"
      "1 fplComment \r\n1 fplPresets \r\n1 fplSorted FALSE\r\n#featvals 1 2097216\r\n";
  const auto lines = [](Integer count) {
    std::string text = "1 7 early\r\n";
    for (Integer o = 2; o < count; ++o) text += "1 " + std::to_string(o * 61) + " v" + std::to_string(o) + "\r\n";
    return text + "1 7  late \r\n";
  };
  struct Case {
    Integer Lines;
    const char* Tail;
    Integer Result, Objects;
  };
  const Case cases[] = {
      {32768, "#featend\r\n", -3, 0},
      {32769, "#featend\r\n", 0, 2097216},
      {32768, "1 0 refused\r\n", -3, 0},
      {32769, "1 0 refused\r\n1 5 unread\r\n", -3, 2097216},
  };
  for (const Case& c : cases) {
    TFeatureMatrix m(nullptr);
    EXPECT_EQ(LoadText(m, header + lines(c.Lines) + c.Tail), c.Result) << c.Lines << c.Tail;
    ASSERT_EQ(m.NObjects(), c.Objects) << c.Lines << c.Tail;
    if (c.Objects == 0) continue;
    EXPECT_EQ(m.GetFeatValStr(1, 7), "late");
    EXPECT_EQ(m.GetFeatValStr(1, 2 * 61), "v2");
    EXPECT_EQ(m.GetFeatValStr(1, (c.Lines - 1) * 61), "v" + std::to_string(c.Lines - 1));
    EXPECT_EQ(m.GetFeatValStr(1, 5), "");
  }
}

// Feature and object numbers of every width are written as their decimal text; values are
// written as they are, with line ends turned to blanks, and read back trimmed.
TEST_F(FeatureFile, ValueLinesCarryTheNumbersAndTexts) {
  TFeatureMatrix m(nullptr);
  m.Resize(12, 1003);
  m.SetFeatType(0, 0, fkString);
  std::string expected;
  for (Integer o = 1; o <= 1003; ++o) {
    const Integer f = o % 12 + 1;
    const std::string value = o % 5 == 0 ? " a\rb\nc " : "x" + std::to_string(o);
    m.SetFeatValStr(f, o, value);
    expected += IntToStr(f) + " " + IntToStr(o) + " " + (o % 5 == 0 ? " a b c " : value) + "\r\n";
  }
  const std::string text = Saved(m);
  const size_t values = text.find("#featvals 12 1003\r\n") + 19;
  EXPECT_EQ(text.substr(values), expected + "#featend\r\n");
  TFeatureMatrix back(nullptr);
  ASSERT_EQ(back.Load(Path), 0);
  EXPECT_EQ(back.GetFeatValStr(6, 5), "a b c");
  EXPECT_EQ(back.GetFeatValStr(1003 % 12 + 1, 1003), "x1003");
}

// The value lines against a plain writer (every non-empty cell, object by object, feature
// fastest, "f o value" with line ends as blanks) for shapes that take the writer's other paths:
// more features than one gathered block holds, many blocks of objects, a value longer than the
// block the lines are gathered in, and empty cells everywhere.
TEST_F(FeatureFile, ValueLinesMatchAPlainWriter) {
  const auto asWritten = [](std::string value) {
    for (char& c : value)
      if (c == '\r' || c == '\n') c = ' ';
    return value;
  };
  struct Shape {
    Integer Features, Objects;
  };
  std::mt19937 rng(11);
  for (const Shape shape : {Shape{20001, 2}, Shape{1, 40000}, Shape{3, 7}, Shape{999, 37}}) {
    SCOPED_TRACE(testing::Message() << shape.Features << " x " << shape.Objects);
    TFeatureMatrix m(nullptr);
    m.Resize(shape.Features, shape.Objects);
    m.SetFeatType(0, 0, fkString);
    for (Integer f = 1; f <= shape.Features; ++f)
      for (Integer o = 1; o <= shape.Objects; ++o) {
        const unsigned kind = rng() % 6;
        if (kind == 1) m.SetFeatValStr(f, o, " x\ry\n " + std::to_string(o));
        if (kind > 1) m.SetFeatValStr(f, o, std::to_string(f * 0.5 + o * 0.001));
      }
    if (shape.Features == 3) m.SetFeatValStr(2, 6, std::string(300000, 'L') + "\r\n" + std::string(70000, 'M'));
    std::string expected;
    for (Integer o = 1; o <= shape.Objects; ++o)
      for (Integer f = 1; f <= shape.Features; ++f)
        if (!m.GetFeatValStr(f, o).empty())
          expected += std::to_string(f) + ' ' + std::to_string(o) + ' ' + asWritten(m.GetFeatValStr(f, o)) + "\r\n";
    const std::string text = Saved(m);
    const std::string header =
        "#featvals " + std::to_string(shape.Features) + ' ' + std::to_string(shape.Objects) + "\r\n";
    const size_t values = text.find(header);
    ASSERT_NE(values, std::string::npos);
    EXPECT_TRUE(text.compare(values + header.size(), std::string::npos, expected + "#featend\r\n") == 0);

    TFeatureMatrix back(nullptr);
    ASSERT_EQ(back.Load(Path), 0);
    for (Integer o = 1; o <= shape.Objects; ++o)
      for (Integer f = 1; f <= shape.Features; ++f)
        ASSERT_EQ(back.GetFeatValStr(f, o), TrimBlanks(asWritten(m.GetFeatValStr(f, o)))) << f << ' ' << o;
  }
}

// Value lines as a file may hold them besides the writer's order, against a plain reader (the
// last line of a cell wins, numbers and value lose the blanks around them): shuffled, repeated,
// signed and padded numbers, mixed line ends, empty values, and lines longer than the read
// buffer, so that lines also cross its boundaries.
TEST_F(FeatureFile, ValueLinesInAnyOrderMatchAPlainReader) {
  constexpr Integer features = 7, objects = 900;
  std::string text =
      "#featdef 7 1\r\n" + [] {
        std::string props;
        for (int f = 1; f <= 7; ++f)
          for (const char* p : {"fplFeatNum 1", "fplFeatName a", "fplFeatKind fkString", "fplComment ", "fplPresets ",
                                "fplSorted FALSE"})
            props += std::to_string(f) + ' ' + p + "\r\n";
        return props;
      }() + "#featvals 7 900\r\n";
  std::map<std::pair<Integer, Integer>, std::string> cells;
  std::mt19937 rng(5);
  const char* const ends[] = {"\r\n", "\n", "\r\n", "\r"};
  for (int line = 0; line < 12000; ++line) {
    const Integer f = 1 + static_cast<Integer>(rng() % features), o = 1 + static_cast<Integer>(rng() % objects);
    std::string value;
    switch (rng() % 8) {
      case 0:
        break;
      case 1:
        value = "  padded  value  ";
        break;
      case 2:
        value = std::string(rng() % 3 == 0 ? 70000 : 20, 'a' + static_cast<char>(rng() % 26));
        break;
      default:
        value = std::to_string(rng() % 100000) + "." + std::to_string(line);
    }
    const std::string fText = rng() % 10 == 0 ? "+" + std::to_string(f) : std::to_string(f);
    text += (rng() % 5 == 0 ? "  " : "") + fText + (rng() % 4 == 0 ? "   " : " ") + std::to_string(o) + ' ' + value +
            ends[rng() % 4];
    cells[{f, o}] = TrimBlanks(value);
  }
  TFeatureMatrix m(nullptr);
  ASSERT_EQ(LoadText(m, text + "#featend\r\n"), 0);
  for (Integer f = 1; f <= features; ++f)
    for (Integer o = 1; o <= objects; ++o) {
      const auto cell = cells.find({f, o});
      ASSERT_EQ(m.GetFeatValStr(f, o), cell == cells.end() ? "" : cell->second) << f << ' ' << o;
    }
}

TEST_F(FeatureFile, DamagedFilesGiveResultCodes) {
  TFeatureMatrix m(nullptr);
  m.Resize(3, 4);
  m.SetFeatType(0, 0, fkString);
  m.GetFeatProps(2)->FeatKind = fkInteger;
  for (Integer f = 1; f <= 3; ++f)
    for (Integer o = 1; o <= 4; ++o) m.SetFeatValStr(f, o, std::to_string(f * o));
  const std::string good = Saved(m);
  std::mt19937 rng(2024);
  const char noise[] = "#0123456789 -+\r\nfplKindfk$x";
  for (int round = 0; round < 600; ++round) {
    std::string text = good;
    switch (round % 3) {
      case 0:
        text.resize(rng() % text.size());
        break;
      case 1:
        for (int k = 0; k < 3; ++k) text[rng() % text.size()] = noise[rng() % (sizeof noise - 1)];
        break;
      default: {
        const size_t at = text.find("\r\n", rng() % text.size());
        if (at != std::string::npos) text.erase(at, text.find("\r\n", at + 2) - at);
      }
    }
    TFeatureMatrix back(nullptr);
    const std::string path = Dir.Join(std::to_string(round));  // a new file: no truncation
    test::WriteFileBytes(path, text);
    const Integer r = back.Load(path);
    ASSERT_TRUE(r == 0 || r == -2 || r == -3) << text;
    for (Integer f = 1; f <= back.NFeatures(); ++f) {
      const TFeatKind kind = back.GetFeatProps(f)->FeatKind;
      ASSERT_LE(kind, fkTriState);
      if (kind != fkUndefined)
        for (Integer o = 1; o <= back.NObjects(); ++o) back.GetFeatValStr(f, o);
    }
  }
}

TEST(FeatureFileSave, AFailedSaveLeavesTheOldFile) {
  TFeatureMatrix m(nullptr);
  m.Resize(1, 1);
  m.GetFeatProps(1)->FeatKind = fkString;
  m.SetFeatValStr(1, 1, "value");
  test::CheckSafeSaveRaising<EInOutError>([&](const std::string& Name) { m.Save(Name); });
}

}  // namespace
}  // namespace vyr
