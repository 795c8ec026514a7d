/*
 * Tests TColorArray, a resizable palette indexed from 1, for its resulting colours, its OnChange
 * events, its backup and its palette text file. The Palette helper fills a palette with given
 * colours and only then starts counting OnChange calls, so each test can check the colours and the
 * number of events an operation raised. Files are written by StoreOnFile or WriteToOpenTextFile
 * and read by LoadFromFile or ReadFromOpenTextFile. The format is a header line "first last"
 * followed by one hex colour per line. A failing file operation returns false and leaves the
 * colours as they were.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/safe_save_check.h"
#include "support/test_support.h"
#include "vyrkestrum/VYR_vyrcolors.h"

namespace vyr {
namespace {

// A palette holding exactly Colors, with its OnChange calls counted.
struct Palette {
  // The palette under test. OnChange is wired only after the constructor has filled it, so setup
  // writes are not counted.
  TColorArray A{nullptr};
  int Changes = 0;
  // The handler captures this, so a Palette must stay where it was built; every test keeps its
  // Palette as a local that is not copied.
  explicit Palette(const std::vector<TColor>& Colors) {
    // Resize comes first so that indices 1..Colors.size() exist; SetColorElem drops indices
    // outside 1..Size, as the OnChange table below shows.
    A.Resize(static_cast<Integer>(Colors.size()));
    for (size_t i = 0; i < Colors.size(); ++i) A.SetColorElem(static_cast<Integer>(i + 1), Colors[i]);
    A.OnChange = [this](TObject* Sender) {
      // Every event must name this palette as Sender.
      EXPECT_EQ(Sender, &A);
      ++Changes;
    };
  }
};

// Reads entries 1..Size in order, matching the palette's 1-based indexing.
std::vector<TColor> ColorsOf(const TColorArray& A) {
  std::vector<TColor> out;
  for (Integer i = 1; i <= A.Size(); ++i) out.push_back(A.GetColorElem(i));
  return out;
}

// 1, 2, ..., N as colours, so that a colour names the index it came from.
std::vector<TColor> Ramp(Integer N) {
  std::vector<TColor> out;
  for (Integer i = 1; i <= N; ++i) out.push_back(static_cast<TColor>(i));
  return out;
}

// A palette built without colours has 1000 entries. Reads outside 1..Size are clamped, so 0 and
// INT_MIN give entry 1 and 1005 gives entry 1000.
TEST(ColorArray, NewPaletteRunsThroughTheRainbowAndClampsIndices) {
  TColorArray a(nullptr);
  EXPECT_EQ(a.Size(), 1000);
  EXPECT_EQ(a.GetColorElem(1), 0x400020u);
  EXPECT_EQ(a.GetColorElem(1000), 0x000040u);
  EXPECT_EQ(a.GetColorElem(0), a.GetColorElem(1));
  EXPECT_EQ(a.GetColorElem(INT_MIN), a.GetColorElem(1));
  EXPECT_EQ(a.GetColorElem(1005), a.GetColorElem(1000));
  // The rainbow is the backup as well.
  a.Fill(0x123456);
  a.Restore();
  EXPECT_EQ(a.GetColorElem(1), 0x400020u);
}

TEST(ColorArray, KeyColourLists) {
  EXPECT_EQ(std::size(ColorArray_Geo1), 11u);
  EXPECT_EQ(std::size(ColorArray_Geo2), 11u);
  EXPECT_EQ(std::size(ColorArray_Geo3), 11u);
  EXPECT_EQ(std::size(ColorArray_Rainbow), 11u);
  EXPECT_EQ(std::size(ColorArray_Circle), 7u);
  EXPECT_EQ(std::size(ColorArray_MorgenStemning), 7u);
  EXPECT_EQ(std::size(ColorArray_Contrast), 16u);
  EXPECT_EQ(ColorArray_Geo1[10], 0xF0FAFCu);
  EXPECT_EQ(ColorArray_Geo3[5], 0x4AA885u);
  // The circle list starts and ends on the same colour.
  EXPECT_EQ(ColorArray_Circle[0], ColorArray_Circle[6]);
  EXPECT_EQ(ColorArray_Contrast[10], 0xC5CD18u);
}

TEST(ColorArray, SizeChanges) {
  Palette p({1, 2, 3});
  // Sizes of zero or below are ignored by SetSize and refused by Resize, which returns false.
  // Resizing to the current size returns true but raises no OnChange, so the count is still 0
  // below.
  p.A.SetSize(0);
  p.A.SetSize(-3);
  EXPECT_FALSE(p.A.Resize(0));
  EXPECT_TRUE(p.A.Resize(3));
  EXPECT_EQ(p.A.Size(), 3);
  EXPECT_EQ(p.Changes, 0);

  p.A.SetSize(5);  // grows: colours kept, new ones black
  EXPECT_EQ(ColorsOf(p.A), (std::vector<TColor>{1, 2, 3, 0, 0}));
  // Shrinking drops the tail; the grow above and this shrink are the two events counted.
  EXPECT_TRUE(p.A.Resize(2));
  EXPECT_EQ(ColorsOf(p.A), (std::vector<TColor>{1, 2}));
  EXPECT_EQ(p.Changes, 2);

  // The backup follows the size.
  p.A.Backup();
  // The backup is padded with black as well, so Restore after growing to 4 gives {1, 2, 0, 0}.
  p.A.Resize(4);
  p.A.Restore();
  EXPECT_EQ(ColorsOf(p.A), (std::vector<TColor>{1, 2, 0, 0}));

  // The name is set so that the error message can quote it.
  p.A.SetName("Pal");
  try {
    // A size above MaxColorArraySize throws EVYRColArrayError, and the size stays at 4.
    p.A.Resize(MaxColorArraySize + 1);
    FAIL() << "no exception";
  } catch (const EVYRColArrayError& e) {
    EXPECT_STREQ(e.what(), "Component \"Pal\": not enough memory");
  }
  EXPECT_EQ(p.A.Size(), 4);
}

TEST(ColorArray, OnChangeFiresExactlyWhereTheOperationChangesThePalette) {
  // Each case runs on a fresh {1, 2, 3} palette, with a fresh 1000-entry palette as b, and states
  // how many OnChange calls the operation must raise.
  const struct {
    const char* Name;
    std::function<void(TColorArray&, TColorArray&)> Op;
    int Changes;
  } cases[] = {
      {"SetColorElem", [](TColorArray& a, TColorArray&) { a.SetColorElem(2, 7); }, 1},
      {"SetColorElem outside",
       [](TColorArray& a, TColorArray&) {
         // Writes outside 1..Size are dropped without an event, whereas reads clamp.
         a.SetColorElem(4, 7);
         a.SetColorElem(0, 7);
       },
       0},
      {"SetSize", [](TColorArray& a, TColorArray&) { a.SetSize(9); }, 1},
      {"Fill", [](TColorArray& a, TColorArray&) { a.Fill(7); }, 1},
      {"FillByInterpolation",
       [](TColorArray& a, TColorArray&) {
         // Two keys are enough to interpolate. With a single key, as in the next case, nothing
         // changes and no event is raised.
         a.FillByInterpolation(0, {1, 2});
       },
       1},
      {"FillByInterpolation one key", [](TColorArray& a, TColorArray&) { a.FillByInterpolation(0, {1}); }, 0},
      {"Mirror Invert ReverseRGB",
       [](TColorArray& a, TColorArray&) {
         // Each of the three edits raises its own event.
         a.MirrorColors();
         a.InvertColors();
         a.ReverseRGB();
       },
       3},
      {"Backup", [](TColorArray& a, TColorArray&) { a.Backup(); }, 0},
      {"Restore", [](TColorArray& a, TColorArray&) { a.Restore(); }, 1},
      {"LogTransform", [](TColorArray& a, TColorArray&) { a.LogTransform(0.5); }, 1},
      {"CopyFrom", [](TColorArray& a, TColorArray& b) { a.CopyFrom(b, 1, 1, 1); }, 1},
      {"CopyFrom missing", [](TColorArray& a, TColorArray&) { a.CopyFrom(nullptr, 1, 1, 1); }, 0},
      {"Assign",
       [](TColorArray& a, TColorArray& b) {
         // Assign and AssignTo replace a's contents with b's 1000 entries, yet they raise no
         // OnChange on a.
         a.Assign(&b);
         b.AssignTo(&a);
       },
       0},
      {"queries",
       [](TColorArray& a, TColorArray& b) {
         double d;
         // Queries change neither the palette nor the count.
         a.ColorToIndex(5, d);
         a.IsEqual(b);
         a.GetColorElem(2);
       },
       0},
  };
  // The case name is printed on failure, so a wrong count points at its operation.
  for (const auto& c : cases) {
    Palette p({1, 2, 3});
    TColorArray other(nullptr);
    c.Op(p.A, other);
    EXPECT_EQ(p.Changes, c.Changes) << c.Name;
  }
}

TEST(ColorArray, FillByInterpolation) {
  // Black to red 128 over 8 entries in 4 bands: red = 16 j for the steps j = 0 2 4 4 4 6 8 8
  // (Round(0.5) = 0, Round(2.5) = 2 and Round(3.5) = 4).
  Palette p(std::vector<TColor>(8, 0));
  // Red is the low byte of a TColor, so 0x000080 is red 128, and the expected values are red only.
  p.A.FillByInterpolation(4, {0x000000, 0x000080});
  EXPECT_EQ(ColorsOf(p.A), (std::vector<TColor>{0, 32, 64, 64, 64, 96, 128, 128}));

  // Without bands: colour i at i/S of the way.
  p.A.Resize(3);
  // With three entries and no bands, entry i lies i/3 of the way: 255 / 3 = 85 = 0x55 and 170 =
  // 0xAA, so the first key is never an entry itself.
  p.A.FillByInterpolation(0, {0x000000, 0xFFFFFF});
  EXPECT_EQ(ColorsOf(p.A), (std::vector<TColor>{0x555555, 0xAAAAAA, 0xFFFFFF}));
  // A negative band count acts like zero.
  p.A.FillByInterpolation(-1, std::vector<TColor>{0x000000, 0xFFFFFF});
  EXPECT_EQ(ColorsOf(p.A), (std::vector<TColor>{0x555555, 0xAAAAAA, 0xFFFFFF}));

  // More key colours than entries: the first staircase step stays on the first key.
  p.A.Resize(2);
  p.A.FillByInterpolation(1, ColorArray_Contrast);
  EXPECT_EQ(ColorsOf(p.A), (std::vector<TColor>{0x000000, 0x800000}));
  // A band count of INT_MAX is accepted, and after the following band-free fill, entry 2 again
  // holds the value from the one-band fill.
  p.A.FillByInterpolation(INT_MAX, ColorArray_Contrast);
  p.A.FillByInterpolation(0, ColorArray_Contrast);
  EXPECT_EQ(p.A.GetColorElem(2), 0x800000u);

  // A single key and an empty key list both leave the palette as it was.
  p.A.FillByInterpolation(3, {0x123456});
  p.A.FillByInterpolation(3, std::vector<TColor>{});
  EXPECT_EQ(p.A.GetColorElem(2), 0x800000u);
}

TEST(ColorArray, MirrorInvertReverseBackupRestore) {
  // 0x123456 inverts channel by channel to 0xEDCBA9, and ReverseRGB then swaps the low and high
  // bytes to give 0xA9CBED. Restore returns the colours saved by Backup before any of these edits.
  Palette p({0x0000FF, 0x00FF00, 0x123456});
  p.A.Backup();
  p.A.MirrorColors();
  EXPECT_EQ(ColorsOf(p.A), (std::vector<TColor>{0x123456, 0x00FF00, 0x0000FF}));
  p.A.InvertColors();
  EXPECT_EQ(ColorsOf(p.A), (std::vector<TColor>{0xEDCBA9, 0xFF00FF, 0xFFFF00}));
  p.A.ReverseRGB();
  EXPECT_EQ(ColorsOf(p.A), (std::vector<TColor>{0xA9CBED, 0xFF00FF, 0x00FFFF}));
  p.A.Restore();
  EXPECT_EQ(ColorsOf(p.A), (std::vector<TColor>{0x0000FF, 0x00FF00, 0x123456}));

  // With an even count every entry moves, because there is no middle entry.
  Palette even({1, 2, 3, 4});
  even.A.MirrorColors();
  EXPECT_EQ(ColorsOf(even.A), (std::vector<TColor>{4, 3, 2, 1}));
}

TEST(ColorArray, LogTransform) {
  Palette p(Ramp(10));
  // A factor of 0 or NaN leaves the palette unchanged.
  p.A.LogTransform(0);
  EXPECT_EQ(ColorsOf(p.A), Ramp(10));
  p.A.LogTransform(NAN);
  EXPECT_EQ(ColorsOf(p.A), Ramp(10));
  // Factor 1: colour i comes from Round(ln(i) 10 / ln(10)) + 1, at most 10.
  p.A.LogTransform(7);
  EXPECT_EQ(ColorsOf(p.A), (std::vector<TColor>{1, 4, 6, 7, 8, 9, 9, 10, 10, 10}));

  Palette half(Ramp(10));
  // A factor of 0.5 bends the mapping less, so entry 2 takes colour 3 instead of 4.
  half.A.LogTransform(0.5);
  EXPECT_EQ(ColorsOf(half.A), (std::vector<TColor>{1, 3, 4, 6, 6, 7, 8, 9, 10, 10}));

  Palette one({5});
  // A one-entry palette has nothing to remap.
  one.A.LogTransform(1);
  EXPECT_EQ(ColorsOf(one.A), (std::vector<TColor>{5}));
}

TEST(ColorArray, ColorToIndexTakesTheFirstNearest) {
  // Entries 2 and 4 both match 0x0000FF exactly, and the first of them wins.
  Palette p({0x000000, 0x0000FF, 0x0000F0, 0x0000FF});
  double d = -1;
  EXPECT_EQ(p.A.ColorToIndex(0x0000FF, d), 2);
  EXPECT_EQ(d, 0.0);
  // 0x0000F3 differs by 3 in red from entry 3 and by 12 from entries 2 and 4, so entry 3 is
  // nearest; d reports that distance.
  EXPECT_EQ(p.A.ColorToIndex(0x0000F3, d), 3);
  EXPECT_NEAR(d, RGBColorDistance(0x0000F3, 0x0000F0), 1e-15);
  // Nothing is nearer than the starting distance 1: index 1.
  Palette black({0, 0});
  EXPECT_EQ(black.A.ColorToIndex(0xFFFFFF, d), 1);
  EXPECT_EQ(d, 1.0);
}

TEST(ColorArray, CopyFrom) {
  const TColor o = 0xAA;
  const struct {
    Integer First, Last, DestStart;
    std::vector<TColor> Expected;
  } cases[] = {
      {1, 5, 1, {1, 2, 3, 4}},
      {5, 2, 1, {2, 3, 4, 5}},        // swapped
      {0, 99, 3, {o, o, 1, 2}},       // clamped to the source
      {2, 3, 0, {3, o, o, o}},        // destination 0 skipped
      {1, 5, INT_MAX, {o, o, o, o}},  // all skipped
      {INT_MIN, INT_MIN, -4, {o, o, o, o}},
  };
  // Source colours equal their indices 1..5, and each case copies into a fresh four-entry palette
  // of o. In the clamped case, 0..99 becomes 1..5: colours 1 and 2 land at 3 and 4, and the rest
  // fall past the end. In the destination-0 case, colour 2 would go to index 0 and is dropped,
  // while colour 3 lands at 1.
  Palette source(Ramp(5));
  for (const auto& c : cases) {
    Palette dest(std::vector<TColor>(4, o));
    dest.A.CopyFrom(source.A, c.First, c.Last, c.DestStart);
    EXPECT_EQ(ColorsOf(dest.A), c.Expected) << c.First << ' ' << c.Last << ' ' << c.DestStart;
  }
  // Within one palette the copy reads the source range before writing.
  source.A.CopyFrom(&source.A, 1, 4, 2);
  EXPECT_EQ(ColorsOf(source.A), (std::vector<TColor>{1, 1, 2, 3, 4}));
}

TEST(ColorArray, AssignCopiesSizeColoursAndBackup) {
  Palette a({1, 2, 3});
  a.A.Backup();
  a.A.Fill(9);
  TColorArray b(nullptr);
  EXPECT_FALSE(b.IsEqual(a.A));
  // Assign copies size, colours and backup, so b ends up with three entries, all 9, and Restore
  // below gives back {1, 2, 3}.
  b.Assign(&a.A);
  EXPECT_TRUE(b.IsEqual(a.A));
  EXPECT_TRUE(b.IsEqual(&a.A));
  EXPECT_FALSE(b.IsEqual(nullptr));
  b.Restore();
  EXPECT_EQ(ColorsOf(b), (std::vector<TColor>{1, 2, 3}));
  // Backups do not count for IsEqual.
  a.A.Restore();
  a.A.Backup();
  b.Fill(0);
  b.Backup();
  b.Assign(&a.A);
  // AssignTo performs the same copy, driven from the source side.
  TColorArray c(nullptr);
  a.A.AssignTo(&c);
  EXPECT_TRUE(c.IsEqual(a.A));

  TComponent plain(nullptr);
  // A plain TComponent or nullptr is not a palette, so both directions throw EConvertError and c
  // keeps its contents.
  EXPECT_THROW(c.Assign(&plain), EConvertError);
  EXPECT_THROW(c.AssignTo(&plain), EConvertError);
  EXPECT_THROW(c.Assign(nullptr), EConvertError);
  EXPECT_TRUE(c.IsEqual(a.A));
}

// ---- The palette file ----

class ColorArrayFile : public ::testing::Test {
 protected:
  // Each test gets its own temporary directory, and Path names pal.txt inside it.
  test::TempDir Dir;
  std::string Path = Dir.Join("pal.txt");
};

TEST_F(ColorArrayFile, WriteReversedRangeAndReadBack) {
  Palette p(Ramp(12));
  // The range 10..3 is written in ascending order under the header "3 10". Each colour is written
  // as eight upper-case hex digits ending in CR LF.
  ASSERT_TRUE(p.A.StoreOnFile(10, 3, Path));
  std::string expected = "3 10\r\n";
  // Ramp colours equal their indices, so entry i is the hex digit for i padded to eight places;
  // for example, 10 becomes "0000000A".
  for (int i = 3; i <= 10; ++i) expected += std::string("0000000") + "0123456789A"[i] + "\r\n";
  EXPECT_EQ(test::ReadFileBytes(Path), expected);

  // Limited to 1..Size; a second store replaces the file completely and leaves nothing else.
  test::WriteFileBytes(Path, std::string(500, 'x'));
  // The range -5..2 is clamped to 1..2. The 500 bytes written before are gone, and the directory
  // holds only pal.txt, so no working file is left behind.
  ASSERT_TRUE(p.A.StoreOnFile(-5, 2, Path));
  EXPECT_EQ(test::ReadFileBytes(Path), "1 2\r\n00000001\r\n00000002\r\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Dir.Path()), {}), 1);
}

TEST_F(ColorArrayFile, StoreThenLoadGivesAnEqualPalette) {
  TColorArray a(nullptr);
  a.FillByInterpolation(7, ColorArray_Geo2);
  // The high byte 0xFF is stored in the hex text and read back unchanged.
  a.SetColorElem(5, 0xFF123456);  // system-colour bits survive too
  ASSERT_TRUE(a.StoreOnFile(1, a.Size(), Path));
  Palette b({1});
  // Loading with size adjustment grows the one-entry palette to the file's 1000 entries.
  ASSERT_TRUE(b.A.LoadFromFile(Path, true));
  EXPECT_TRUE(b.A.IsEqual(a));
  // One for the resize, one per colour, one at the end.
  EXPECT_EQ(b.Changes, 1 + 1000 + 1);
}

TEST_F(ColorArrayFile, ReadingDefinesEveryDamagedOrUnusualFile) {
  const TColor o = 0x77;
  // Each case gives the file text, the starting size (filled with o), whether the size may follow
  // the header, and the expected result, colours and OnChange count. The count is one per colour
  // stored, one at the end, and one more if the size changes: "5 10" on 4 entries gives 1 + 6 + 1
  // = 8, and shrinking from 12 to 10 also gives 8.
  const struct {
    const char* Content;
    Integer InitialSize;
    bool AdjustSize;
    bool Result;
    std::vector<TColor> Expected;  // the palette afterwards
    int Changes;
  } cases[] = {
      {"1 3\r\n00FF0000\r\n0000ff00\r\n000000FF\r\n", 3, false, true, {0xFF0000, 0xFF00, 0xFF}, 4},
      {"1 6\r\n 00000001\r\n$2\r\n12xyz\r\nxyz\r\n\r\n6", 6, false, true, {1, 2, 0x12, 0, 0, 6}, 7},
      {"1 4\n1\n2", 4, false, true, {1, 2, 0, 0}, 5},  // short file: black
      {"5 10\r\n5\r\n6\r\n7\r\n8\r\n9\r\nA\r\n", 4, true, true, {o, o, o, o, 5, 6, 7, 8, 9, 10}, 8},
      {"5 10\r\n5\r\n6\r\n7\r\n8\r\n9\r\nA\r\n", 12, true, true, {o, o, o, o, 5, 6, 7, 8, 9, 10}, 8},
      {"1 6\r\n1\r\n", 3, false, false, {o, o, o}, 1},  // last index beyond Size
      {"-2 2\r\nA\r\nB\r\nC\r\nD\r\nE\r\n", 2, false, true, {0xD, 0xE}, 3},
      {"-2147483648 2\r\n1\r\n", 2, false, true, {0, 0}, 3},  // quick although endless
      {"4 1\r\n1\r\n", 3, false, true, {o, o, o}, 1},         // nothing to read
      {"\t2  3  comment\r\n1\r\n2\r\n", 3, false, true, {o, 1, 2}, 3},
      {"1 2147483647\r\n", 3, true, false, {o, o, o}, 0},  // refused size
      {"", 3, true, false, {o, o, o}, 0},
      {"\r\n1 2\r\n", 3, true, false, {o, o, o}, 0},
      {"2\r\n3\r\n", 3, true, false, {o, o, o}, 0},
      {"1 x3\r\n", 3, true, false, {o, o, o}, 0},
      {"one two\r\n", 3, true, false, {o, o, o}, 0},
  };
  // Colour lines keep only their leading hex digits, so "12xyz" reads as 0x12, and "xyz" or an
  // empty line reads as 0. LF endings work, and missing lines read as black. Lines for indices
  // below 1 are consumed and dropped, which is why "-2 2" keeps only D and E. A header whose first
  // index is above its last reads nothing.
  for (const auto& c : cases) {
    test::WriteFileBytes(Path, c.Content);
    Palette p(std::vector<TColor>(static_cast<size_t>(c.InitialSize), o));
    EXPECT_EQ(p.A.LoadFromFile(Path, c.AdjustSize), c.Result) << c.Content;
    EXPECT_EQ(ColorsOf(p.A), c.Expected) << c.Content;
    EXPECT_EQ(p.Changes, c.Changes) << c.Content;
  }
}

TEST_F(ColorArrayFile, HeaderBeyondTheSize) {
  std::string content = "1 2000\r\n";
  for (int i = 0; i < 2000; ++i) content += "00ABCDEF\r\n";
  test::WriteFileBytes(Path, content);
  TColorArray a(nullptr);
  TColorArray fresh(nullptr);
  // The header's last index, 2000, exceeds the 1000 entries and the size may not change, so the
  // load fails and the palette still equals a fresh one.
  EXPECT_FALSE(a.LoadFromFile(Path, false));
  EXPECT_TRUE(a.IsEqual(fresh));
  // With size adjustment, the same file grows the palette to 2000 entries.
  EXPECT_TRUE(a.LoadFromFile(Path, true));
  EXPECT_EQ(a.Size(), 2000);
  EXPECT_EQ(a.GetColorElem(2000), 0xABCDEFu);
}

TEST_F(ColorArrayFile, FailuresGiveFalseNeverAnException) {
  Palette p({1, 2});
  // A missing file, a directory and an empty name all give false.
  EXPECT_FALSE(p.A.LoadFromFile(Dir.Join("missing.txt"), true));
  EXPECT_FALSE(p.A.LoadFromFile(Dir.Path(), true));  // a directory
  EXPECT_FALSE(p.A.LoadFromFile("", true));
  EXPECT_FALSE(p.A.StoreOnFile(1, 2, Dir.Join("no/such/dir/pal.txt")));
  EXPECT_FALSE(p.A.StoreOnFile(1, 2, Dir.Path()));
  EXPECT_FALSE(p.A.StoreOnFile(1, 2, ""));

  // Both open-file methods refuse a TextFile that was never assigned or opened.
  TextFile closed;
  EXPECT_FALSE(p.A.ReadFromOpenTextFile(closed, true));
  EXPECT_FALSE(p.A.WriteToOpenTextFile(closed, 1, 2));
  test::WriteFileBytes(Path, "1 2\r\n");
  TextFile input;
  AssignFile(input, Path);
  Reset(input);
  EXPECT_FALSE(p.A.WriteToOpenTextFile(input, 1, 2));  // open for reading only
  CloseFile(input);
  // After all these failures, the colours and the event count are unchanged.
  EXPECT_EQ(ColorsOf(p.A), (std::vector<TColor>{1, 2}));
  EXPECT_EQ(p.Changes, 0);
}

TEST_F(ColorArrayFile, OpenFilesAreReadAndWrittenFromTheirPosition) {
  Palette p({0x10, 0x20, 0x30});
  TextFile f;
  AssignFile(f, Path);
  Rewrite(f);
  WriteLn(f, "# my palette");
  // Writes the header "2 3" and entries 2 and 3 at the current position, between the caller's own
  // lines.
  ASSERT_TRUE(p.A.WriteToOpenTextFile(f, 2, 3));
  WriteLn(f, "# end");
  CloseFile(f);
  EXPECT_EQ(test::ReadFileBytes(Path), "# my palette\r\n2 3\r\n00000020\r\n00000030\r\n# end\r\n");

  Palette q({0, 0, 0});
  Reset(f);
  // Skips the caller's first line so the reader starts on the header.
  ReadLn(f);
  // Without size adjustment, only entries 2 and 3 are set and entry 1 keeps 0. The file is left at
  // the line after the last colour.
  ASSERT_TRUE(q.A.ReadFromOpenTextFile(f, false));
  std::string rest;
  ReadLn(f, rest);
  CloseFile(f);
  EXPECT_EQ(ColorsOf(q.A), (std::vector<TColor>{0, 0x20, 0x30}));
  EXPECT_EQ(rest, "# end");
}

TEST(ColorArrayStore, AFailedStoreLeavesTheOldFile) {
  TColorArray a(nullptr);
  a.Resize(3);
  // The helper receives a callable that stores entries 1..3 under a given file name and reports
  // whether that succeeded.
  test::CheckSafeSave([&](const std::string& Name) { return a.StoreOnFile(1, 3, Name); });
}

}  // namespace
}  // namespace vyr
