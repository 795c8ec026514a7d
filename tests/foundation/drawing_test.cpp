/*
 * Checks the drawing helpers pixel by pixel on small bitmaps: marks drawn by number around a
 * centre, marks rendered into their own bitmap, framed rectangles in each style, and helpers for
 * CSV delimiters and font sizes. Marks are compared as pictures of '#' and '.', where '#' is a
 * pixel in kInk. An ink count over the whole bitmap catches anything drawn outside the expected
 * window. The printer test skips itself when no printer is available or its canvas cannot be read
 * back.
 */
#include <gtest/gtest.h>
#include <vyrkestrum/VYR_vyrbase.h>

#include <string>
#include <vector>

#include "support/test_support.h"

namespace vyr {
namespace {

// A colour used nowhere else, so any pixel equal to it was drawn with the pen.
constexpr TColor kInk = 0x123456;

// A white bitmap of Size x Size with a black... pen in kInk.
std::unique_ptr<TBitmap> Blank(Integer Size = 21) {
  auto b = std::make_unique<TBitmap>();
  b->SetSize(Size, Size);
  b->Canvas().Pen().SetColor(kInk);
  return b;
}

// The bitmap's pixels in kInk as rows of '#' and '.', over the square [C-R, C+R].
std::vector<std::string> InkAround(const TBitmap& B, Integer C, Integer R) {
  std::vector<std::string> rows;
  for (Integer y = C - R; y <= C + R; ++y) {
    std::string row;
    for (Integer x = C - R; x <= C + R; ++x) row += B.Pixel(x, y) == kInk ? '#' : '.';
    rows.push_back(row);
  }
  return rows;
}

Integer InkCount(const TBitmap& B) {
  Integer n = 0;
  for (Integer y = 0; y < B.Height(); ++y)
    for (Integer x = 0; x < B.Width(); ++x) n += B.Pixel(x, y) == kInk;
  return n;
}

TEST(DrawMarks, PatternAndSquareMarksSetExactlyTheirPixels) {
  struct Case {
    Byte mark;
    std::vector<std::string> rows;  // 9 x 9 around the centre
  };
  // Each picture is 9 x 9 around (10, 10). Mark 0 is one pixel. Marks 1 to 3 are plus shapes and 4
  // to 6 are crosses, with arms growing by one pixel per step. Marks 7 to 9 are filled squares of
  // side 3, 5 and 7.
  const Case cases[] = {
      {0, {".........", ".........", ".........", ".........", "....#....", ".........", ".........", ".........", "........."}},
      {1, {".........", ".........", ".........", "....#....", "...###...", "....#....", ".........", ".........", "........."}},
      {2, {".........", ".........", "....#....", "....#....", "..#####..", "....#....", "....#....", ".........", "........."}},
      {3, {".........", "....#....", "....#....", "....#....", ".#######.", "....#....", "....#....", "....#....", "........."}},
      {4, {".........", ".........", ".........", "...#.#...", "....#....", "...#.#...", ".........", ".........", "........."}},
      {5, {".........", ".........", "..#...#..", "...#.#...", "....#....", "...#.#...", "..#...#..", ".........", "........."}},
      {6, {".........", ".#.....#.", "..#...#..", "...#.#...", "....#....", "...#.#...", "..#...#..", ".#.....#.", "........."}},
      {18, {".........", ".#.#.#.#.", "..#.#.#..", ".#.#.#.#.", "..#.#.#..", ".#.#.#.#.", "..#.#.#..", ".#.#.#.#.", "........."}},
      {7, {".........", ".........", ".........", "...###...", "...###...", "...###...", ".........", ".........", "........."}},
      {8, {".........", ".........", "..#####..", "..#####..", "..#####..", "..#####..", "..#####..", ".........", "........."}},
      {9, {".........", ".#######.", ".#######.", ".#######.", ".#######.", ".#######.", ".#######.", ".#######.", "........."}},
      {10, {".........", ".........", ".........", "...###...", "...#.#...", "...###...", ".........", ".........", "........."}},
      {12, {".........", ".#######.", ".#.....#.", ".#.....#.", ".#.....#.", ".#.....#.", ".#.....#.", ".#######.", "........."}},
      {13, {".........", "....#....", "...#.#...", "..#...#..", ".#..#..#.", "..#...#..", "...#.#...", "....#....", "........."}},
      {20, {".........", ".........", ".........", ".........", "....#....", "...#.#...", "..#...#..", ".........", "........."}},
      {38, {".........", ".........", ".#######.", "....#....", "....#....", "....#....", ".#######.", ".........", "........."}},
      {50, {"....#....", ".#..#..#.", "..#.#.#..", "...###...", "#########", "...###...", "..#.#.#..", ".#..#..#.", "....#...."}},
  };
  for (const auto& c : cases) {
    auto b = Blank();
    DrawMarkOnCanvas(b->Canvas(), c.mark, 10, 10);
    EXPECT_EQ(InkAround(*b, 10, 4), c.rows) << "mark " << int(c.mark);
    Integer expected = 0;
    // The expected count is the number of '#' in the picture, so ink anywhere outside the 9 x 9
    // window fails this second check.
    for (const auto& r : c.rows) expected += static_cast<Integer>(std::count(r.begin(), r.end(), '#'));
    EXPECT_EQ(InkCount(*b), expected) << "mark " << int(c.mark) << " draws outside its cell";
  }
}

TEST(DrawMarks, ShapesStayInTheirCellAndAreSymmetricWhereTheShapeIs) {
  // Every shape mark draws something, and nothing further than 8 pixels from its centre.
  for (int mark = 0; mark < 52; ++mark) {
    auto b = Blank();
    DrawMarkOnCanvas(b->Canvas(), Byte(mark), 10, 10);
    const Integer all = InkCount(*b);
    EXPECT_GT(all, 0) << "mark " << mark;
    Integer near = 0;
    for (Integer y = 2; y <= 18; ++y)
      for (Integer x = 2; x <= 18; ++x) near += b->Pixel(x, y) == kInk;
    EXPECT_EQ(near, all) << "mark " << mark;
  }
  // Circles are symmetric about their own centre.
  for (Byte mark : {Byte(16), Byte(17), Byte(24), Byte(26)}) {
    auto b = Blank();
    DrawMarkOnCanvas(b->Canvas(), mark, 10, 10);
    // Marks 16 and 26 are compared over radius 2, and 17 and 24 over radius 3. Each pixel must
    // equal its mirror image lo + hi - x, which reflects left to right about x = 10.
    const Integer lo = 10 - (mark == 16 || mark == 26 ? 2 : 3), hi = 10 + (mark == 16 || mark == 26 ? 2 : 3);
    for (Integer y = lo; y <= hi; ++y)
      for (Integer x = lo; x <= hi; ++x)
        EXPECT_EQ(b->Pixel(x, y), b->Pixel(lo + hi - x, y)) << "mark " << int(mark) << " at " << x << "," << y;
  }
}

TEST(DrawMarks, BrushColourIsKeptAndFilledMarksFillAfterACharacterMark) {
  auto b = Blank();
  TCanvas& c = b->Canvas();
  c.Brush().SetColor(clLime);
  DrawMarkOnCanvas(c, 65, 10, 10);  // leaves the brush style clear
  EXPECT_EQ(c.Brush().Style(), bsClear);
  auto filled = Blank();
  filled->Canvas().Brush().SetColor(clLime);
  // Mark 9 drawn on c right after the character mark must be filled again and match the same mark
  // on a fresh bitmap.
  DrawMarkOnCanvas(c, 9, 10, 10);
  DrawMarkOnCanvas(filled->Canvas(), 9, 10, 10);
  EXPECT_EQ(InkAround(*b, 10, 3), InkAround(*filled, 10, 3));  // a full 7 x 7 square, not hollow
  EXPECT_EQ(c.Brush().Color(), clLime);
  EXPECT_EQ(c.Brush().Style(), bsSolid);
  DrawMarkOnCanvas(c, 17, 10, 10);  // hollow marks leave the style solid as well
  EXPECT_EQ(c.Brush().Style(), bsSolid);
}

TEST(DrawMarks, CharacterMarksDrawTheirCharacterCentred) {
  struct Case {
    Byte mark;
    std::string text;
  };
  // Each mark's character is drawn centred on (20, 20) in the pen colour over a clear background.
  // The reference draws the same text by hand with TextOut.
  for (const Case& m : {Case{205, "5"}, Case{65, "A"}, Case{200, "0"}, Case{210, "\xD2"}}) {
    auto b = Blank(41);
    b->Canvas().Font().SetSize(12);
    DrawMarkOnCanvas(b->Canvas(), m.mark, 20, 20);
    auto ref = Blank(41);
    TCanvas& r = ref->Canvas();
    r.Font().SetSize(12);
    r.Font().SetColor(kInk);
    r.Brush().SetStyle(bsClear);
    // Centring subtracts half the text's width and height, both rounded down by integer division.
    r.TextOut(20 - r.TextWidth(m.text) / 2, 20 - r.TextHeight(m.text) / 2, m.text);
    EXPECT_GT(InkCount(*b), 0) << int(m.mark);
    EXPECT_EQ(InkAround(*b, 20, 20), InkAround(*ref, 20, 20)) << int(m.mark);
    // Afterwards the font colour stays at kInk, which is the pen colour it was given.
    EXPECT_EQ(b->Canvas().Font().Color(), kInk);
  }
}

TEST(DrawMarks, PrinterFormsDrawFullArms) {
  TPrinter& p = Printer();
  test::TempDir dir;
  // The output goes to a PDF file in a temporary directory, and an EPrinter from BeginDoc skips
  // the test.
  p.SetOutputFile(dir.Join("marks.pdf"));
  try {
    p.BeginDoc();
  } catch (const EPrinter& e) {
    GTEST_SKIP() << "no printer: " << e.Message();
  }
  TCanvas& c = p.Canvas();
  c.Pen().SetColor(kInk);
  DrawMarkOnCanvas(c, 2, 50, 50);
  DrawMarkOnCanvas(c, 4, 80, 50);
  DrawMarkOnCanvas(c, 18, 110, 50);
  std::string plus, cross, checker;
  // For d = -4 to 4, plus and cross each take two samples per step: horizontal and vertical, or
  // the two diagonals. Checker samples the single row y = 47.
  for (Integer d = -4; d <= 4; ++d) {
    plus += c.Pixels(50 + d, 50) == kInk ? '#' : '.';
    plus += c.Pixels(50, 50 + d) == kInk ? '#' : '.';
    cross += c.Pixels(80 + d, 50 + d) == kInk ? '#' : '.';
    cross += c.Pixels(80 + d, 50 - d) == kInk ? '#' : '.';
    checker += c.Pixels(110 + d, 50 - 3) == kInk ? '#' : '.';
  }
  // The document is discarded once the pixels have been sampled.
  p.Abort();
  if (plus.find_first_not_of('.') == std::string::npos) GTEST_SKIP() << "the printer's canvas cannot be read back";
  EXPECT_EQ(plus, "..##############..");  // arms of length 3 both ways
  EXPECT_EQ(cross, "....##########....");  // arms of length 2
  EXPECT_EQ(checker, ".#.#.#.#.");
}

TEST(DrawMarks, CreateMarkAsBitmapClampsTheMarginAndCentresTheMark) {
  struct Case {
    Integer margin, size;
  };
  // The margin is clamped to 0 to 255, and the size is 7 + 2 * margin. So -5 gives 7, 2 gives 11,
  // and 300 gives 517 = 7 + 2 * 255.
  for (const Case& c : {Case{-5, 7}, Case{0, 7}, Case{2, 11}, Case{300, 517}}) {
    auto b = CreateMarkAsBitmap(9, kInk, clLime, c.margin);
    ASSERT_EQ(b->Width(), c.size);
    ASSERT_EQ(b->Height(), c.size);
    // m is the margin actually used, so the 7 x 7 mark spans m to m + 6, with the background
    // colour around it.
    const Integer m = (c.size - 7) / 2;
    EXPECT_EQ(b->Pixel(m, m), kInk);
    EXPECT_EQ(b->Pixel(m + 6, m + 6), kInk);
    if (m > 0) {
      EXPECT_EQ(b->Pixel(m - 1, m + 3), clLime);
      EXPECT_EQ(b->Pixel(c.size - 1, c.size - 1), clLime);
    }
  }
  // Mark 0 with margin 1 is a single pixel at the centre (4, 4) of a 9 x 9 bitmap.
  auto dot = CreateMarkAsBitmap(0, kInk, clLime, 1);
  EXPECT_EQ(InkCount(*dot), 1);
  EXPECT_EQ(dot->Pixel(4, 4), kInk);
}

TEST(DrawFrames, StylesPaintTheirRingsInTheirColours) {
  // Colours 1..5 distinct; the letters are the colour numbers, rectangle (1, 1, 6, 6).
  const TColor cols[6] = {clWhite, 0x000001, 0x000002, 0x000003, 0x000004, 0x000005};
  struct Case {
    TFrameStyle style;
    const char *a, *b, *c, *d;
  };
  // A is the outer top and left edge and B the outer bottom and right edge. C and D are the inner
  // ring's top-left and bottom-right. Each case gives the colour number for A, B, C and D in that
  // order.
  const std::vector<std::string> shape = {"........", ".AAAAAA.", ".ACCCCB.", ".AC..DB.",
                                          ".AC..DB.", ".ADDDDB.", ".BBBBBB.", "........"};
  for (const Case& k : {Case{fsLowered, "3", "1", "4", "2"}, Case{fsRaised, "1", "4", "2", "3"},
                        Case{fsEmbossed, "1", "3", "3", "1"}, Case{fsEngraved, "3", "1", "1", "3"}}) {
    TBitmap b;
    b.SetSize(8, 8);
    DrawFrame(b.Canvas(), k.style, 1, 1, 6, 6, cols[1], cols[2], cols[3], cols[4], cols[5]);
    for (Integer y = 0; y < 8; ++y)
      for (Integer x = 0; x < 8; ++x) {
        const char s = shape[y][x];
        const TColor want = s == '.' ? clWhite : cols[(s == 'A' ? k.a : s == 'B' ? k.b : s == 'C' ? k.c : k.d)[0] - '0'];
        EXPECT_EQ(b.Pixel(x, y), want) << "style " << k.style << " at " << x << "," << y;
      }
    // The pen is left in the colour of the D ring.
    EXPECT_EQ(b.Canvas().Pen().Color(), cols[k.d[0] - '0']);
  }
  TBitmap simple;
  simple.SetSize(8, 8);
  DrawFrame(simple.Canvas(), fsSimple, 1, 1, 6, 6, cols[1], cols[2], cols[3], cols[4], cols[5]);
  for (Integer y = 0; y < 8; ++y)
    for (Integer x = 0; x < 8; ++x) {
      // fsSimple draws only the outer ring, in the fifth colour.
      const bool ring = x >= 1 && x <= 6 && y >= 1 && y <= 6 && (x == 1 || x == 6 || y == 1 || y == 6);
      EXPECT_EQ(simple.Pixel(x, y), ring ? cols[5] : clWhite) << x << "," << y;
    }
}

TEST(DrawFrames, NoneLeavesCanvasAndPenUntouched) {
  TBitmap b;
  b.SetSize(8, 8);
  TCanvas& c = b.Canvas();
  c.Pen().SetColor(kInk);
  c.Pen().SetWidth(2);
  c.Pen().SetStyle(psDot);
  int changes = 0;
  c.Pen().OnChange = [&](TObject*) { ++changes; };
  // fsNone draws nothing and does not touch the pen, so OnChange never fires.
  DrawFrame(c, fsNone, 1, 1, 6, 6, clRed, clRed, clRed, clRed, clRed);
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(c.Pen().Color(), kInk);
  EXPECT_EQ(c.Pen().Width(), 2);
  EXPECT_EQ(c.Pen().Style(), psDot);
  for (Integer y = 0; y < 8; ++y)
    for (Integer x = 0; x < 8; ++x) EXPECT_EQ(b.Pixel(x, y), clWhite);
}

TEST(DrawingHelpers, ResolveCSVDelimiter) {
  struct Case {
    Char c;
    TCSVDelimiters want;
  };
  // Any other character, including NUL, gives csvUnknown.
  for (const Case& k : {Case{' ', csvBlank}, Case{';', csvSemicolon}, Case{',', csvComma}, Case{':', csvColon},
                        Case{'\t', csvTab}, Case{'x', csvUnknown}, Case{'\0', csvUnknown}})
    EXPECT_EQ(ResolveCSVDelimiter(k.c), k.want) << int(k.c);
}

TEST(DrawingHelpers, ScaledFontSizeKeepsTheScreenHeightAndTheFontsResolution) {
  TBitmap b;
  TFont& f = b.Canvas().Font();
  const Integer screen = Screen().PixelsPerInch();
  SetCanvasFontSizeScaled(b.Canvas(), 12);
  EXPECT_EQ(f.Size(), 12);
  f.SetPixelsPerInch(300);
  SetCanvasFontSizeScaled(b.Canvas(), 12);
  EXPECT_EQ(f.PixelsPerInch(), 300);
  // The font keeps its own 300 ppi, but its height is set in screen pixels, -(12 * ppi + 36) / 72,
  // where + 36 rounds to the nearest pixel. At 96 ppi that is 1188 / 72, giving -16.
  EXPECT_EQ(f.Height(), -(12 * screen + 36) / 72);
}

TEST(DrawingHelpers, FontIsTrueType) {
  // A TrueType font of the system (Windows) or of the test set-up (fonts-dejavu-core).
  std::string font;
  for (const char* name : {"Tahoma", "Arial", "DejaVu Sans"})
    if (font.empty() && Screen().Fonts().IndexOf(name) >= 0) font = name;
  if (font.empty()) GTEST_SKIP() << "none of the TrueType test fonts is installed";
  EXPECT_TRUE(FontIsTrueType(font)) << font;
  // An unknown font name raises EVYRError rather than returning false.
  EXPECT_THROW(FontIsTrueType("No Such Font Vyr 4711"), EVYRError);
}

}  // namespace
}  // namespace vyr
