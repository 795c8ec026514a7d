/*
 * Table-driven checks of the path-string helpers: splitting off extensions, names and parents,
 * drive numbers and roots, abridging long paths, 8.3 and file-name validity, building names, and
 * the shape and repeatability of InventPassword. Each row streams its input into the failure
 * message, so a failing row names itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "vyrkestrum/VYR_filesys.h"
#include "vyrkestrum/host/random.h"

namespace vyr {
namespace {

struct TextCase {
  std::string In, Out;
};

TEST(Paths, TakingPathsApart) {
  // Only the last extension of the file name goes: "a.b.c" keeps "a.b", a dot in a directory is
  // ignored, and ".profile" leaves nothing.
  const TextCase strip[] = {
      {"C:\\dir.x\\file", "C:\\dir.x\\file"}, {"C:\\d\\a.b.c", "C:\\d\\a.b"}, {".profile", ""},
      {"C:a.txt", "C:a"},                      {"a.", "a"},                    {"", ""},
  };
  for (const auto& c : strip) EXPECT_EQ(StripExtension(c.In), c.Out) << c.In;
  const TextCase name[] = {{"C:\\d\\a.txt", "a.txt"}, {"C:a", "a"}, {"d/a", "d/a"}, {"C:\\d\\", ""}};
  for (const auto& c : name) EXPECT_EQ(StripPath(c.In), c.Out) << c.In;
  // The parent keeps its trailing separator, either slash kind counts, and text without a
  // separator before its last component, such as "abc" or "C:\\", gives empty.
  const TextCase parent[] = {
      {"C:\\a\\b\\", "C:\\a\\"}, {"C:\\a\\b", "C:\\a\\"}, {"C:\\", ""},   {"C:/a/b/", "C:/a/"},
      {"a\\b/c", "a\\b/"},       {"\\\\", "\\"},          {"abc", ""},    {"", ""},
  };
  for (const auto& c : parent) EXPECT_EQ(ParentDir(c.In), c.Out) << c.In;
}

TEST(Paths, DrivesAndRoots) {
  // Letters count from zero with case ignored, so c is 2 and Z is 25; UNC paths, empty text and a
  // letter without colon give -1.
  const std::pair<std::string, Integer> drives[] = {
      {"c:\\temp", 2}, {"Z:", 25}, {"a:x", 0}, {"1:\\", 0}, {"\\\\server\\share", -1}, {"", -1}, {"C", -1},
  };
  for (const auto& [path, drive] : drives) EXPECT_EQ(ExtractDrive(path), drive) << path;
  // Surrounding spaces are ignored, but "C:/" and a bare "C:" are not roots.
  const std::pair<std::string, bool> roots[] = {
      {" C:\\ ", true}, {"C:\\", true}, {"C:", false}, {"C:\\x", false}, {"C:/", false}, {"", false},
  };
  for (const auto& [path, root] : roots) EXPECT_EQ(IsRootDir(path), root) << path;
}

TEST(Paths, AbridgeFilePath) {
  struct Case {
    std::string In;
    Integer Max;
    std::string Out;
  };
  // Directories turn into ".." from the left until the text fits Max: at 26 only alpha goes,
  // leaving 25 characters; at 20 beta must go too (23 is still too long), then gamma, leaving
  // exactly 20. Drive and file name stay even when the result still exceeds Max.
  const Case cases[] = {
      {"C:\\alpha\\beta\\gamma\\file.txt", 20, "C:\\..\\..\\..\\file.txt"},
      {"C:\\alpha\\beta\\gamma\\file.txt", 26, "C:\\..\\beta\\gamma\\file.txt"},
      {"C:\\alpha\\beta\\gamma\\file.txt", 29, "C:\\alpha\\beta\\gamma\\file.txt"},
      {"C:\\a\\b\\file.txt", 5, "C:\\..\\..\\file.txt"},  // one-letter names still go, the name stays
      {"/usr/share/doc/x", 10, "/../../../x"},
      {"nofileseparator.txt", 3, "nofileseparator.txt"},
      {"C:\\..\\file", -5, "C:\\..\\file"},
      {"", 0, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(AbridgeFilePath(c.In, c.Max), c.Out) << c.In << " " << c.Max;
}

TEST(Paths, EightDotThreeNames) {
  const std::pair<std::string, bool> compliant[] = {
      {"C:\\PROGRA~1\\README.TXT", true}, {"a{b}~`^_@!#$%&'()-", true}, {"", true},
      {"A B", false}, {"a\"b", false}, {"a+b", false}, {"a/b", false}, {"\x7F", false}, {"\xE9", false},
      {"a\tb", false},
  };
  for (const auto& [path, ok] : compliant) EXPECT_EQ(IsFN83CompliantPath(path), ok) << path;
  // Before a dot at most 8 characters are allowed, so "ABCDEFGHI.TXT" fails; a final component
  // without dot may have 9; a directory name with a dot is measured whole, "DIR.EXT" (7) passing
  // and "DIRNA.EXT" (9) failing.
  const std::pair<std::string, bool> dos83[] = {
      {"C:\\PROGRA~1\\README.TXT", true},
      {"C:\\LONGDIRNAME\\A.TXT", false},
      {"A B.TXT", false},
      {"ABCDEFGH.TXT", true},
      {"ABCDEFGHI.TXT", false},
      {"ABCDEFGHI", true},  // the last piece may have 9 characters
      {"ABCDEFGHIJ", false},
      {"DIR.EXT\\A", true},  // a directory name with dot counts whole
      {"DIRNA.EXT\\A", false},
      {"", true},
  };
  for (const auto& [path, ok] : dos83) EXPECT_EQ(IsDOS83Path(path), ok) << path;
}

TEST(Paths, FileNameValidity) {
  const TextCase replaced[] = {
      {"a?b:c", "a_b_c"}, {"..", "__"}, {".", "_"}, {"/<>?\\|*:", "________"}, {"a\"b.", "a\"b."}, {"", ""},
  };
  for (const auto& c : replaced) EXPECT_EQ(ReplaceInvalidFileNameChars(c.In, '_'), c.Out) << c.In;
  const std::pair<std::string, bool> valid[] = {
      {"a\"b", true}, {"", true}, {"...", true}, {"a\x01", true}, {".", false}, {"..", false}, {"a|b", false},
      {"c:", false},
  };
  for (const auto& [name, ok] : valid) EXPECT_EQ(IsValidFileName(name), ok) << name;
}

TEST(Paths, BuildingNames) {
  struct Case {
    std::string A, B, Out;
  };
  // The text goes before the first dot of the file name, so ".tar.gz" stays together; a dot in a
  // directory is ignored, and an empty path yields just the text.
  const Case insert[] = {
      {"_old", "C:\\x\\data.tar.gz", "C:\\x\\data_old.tar.gz"},
      {"_old", "C:\\x.y\\data", "C:\\x.y\\data_old"},
      {"1", ".profile", "1.profile"},
      {"x", "", "x"},
  };
  for (const auto& c : insert) EXPECT_EQ(InsertBeforeFileExt(c.A, c.B), c.Out) << c.B;
  // An extension is added, with or without its own dot, only when the file name has none; a
  // trailing dot counts as one, and an empty extension adds nothing.
  const Case ensure[] = {
      {"report", "txt", "report.txt"}, {"report", ".txt", "report.txt"}, {"name.", "txt", "name."},
      {"a.csv", "txt", "a.csv"},       {"d.x\\rep", "txt", "d.x\\rep.txt"}, {"report", "", "report"},
  };
  for (const auto& c : ensure) EXPECT_EQ(EnsureDefaultFileExt(c.A, c.B), c.Out) << c.A;
}

bool IsVowel(char C) { return std::string("aeiouy").find(C) != std::string::npos; }
bool IsConsonant(char C) { return std::string("bcdfghjklmnpqrstvwxz").find(C) != std::string::npos; }
bool IsDigitChar(char C) { return C >= '0' && C <= '9'; }

TEST(Paths, InventPasswordShape) {
  RandSeed = 12345;
  for (Integer n = -3; n <= 20; ++n) {
    const std::string pw = InventPassword(n);
    const Integer len = std::clamp<Integer>(n, 4, 14);
    ASSERT_EQ(static_cast<Integer>(pw.size()), len) << n;
    // Letters alternate from the end of the letter run: ... consonant, vowel; digits after six letters.
    const std::size_t digitsAt = len - 2 < 6 ? len - 2 : 6;
    std::string letters = pw;
    ASSERT_TRUE(IsDigitChar(pw[digitsAt]) && IsDigitChar(pw[digitsAt + 1])) << pw;
    letters.erase(digitsAt, 2);
    for (std::size_t i = 0; i < letters.size(); ++i) {
      // Counting back from the last letter, odd distances are vowels: with 6 letters, index 5 is a
      // vowel and index 4 a consonant.
      const bool vowelPlace = (letters.size() - i) % 2 == 1;
      EXPECT_TRUE(vowelPlace ? IsVowel(letters[i]) : IsConsonant(letters[i])) << pw;
    }
  }
  // The same seed gives the same passwords.
  RandSeed = 99;
  const std::string a = InventPassword(10, true, true);
  RandSeed = 99;
  EXPECT_EQ(InventPassword(10, true, true), a);
}

TEST(Paths, InventPasswordMixesOnlyTheRequestedPositions) {
  RandSeed = 7;
  bool sawUpper = false, sawSpecial = false;
  for (int round = 0; round < 200; ++round) {
    // n = 2 is clamped to length 4, yet the mixing flags reach only the first two characters,
    // leaving the digits at 2 and 3 plain.
    const std::string pw = InventPassword(2, true, true);
    ASSERT_EQ(pw.size(), 4u);
    EXPECT_TRUE(IsDigitChar(pw[2]) && IsDigitChar(pw[3])) << pw;  // beyond N = 2: untouched
    const std::string mixed = InventPassword(14, true, true);
    for (char c : mixed) {
      sawUpper |= c >= 'A' && c <= 'Z';
      sawSpecial |= std::string("_!$%#=").find(c) != std::string::npos;
      EXPECT_TRUE(IsVowel(static_cast<char>(std::tolower(c))) || IsConsonant(static_cast<char>(std::tolower(c))) ||
                  IsDigitChar(c) || std::string("_!$%#=").find(c) != std::string::npos)
          << mixed;
    }
  }
  EXPECT_TRUE(sawUpper && sawSpecial);
}

}  // namespace
}  // namespace vyr
